// The span buffer's variants: per combination of draw, shading and texture mode and
// colour key, a set-up (run once per polygon when its slot is claimed), an edge
// set-up, edge steppers and a span drawer; and the span-record fillers the drawers
// call. Set-ups take (slot, frame) or, flat-lit, (slot, frame, level in shade rows).
#pragma once
#include "raster/common/texel.h"
#include "raster/spanbuf/records.h"

// Texture set-ups: mip level, per-vertex 1/z (perspective also u/z, v/z and the six
// screen gradients) and the texel rounding biases. highest_level is the image's
// level count - 1.
void sbuf_texture_setup_affine(SbufSlot* slot, int highest_level);
void sbuf_texture_setup_persp(SbufSlot* slot, int highest_level);

// Untextured.
void sbuf_setup_outline(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_solid_unlit(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_solid_flatlit(SbufSlot* slot, TextureFrame* frame, float level);
void sbuf_setup_solid_gouraud(SbufSlot* slot, TextureFrame* frame);
int sbuf_edge_setup_outline(SbufEdge* edge, SbufSlot* slot, int a, int b);
int sbuf_edge_setup_solid_unlit(SbufEdge* edge, SbufSlot* slot, int a, int b);
int sbuf_edge_setup_solid_flatlit(SbufEdge* edge, SbufSlot* slot, int a, int b);
int sbuf_edge_setup_solid_gouraud(SbufEdge* edge, SbufSlot* slot, int a, int b);
void sbuf_edge_step_solid(SbufEdge* edge);
void sbuf_edge_step_gouraud(SbufEdge* edge);
void sbuf_draw_outline(SbufSlot* slot);
void sbuf_draw_solid(SbufSlot* slot);
void sbuf_draw_solid_gouraud(SbufSlot* slot);
void span_rec_outline(SbufSpan* span);

// Affine textured.
void sbuf_setup_affine_unlit(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_affine_unlit_keyed(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_affine_flatlit(SbufSlot* slot, TextureFrame* frame, float level);
void sbuf_setup_affine_flatlit_keyed(SbufSlot* slot, TextureFrame* frame, float level);
void sbuf_setup_affine_gouraud(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_affine_gouraud_keyed(SbufSlot* slot, TextureFrame* frame);
int sbuf_edge_setup_affine_unlit(SbufEdge* edge, SbufSlot* slot, int a, int b);
int sbuf_edge_setup_affine_flatlit(SbufEdge* edge, SbufSlot* slot, int a, int b);
int sbuf_edge_setup_affine_gouraud(SbufEdge* edge, SbufSlot* slot, int a, int b);
void sbuf_edge_step_affine(SbufEdge* edge);
void sbuf_edge_step_affine_gouraud(SbufEdge* edge);
void sbuf_draw_affine_unlit(SbufSlot* slot);
void sbuf_draw_affine_flatlit(SbufSlot* slot);
void sbuf_draw_affine_gouraud(SbufSlot* slot);
void sbuf_draw_affine_unlit_keyed(SbufSlot* slot);
void sbuf_draw_affine_flatlit_keyed(SbufSlot* slot);
void sbuf_draw_affine_gouraud_keyed(SbufSlot* slot);

// Perspective textured. Only entering edges carry 1/z, u/z and v/z.
void sbuf_setup_persp_unlit(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_persp_unlit_keyed(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_persp_flatlit(SbufSlot* slot, TextureFrame* frame, float level);
void sbuf_setup_persp_flatlit_keyed(SbufSlot* slot, TextureFrame* frame, float level);
void sbuf_setup_persp_gouraud(SbufSlot* slot, TextureFrame* frame);
void sbuf_setup_persp_gouraud_keyed(SbufSlot* slot, TextureFrame* frame);
int sbuf_edge_setup_persp_unlit(SbufEdge* edge, SbufSlot* slot, int a, int b);
int sbuf_edge_setup_persp_flatlit(SbufEdge* edge, SbufSlot* slot, int a, int b);
int sbuf_edge_setup_persp_gouraud(SbufEdge* edge, SbufSlot* slot, int a, int b);
void sbuf_edge_step_persp(SbufEdge* edge);
void sbuf_edge_step_x(SbufEdge* edge);
void sbuf_edge_step_persp_gouraud(SbufEdge* edge);
void sbuf_edge_step_x_gouraud(SbufEdge* edge);
void sbuf_draw_persp_unlit(SbufSlot* slot);
void sbuf_draw_persp_flatlit(SbufSlot* slot);
void sbuf_draw_persp_gouraud(SbufSlot* slot);
void sbuf_draw_persp_unlit_keyed(SbufSlot* slot);
void sbuf_draw_persp_flatlit_keyed(SbufSlot* slot);
void sbuf_draw_persp_gouraud_keyed(SbufSlot* slot);

// Span-record fillers. Family members differ only in the texel row shift (the
// general member takes 16 - level log2 width; w8 .. w256 hold 13 .. 8) and give the
// same pixels whenever a level's row pitch equals its width. None writes depth but
// span_rec_depth_only and the keyed fillers, which write it only where drawn.
#define SBUF_FAMILY_DECL(name)      \
  void name(SbufSpan* span);        \
  void name##_w8(SbufSpan* span);   \
  void name##_w16(SbufSpan* span);  \
  void name##_w32(SbufSpan* span);  \
  void name##_w64(SbufSpan* span);  \
  void name##_w128(SbufSpan* span); \
  void name##_w256(SbufSpan* span);
SBUF_FAMILY_DECL(span_rec_affine_unlit)
SBUF_FAMILY_DECL(span_rec_affine_remap)
SBUF_FAMILY_DECL(span_rec_affine_gouraud)
SBUF_FAMILY_DECL(span_rec_persp_unlit)
SBUF_FAMILY_DECL(span_rec_persp_remap)
SBUF_FAMILY_DECL(span_rec_persp_gouraud)
#undef SBUF_FAMILY_DECL

// Members indexed by RastWidthMember.
extern const SbufFillFn sbuf_family_affine_unlit[kRastMemberCount];
extern const SbufFillFn sbuf_family_affine_remap[kRastMemberCount];
extern const SbufFillFn sbuf_family_affine_gouraud[kRastMemberCount];
extern const SbufFillFn sbuf_family_persp_unlit[kRastMemberCount];
extern const SbufFillFn sbuf_family_persp_remap[kRastMemberCount];
extern const SbufFillFn sbuf_family_persp_gouraud[kRastMemberCount];

void span_rec_affine_unlit_keyed(SbufSpan* span);
void span_rec_affine_remap_keyed(SbufSpan* span);
void span_rec_affine_gouraud_keyed(SbufSpan* span);
void span_rec_persp_unlit_keyed(SbufSpan* span);
void span_rec_persp_remap_keyed(SbufSpan* span);
void span_rec_persp_gouraud_keyed(SbufSpan* span);

// Writes the span's depth words (no test); nothing without a depth surface.
void span_rec_depth_only(SbufSpan* span);
