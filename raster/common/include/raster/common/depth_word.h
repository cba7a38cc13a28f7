// The one 16-bit inverse-depth word every depth writer stores (the span buffer's
// depth write and keyed fillers, the depth back end). Inverse depth enters 16.16
// as Z = floor(1/z * 65536); the word is Z >> 6, the inverse depth in units of
// 1/1024 (depth 1 gives 1024, depth 8 gives 128). A larger word is nearer; a pixel
// passes only when its word is strictly greater than the stored one.
//
// Z is saturated into [0, 2^22 - 1] before the word is taken: a depth of 1/64 or
// nearer (the engine's near plane) gives 0xFFFF, not a word wrapped round to 0, and
// a Z stepped just below 0 at a far span end gives 0, not 0xFFFF.
#pragma once
#include <cstdint>

#include "platform/rounding.h"

constexpr int32_t kRastDepthShift = 6;
constexpr int32_t kRastDepthZMax = (1 << 22) - 1;  // word 0xFFFF

// 16.16 inverse depth, rounded toward minus infinity; a value past the int32 range
// (nearer than 1/32768) saturates rather than reading as the farthest.
inline int32_t rast_depth_z(double inv_z) {
  double z = inv_z * 65536.0;
  return z >= 2147483647.0 ? INT32_MAX : rnd_floor(z);
}

inline uint16_t rast_depth_word(int32_t z) {
  const int32_t c = z < 0 ? 0 : z > kRastDepthZMax ? kRastDepthZMax : z;  // kRastDepthZMax >> 6 is 0xFFFF
  return static_cast<uint16_t>(c >> kRastDepthShift);
}
