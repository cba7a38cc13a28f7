// Claiming a polygon's slot: modes limited by the render settings, the frame and
// its fall-backs, the light levels, and the variant's set-up.

#include "g3d/camera.h"
#include "g3d/polygon_dispatch.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

namespace {

// The lists hold lines 0 .. 479 and the per-vertex arrays 32 vertices; the drawers
// write between the viewport's left and right edges. A record outside that (never
// one the batch clipped) builds nothing.
bool fits(const PolygonRecord* r) {
  if (r->vertex_count < 1 || r->vertex_count > uint32_t(kSbufMaxVertices)) return false;
  if (r->top_vertex >= r->vertex_count || r->bottom_vertex >= r->vertex_count) return false;
  const Camera* cam = g3d_current_camera;
  if (!cam || !cam->viewport) return false;
  const Viewport* vp = cam->viewport;
  const float left = float(vp->left), right = float(vp->right) + 1.0f;
  for (uint32_t i = 0; i < r->vertex_count; ++i) {
    const ScreenVertex& v = r->xyz[i];
    // The vertex's line, ceil(y), within 0 .. 480 (NaN fails too).
    if (!(v.y > -1.0f && v.y <= float(kSbufLines))) return false;
    if (!(v.x >= left && v.x <= right)) return false;
    if (!(v.depth > 0.0f)) return false;
  }
  return true;
}

bool level_present(const TextureImage* image) {
  if (image->level_count < 1 || image->level_count > G3D_TEXSET_MAX_LEVELS) return false;
  for (uint32_t l = 0; l < image->level_count; ++l)
    if (!image->levels[l] || !image->levels[l]->pixels) return false;
  return true;
}

using Setup = void (*)(SbufSlot*, TextureFrame*);
using LitSetup = void (*)(SbufSlot*, TextureFrame*, float);

// Set-ups by light (0 unlit, 1 flat, 2 Gouraud) for solid, affine, affine keyed,
// perspective and perspective keyed slots. Flat-lit entries take the level.
struct VariantRow {
  Setup unlit;
  LitSetup flat;
  Setup gouraud;
};
constexpr VariantRow kVariants[5] = {
    {sbuf_setup_solid_unlit, sbuf_setup_solid_flatlit, sbuf_setup_solid_gouraud},
    {sbuf_setup_affine_unlit, sbuf_setup_affine_flatlit, sbuf_setup_affine_gouraud},
    {sbuf_setup_affine_unlit_keyed, sbuf_setup_affine_flatlit_keyed, sbuf_setup_affine_gouraud_keyed},
    {sbuf_setup_persp_unlit, sbuf_setup_persp_flatlit, sbuf_setup_persp_gouraud},
    {sbuf_setup_persp_unlit_keyed, sbuf_setup_persp_flatlit_keyed, sbuf_setup_persp_gouraud_keyed},
};

}  // namespace

int sbuf_add_polygon(PolygonRecord* record) {
  if (sbuf.slot_count >= kSbufSlots) return 0;
  PolygonDrawState st;
  if (!g3d_batch_resolve(record, &st)) return 0;

  SbufSlot* slot = &sbuf.slots[sbuf.slot_count++];
  *slot = SbufSlot{};
  slot->polygon = record;
  ++sbuf.stats;

  // Anything that leaves the slot without a set-up keeps kind none: no edges, no
  // spans, no stale routine run.
  if (!st.frame || !fits(record)) return 1;
  int row = -1;  // into kVariants
  switch (st.draw_mode) {
    case G3D_DRAW_WIRE:
      if (st.shading < 0 || st.shading > 4) return 1;
      slot->kind = kSbufUntextured;
      break;
    case G3D_DRAW_SOLID:
      if (st.shading < 0 || st.shading > 3) return 1;
      slot->kind = kSbufUntextured;
      row = 0;
      break;
    case G3D_DRAW_TEXTURED:
      if (st.shading < 0 || st.shading > 3) return 1;
      if (st.texture_mode == G3D_TEX_AFFINE) {
        slot->kind = kSbufAffine;
        row = st.keyed ? 2 : 1;
      } else if (st.texture_mode == 1 || st.texture_mode == 2) {
        slot->kind = kSbufPersp;
        row = st.keyed ? 4 : 3;
      } else {
        return 1;
      }
      if (!level_present(st.frame->image)) {
        slot->kind = kSbufNone;
        return 1;
      }
      break;
    default:
      return 1;
  }
  const bool lit = st.draw_mode != G3D_DRAW_WIRE;
  slot->gouraud = lit && st.shading == G3D_SHADE_GOURAUD;
  const float level = lit ? g3d_batch_light(record, st.shading) : 0.0f;
  const bool flat = lit && (st.shading == G3D_SHADE_BASE || st.shading == G3D_SHADE_FLAT);

  const SbufKind kind = slot->kind;
  slot->kind = kSbufNone;
  if (record->poly_flags & G3D_POLY_CALLBACK) {
    if (record->span_setup_fn) record->span_setup_fn(slot, st.frame, flat ? level : 0.0f);
  } else if (g3d_settings.depth_mode == 1) {
    if (row < 0) {
      sbuf_setup_outline(slot, st.frame);
    } else if (flat) {
      kVariants[row].flat(slot, st.frame, level);
    } else if (slot->gouraud) {
      kVariants[row].gouraud(slot, st.frame);
    } else {
      kVariants[row].unlit(slot, st.frame);
    }
  }
  if (slot->drawer && slot->edge_setup) slot->kind = kind;
  return 1;
}
