// The tables a colour map builds for itself when its file gives none.
#pragma once
#include <cstdint>

struct ColorMap;
struct DisplayFormat;

// Grey palette and linear ramp; 0 when the shade table cannot be allocated.
int32_t g3d_colormap_init_default(ColorMap* map);
// Rows fade from one step off each palette colour (row 63) to the target colour
// (row 0) in 64 steps of 1/64 of the difference; colours 0 to 4 are not shaded.
int32_t g3d_colormap_build_shade16(uint16_t* table, const uint8_t* palette, uint8_t r,
                                   uint8_t g, uint8_t b, const DisplayFormat* format);
