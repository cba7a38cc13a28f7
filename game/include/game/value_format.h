// Formats of displayed values taken from the string table. Only the
// conversion the caller passes a value for is filled in (`%.*f` with a
// precision and a real, or `%d` with an integer, the first one found); `%%`
// prints a percent sign and every other character, other conversions
// included, prints as text. The result always fits `size` and is NUL-ended.
#pragma once
#include <cstddef>
#include <cstdint>

void FormatRealValue(char* out, size_t size, const char* format, int32_t precision, double value);
void FormatIntValue(char* out, size_t size, const char* format, int32_t value);
