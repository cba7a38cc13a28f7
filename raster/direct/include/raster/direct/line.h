// The patterned line drawer behind outlines of every back end. Steps one pixel at a
// time in x or in y (4-connected, |dx| + |dy| + 1 pixels, ending exactly at the end
// point); pixel k is drawn when pattern bit 31 - (k mod 32) is set. Writes the
// colour's low byte on 8-bit surfaces and its low 16 bits otherwise. No clipping:
// both end points must lie on the frame surface.
#pragma once
#include <cstdint>

struct ScreenVertex;
struct Viewport;

void rast_line_patterned(Viewport* viewport, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         uint32_t colour, uint32_t pattern);

// The closed solid outline of n vertices (none when n <= 0): a line from each
// vertex to the next, then from the last back to the first, end points floored.
void rast_line_outline(Viewport* viewport, const ScreenVertex* v, int32_t n, uint32_t colour);
