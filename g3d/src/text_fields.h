// Field access for the line-tokenized loaders (models, clips): the next line
// that has tokens, and its fields as numbers or words, each failure reported
// once with the file name and line number.
#pragma once
#include <cstdint>

struct TextFields {
  const char* file_name;
  bool ok;
};

void text_fields_start(TextFields* in, const char* file_name);
// The next line with at least min_fields tokens; blank and comment lines are
// passed over. `what` names the line in the diagnostic.
bool text_next_line(TextFields* in, int min_fields, const char* what);
bool text_int(TextFields* in, int field, int32_t* value, const char* what);
bool text_real(TextFields* in, int field, float* value, const char* what);
const char* text_word(int field);
// Reports a problem with the current line; returns false.
bool text_fail(TextFields* in, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A line of n tokens takes at least 2n bytes: a character and a separator or the
// line end for each.
constexpr uint32_t text_line_bytes(int fields) { return 2u * static_cast<uint32_t>(fields); }
// A count line: one integer in 0..most, and no more records than the rest of the
// file holds when each takes at least record_bytes bytes.
bool text_count(TextFields* in, uint32_t most, uint32_t record_bytes, uint32_t* count, const char* what);
// Integer field i of the current line split at `separator`: "a/b" gives a and b.
bool text_int_pair(TextFields* in, int field, char separator, int32_t* a, int32_t* b, const char* what);
