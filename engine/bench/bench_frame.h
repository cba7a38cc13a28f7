// The 640 x 480 frame and its 16-bit depth buffer that the rendering
// benchmarks draw into, with the three rasteriser back ends registered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_surface.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

// Owns the memory for an 8-bit frame and a 16-bit depth buffer and describes both as display
// surfaces. The surfaces point into the struct's own vectors, so these must not be resized, and a
// copy's surfaces would still point at the original.
struct BenchFrame {
  static constexpr int kWidth = 640, kHeight = 480;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kWidth * kHeight);
  std::vector<uint16_t> words = std::vector<uint16_t>(kWidth * kHeight);
  DisplaySurface frame{}, depth{};

  BenchFrame() {
    rast_direct_register();
    sbuf_register();
    rast_depth_register();
    frame.format.width = depth.format.width = kWidth;
    frame.format.height = depth.format.height = kHeight;
    frame.format.pitch_pixels = depth.format.pitch_pixels = kWidth;
    frame.format.pitch_bytes = kWidth;
    frame.format.bits_per_pixel = 8;
    frame.format.frame_bytes = kWidth * kHeight;
    frame.pixels = pixels.data();
    // Depth takes two bytes a pixel, so a row is 1280 bytes while its pitch in pixels stays 640.
    depth.format.pitch_bytes = 2 * kWidth;
    depth.format.bits_per_pixel = 16;
    depth.format.frame_bytes = 2 * kWidth * kHeight;
    depth.pixels = reinterpret_cast<uint8_t*>(words.data());
  }
};
