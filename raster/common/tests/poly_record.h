// A polygon record over owned vertex arrays for the back ends' tests; top and
// bottom vertices as the batch computes them (first smallest y, first largest y),
// nearest and farthest depth over the vertices.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "g3d/polygon.h"

struct Poly {
  std::vector<ScreenVertex> xyz;
  std::vector<TexCoord> uv;
  std::vector<float> intensity;
  PolygonRecord rec{};

  explicit Poly(std::vector<ScreenVertex> v, bool reversed = false) : xyz(std::move(v)) {
    uv.resize(xyz.size());
    intensity.resize(xyz.size());
    rec.vertex_count = uint32_t(xyz.size());
    rec.reversed = reversed;
    rec.depth_min = 1e30f;
    rec.depth_max = 0;
    for (uint32_t i = 0; i < xyz.size(); ++i) {
      if (xyz[i].y < xyz[rec.top_vertex].y) rec.top_vertex = i;
      if (xyz[i].y > xyz[rec.bottom_vertex].y) rec.bottom_vertex = i;
      if (xyz[i].depth < rec.depth_min) rec.depth_min = xyz[i].depth;
      if (xyz[i].depth > rec.depth_max) rec.depth_max = xyz[i].depth;
    }
    link();
  }
  // The record, its array pointers set to this object's arrays (a copy or a move
  // of the Poly may have left them on another's).
  PolygonRecord* get() {
    link();
    return &rec;
  }
  void link() {
    rec.xyz = xyz.data();
    rec.uv = uv.data();
    rec.intensity = intensity.data();
  }
};
