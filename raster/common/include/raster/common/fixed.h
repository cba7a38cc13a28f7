// 16.16 fixed point as every back end uses it: screen x along edges, texel u and
// v, light intensity. Sums wrap as unsigned 32-bit values (the stepping of a long
// edge or span may pass the int32 range and must not be undefined behaviour).
#pragma once
#include <cstdint>

#include "platform/rounding.h"

constexpr int32_t kFixOne = 0x10000;

inline int32_t fx_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t fx_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// a + k * b with every product and sum wrapping.
inline int32_t fx_madd(int32_t a, int32_t k, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) +
                              static_cast<uint32_t>(k) * static_cast<uint32_t>(b));
}

// The signed 64-bit product shifted right (arithmetic) by 16, truncated to its
// low 32 bits.
inline int32_t fx_mul(int32_t a, int32_t b) {
  return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 16);
}

// value * 65536 rounded toward minus infinity: every edge x, texel coordinate and
// intensity, and their steps, enter 16.16 this way.
inline int32_t fx_from_floor(double value) { return rnd_floor(value * 65536.0); }

// x rounded up to a whole pixel: unchanged when its fraction is zero.
inline int32_t fx_ceil_pixel(int32_t x) {
  return static_cast<int32_t>((static_cast<uint32_t>(x) + 0xFFFFu) & 0xFFFF0000u);
}
