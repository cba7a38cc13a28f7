// Span routines of the depth back end: (left edge, right edge), drawing the left
// edge's line and testing each pixel's word against the depth buffer (a pixel passes
// when its word is greater; a passing pixel stores its word, translucent ones too;
// a keyed pixel over texel 0 writes neither frame nor depth).
//
// Three schemes, each as its drivers need:
// - untextured spans and the translucent and keyed affine spans test pixel by pixel;
// - the opaque affine families test in blocks of 16 pixels from the span's first
//   pixel, then draw none, all or the passing pixels of a block;
// - the opaque perspective families cut the span into runs at screen columns that
//   are multiples of 16 (raster/common/runs.h), test each run first, convert under
//   rounding to nearest (halves to even), and take a one-pixel last run from the
//   converted run-end coordinates; the translucent and keyed perspective spans cut
//   the same runs but floor every conversion, test pixel by pixel and continue a
//   one-pixel last run from the stepped coordinates.
// Families have a general member (row shift from the level's log2 width) and width
// members w8..w256 with the shift fixed; they give the same pixels whenever the
// level's pitch equals its width.
#pragma once
#include "raster/common/texel.h"
#include "raster/depth/state.h"

void span_z_solid_unlit(const DepthEdge* left, const DepthEdge* right);
void span_z_solid_unlit_blend(const DepthEdge* left, const DepthEdge* right);
void span_z_solid_flatlit(const DepthEdge* left, const DepthEdge* right);
void span_z_solid_flatlit_blend(const DepthEdge* left, const DepthEdge* right);
void span_z_solid_gouraud(const DepthEdge* left, const DepthEdge* right);
void span_z_solid_gouraud_blend(const DepthEdge* left, const DepthEdge* right);

#define RAST_Z_FAMILY_DECL(name)                                   \
  void name(const DepthEdge* left, const DepthEdge* right);        \
  void name##_w8(const DepthEdge* left, const DepthEdge* right);   \
  void name##_w16(const DepthEdge* left, const DepthEdge* right);  \
  void name##_w32(const DepthEdge* left, const DepthEdge* right);  \
  void name##_w64(const DepthEdge* left, const DepthEdge* right);  \
  void name##_w128(const DepthEdge* left, const DepthEdge* right); \
  void name##_w256(const DepthEdge* left, const DepthEdge* right);

#define RAST_Z_SINGLES_DECL(kind)                                                  \
  void span_z_##kind##_unlit_blend(const DepthEdge* left, const DepthEdge* right);    \
  void span_z_##kind##_unlit_keyed(const DepthEdge* left, const DepthEdge* right);    \
  void span_z_##kind##_unlit_keyed_blend(const DepthEdge* left, const DepthEdge* right); \
  void span_z_##kind##_remap_blend(const DepthEdge* left, const DepthEdge* right);    \
  void span_z_##kind##_remap_keyed(const DepthEdge* left, const DepthEdge* right);    \
  void span_z_##kind##_remap_keyed_blend(const DepthEdge* left, const DepthEdge* right); \
  void span_z_##kind##_gouraud_blend(const DepthEdge* left, const DepthEdge* right);  \
  void span_z_##kind##_gouraud_keyed(const DepthEdge* left, const DepthEdge* right);  \
  void span_z_##kind##_gouraud_keyed_blend(const DepthEdge* left, const DepthEdge* right);

RAST_Z_FAMILY_DECL(span_z_affine_unlit)
RAST_Z_FAMILY_DECL(span_z_affine_remap)
RAST_Z_FAMILY_DECL(span_z_affine_gouraud)
RAST_Z_SINGLES_DECL(affine)
RAST_Z_FAMILY_DECL(span_z_persp_unlit)
RAST_Z_FAMILY_DECL(span_z_persp_remap)
RAST_Z_FAMILY_DECL(span_z_persp_gouraud)
RAST_Z_SINGLES_DECL(persp)

#undef RAST_Z_FAMILY_DECL
#undef RAST_Z_SINGLES_DECL

// The members of each opaque family indexed by RastWidthMember.
extern const DepthSpanFn rast_z_family_affine_unlit[kRastMemberCount];
extern const DepthSpanFn rast_z_family_affine_remap[kRastMemberCount];
extern const DepthSpanFn rast_z_family_affine_gouraud[kRastMemberCount];
extern const DepthSpanFn rast_z_family_persp_unlit[kRastMemberCount];
extern const DepthSpanFn rast_z_family_persp_remap[kRastMemberCount];
extern const DepthSpanFn rast_z_family_persp_gouraud[kRastMemberCount];
