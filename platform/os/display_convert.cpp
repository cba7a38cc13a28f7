#include "os/display_convert.h"

#include <cstring>

namespace {

// Widens a channel of `bits` (1..8) to 8 bits.
uint32_t widen(uint32_t value, int32_t bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return value >> (bits - 8) & 0xFF;
  uint32_t out = value << (8 - bits);
  for (int32_t have = bits; have < 8; have += bits) out |= out >> bits;
  return out & 0xFF;
}

void convert_rgb_row(const OsFrame& f, const uint8_t* src, uint32_t* dst) {
  const int32_t bytes = f.bits_per_pixel / 8;
  const uint32_t rmask = f.red_bits > 0 ? (1u << f.red_bits) - 1 : 0;
  const uint32_t gmask = f.green_bits > 0 ? (1u << f.green_bits) - 1 : 0;
  const uint32_t bmask = f.blue_bits > 0 ? (1u << f.blue_bits) - 1 : 0;
  for (int32_t x = 0; x < f.width; ++x) {
    uint32_t v = 0;
    std::memcpy(&v, src + x * bytes, bytes);
    uint32_t r = widen(v >> f.red_shift & rmask, f.red_bits);
    uint32_t g = widen(v >> f.green_shift & gmask, f.green_bits);
    uint32_t b = widen(v >> f.blue_shift & bmask, f.blue_bits);
    dst[x] = r << 16 | g << 8 | b;
  }
}

}  // namespace

void os_convert_frame_xrgb(const OsFrame& f, uint32_t* dest, int32_t dest_pitch_pixels) {
  if (f.bits_per_pixel == 8) {
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
      lut[i] = uint32_t{f.palette[i * 3]} << 16 | uint32_t{f.palette[i * 3 + 1]} << 8 |
               f.palette[i * 3 + 2];
    }
    for (int32_t y = 0; y < f.height; ++y) {
      const uint8_t* src = f.pixels + static_cast<size_t>(y) * f.pitch_bytes;
      uint32_t* dst = dest + static_cast<size_t>(y) * dest_pitch_pixels;
      for (int32_t x = 0; x < f.width; ++x) dst[x] = lut[src[x]];
    }
    return;
  }
  for (int32_t y = 0; y < f.height; ++y) {
    convert_rgb_row(f, f.pixels + static_cast<size_t>(y) * f.pitch_bytes,
                    dest + static_cast<size_t>(y) * dest_pitch_pixels);
  }
}
