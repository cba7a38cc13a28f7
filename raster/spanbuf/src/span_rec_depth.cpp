#include <cstring>

#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/render_target.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

namespace {

// Aligns to 4 bytes once, then stores two words at a time (the lower address the
// first pixel's). kInRange: every Z of the span lies in [0, 2^22 - 1], so the word
// is Z >> 6 without saturation.
template <bool kInRange>
void write_words(uint16_t* d, int32_t z, int32_t dz, int32_t n) {
  auto word = [](int32_t v) { return kInRange ? uint16_t(v >> kRastDepthShift) : rast_depth_word(v); };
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

}  // namespace

void span_rec_depth_only(SbufSpan* span) {
  if (!rast_target.depth_pixels) return;
  uint16_t* d = rast_depth_at(rast_target, span->line, span->x);
  const int32_t z = rast_depth_z(span->inv_z);
  const int32_t dz = sbuf.span_state.depth_step;
  // Z is linear along the span: both ends in range put every pixel in range.
  const int64_t z_end = int64_t(z) + int64_t(dz) * (span->count - 1);
  if (z >= 0 && z <= kRastDepthZMax && z_end >= 0 && z_end <= kRastDepthZMax)
    write_words<true>(d, z, dz, span->count);
  else
    write_words<false>(d, z, dz, span->count);
}
