// Named float-to-integer roundings, exact on every platform and independent of
// any floating-point control state. NaN and values outside the int32 range give
// INT32_MIN.
#pragma once
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

namespace rounding_detail {
inline bool in_int32(double v) { return v >= -2147483648.0 && v < 2147483648.0; }
}  // namespace rounding_detail

// Toward minus infinity.
inline int32_t rnd_floor(double v) {
  double r = std::floor(v);
  return rounding_detail::in_int32(r) ? static_cast<int32_t>(r) : INT32_MIN;
}

// Toward plus infinity.
inline int32_t rnd_ceil(double v) {
  double r = std::ceil(v);
  return rounding_detail::in_int32(r) ? static_cast<int32_t>(r) : INT32_MIN;
}

// Toward zero. The SSE2 truncating conversion (independent of the control
// register) gives INT32_MIN for NaN and out-of-range values itself, exactly as
// the other roundings do; the perspective fillers call this at every run.
inline int32_t rnd_trunc(double v) { return _mm_cvttsd_si32(_mm_set_sd(v)); }

// To nearest, ties to even.
inline int32_t rnd_nearest(double v) {
  double r = std::floor(v);
  double rest = v - r;  // exact: v and its floor share a binade or rest is 0
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return rounding_detail::in_int32(r) ? static_cast<int32_t>(r) : INT32_MIN;
}
