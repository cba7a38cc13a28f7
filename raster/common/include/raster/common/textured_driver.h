// The textured polygon driver the direct and depth back ends share: the driver
// frame with the shade row or table, the blend table, the texture set-up, the
// level, the 16-pixel steps of a perspective polygon, the walk and, for an opaque
// polygon, the family member chosen by the level's row pitch. A back end gives its
// states, its steps of the frame, its walkers and its opaque families.
#pragma once
#include <cstdint>

#include "g3d/color_map.h"
#include "g3d/polygon.h"
#include "g3d/texture_set.h"
#include "raster/common/edge_lines.h"
#include "raster/common/persp_point.h"
#include "raster/common/pixel_kinds.h"
#include "raster/common/shading.h"
#include "raster/common/texel.h"
#include "raster/common/walk_start.h"

enum RastTexturing { kRastTexAffine, kRastTexPersp };

struct RastWalkerPair {
  RastEdgeFn left, right;
};

template <class Walk, class Span>
struct RastTexturedBackEnd {
  Walk* walk;
  Span* span;
  bool (*begin)(const PolygonRecord* poly);    // false: draw nothing
  void (*setup[2])(float nearest_depth);       // by RastTexturing
  RastWalkerPair walkers[2][3];                // by RastTexturing, RastLight
  const RastSpanFn* families[2][3];            // opaque families, by RastWidthMember
  RastSpanFn Walk::*current;                   // where the chosen member is kept
  const uint8_t* Span::*level_pixels;          // the level's texels
  int32_t Span::*pitch;                        // the level's row pitch that picks the member
};

// The walkers and opaque families of a back end by the naming both back ends
// follow: pfx is rast_ or rast_z_; persp_flat names the walkers of flat-lit
// perspective polygons (unlit or flatlit).
#define RAST_TEXTURED_WALKERS(pfx, persp_flat)                                                   \
  {{{pfx##affine_unlit_edge_left, pfx##affine_unlit_edge_right},                                 \
    {pfx##affine_flatlit_edge_left, pfx##affine_flatlit_edge_right},                             \
    {pfx##affine_gouraud_edge_left, pfx##affine_gouraud_edge_right}},                            \
   {{pfx##persp_unlit_edge_left, pfx##persp_unlit_edge_right},                                   \
    {pfx##persp_##persp_flat##_edge_left, pfx##persp_##persp_flat##_edge_right},                 \
    {pfx##persp_gouraud_edge_left, pfx##persp_gouraud_edge_right}}}
#define RAST_TEXTURED_FAMILIES(pfx)                                                              \
  {{pfx##family_affine_unlit, pfx##family_affine_remap, pfx##family_affine_gouraud},             \
   {pfx##family_persp_unlit, pfx##family_persp_remap, pfx##family_persp_gouraud}}

// span: the driver's own routine, or null for the opaque member chosen by pitch.
template <class Walk, class Span>
void rast_textured(const RastTexturedBackEnd<Walk, Span>& b, const PolygonRecord* poly,
                   const TextureFrame* frame, float level, RastTexturing tex, RastLight light,
                   bool blend, RastSpanFn span) {
  if (!b.begin(poly)) return;
  Walk& w = *b.walk;
  Span& s = *b.span;
  const TextureImage* image = frame->image;
  if (light == kLightFlat) s.shade = poly->color_map->shade_table + rast_flat_row(level) * 256;
  if (light == kLightGouraud) s.shade = poly->color_map->shade_table;
  if (blend) s.blend_table = g3d_current_blend_map->blend_table;
  w.level_count_minus_one = static_cast<int32_t>(image->level_count) - 1;
  b.setup[tex](poly->depth_min);
  rast_bind_level(s, image, b.level_pixels, b.pitch);
  if (tex == kRastTexPersp) rast_persp_set_steps16(&s);
  const RastWalkerPair& wk = b.walkers[tex][light];
  RastEdge left, right;
  if (!rast_first_edges(&left, &right, wk.left, wk.right, w.top_vertex)) return;
  if (span == nullptr) {
    w.*b.current = b.families[tex][light][rast_width_member(s.*b.pitch)];
    span = w.*b.current;
  }
  rast_lines(&left, &right, wk.left, wk.right, span);
}

// The twelve drivers of one texturing: drv and spn are the back end's driver and
// span routine prefixes, kind affine or persp.
#define RAST_TEXTURED_DRIVERS(backend, drv, spn, kind, tex)                                       \
  void drv##kind##_unlit(PolygonRecord* p, TextureFrame* f) {                                    \
    rast_textured(backend, p, f, 0, tex, kLightUnlit, false, nullptr);                          \
  }                                                                                              \
  void drv##kind##_unlit_blend(PolygonRecord* p, TextureFrame* f) {                              \
    rast_textured(backend, p, f, 0, tex, kLightUnlit, true, spn##kind##_unlit_blend);           \
  }                                                                                              \
  void drv##kind##_unlit_keyed(PolygonRecord* p, TextureFrame* f) {                              \
    rast_textured(backend, p, f, 0, tex, kLightUnlit, false, spn##kind##_unlit_keyed);          \
  }                                                                                              \
  void drv##kind##_unlit_keyed_blend(PolygonRecord* p, TextureFrame* f) {                        \
    rast_textured(backend, p, f, 0, tex, kLightUnlit, true, spn##kind##_unlit_keyed_blend);     \
  }                                                                                              \
  void drv##kind##_flatlit(PolygonRecord* p, TextureFrame* f, float level) {                     \
    rast_textured(backend, p, f, level, tex, kLightFlat, false, nullptr);                      \
  }                                                                                              \
  void drv##kind##_flatlit_blend(PolygonRecord* p, TextureFrame* f, float level) {               \
    rast_textured(backend, p, f, level, tex, kLightFlat, true, spn##kind##_remap_blend);       \
  }                                                                                              \
  void drv##kind##_flatlit_keyed(PolygonRecord* p, TextureFrame* f, float level) {               \
    rast_textured(backend, p, f, level, tex, kLightFlat, false, spn##kind##_remap_keyed);      \
  }                                                                                              \
  void drv##kind##_flatlit_keyed_blend(PolygonRecord* p, TextureFrame* f, float level) {         \
    rast_textured(backend, p, f, level, tex, kLightFlat, true, spn##kind##_remap_keyed_blend); \
  }                                                                                              \
  void drv##kind##_gouraud(PolygonRecord* p, TextureFrame* f) {                                  \
    rast_textured(backend, p, f, 0, tex, kLightGouraud, false, nullptr);                       \
  }                                                                                              \
  void drv##kind##_gouraud_blend(PolygonRecord* p, TextureFrame* f) {                            \
    rast_textured(backend, p, f, 0, tex, kLightGouraud, true, spn##kind##_gouraud_blend);      \
  }                                                                                              \
  void drv##kind##_gouraud_keyed(PolygonRecord* p, TextureFrame* f) {                            \
    rast_textured(backend, p, f, 0, tex, kLightGouraud, false, spn##kind##_gouraud_keyed);     \
  }                                                                                              \
  void drv##kind##_gouraud_keyed_blend(PolygonRecord* p, TextureFrame* f) {                      \
    rast_textured(backend, p, f, 0, tex, kLightGouraud, true, spn##kind##_gouraud_keyed_blend); \
  }
