// Untextured variants: outline, flat colour, flat-lit colour and Gouraud.
#include <cstring>

#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "raster/common/shading.h"
#include "raster/common/render_target.h"
#include "raster/common/fixed.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"
#include "sbuf_local.h"

namespace {

// Shared tail of the four set-ups. The inverse depths go in first because sbuf_plane_depth_step
// builds its gradient from them. Both drawer and edge_setup must end up non-null, since
// sbuf_add_polygon gives the slot its kind only then.
void untextured(SbufSlot* slot, uint32_t colour, SbufDrawFn drawer, SbufEdgeSetupFn edge_setup) {
  sbuf_store_inv_z(slot);
  sbuf_plane_depth_step(slot);
  slot->colour = colour;
  slot->drawer = drawer;
  slot->edge_setup = edge_setup;
}

}  // namespace

void sbuf_setup_outline(SbufSlot* slot, TextureFrame* frame) {
  untextured(slot, frame->color, sbuf_draw_outline, sbuf_edge_setup_outline);
}

void sbuf_setup_solid_unlit(SbufSlot* slot, TextureFrame* frame) {
  untextured(slot, frame->color, sbuf_draw_solid, sbuf_edge_setup_solid_unlit);
}

void sbuf_setup_solid_flatlit(SbufSlot* slot, TextureFrame* frame, float level) {
  const uint8_t* shade = slot->polygon->color_map->shade_table;
  // Rows are 256 bytes long, so row 3 with colour 0x12 reads index 3 * 256 + 18 = 786. The light
  // is settled here once for the whole polygon, which is why the plain solid drawer serves this
  // variant too.
  uint32_t colour = shade[rast_flat_row(level) * 256 + (frame->color & 0xFF)];
  untextured(slot, colour, sbuf_draw_solid, sbuf_edge_setup_solid_flatlit);
}

void sbuf_setup_solid_gouraud(SbufSlot* slot, TextureFrame* frame) {
  untextured(slot, frame->color, sbuf_draw_solid_gouraud, sbuf_edge_setup_solid_gouraud);
  // Only the table's base is kept; the drawer adds the row offset of each pixel's intensity and
  // the colour to it.
  slot->shade_row = slot->polygon->color_map->shade_table;
}

int sbuf_edge_setup_outline(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return sbuf_edge_setup_linear<false, false>(e, slot, a, b);
}
int sbuf_edge_setup_solid_unlit(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return sbuf_edge_setup_linear<false, false>(e, slot, a, b);
}
int sbuf_edge_setup_solid_flatlit(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return sbuf_edge_setup_linear<false, false>(e, slot, a, b);
}
int sbuf_edge_setup_solid_gouraud(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return sbuf_edge_setup_linear<false, true>(e, slot, a, b);
}

void span_rec_outline(SbufSpan* span) {
  uint8_t* d = rast_frame_at(rast_target, span->line, span->x);
  // The scan cuts no span shorter than one pixel, so count - 1 is never negative; a one-pixel span
  // writes the same byte twice.
  d[0] = sbuf.span_state.colour;
  d[span->count - 1] = sbuf.span_state.colour;
}

void sbuf_draw_outline(SbufSlot* slot) {
  if (!sbuf_begin_drawer(slot)) return;
  for (SbufSpan* sp = slot->first_span; sp; sp = sp->next) span_rec_outline(sp);
}

// Four pixels per store, then the rest one by one.
void sbuf_draw_solid(SbufSlot* slot) {
  if (!sbuf_begin_drawer(slot)) return;
  const uint8_t c = sbuf.span_state.colour;
  // The colour repeated in all four bytes, 0x2A giving 0x2A2A2A2A, so byte order does not matter.
  const uint32_t word = c * 0x01010101u;
  for (SbufSpan* sp = slot->first_span; sp; sp = sp->next) {
    uint8_t* d = rast_frame_at(rast_target, sp->line, sp->x);
    int32_t n = sp->count;
    // A span of 7 takes one store and leaves 3 single pixels. The memcpy allows d to be unaligned.
    for (; n >= 4; n -= 4, d += 4) std::memcpy(d, &word, 4);
    for (; n > 0; --n) *d++ = c;
    // The scan has already settled which polygon owns these pixels, so depth is written without
    // being tested.
    span_rec_depth_only(sp);
  }
}

void sbuf_draw_solid_gouraud(SbufSlot* slot) {
  if (!sbuf_begin_drawer(slot)) return;
  const SbufSpanState& s = sbuf.span_state;
  for (SbufSpan* sp = slot->first_span; sp; sp = sp->next) {
    uint8_t* d = rast_frame_at(rast_target, sp->line, sp->x);
    int32_t i = sp->intensity;
    for (int32_t k = 0; k < sp->count; ++k) {
      // The row is taken before the intensity is stepped, so the first pixel gets the span's start
      // value.
      d[k] = s.shade_row[rast_gouraud_row(i) + s.colour];
      i = fx_add(i, sp->intensity_step);
    }
    span_rec_depth_only(sp);
  }
}
