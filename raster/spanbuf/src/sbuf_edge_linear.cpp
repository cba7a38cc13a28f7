/*
 * Builds and advances the edges of untextured and affine slots. The set-up turns a vertex pair
 * into a first line, a line count, start values and per-line steps, and picks the stepper that
 * matches the attributes carried. The active-list walk then calls that stepper once per line,
 * after edges ending on the line have been unlinked.
 */
#include "platform/rounding.h"
#include "raster/common/fixed.h"
#include "raster/spanbuf/variants.h"
#include "sbuf_local.h"

namespace {

// A 16.16 attribute with values at the upper and lower vertex.
inline void attr(double upper, double lower, double r, double p, bool one_line, int32_t* value,
                 int32_t* step) {
  // Leaves the step alone, so the caller must have cleared it, and takes the upper vertex's value
  // without moving it to the line.
  if (one_line) {
    *value = fx_from_floor(upper);
    return;
  }
  // With upper 10, lower 20, r = 0.2 and p = 0.5, the step is 2 and the value on the first line is
  // 11.
  double g = (lower - upper) * r;
  *step = fx_from_floor(g);
  *value = fx_from_floor(upper + g * p);
}

}  // namespace

template <bool kUV, bool kI>
int sbuf_edge_setup_linear(SbufEdge* e, SbufSlot* slot, int a, int b) {
  const PolygonRecord* poly = slot->polygon;
  const ScreenVertex* xyz = poly->xyz;
  int32_t ya = rnd_ceil(xyz[a].y), yb = rnd_ceil(xyz[b].y);
  int32_t n = yb - ya;
  e->line_count = n;
  // The caller does not advance the edge count on 0, so the next edge reuses this record.
  if (n == 0) return 0;
  int up = a, lo = b;
  if (n > 0) {
    e->side = 1;
    e->first_line = ya;
  } else {
    e->side = 0;
    e->first_line = yb;
    e->line_count = -n;
    // Interpolation runs downwards on both sides, so a leaving edge swaps its vertices.
    up = b, lo = a;
  }
  // Pool records are reused across flushes, and one-line edges write no steps below.
  e->x_step = e->inv_z_step = 0;
  e->u_step = e->v_step = e->intensity_step = 0;
  if constexpr (kI) e->stepper = kUV ? sbuf_edge_step_affine_gouraud : sbuf_edge_step_gouraud;
  else e->stepper = kUV ? sbuf_edge_step_affine : sbuf_edge_step_solid;

  const bool one = e->line_count == 1;
  const double p = double(e->first_line) - xyz[up].y;
  const double r = one ? 0.0 : 1.0 / (double(xyz[lo].y) - xyz[up].y);
  attr(xyz[up].x, xyz[lo].x, r, p, one, &e->x, &e->x_step);
  if (one) {
    e->inv_z = slot->inv_z[up];
  } else {
    e->inv_z_step = static_cast<float>((double(slot->inv_z[lo]) - slot->inv_z[up]) * r);
    // Starts from the step already rounded to float, unlike attr, which uses the unrounded
    // gradient.
    e->inv_z = static_cast<float>(slot->inv_z[up] + double(e->inv_z_step) * p);
  }
  if constexpr (kUV) {
    attr(poly->uv[up].u, poly->uv[lo].u, r, p, one, &e->u, &e->u_step);
    attr(poly->uv[up].v, poly->uv[lo].v, r, p, one, &e->v, &e->v_step);
  }
  if constexpr (kI) attr(poly->intensity[up], poly->intensity[lo], r, p, one, &e->intensity, &e->intensity_step);
  return 1;
}

// The template body is visible in this source alone, so the other variants link against these four
// instantiations.
template int sbuf_edge_setup_linear<false, false>(SbufEdge*, SbufSlot*, int, int);
template int sbuf_edge_setup_linear<false, true>(SbufEdge*, SbufSlot*, int, int);
template int sbuf_edge_setup_linear<true, false>(SbufEdge*, SbufSlot*, int, int);
template int sbuf_edge_setup_linear<true, true>(SbufEdge*, SbufSlot*, int, int);

void sbuf_edge_step_solid(SbufEdge* e) {
  e->x = fx_add(e->x, e->x_step);
  e->inv_z += e->inv_z_step;
}

void sbuf_edge_step_gouraud(SbufEdge* e) {
  sbuf_edge_step_solid(e);
  e->intensity = fx_add(e->intensity, e->intensity_step);
}

void sbuf_edge_step_affine(SbufEdge* e) {
  sbuf_edge_step_solid(e);
  e->u = fx_add(e->u, e->u_step);
  e->v = fx_add(e->v, e->v_step);
}

// Chains through the affine and solid steppers, so x and 1/z advance exactly as they do for
// simpler slots.
void sbuf_edge_step_affine_gouraud(SbufEdge* e) {
  sbuf_edge_step_affine(e);
  e->intensity = fx_add(e->intensity, e->intensity_step);
}
