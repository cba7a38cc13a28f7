// Line access for the world file's sections, over the line tokenizer's open
// file. Raw lines are taken whole and split into values; token lines skip lines
// without tokens. A line holding only a registered section keyword is a
// missing line (a short section never swallows the next one). Every failure is
// reported once with the world file's name and line; later calls then fail too.
#pragma once
#include <cstdint>

struct WorldLines {
  bool ok;
};

void wl_start(WorldLines* in);

// The next raw line, which must not be a section keyword line. `what` names
// the field in the diagnostic.
bool wl_raw(WorldLines* in, const char* what);
// The next line with tokens, which must not be a section keyword line.
bool wl_tokens(WorldLines* in, const char* what);
// A raw line holding a count in 0..WORLD_COUNT_MAX.
bool wl_count(WorldLines* in, int32_t* count, const char* what);
// A raw line of at least n reals, stored in values[0..n-1].
bool wl_reals(WorldLines* in, float* values, int n, const char* what);

// The opening line of a block: exactly `begin <keyword> <count>`, the count in
// 0..WORLD_COUNT_MAX.
bool wl_block_open(WorldLines* in, const char* keyword, int32_t* count);
// The next item line of a block of count items; `lines` counts the items read.
// False at `end` and at the end of the file (in->ok stays true), and on a
// section keyword line or a line past the count (reported, in->ok false).
bool wl_block_item(WorldLines* in, int32_t* lines, int32_t count);

// The current line's tokens.
int wl_token_count();
const char* wl_word(int i);
// How many tokens from the first on are numbers.
int wl_leading_numbers();

// Field i of the current line; each reports and fails when it is missing or no
// number of its kind.
bool wl_int(WorldLines* in, int i, int32_t* value, const char* what);
// An index in lo..hi (hi < lo: no index is valid).
bool wl_index(WorldLines* in, int i, int32_t lo, int32_t hi, int32_t* value, const char* what);
// A flag word: decimal, or hexadecimal written 0x...
bool wl_flags(WorldLines* in, int i, uint32_t* value, const char* what);
bool wl_real(WorldLines* in, int i, float* value, const char* what);

// Reports a problem with the line tokenizer's current line, naming its file and
// line; the section goes on.
void wl_report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Reports a problem with the current line; returns false.
bool wl_fail(WorldLines* in, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Whether the text is a number as the fields read them.
bool wl_is_number(const char* text);
// Copies a name, cut to 31 characters and folded to lower case.
void wl_fold_name(char (&out)[32], const char* name);
