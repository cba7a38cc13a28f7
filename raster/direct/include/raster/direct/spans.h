// Span routines of the direct back end: (left edge, right edge), drawing the left
// edge's line into the current camera's frame surface. Filler families have a
// general member (row shift from the level's log2 width) and width members w8..w256
// with the shift fixed; they give the same pixels whenever the level's pitch equals
// its width.
#pragma once
#include "raster/common/texel.h"
#include "raster/direct/state.h"

void span_solid(const DirectEdge* left, const DirectEdge* right);
void span_solid_blend(const DirectEdge* left, const DirectEdge* right);
void span_solid_gouraud(const DirectEdge* left, const DirectEdge* right);
void span_solid_gouraud_blend(const DirectEdge* left, const DirectEdge* right);

#define RAST_FAMILY_DECL(name)                                   \
  void name(const DirectEdge* left, const DirectEdge* right);     \
  void name##_w8(const DirectEdge* left, const DirectEdge* right);   \
  void name##_w16(const DirectEdge* left, const DirectEdge* right);  \
  void name##_w32(const DirectEdge* left, const DirectEdge* right);  \
  void name##_w64(const DirectEdge* left, const DirectEdge* right);  \
  void name##_w128(const DirectEdge* left, const DirectEdge* right); \
  void name##_w256(const DirectEdge* left, const DirectEdge* right);

// Affine families and the single routines of the other affine drivers.
RAST_FAMILY_DECL(span_affine_unlit)
RAST_FAMILY_DECL(span_affine_remap)
RAST_FAMILY_DECL(span_affine_gouraud)
void span_affine_unlit_blend(const DirectEdge* left, const DirectEdge* right);
void span_affine_unlit_keyed(const DirectEdge* left, const DirectEdge* right);
void span_affine_unlit_keyed_blend(const DirectEdge* left, const DirectEdge* right);
void span_affine_remap_blend(const DirectEdge* left, const DirectEdge* right);
void span_affine_remap_keyed(const DirectEdge* left, const DirectEdge* right);
void span_affine_remap_keyed_blend(const DirectEdge* left, const DirectEdge* right);
void span_affine_gouraud_blend(const DirectEdge* left, const DirectEdge* right);
void span_affine_gouraud_keyed(const DirectEdge* left, const DirectEdge* right);
void span_affine_gouraud_keyed_blend(const DirectEdge* left, const DirectEdge* right);

// Opaque perspective families: single precision, one division per 16-pixel run,
// conversions truncate toward zero.
RAST_FAMILY_DECL(span_persp_unlit)
RAST_FAMILY_DECL(span_persp_remap)
RAST_FAMILY_DECL(span_persp_gouraud)
// Translucent and keyed perspective spans: double precision with float values
// kept, conversions floor.
void span_persp_unlit_blend(const DirectEdge* left, const DirectEdge* right);
void span_persp_unlit_keyed(const DirectEdge* left, const DirectEdge* right);
void span_persp_unlit_keyed_blend(const DirectEdge* left, const DirectEdge* right);
void span_persp_remap_blend(const DirectEdge* left, const DirectEdge* right);
void span_persp_remap_keyed(const DirectEdge* left, const DirectEdge* right);
void span_persp_remap_keyed_blend(const DirectEdge* left, const DirectEdge* right);
void span_persp_gouraud_blend(const DirectEdge* left, const DirectEdge* right);
void span_persp_gouraud_keyed(const DirectEdge* left, const DirectEdge* right);
void span_persp_gouraud_keyed_blend(const DirectEdge* left, const DirectEdge* right);

#undef RAST_FAMILY_DECL

// The members of each opaque family indexed by RastWidthMember.
extern const DirectSpanFn rast_family_affine_unlit[kRastMemberCount];
extern const DirectSpanFn rast_family_affine_remap[kRastMemberCount];
extern const DirectSpanFn rast_family_affine_gouraud[kRastMemberCount];
extern const DirectSpanFn rast_family_persp_unlit[kRastMemberCount];
extern const DirectSpanFn rast_family_persp_remap[kRastMemberCount];
extern const DirectSpanFn rast_family_persp_gouraud[kRastMemberCount];
