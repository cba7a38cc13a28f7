// The design text (docs/formats/design.md): a design's name and parts with
// their amounts, positions, recolourings and joints, as design files hold it
// and as the profile keeps the current design.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

class Part;
class PartList;
class TextReader;
class TextString;

// Appends the design text to `out`.
void FormatDesign(TextString* out, const char* name, const PartList& list);
// Writes the design text to an open file; false when a write fails.
bool WriteDesign(HostFile file, const char* name, const PartList& list);
// Reads design text up to the end keyword or the file's end, appending parts
// to the list (which is expected to start empty) and, when given, taking the
// name. False when a part names a missing or locked type (the sections after
// it are not read) or a section is cut short; the parts read stay. `ended`,
// when given, tells whether the end keyword was met.
bool ReadDesign(TextReader& reader, TextString* name, PartList* list, bool* ended = nullptr);
// Saves through a temporary file renamed over the old one: false when the
// open, a write or the close fails, and then the old file stays.
bool SaveDesignFile(const char* file_name, const char* name, const PartList& list);
// The position of the part in the list, or the count when it is not there.
int32_t IndexOfPart(const PartList& list, const Part* part);
// The part at the position, or null.
Part* PartAtIndex(const PartList& list, int32_t position);

// Reads a design file into the list (and the name, when given); the result of
// ReadDesign, false when the file does not open. A slot, so tests can record.
using LoadDesignFileFn = bool (*)(const char* file_name, TextString* name, PartList* list);
extern LoadDesignFileFn LoadDesignFile;
bool ReadDesignFile(const char* file_name, TextString* name, PartList* list);
