// The GUI's rectangle and point, in display pixels with (0, 0) at the top left.
#pragma once
#include <cstdint>

struct Point {
  int16_t x;
  int16_t y;
};

// Right and bottom are exclusive; right = left or bottom = top is empty.
struct UiRect {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // Rectangles that only touch at an edge overlap.
  bool Overlaps(const UiRect& other) const;
  // An empty intersection becomes all zero.
  void Intersect(const UiRect& other);
  // An empty rectangle becomes a copy of `other`; an empty `other` changes nothing.
  void Unite(const UiRect& other);
  // left <= x < right and top <= y < bottom.
  bool Contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
};

inline bool operator==(const UiRect& a, const UiRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
