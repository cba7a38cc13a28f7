/*
 * Resets the span-buffer context, then gives its four entry points and a reciprocal initialiser to
 * the 3D library.
 */
#include "g3d/backends.h"
#include "raster/common/recip.h"
#include "raster/spanbuf/spanbuf.h"

void sbuf_register() {
  sbuf_reset();
  g3d_register_span_buffer({sbuf_init_line_range, sbuf_clear, sbuf_render, sbuf_reset_stats});
  g3d_register_reciprocals(rast_init_reciprocals);
}
