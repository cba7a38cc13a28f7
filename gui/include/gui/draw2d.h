// Immediate drawing on a canvas: fills, blended and shaded rectangles, outlines,
// circles, lines and a translucent wedge. Nothing is written outside the
// canvas's bounds, nor outside the clip where one is given. Operations marked
// 8-bit draw nothing on other canvases; the fills, outlines and axis-aligned
// lines go through per-format tables whose 2-byte entries draw nothing.
#pragma once
#include <cstdint>

#include "gui/surface.h"
#include "gui/ui_rect.h"

// The 1-byte entries of the per-format tables.
void FillRow(uint8_t* row, uint8_t colour, int32_t count);
void FillColumn(uint8_t* pixel, int32_t pitch, uint8_t colour, int32_t count);

void FillRect(Canvas* canvas, const UiRect& rect, uint8_t colour, const UiRect* clip);
// 8-bit: each pixel t becomes BlendTable[t x 256 + colour].
void BlendRect(Canvas* canvas, const UiRect& rect, uint8_t colour, const UiRect* clip);
// 8-bit: each pixel t becomes shade row min(percent x 64 / 100, 63) at t; kept to the canvas.
void ShadeRect(Canvas* canvas, const UiRect& rect, int32_t percent);
// A one-pixel outline on the rectangle's outermost pixels; an edge beyond the
// bounds is not drawn.
void DrawFrameRect(Canvas* canvas, const UiRect& rect, uint8_t colour, const UiRect* clip);
// 8-bit midpoint circle; nothing for a negative radius.
void DrawCircle(Canvas* canvas, Point centre, int32_t radius, uint8_t colour, const UiRect* clip);
// Clips both points into `clip` in place; false when nothing of the line is left.
bool ClipLine(const UiRect& clip, Point* a, Point* b);
// Axis-aligned lines leave out their far end point; sloped lines (8-bit) cover both.
void DrawLine(Canvas* canvas, Point a, Point b, uint8_t colour, const UiRect* clip);

// A vertical edge {x, top y, bottom y} right of a wedge's apex.
struct WedgeEdge {
  int16_t x;
  int16_t top;
  int16_t bottom;
};
// 8-bit: the triangle from the apex to the edge, blended column by column.
void FillBlendedWedge(Canvas* canvas, uint8_t colour, Point apex, WedgeEdge edge, const UiRect* clip);
// 8-bit: blends column x from y1 up to y2 (exclusive) inside the clip.
void BlendColumn(Canvas* canvas, int32_t x, int32_t y1, int32_t y2, uint8_t colour, const UiRect* clip);
