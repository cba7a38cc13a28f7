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
  const uint32_t u = uint32_t(z), du = uint32_t(dz);
  __m128i lo = _mm_setr_epi32(int32_t(u), int32_t(u + du), int32_t(u + 2 * du), int32_t(u + 3 * du));
  const __m128i four = _mm_set1_epi32(int32_t(4 * du)), eight = _mm_set1_epi32(int32_t(8 * du));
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
  const int32_t z = rast_depth_z(span->inv_z);
  const int32_t dz = sbuf.span_state.depth_step;
  // Z is linear along the span: both ends in range put every pixel in range.
  const int64_t z_end = int64_t(z) + int64_t(dz) * (span->count - 1);
  if (z >= 0 && z <= kRastDepthZMax && z_end >= 0 && z_end <= kRastDepthZMax)
    write_words_in_range(d, z, dz, span->count);
  else
    write_words(d, z, dz, span->count);
}
