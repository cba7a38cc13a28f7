// Helpers the span buffer's variants share.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"
#include "raster/spanbuf/records.h"

struct TextureImage;

// 1/z of every vertex into the slot.
void sbuf_store_inv_z(SbufSlot* slot);

// The slot's d(1/z)/dx and depth step from its plane, trunc(d(1/z)/dx * 65536),
// through the reference triangle. Untextured and affine slots take it once per polygon instead
// of from the line last entered, whose width may be a zero-pixel tip.
void sbuf_plane_depth_step(SbufSlot* slot);

// Level-L texels, log2 width, pitch and masks of the slot's mip level.
void sbuf_bind_level(SbufSlot* slot, const TextureImage* image);

// Loads the span state from the slot and refreshes the render target; false when
// there is nothing to draw into.
bool sbuf_begin_drawer(const SbufSlot* slot);

// The textured drawers: a plain one picks the family member by the level's row
// pitch and follows each span with its depth; a keyed filler writes its own depth.
void sbuf_draw_plain(SbufSlot* slot, const SbufFillFn* family);
void sbuf_draw_keyed(SbufSlot* slot, SbufFillFn filler);

// Edge set-up of untextured and affine slots: x and 1/z on both sides, with u and
// v (kUV) and the intensity (kI) when the variant carries them.
template <bool kUV, bool kI>
int sbuf_edge_setup_linear(SbufEdge* e, SbufSlot* slot, int a, int b);
