// The point layouts cloudgen can write, each deterministic for its arguments.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "g3d/vec3.h"

namespace cloudgen {

// A point and the texture-set frame it takes.
struct CloudPoint {
  Vec3 position;
  int32_t frame;
};

// "ring": a circle of `radius` in the XZ plane (facing a viewer along Y);
// "shell": points spread evenly over a sphere (golden-angle spiral);
// "helix": two turns about Z from -radius to +radius in height.
// Frames cycle through 0 .. frames - 1, or are all -1 when frames is 0. False
// for an unknown shape.
bool MakeShape(const std::string& shape, uint32_t count, float radius, uint32_t frames,
               std::vector<CloudPoint>* points);

}  // namespace cloudgen
