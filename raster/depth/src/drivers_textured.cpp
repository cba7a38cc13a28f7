// The 24 textured drivers: one procedure per texture mode, parametrised by the
// light kind and the pixel kind.
#include "frame.h"
#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "raster/common/persp_point.h"
#include "raster/common/shading.h"
#include "raster/common/texel.h"
#include "raster/depth/drivers.h"
#include "raster/depth/spans.h"
#include "raster/depth/texture_setup.h"
#include "raster/depth/walkers.h"

namespace {

enum Light { kUnlit, kFlat, kGouraud };
enum Texture { kAffine, kPersp };

struct Walkers {
  DepthEdgeFn left, right;
};

constexpr Walkers kWalkers[2][3] = {
    {{rast_z_affine_unlit_edge_left, rast_z_affine_unlit_edge_right},
     {rast_z_affine_flatlit_edge_left, rast_z_affine_flatlit_edge_right},
     {rast_z_affine_gouraud_edge_left, rast_z_affine_gouraud_edge_right}},
    {{rast_z_persp_unlit_edge_left, rast_z_persp_unlit_edge_right},
     {rast_z_persp_flatlit_edge_left, rast_z_persp_flatlit_edge_right},
     {rast_z_persp_gouraud_edge_left, rast_z_persp_gouraud_edge_right}},
};

const DepthSpanFn* const kFamilies[2][3] = {
    {rast_z_family_affine_unlit, rast_z_family_affine_remap, rast_z_family_affine_gouraud},
    {rast_z_family_persp_unlit, rast_z_family_persp_remap, rast_z_family_persp_gouraud},
};

// span: the driver's own routine, or null for the opaque family chosen by pitch.
void textured(PolygonRecord* poly, TextureFrame* frame, float level, Texture tex, Light light,
              bool blend, DepthSpanFn span) {
  if (!depth_begin(poly)) return;
  DepthWalkState& w = rast_depth.walk;
  DepthSpanState& s = rast_depth.span;
  const TextureImage* image = frame->image;
  if (light == kFlat) s.shade = poly->color_map->shade_table + rast_flat_row(level) * 256;
  if (light == kGouraud) s.shade = poly->color_map->shade_table;
  if (blend) s.blend_table = g3d_current_blend_map->blend_table;
  w.level_count_minus_one = static_cast<int32_t>(image->level_count) - 1;
  if (tex == kAffine) {
    rast_z_texture_setup_affine(poly->depth_min);
  } else {
    rast_z_texture_setup_persp(poly->depth_min);
  }
  depth_bind_level(image);
  if (tex == kPersp) rast_persp_set_steps16(&s);
  const Walkers& wk = kWalkers[tex][light];
  DepthEdge left, right;
  if (!depth_first_edges(&left, &right, wk.left, wk.right)) return;
  if (span == nullptr) {
    w.current_span = kFamilies[tex][light][rast_width_member(s.span_key)];
    span = w.current_span;
  }
  depth_lines(&left, &right, wk.left, wk.right, span);
}

}  // namespace

#define RAST_Z_TEXTURED_DEF(kind, tex)                                                            \
  void rast_z_##kind##_unlit(PolygonRecord* p, TextureFrame* f) {                                  \
    textured(p, f, 0, tex, kUnlit, false, nullptr);                                                \
  }                                                                                                \
  void rast_z_##kind##_unlit_blend(PolygonRecord* p, TextureFrame* f) {                            \
    textured(p, f, 0, tex, kUnlit, true, span_z_##kind##_unlit_blend);                             \
  }                                                                                                \
  void rast_z_##kind##_unlit_keyed(PolygonRecord* p, TextureFrame* f) {                            \
    textured(p, f, 0, tex, kUnlit, false, span_z_##kind##_unlit_keyed);                            \
  }                                                                                                \
  void rast_z_##kind##_unlit_keyed_blend(PolygonRecord* p, TextureFrame* f) {                      \
    textured(p, f, 0, tex, kUnlit, true, span_z_##kind##_unlit_keyed_blend);                       \
  }                                                                                                \
  void rast_z_##kind##_flatlit(PolygonRecord* p, TextureFrame* f, float level) {                   \
    textured(p, f, level, tex, kFlat, false, nullptr);                                             \
  }                                                                                                \
  void rast_z_##kind##_flatlit_blend(PolygonRecord* p, TextureFrame* f, float level) {             \
    textured(p, f, level, tex, kFlat, true, span_z_##kind##_remap_blend);                          \
  }                                                                                                \
  void rast_z_##kind##_flatlit_keyed(PolygonRecord* p, TextureFrame* f, float level) {             \
    textured(p, f, level, tex, kFlat, false, span_z_##kind##_remap_keyed);                         \
  }                                                                                                \
  void rast_z_##kind##_flatlit_keyed_blend(PolygonRecord* p, TextureFrame* f, float level) {       \
    textured(p, f, level, tex, kFlat, true, span_z_##kind##_remap_keyed_blend);                    \
  }                                                                                                \
  void rast_z_##kind##_gouraud(PolygonRecord* p, TextureFrame* f) {                                \
    textured(p, f, 0, tex, kGouraud, false, nullptr);                                              \
  }                                                                                                \
  void rast_z_##kind##_gouraud_blend(PolygonRecord* p, TextureFrame* f) {                          \
    textured(p, f, 0, tex, kGouraud, true, span_z_##kind##_gouraud_blend);                         \
  }                                                                                                \
  void rast_z_##kind##_gouraud_keyed(PolygonRecord* p, TextureFrame* f) {                          \
    textured(p, f, 0, tex, kGouraud, false, span_z_##kind##_gouraud_keyed);                        \
  }                                                                                                \
  void rast_z_##kind##_gouraud_keyed_blend(PolygonRecord* p, TextureFrame* f) {                    \
    textured(p, f, 0, tex, kGouraud, true, span_z_##kind##_gouraud_keyed_blend);                   \
  }

RAST_Z_TEXTURED_DEF(affine, kAffine)
RAST_Z_TEXTURED_DEF(persp, kPersp)
#undef RAST_Z_TEXTURED_DEF
