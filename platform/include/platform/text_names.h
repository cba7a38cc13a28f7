// Name helpers: case-insensitive comparison and the parts of a file name.
// Letter case folds in ASCII only, independent of the locale.
#pragma once

// Difference of the first pair of lower-case-folded characters that differ (or
// where one text ends); 0 when equal ignoring case. So '_' sorts before every
// letter. A null text compares as the empty text.
int TextCompareNoCase(const char* a, const char* b);

// True when both texts are non-null and equal ignoring case.
bool TextEqualsNoCase(const char* a, const char* b);

// Moves *name to its last '.', or leaves it at the start when there is none.
void FindExtension(const char** name);
void FindExtension(char** name);

// Moves *path just past its last '\', '/' or ':'; unchanged when there is none.
void FindFileNamePart(const char** path);
void FindFileNamePart(char** path);
