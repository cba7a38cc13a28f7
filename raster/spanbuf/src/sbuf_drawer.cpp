/*
 * Carries a slot's buffered spans to the pixel fillers. A filler receives nothing but its span, so
 * the slot's texture, shading and gradient values are first copied into the shared
 * sbuf.span_state, which the next drawer overwrites. Both drawers therefore load it before
 * touching their span list and draw nothing when the load reports no surface.
 */
#include "g3d/camera.h"
#include "platform/display_surface.h"
#include "raster/common/render_target.h"
#include "raster/common/texel.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"
#include "sbuf_local.h"

bool sbuf_begin_drawer(const SbufSlot* slot) {
  SbufSpanState& s = sbuf.span_state;
  s.colour = static_cast<uint8_t>(slot->colour);
  s.level = slot->mip_level;
  s.texels = slot->level_texels;
  // Turns 16.16 v straight into a row offset: at width 64 the shift is 10, so v = 3.0 gives 196608
  // >> 10 = 192 = 3 * 64.
  s.row_shift = 16 - slot->level_log2_width;
  s.u_mask = slot->u_mask;
  s.v_mask = slot->v_mask;
  s.u_bias = slot->u_bias;
  s.v_bias = slot->v_bias;
  s.shade_row = slot->shade_row;
  s.depth_step = slot->depth_step;
  s.d_inv_z_dx = slot->d_inv_z_dx;
  s.d_u_z_dx = slot->d_u_z_dx;
  s.d_v_z_dx = slot->d_v_z_dx;
  s.inv_z_step16 = slot->inv_z_step16;
  s.u_z_step16 = slot->u_z_step16;
  s.v_z_step16 = slot->v_z_step16;
  const Camera* cam = g3d_current_camera;
  if (!cam || !cam->viewport || !cam->viewport->surface || !cam->viewport->surface->pixels) return false;
  rast_target_refresh();  // false only without a depth surface, which the writers skip
  return true;
}

void sbuf_draw_plain(SbufSlot* slot, const SbufFillFn* family) {
  if (!sbuf_begin_drawer(slot)) return;
  // One choice serves the whole list, since a slot's spans share one mip level.
  sbuf.span_fn = family[rast_width_member(slot->level_pitch)];
  for (SbufSpan* sp = slot->first_span; sp; sp = sp->next) {
    sbuf.span_fn(sp);
    span_rec_depth_only(sp);
  }
}

void sbuf_draw_keyed(SbufSlot* slot, SbufFillFn filler) {
  if (!sbuf_begin_drawer(slot)) return;
  for (SbufSpan* sp = slot->first_span; sp; sp = sp->next) filler(sp);
}
