/*
 * Tests, intersects and unites rectangles in place.
 */
#include <algorithm>

#include "gui/ui_rect.h"

// Rectangles that merely touch count as overlapping.
bool UiRect::Overlaps(const UiRect& o) const {
  return std::min(right, o.right) >= std::max(left, o.left) && std::min(bottom, o.bottom) >= std::max(top, o.top);
}

void UiRect::Intersect(const UiRect& o) {
  left = std::max(left, o.left);
  top = std::max(top, o.top);
  right = std::min(right, o.right);
  bottom = std::min(bottom, o.bottom);
  // Every empty result becomes the same all-zero rectangle.
  if (right - left < 1 || bottom - top < 1) *this = UiRect{0, 0, 0, 0};
}

void UiRect::Unite(const UiRect& o) {
  // An empty rectangle must not pull the union towards its corner.
  if (Width() == 0 || Height() == 0) {
    *this = o;
    return;
  }
  if (o.Width() == 0 || o.Height() == 0) return;
  left = std::min(left, o.left);
  top = std::min(top, o.top);
  right = std::max(right, o.right);
  bottom = std::max(bottom, o.bottom);
}
