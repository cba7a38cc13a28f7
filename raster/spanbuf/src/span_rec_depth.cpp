#include <emmintrin.h>

#include <cstring>

#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/render_target.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

namespace {

// Saturated words: aligns to 4 bytes once, then stores two words at a time (the
// lower address the first pixel's).
void write_words(uint16_t* d, int32_t z, int32_t dz, int32_t n) {
  auto word = [](int32_t v) { return rast_depth_word(v); };
  if (reinterpret_cast<uintptr_t>(d) & 2) {
    *d++ = word(z);
    z = fx_add(z, dz);
    --n;
  }
  for (; n >= 2; n -= 2, d += 2) {
    uint16_t pair[2];
    pair[0] = word(z);
    z = fx_add(z, dz);
    pair[1] = word(z);
    z = fx_add(z, dz);
    std::memcpy(d, pair, 4);
  }
  if (n > 0) *d = word(z);
}

// Every Z of the span in [0, 2^22 - 1]: eight words at a time, each Z >> 6 taken
// in 32-bit lanes and packed to 16 bits (offset by 0x8000 so that the signed pack
// never saturates); the last 1 to 7 words from one more such block, four, two and
// one at a time.
void write_words_in_range(uint16_t* d, int32_t z, int32_t dz, int32_t n) {
  // Lanes z, z + dz, z + 2 dz, z + 3 dz (wrapping as the scalar sums), the ramp
  // from dz shifted into the upper lanes.
  const __m128i step = _mm_set1_epi32(dz);
  const __m128i ramp = _mm_add_epi32(_mm_add_epi32(_mm_slli_si128(step, 4), _mm_slli_si128(step, 8)),
                                     _mm_slli_si128(step, 12));
  __m128i lo = _mm_add_epi32(_mm_set1_epi32(z), ramp);
  const __m128i four = _mm_slli_epi32(step, 2), eight = _mm_slli_epi32(step, 3);
  __m128i hi = _mm_add_epi32(lo, four);
  const __m128i bias = _mm_set1_epi32(0x8000), flip = _mm_set1_epi16(int16_t(0x8000));
  auto words = [&] {
    const __m128i a = _mm_sub_epi32(_mm_srli_epi32(lo, kRastDepthShift), bias);
    const __m128i b = _mm_sub_epi32(_mm_srli_epi32(hi, kRastDepthShift), bias);
    return _mm_xor_si128(_mm_packs_epi32(a, b), flip);
  };
  for (; n >= 8; n -= 8, d += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), words());
    lo = _mm_add_epi32(lo, eight);
    hi = _mm_add_epi32(hi, eight);
  }
  if (n == 0) return;
  __m128i w = words();
  if (n & 4) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), w);
    w = _mm_srli_si128(w, 8);
    d += 4;
  }
  if (n & 2) {
    const int32_t pair = _mm_cvtsi128_si32(w);
    std::memcpy(d, &pair, 4);
    w = _mm_srli_si128(w, 4);
    d += 2;
  }
  if (n & 1) *d = uint16_t(_mm_cvtsi128_si32(w));
}

}  // namespace

void span_rec_depth_only(SbufSpan* span) {
  if (!rast_target.depth_pixels) return;
  uint16_t* d = rast_depth_at(rast_target, span->line, span->x);
  const int32_t dz = sbuf.span_state.depth_step;
  // A Z in range is the truncation of 1/z * 65536 (exact in double), which for a
  // non-negative value is its floor; Z is linear along the span, so both ends in
  // range put every pixel in range.
  const double z_first = double(span->inv_z) * 65536.0;
  if (z_first >= 0.0 && z_first < double(kRastDepthZMax + 1)) {
    const int32_t z = static_cast<int32_t>(z_first);
    const int64_t z_end = int64_t(z) + int64_t(dz) * (span->count - 1);
    if (z_end >= 0 && z_end <= kRastDepthZMax) {
      write_words_in_range(d, z, dz, span->count);
      return;
    }
  }
  write_words(d, rast_depth_z(span->inv_z), dz, span->count);
}
