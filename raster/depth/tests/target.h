// A small frame surface and depth surface bound as the current camera's viewport,
// a textured level with its span state, and polygon records over owned arrays.
#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "g3d/camera.h"
#include "g3d/polygon.h"
#include "platform/display_surface.h"
#include "raster/common/recip.h"
#include "raster/common/render_target.h"
#include "raster/depth/state.h"
#include "../../common/tests/poly_record.h"

struct Target {
  int width, height;
  std::vector<uint8_t> frame;
  std::vector<uint16_t> depth;
  DisplaySurface frame_surface{}, depth_surface{};
  Viewport viewport{};
  Camera camera{};

  Target(int w, int h) : width(w), height(h), frame(size_t(w) * h), depth(size_t(w) * h) {
    frame_surface.format.width = depth_surface.format.width = w;
    frame_surface.format.height = depth_surface.format.height = h;
    frame_surface.format.bits_per_pixel = 8;
    frame_surface.format.pitch_bytes = w;
    frame_surface.format.pitch_pixels = w;
    depth_surface.format.bits_per_pixel = 16;
    depth_surface.format.pitch_bytes = 2 * w;
    depth_surface.format.pitch_pixels = w;
    frame_surface.pixels = frame.data();
    depth_surface.pixels = reinterpret_cast<uint8_t*>(depth.data());
    viewport.flags = G3D_VIEWPORT_DEPTH;
    viewport.surface = &frame_surface;
    viewport.depth_surface = &depth_surface;
    viewport.depth_shift = 6;
    viewport.right = w - 1;
    viewport.bottom = h - 1;
    camera.viewport = &viewport;
    bind();
  }
  void bind() {
    g3d_current_camera = &camera;
    rast_target_refresh();
  }
  uint8_t& px(int x, int y) { return frame[size_t(y) * width + x]; }
  uint16_t& z(int x, int y) { return depth[size_t(y) * width + x]; }
  void clear(uint8_t colour = 0, uint16_t word = 0) {
    std::fill(frame.begin(), frame.end(), colour);
    std::fill(depth.begin(), depth.end(), word);
  }
};

// A level of the given log2 width and height with pseudo-random texels (none 0
// unless asked), a shade table whose rows differ and the span state addressing it.
struct Level {
  std::vector<uint8_t> texels;
  alignas(256) uint8_t shade[64 * 256];
  alignas(256) uint8_t blend[256 * 256];
  Level(int log2w, int log2h, int mip = 0, bool zeros = false) {
    std::mt19937 rng(log2w * 31 + log2h);
    texels.resize(size_t(1) << (log2w + log2h));
    for (auto& t : texels) t = uint8_t(zeros ? rng() % 4 : 1 + rng() % 255);
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t(i * 7 + (i >> 8) * 29);
    for (int i = 0; i < 256 * 256; ++i) blend[i] = uint8_t((i >> 8) / 2 + (i & 255) / 2 + 1);
    DepthSpanState& s = rast_depth.span;
    s.mip_level = mip;
    s.texture_pixels = texels.data();
    s.log2_level_width = log2w;
    s.u_mask = ((1 << log2w) - 1) << 16;
    s.v_mask = ((1 << log2h) - 1) << log2w;
    s.span_key = 1 << log2w;
    s.u_bias = 0x8000;
    s.v_bias = 0x7FFF;
    s.shade = shade;
    s.blend_table = blend;
  }
};

// An axis-aligned quad from (x0, y0) to (x1, y1) at one depth, its left chain
// running through increasing vertex indices.
inline Poly quad(float x0, float y0, float x1, float y1, float depth) {
  return Poly({{x0, y0, depth}, {x0, y1, depth}, {x1, y1, depth}, {x1, y0, depth}});
}

inline void fresh_state() {
  rast_init_reciprocals();
  rast_depth_reset();
}

// Index of the first element where two buffers differ, or -1.
template <class T>
inline long first_difference(const std::vector<T>& a, const std::vector<T>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return long(i);
  return a.size() == b.size() ? -1 : long(std::min(a.size(), b.size()));
}
