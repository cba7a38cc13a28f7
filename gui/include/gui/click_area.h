// An invisible rectangle that answers help clicks: {30001, param = its id}.
// It draws nothing and takes no other input.
#pragma once
#include <cstdint>

#include "gui/widget.h"

class ClickArea : public Widget {
 public:
  int32_t id;

  ClickArea(const UiRect& rect, int32_t id) : Widget(rect), id(id) {}
  bool OnHelpClick(int16_t x, int16_t y) override;
};
