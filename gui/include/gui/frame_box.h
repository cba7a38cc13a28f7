// A passive frame: `thickness` one-pixel outlines, each inside the previous.
#pragma once
#include <cstdint>

#include "gui/widget.h"

class FrameBox : public Widget {
 public:
  uint8_t colour;
  uint8_t thickness;

  FrameBox(const UiRect& rect, uint8_t colour, uint8_t thickness);
  void Paint(Canvas* canvas, const UiRect* clip) override;
};
