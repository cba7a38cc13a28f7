// Affine textured variants: u and v carried along both edges in 16.16 level-0
// texels; spans take their start and step at level L from the line's two edges.
#include "g3d/color_map.h"
#include "g3d/polygon.h"
#include "g3d/texture_set.h"
#include "raster/common/shading.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"
#include "sbuf_local.h"

namespace {

enum Lighting { kUnlit, kFlat, kGouraud };

// Shared body of the six set-ups, which differ in lighting, shade level and drawer. The texture
// set-up has to run before sbuf_bind_level, because binding reads the mip level it leaves in the
// slot.
void setup(SbufSlot* slot, TextureFrame* frame, Lighting light, float level, SbufDrawFn drawer) {
  const TextureImage* image = frame->image;
  // The argument is an index, not a count: an image with one level passes 0.
  sbuf_texture_setup_affine(slot, static_cast<int>(image->level_count) - 1);
  // Lit slots always have a shade table: the batch resolves them unlit without one.
  if (light == kFlat) slot->shade_row = slot->polygon->color_map->shade_table + rast_flat_row(level) * 256;
  // Gouraud slots keep the start of the table because the filler adds a row offset per pixel; a
  // flat slot has its row added once, so row 3 starts 768 bytes in.
  if (light == kGouraud) slot->shade_row = slot->polygon->color_map->shade_table;
  sbuf_bind_level(slot, image);
  slot->drawer = drawer;
  // Flat light is constant over the polygon and lives in shade_row, so flat-lit edges carry
  // nothing beyond x, 1/z, u and v and share the unlit set-up.
  slot->edge_setup = light == kGouraud ? sbuf_edge_setup_affine_gouraud : sbuf_edge_setup_affine_unlit;
}

}  // namespace

void sbuf_setup_affine_unlit(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kUnlit, 0.0f, sbuf_draw_affine_unlit);
}
// The colour key changes the drawer alone; edges and level binding match the unkeyed variant.
void sbuf_setup_affine_unlit_keyed(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kUnlit, 0.0f, sbuf_draw_affine_unlit_keyed);
}
void sbuf_setup_affine_flatlit(SbufSlot* slot, TextureFrame* frame, float level) {
  setup(slot, frame, kFlat, level, sbuf_draw_affine_flatlit);
}
void sbuf_setup_affine_flatlit_keyed(SbufSlot* slot, TextureFrame* frame, float level) {
  setup(slot, frame, kFlat, level, sbuf_draw_affine_flatlit_keyed);
}
void sbuf_setup_affine_gouraud(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kGouraud, 0.0f, sbuf_draw_affine_gouraud);
}
void sbuf_setup_affine_gouraud_keyed(SbufSlot* slot, TextureFrame* frame) {
  setup(slot, frame, kGouraud, 0.0f, sbuf_draw_affine_gouraud_keyed);
}

int sbuf_edge_setup_affine_unlit(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return sbuf_edge_setup_linear<true, false>(e, slot, a, b);
}
// Same instantiation as the unlit one; setup installs the unlit function for flat-lit slots as
// well.
int sbuf_edge_setup_affine_flatlit(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return sbuf_edge_setup_linear<true, false>(e, slot, a, b);
}
int sbuf_edge_setup_affine_gouraud(SbufEdge* e, SbufSlot* slot, int a, int b) {
  return sbuf_edge_setup_linear<true, true>(e, slot, a, b);
}

void sbuf_draw_affine_unlit(SbufSlot* slot) { sbuf_draw_plain(slot, sbuf_family_affine_unlit); }
// Flat light is a plain table lookup on the texel, hence the remap family.
void sbuf_draw_affine_flatlit(SbufSlot* slot) { sbuf_draw_plain(slot, sbuf_family_affine_remap); }
void sbuf_draw_affine_gouraud(SbufSlot* slot) { sbuf_draw_plain(slot, sbuf_family_affine_gouraud); }
// Keyed variants have one filler for every level width, so no member is picked by pitch.
void sbuf_draw_affine_unlit_keyed(SbufSlot* slot) { sbuf_draw_keyed(slot, span_rec_affine_unlit_keyed); }
void sbuf_draw_affine_flatlit_keyed(SbufSlot* slot) { sbuf_draw_keyed(slot, span_rec_affine_remap_keyed); }
void sbuf_draw_affine_gouraud_keyed(SbufSlot* slot) { sbuf_draw_keyed(slot, span_rec_affine_gouraud_keyed); }
