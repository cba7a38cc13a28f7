// A small 8- or 16-bit frame surface with a guard band around it, bound as the
// direct back end's target, and helpers to build polygon records.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "g3d/camera.h"
#include "g3d/polygon.h"
#include "platform/display_surface.h"
#include "raster/common/recip.h"
#include "raster/direct/state.h"
#include "src/target.h"
#include "../../common/tests/poly_record.h"

constexpr int kGuard = 64;        // bytes of guard band on every side (in pixels for rows)
constexpr uint8_t kGuardByte = 0xA5;

struct Canvas {
  int width, height, bytes_per_pixel;
  std::vector<uint8_t> store;
  DisplaySurface surface{};

  Canvas(int w, int h, int bpp = 8, uint8_t fill = 0) : width(w), height(h), bytes_per_pixel(bpp / 8) {
    int pitch = (w + 2 * kGuard) * bytes_per_pixel;
    store.assign(size_t(pitch) * (h + 2 * kGuard), kGuardByte);
    surface.format.width = w;
    surface.format.height = h;
    surface.format.bits_per_pixel = bpp;
    surface.format.pitch_bytes = pitch;
    surface.format.pitch_pixels = pitch / bytes_per_pixel;
    surface.pixels = store.data() + size_t(kGuard) * pitch + kGuard * bytes_per_pixel;
    for (int y = 0; y < h; ++y) std::memset(row(y), fill, size_t(w) * bytes_per_pixel);
  }
  uint8_t* row(int y) { return surface.pixels + intptr_t(y) * surface.format.pitch_bytes; }
  uint8_t& at(int x, int y) { return row(y)[x]; }
  // True when no byte of the guard band changed.
  bool guard_intact() const {
    const int pitch = surface.format.pitch_bytes;
    for (int y = 0; y < height + 2 * kGuard; ++y) {
      for (int x = 0; x < pitch; ++x) {
        bool inside = y >= kGuard && y < kGuard + height && x >= kGuard * bytes_per_pixel &&
                      x < (kGuard + width) * bytes_per_pixel;
        if (!inside && store[size_t(y) * pitch + x] != kGuardByte) return false;
      }
    }
    return true;
  }
  // Makes this canvas the frame surface of the current camera's viewport.
  void bind() {
    viewport.surface = &surface;
    viewport.right = width - 1;
    viewport.bottom = height - 1;
    camera.viewport = &viewport;
    g3d_current_camera = &camera;
  }
  Viewport viewport{};
  Camera camera{};
};

inline void fresh_state() {
  rast_init_reciprocals();
  rast_direct_reset();
}
