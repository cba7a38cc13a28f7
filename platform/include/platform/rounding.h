// Named float-to-integer roundings, exact on every platform and independent of
// any floating-point control state. NaN and values outside the int32 range give
// INT32_MIN.
#pragma once
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

namespace rounding_detail {
inline bool in_int32(double v) { return v >= -2147483648.0 && v < 2147483648.0; }

// r as the int32 it is, or INT32_MIN when it lies outside.
inline int32_t to_int32(uint64_t r) { return r + 0x80000000u < 0x100000000u ? static_cast<int32_t>(r) : INT32_MIN; }

// The SSE2 64-bit truncation: exact for |v| < 2^63, INT64_MIN for NaN and beyond,
// which every step below keeps outside the int32 range (the steps wrap unsigned).
inline int64_t trunc64(double v) { return _mm_cvttsd_si64(_mm_set_sd(v)); }
}  // namespace rounding_detail

// Toward minus infinity: the truncation, less one where it lies above v.
inline int32_t rnd_floor(double v) {
  const int64_t t = rounding_detail::trunc64(v);
  return rounding_detail::to_int32(static_cast<uint64_t>(t) - (static_cast<double>(t) > v));
}

// Toward plus infinity: the truncation, plus one where it lies below v.
inline int32_t rnd_ceil(double v) {
  const int64_t t = rounding_detail::trunc64(v);
  return rounding_detail::to_int32(static_cast<uint64_t>(t) + (static_cast<double>(t) < v));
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

// rnd_nearest of both lanes of v at once, in the two low int32 lanes of the result
// (lane 0 from lane 0), bit for bit as the scalar function, control state included:
// the SSE2 conversion truncates, and the step to the even neighbour is made exactly
// in double. Lanes are first clamped to [-2^31 - 0.5, 2^31 - 0.5], where both ends
// (and NaN, which the clamp sends to the low end) round to INT32_MIN.
inline __m128i rnd_nearest_pair(__m128d v) {
  const __m128d lo = _mm_set1_pd(-2147483648.5), hi = _mm_set1_pd(2147483647.5);
  v = _mm_min_pd(_mm_max_pd(v, lo), hi);
  const __m128i t = _mm_cvttpd_epi32(v);
  const __m128d whole = _mm_cvtepi32_pd(t);
  const __m128d rest2 = _mm_add_pd(_mm_sub_pd(v, whole), _mm_sub_pd(v, whole));  // exact
  // A fraction of one half moves an odd whole away from zero; a larger one any whole.
  const __m128d odd = _mm_cvtepi32_pd(_mm_and_si128(t, _mm_set1_epi32(1)));
  const __m128d ulp = _mm_set1_pd(0x1p-52);
  const __m128d limit = _mm_sub_pd(_mm_set1_pd(1.0 + 0x1p-52), _mm_mul_pd(odd, ulp));
  const __m128d one = _mm_set1_pd(1.0);
  const __m128d up = _mm_and_pd(_mm_cmpge_pd(rest2, limit), one);
  const __m128d down = _mm_and_pd(_mm_cmple_pd(rest2, _mm_sub_pd(_mm_setzero_pd(), limit)), one);
  return _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(whole, up), down));
}
