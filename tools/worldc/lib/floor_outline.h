// A sector's floor outline: a convex polygon, counter-clockwise seen from above.
#pragma once
#include <string>
#include <vector>

#include "world_description.h"

namespace worldc {

// Shortest wall: shorter edges are refused, so every face has an extent.
constexpr double kMinEdge = 1e-3;

// True for 3 or more corners, every edge at least kMinEdge, every corner a
// strict left turn, winding once around; else false with the reason.
bool CheckOutline(const std::vector<Point2>& corners, std::string* error);

// The point lies inside or within `margin` outside every edge line.
bool OutlineHolds(const std::vector<Point2>& corners, double x, double y, double margin);

// An axis-aligned rectangle inside the outline (min x, min y, max x, max y):
// the outline's bounding box scaled about the corners' mean until its corners
// lie inside; false when none with an area is found.
bool InnerRectangle(const std::vector<Point2>& corners, double out[4]);

}  // namespace worldc
