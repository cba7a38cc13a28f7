// The screen the frame benchmarks draw on: a 640 x 480 frame surface with its
// depth surface, a viewport over both (depth shift 6) and a camera on it, and the
// checksum the benchmarks print (FNV-1a over the frame and the depth words).
#pragma once
#include <cstdint>
#include <vector>

#include "g3d/camera.h"
#include "platform/display_surface.h"

struct BenchScreen {
  static constexpr int kWidth = 640, kHeight = 480;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kWidth) * kHeight);
  std::vector<uint16_t> words = std::vector<uint16_t>(size_t(kWidth) * kHeight);
  DisplaySurface frame{}, depth{};
  Viewport viewport{};
  Camera camera{};

  BenchScreen() {
    frame.format.width = depth.format.width = kWidth;
    frame.format.height = depth.format.height = kHeight;
    frame.format.bits_per_pixel = 8;
    frame.format.pitch_bytes = frame.format.pitch_pixels = kWidth;
    frame.pixels = pixels.data();
    depth.format.bits_per_pixel = 16;
    depth.format.pitch_bytes = 2 * kWidth;
    depth.format.pitch_pixels = kWidth;
    depth.pixels = reinterpret_cast<uint8_t*>(words.data());
    g3d_viewport_init(&viewport, G3D_VIEWPORT_DEPTH, &frame, &depth, 0, 0, kWidth - 1, kHeight - 1, 6);
    camera.viewport = &viewport;
  }

  uint32_t checksum() const {
    uint32_t h = 2166136261u;
    for (uint8_t p : pixels) h = (h ^ p) * 16777619u;
    for (uint16_t w : words) h = ((h ^ (w & 0xFF)) * 16777619u ^ (w >> 8)) * 16777619u;
    return h;
  }
};
