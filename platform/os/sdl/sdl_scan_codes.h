// SDL scan codes in the input layer's key numbering (scan-code set 1, extended
// keys + 0x80). Free of SDL's headers so tests can read the table.
#pragma once
#include <cstdint>

// 0 for a scan code that has no key number.
uint32_t sdl_scan_code_key(int32_t sdl_scancode);
