// The line drawer on a given surface; rast_line_patterned draws on the current
// camera's frame surface through it.
#pragma once
#include <cstdint>

struct DisplaySurface;

void direct_line(DisplaySurface* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                 uint32_t colour, uint32_t pattern);
