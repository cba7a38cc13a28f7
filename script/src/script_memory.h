// Memory of the script library, from the runtime's host services table.
#pragma once
#include <cstddef>

// Zero-filled; null when memory runs out.
void* script_alloc(size_t size);
void script_free(void* block);
// An owned copy of the text (null for null or when memory runs out).
char* script_strdup(const char* text);
// An owned copy folded to lower case (ASCII).
char* script_strdup_folded(const char* text);
