// Lines of the programs and instances sections, over the line tokenizer's
// open world file: `begin <keyword> <count>`, item lines, `end`.
#pragma once
#include <cstdint>

// Reads the opening line; false (reported) unless it is `begin <keyword> N`
// with N in 0..kScriptMaxSectionCount.
bool section_open(const char* keyword, int32_t* count);
// The next line with tokens; false at the end of the file.
bool section_next_line();
bool section_is_end();
// Reports a problem at the current line of the world file; returns false.
bool section_fail(const char* what);
