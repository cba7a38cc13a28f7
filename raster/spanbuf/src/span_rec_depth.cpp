#include <cstring>

#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/common/render_target.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

// Aligns to 4 bytes once, then stores two words at a time (the lower address the
// first pixel's).
void span_rec_depth_only(SbufSpan* span) {
  if (!rast_target.depth_pixels) return;
  uint16_t* d = rast_depth_at(rast_target, span->line, span->x);
  int32_t z = rast_depth_z(span->inv_z);
  const int32_t dz = sbuf.span_state.depth_step;
  int32_t n = span->count;
  if (reinterpret_cast<uintptr_t>(d) & 2) {
    *d++ = rast_depth_word(z);
    z = fx_add(z, dz);
    --n;
  }
  for (; n >= 2; n -= 2, d += 2) {
    uint16_t pair[2];
    pair[0] = rast_depth_word(z);
    z = fx_add(z, dz);
    pair[1] = rast_depth_word(z);
    z = fx_add(z, dz);
    std::memcpy(d, pair, 4);
  }
  if (n > 0) *d = rast_depth_word(z);
}
