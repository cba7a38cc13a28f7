/*
 * Prepares the per-polygon values that the scan and the span fillers work from: inverse depths at
 * the vertices, screen gradients taken from one reference triangle, the mip level and the texel
 * biases. The affine and perspective set-ups share the helpers and leave their results in the
 * slot. Order matters, because gradients read the stored inverse depths and binding a level reads
 * the level chosen before it.
 */
#include "g3d/polygon_dispatch.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "platform/rounding.h"
#include "raster/common/gradients.h"
#include "raster/common/texel.h"
#include "sbuf_local.h"
#include "raster/spanbuf/variants.h"

namespace {

// Three vertices stand for the whole polygon; p, q and r index the record's vertices and the
// slot's per-vertex arrays alike.
RastRefTriangle reference(const SbufSlot* slot) {
  const PolygonRecord* r = slot->polygon;
  return rast_reference_triangle(r->xyz, static_cast<int>(r->vertex_count),
                                 static_cast<int>(r->top_vertex), static_cast<int>(r->bottom_vertex));
}

// Levels beyond the highest leave the slot's level as it was.
void choose_level(SbufSlot* slot, int highest_level) {
  // The slot was zeroed when claimed, so an early return here means level 0. The + 1 turns the
  // highest index into a count: 2 is passed as 3 levels.
  if (highest_level < 0 || highest_level > 3) return;
  slot->mip_level = g3d_mip_level(slot->polygon->depth_min, uint32_t(highest_level + 1));
}

// 16.16 step, truncated toward zero: 0.25 gives 16384, while a slope of -0.00001 gives 0.
int32_t depth_step_of(double d_inv_z_dx) { return rnd_trunc(d_inv_z_dx * 65536.0); }

}  // namespace

// sbuf_add_polygon has already refused depths that are not above zero and records with too many
// vertices for the array.
void sbuf_store_inv_z(SbufSlot* slot) {
  const PolygonRecord* r = slot->polygon;
  for (uint32_t i = 0; i < r->vertex_count; ++i)
    slot->inv_z[i] = static_cast<float>(1.0 / double(r->xyz[i].depth));
}

void sbuf_plane_depth_step(SbufSlot* slot) {
  RastRefTriangle t = reference(slot);
  RastGradient g = rast_gradient(t, slot->inv_z[t.p], slot->inv_z[t.q], slot->inv_z[t.r]);
  slot->d_inv_z_dx = static_cast<float>(g.d_dx);
  // Taken from the gradient after its rounding to float, as the perspective set-up does too.
  slot->depth_step = depth_step_of(slot->d_inv_z_dx);
}

void sbuf_bind_level(SbufSlot* slot, const TextureImage* image) {
  const int32_t L = slot->mip_level;
  const DisplaySurface* level = image->levels[L];
  slot->level_texels = level->pixels;
  slot->level_pitch = level->format.pitch_bytes;
  slot->level_log2_width = image->log2_width - L;
  // U keeps its whole texels in the upper 16 bits, while V's mask sits just above the column bits.
  // A 256 x 256 image at level 1 has log2 width 7, so masks of 255 become 127 << 16 and 127 << 7.
  slot->u_mask = (image->u_mask >> L) << 16;
  slot->v_mask = (image->v_mask >> L) << slot->level_log2_width;
}

void sbuf_texture_setup_affine(SbufSlot* slot, int highest_level) {
  const PolygonRecord* r = slot->polygon;
  RastRefTriangle t = reference(slot);
  sbuf_store_inv_z(slot);
  // These gradients serve only the biases; the steps along a span come from each line's own edges
  // in make_span.
  RastGradient gu = rast_gradient(t, r->uv[t.p].u, r->uv[t.q].u, r->uv[t.r].u);
  RastGradient gv = rast_gradient(t, r->uv[t.p].v, r->uv[t.q].v, r->uv[t.r].v);
  choose_level(slot, highest_level);
  slot->u_bias = rast_texel_bias(gu.d_dx, gu.d_dy);
  slot->v_bias = rast_texel_bias(gv.d_dx, gv.d_dy);
  sbuf_plane_depth_step(slot);
}

void sbuf_texture_setup_persp(SbufSlot* slot, int highest_level) {
  const PolygonRecord* r = slot->polygon;
  RastRefTriangle t = reference(slot);
  // Also fills the slot's inv_z, u_z and v_z arrays, which the bias calls below read at vertex p.
  RastPerspGradients g = rast_persp_gradients(t, r->xyz, r->uv, static_cast<int>(r->vertex_count), slot->inv_z,
                                              slot->u_z, slot->v_z);
  slot->d_inv_z_dx = static_cast<float>(g.inv_z.d_dx);
  slot->d_inv_z_dy = static_cast<float>(g.inv_z.d_dy);
  slot->d_u_z_dx = static_cast<float>(g.u_z.d_dx);
  slot->d_u_z_dy = static_cast<float>(g.u_z.d_dy);
  slot->d_v_z_dx = static_cast<float>(g.v_z.d_dx);
  slot->d_v_z_dy = static_cast<float>(g.v_z.d_dy);
  slot->depth_step = depth_step_of(slot->d_inv_z_dx);
  choose_level(slot, highest_level);
  slot->u_bias = rast_persp_texel_bias(slot->inv_z[t.p], slot->u_z[t.p], slot->d_u_z_dx, slot->d_u_z_dy,
                                       slot->d_inv_z_dx, slot->d_inv_z_dy);
  slot->v_bias = rast_persp_texel_bias(slot->inv_z[t.p], slot->v_z[t.p], slot->d_v_z_dx, slot->d_v_z_dy,
                                       slot->d_inv_z_dx, slot->d_inv_z_dy);
}
