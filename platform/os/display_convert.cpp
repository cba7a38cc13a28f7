/*
 * Turns a frame into 32-bit pixels row by row, through lookup tables built once per call. An 8-bit
 * frame uses a 256-entry table made from its palette. Other depths build one table per colour
 * channel, and each pixel is the OR of three lookups. Source rows step by a pitch in bytes,
 * destination rows by a pitch in pixels.
 */
#include "os/display_convert.h"

#include <cstring>

namespace {

// Widens a channel of `bits` (0..8) to 8 bits.
uint32_t widen(uint32_t value, int32_t bits) {
  if (bits <= 0) return 0;
  if (bits == 8) return value;
  // Each pass copies the bits already placed into the gap below them. The 5-bit value 0x10 becomes
  // 0x80, then 0x84; 0x1F becomes 0xFF.
  uint32_t out = value << (8 - bits);
  for (int32_t have = bits; have < 8; have += bits) out |= out >> bits;
  return out & 0xFF;
}

// One channel: its mask and the widened value of every channel value, placed
// at the channel's bit position of the output pixel.
struct Channel {
  int32_t shift;
  uint32_t mask;
  uint32_t out[256];

  Channel(int32_t bits, int32_t in_shift, int32_t out_shift) : shift(in_shift) {
    bits = bits < 0 ? 0 : bits > 8 ? 8 : bits;  // wider channels keep their top 8 bits
    // At most 8 bits gives a mask of at most 255, which keeps the index inside out. With 0 bits
    // the mask is 0, so lookups read out[0], which is 0.
    mask = bits > 0 ? (1u << bits) - 1 : 0;
    for (uint32_t v = 0; v <= mask; ++v) out[v] = widen(v, bits) << out_shift;
  }
};

template <int kBytes>
void convert_rows(const OsFrame& f, const Channel& r, const Channel& g, const Channel& b,
                  uint32_t* dest, int32_t dest_pitch_pixels) {
  for (int32_t y = 0; y < f.height; ++y) {
    const uint8_t* src = f.pixels + static_cast<size_t>(y) * f.pitch_bytes;
    uint32_t* dst = dest + static_cast<size_t>(y) * dest_pitch_pixels;
    for (int32_t x = 0; x < f.width; ++x) {
      // Cleared for each pixel because a 2- or 3-byte copy leaves the upper bytes of v untouched.
      uint32_t v = 0;
      std::memcpy(&v, src + x * kBytes, kBytes);  // little-endian pixel
      dst[x] = r.out[v >> r.shift & r.mask] | g.out[v >> g.shift & g.mask] | b.out[v >> b.shift & b.mask];
    }
  }
}

void convert_rgb_rows(const OsFrame& f, uint32_t* dest, int32_t dest_pitch_pixels) {
  // A channel of more than 8 bits is read from its top 8.
  auto top = [](int32_t bits, int32_t shift) { return bits > 8 ? shift + bits - 8 : shift; };
  // A 10-bit channel at shift 20 is read at shift 22 with mask 255.
  const Channel r(f.red_bits, top(f.red_bits, f.red_shift), 16);
  const Channel g(f.green_bits, top(f.green_bits, f.green_shift), 8);
  const Channel b(f.blue_bits, top(f.blue_bits, f.blue_shift), 0);
  switch (f.bits_per_pixel) {
    case 16: convert_rows<2>(f, r, g, b, dest, dest_pitch_pixels); break;
    case 24: convert_rows<3>(f, r, g, b, dest, dest_pitch_pixels); break;
    default: convert_rows<4>(f, r, g, b, dest, dest_pitch_pixels); break;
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
  convert_rgb_rows(f, dest, dest_pitch_pixels);
}
