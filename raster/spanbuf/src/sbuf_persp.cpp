// Perspective textured variants: entering edges carry 1/z, u/z and v/z from the
// polygon's plane, leaving edges only x (and the intensity); every span is drawn
// from u/z, v/z and 1/z at its first pixel and the slot's fixed x gradients.
#include "g3d/color_map.h"
#include "g3d/polygon.h"
#include "g3d/texture_set.h"
#include "platform/rounding.h"
#include "raster/common/fixed.h"
#include "raster/common/persp_point.h"
#include "raster/common/shading.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"
#include "sbuf_local.h"

namespace {

enum Lighting { kUnlit, kFlat, kGouraud };

// Shared body of the six perspective set-ups. The order matters: the texture set-up supplies the
// mip level and gradients that the later calls depend on.
void setup(SbufSlot* slot, TextureFrame* frame, Lighting light, float level, SbufDrawFn drawer) {
  const TextureImage* image = frame->image;
  sbuf_texture_setup_persp(slot, static_cast<int>(image->level_count) - 1);
  // Needs the x gradients just stored, as the step16 fields hold 16 times their values.
  rast_persp_set_steps16(slot);
  // Lit slots always have a shade table: the batch resolves them unlit without one.
  if (light == kFlat) slot->shade_row = slot->polygon->color_map->shade_table + rast_flat_row(level) * 256;
  // The table's start, not a row: the filler adds the row for each pixel's intensity.
  if (light == kGouraud) slot->shade_row = slot->polygon->color_map->shade_table;
  sbuf_bind_level(slot, image);
  slot->drawer = drawer;
  // Flat-lit slots take the unlit edge set-up, because their light sits in shade_row and does not
  // vary along an edge.
  slot->edge_setup = light == kGouraud ? sbuf_edge_setup_persp_gouraud : sbuf_edge_setup_persp_unlit;
}

// A 16.16 intensity from the upper to the lower vertex.
inline void intensity(SbufEdge* e, double upper, double lower, double r, double p, bool one) {
  // intensity_step keeps the zero edge_setup stored.
  if (one) {
    e->intensity = fx_from_floor(upper);
    return;
  }
  // From 4 to 10 with r = 0.25 and p = 0.5, the step is 1.5 and the first line gets 4.75, before
  // conversion to 16.16.
  double g = (lower - upper) * r;
  e->intensity_step = fx_from_floor(g);
  e->intensity = fx_from_floor(upper + g * p);
}

// The plane's value at (x_s, the first line) from vertex a, and its per-line step
// along an edge of slope m.
inline void plane(float at_a, float d_dx, float d_dy, double dx, double p, double m, bool one,
                  float* value, float* step) {
  *value = static_cast<float>(at_a + double(d_dx) * dx + double(d_dy) * p);
  // Going down one line also moves x by m, so both gradients count: d_dx = 0.5, d_dy = 0.25 and m
  // = 2 give 1.25 per line.
  if (!one) *step = static_cast<float>(double(d_dx) * m + d_dy);
}

// Direction decides the role: a above b is an entering edge, which gets the plane values, and b
// above a is a leaving edge, which gets x and perhaps an intensity. The plane values come from the
// slot's gradients rather than from the second vertex, so they agree with the gradients used along
// the span.
template <bool kI>
int edge_setup(SbufEdge* e, SbufSlot* slot, int a, int b) {
  const PolygonRecord* poly = slot->polygon;
  const ScreenVertex& va = poly->xyz[a];
  const ScreenVertex& vb = poly->xyz[b];
  int32_t ya = rnd_ceil(va.y), yb = rnd_ceil(vb.y);
  int32_t n = yb - ya;
  e->line_count = n;
  // Both ends round up to the same line, so the edge crosses none; only line_count has been
  // written by now.
  if (n == 0) return 0;
  // Clears what an earlier use of the pool record left behind, since the one-line paths skip the
  // steps.
  e->x_step = e->intensity_step = 0;
  e->inv_z_step = e->u_z_step = e->v_z_step = 0.0f;
  if (n > 0) {
    e->side = 1;
    e->first_line = ya;
    e->stepper = kI ? sbuf_edge_step_persp_gouraud : sbuf_edge_step_persp;
    const bool one = n == 1;
    const double p = double(ya) - va.y;
    double m = 0.0, xs = va.x;
    double r = one ? 0.0 : 1.0 / (double(vb.y) - va.y);
    // The height may be tiny here, so no slope is formed: x stays at the vertex and dx becomes 0,
    // while the plane is still moved down by p.
    if (one) {
      e->x = fx_from_floor(va.x);
    } else {
      // Gouraud edges reuse the reciprocal the intensity needs; the others divide directly. The
      // two forms can differ in the last bit, which may change the floored 16.16 x.
      m = kI ? (double(vb.x) - va.x) * r : (double(vb.x) - va.x) / (double(vb.y) - va.y);
      e->x_step = fx_from_floor(m);
      // Kept unrounded for the plane, while e->x is floored. From x = 10, y = 2.5 with slope 2, p
      // is 0.5, xs is 11 and dx is 1.
      xs = va.x + m * p;
      e->x = fx_from_floor(xs);
    }
    const double dx = xs - va.x;
    // The three calls must share dx, p and m so that 1/z, u/z and v/z belong to the same point.
    plane(slot->inv_z[a], slot->d_inv_z_dx, slot->d_inv_z_dy, dx, p, m, one, &e->inv_z, &e->inv_z_step);
    plane(slot->u_z[a], slot->d_u_z_dx, slot->d_u_z_dy, dx, p, m, one, &e->u_z, &e->u_z_step);
    plane(slot->v_z[a], slot->d_v_z_dx, slot->d_v_z_dy, dx, p, m, one, &e->v_z, &e->v_z_step);
    if constexpr (kI) intensity(e, poly->intensity[a], poly->intensity[b], r, p, one);
  } else {
    // Here b is the upper vertex, so the differences below are taken from b to a.
    e->side = 0;
    e->first_line = yb;
    e->line_count = -n;
    e->stepper = kI ? sbuf_edge_step_x_gouraud : sbuf_edge_step_x;
    const bool one = n == -1;
    const double p = double(yb) - vb.y;
    double r = one ? 0.0 : 1.0 / (double(va.y) - vb.y);
    if (one) {
      e->x = fx_from_floor(vb.x);
    } else {
      double m = kI ? (double(va.x) - vb.x) * r : (double(va.x) - vb.x) / (double(va.y) - vb.y);
      e->x_step = fx_from_floor(m);
      e->x = fx_from_floor(vb.x + m * p);
    }
    // The upper vertex goes first, hence b before a, the reverse of the entering case.
    if constexpr (kI) intensity(e, poly->intensity[b], poly->intensity[a], r, p, one);
  }
  return 1;
}

}  // namespace

void sbuf_setup_persp_unlit(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kUnlit, 0.0f, sbuf_draw_persp_unlit);
}
void sbuf_setup_persp_unlit_keyed(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kUnlit, 0.0f, sbuf_draw_persp_unlit_keyed);
}
// level counts shade rows and selects one row for the whole polygon.
void sbuf_setup_persp_flatlit(SbufSlot* slot, TextureFrame* frame, float level) {
  setup(slot, frame, kFlat, level, sbuf_draw_persp_flatlit);
}
void sbuf_setup_persp_flatlit_keyed(SbufSlot* slot, TextureFrame* frame, float level) {
  setup(slot, frame, kFlat, level, sbuf_draw_persp_flatlit_keyed);
}
void sbuf_setup_persp_gouraud(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kGouraud, 0.0f, sbuf_draw_persp_gouraud);
}
void sbuf_setup_persp_gouraud_keyed(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kGouraud, 0.0f, sbuf_draw_persp_gouraud_keyed);
}

int sbuf_edge_setup_persp_unlit(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return edge_setup<false>(e, slot, a, b);
}
// Identical to the unlit set-up, which is the one setup installs for flat-lit slots.
int sbuf_edge_setup_persp_flatlit(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return edge_setup<false>(e, slot, a, b);
}
int sbuf_edge_setup_persp_gouraud(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return edge_setup<true>(e, slot, a, b);
}

// Plain addition is enough because 1/z, u/z and v/z are linear across the screen, whereas u and v
// themselves are not.
void sbuf_edge_step_persp(SbufEdge* e) {
  e->x = fx_add(e->x, e->x_step);
  e->inv_z += e->inv_z_step;
  e->u_z += e->u_z_step;
  e->v_z += e->v_z_step;
}
// For leaving edges, whose inv_z, u_z and v_z the set-up does not write; nothing may read them
// there.
void sbuf_edge_step_x(SbufEdge* e) { e->x = fx_add(e->x, e->x_step); }
void sbuf_edge_step_persp_gouraud(SbufEdge* e) {
  sbuf_edge_step_persp(e);
  e->intensity = fx_add(e->intensity, e->intensity_step);
}
// Intensity advances on leaving edges too, so both ends of a line have one.
void sbuf_edge_step_x_gouraud(SbufEdge* e) {
  sbuf_edge_step_x(e);
  e->intensity = fx_add(e->intensity, e->intensity_step);
}

void sbuf_draw_persp_unlit(SbufSlot* slot) { sbuf_draw_plain(slot, sbuf_family_persp_unlit); }
void sbuf_draw_persp_flatlit(SbufSlot* slot) { sbuf_draw_plain(slot, sbuf_family_persp_remap); }
void sbuf_draw_persp_gouraud(SbufSlot* slot) { sbuf_draw_plain(slot, sbuf_family_persp_gouraud); }
// Goes through sbuf_draw_keyed because the depth pass of the plain drawer would also write depth
// at pixels the key leaves undrawn.
void sbuf_draw_persp_unlit_keyed(SbufSlot* slot) { sbuf_draw_keyed(slot, span_rec_persp_unlit_keyed); }
void sbuf_draw_persp_flatlit_keyed(SbufSlot* slot) { sbuf_draw_keyed(slot, span_rec_persp_remap_keyed); }
void sbuf_draw_persp_gouraud_keyed(SbufSlot* slot) { sbuf_draw_keyed(slot, span_rec_persp_gouraud_keyed); }
