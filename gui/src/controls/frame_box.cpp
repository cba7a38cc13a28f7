// The frame box's outlines.
#include "gui/frame_box.h"

#include "gui/draw2d.h"

// Draws nested outlines, each one unit further in on all four sides, until the thickness is
// reached; zero draws nothing.
FrameBox::FrameBox(const UiRect& r, uint8_t c, uint8_t t) : Widget(r), colour(c), thickness(t) {}

void FrameBox::Paint(Canvas* canvas, const UiRect* clip) {
  UiRect outline = rect;
  for (int32_t i = 0; i < thickness; ++i) {
    DrawFrameRect(canvas, outline, colour, clip);
    ++outline.left;
    ++outline.top;
    --outline.right;
    --outline.bottom;
  }
}
