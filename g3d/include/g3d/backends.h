// The rasteriser back ends live in libraries above this one. They register their
// entry points and polygon drivers here when the program starts, before g3d_init;
// the library calls nothing else of theirs.
//
// Contract with every driver and with the span buffer: vertices of a queued record
// satisfy left <= x < right + 1 and top <= y < bottom + 1 of the current viewport's
// inclusive rectangle, and 0 <= y < 480; there are 3 to 32 of them; every final
// level lies in [G3D_LEVEL_ROWS_MIN, 64) shade rows; the frame handed over is never
// null. Drivers never clip.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"

// The 32 drivers of one back end. Solid drivers are laid out as
// G3D_DRV_SOLID_UNLIT + 2 * light + blend, textured ones as
// G3D_DRV_AFFINE_UNLIT + 12 * texture_mode + 4 * light + 2 * keyed + blend, with
// light 0 unlit, 1 flat-lit, 2 Gouraud.
enum G3dDriverSlot : int32_t {
  G3D_DRV_POINTS,
  G3D_DRV_WIRE,
  G3D_DRV_SOLID_UNLIT,
  G3D_DRV_SOLID_UNLIT_BLEND,
  G3D_DRV_SOLID_FLATLIT,
  G3D_DRV_SOLID_FLATLIT_BLEND,
  G3D_DRV_SOLID_GOURAUD,
  G3D_DRV_SOLID_GOURAUD_BLEND,
  G3D_DRV_AFFINE_UNLIT,
  G3D_DRV_AFFINE_UNLIT_BLEND,
  G3D_DRV_AFFINE_UNLIT_KEYED,
  G3D_DRV_AFFINE_UNLIT_KEYED_BLEND,
  G3D_DRV_AFFINE_FLATLIT,
  G3D_DRV_AFFINE_FLATLIT_BLEND,
  G3D_DRV_AFFINE_FLATLIT_KEYED,
  G3D_DRV_AFFINE_FLATLIT_KEYED_BLEND,
  G3D_DRV_AFFINE_GOURAUD,
  G3D_DRV_AFFINE_GOURAUD_BLEND,
  G3D_DRV_AFFINE_GOURAUD_KEYED,
  G3D_DRV_AFFINE_GOURAUD_KEYED_BLEND,
  G3D_DRV_PERSP_UNLIT,
  G3D_DRV_PERSP_UNLIT_BLEND,
  G3D_DRV_PERSP_UNLIT_KEYED,
  G3D_DRV_PERSP_UNLIT_KEYED_BLEND,
  G3D_DRV_PERSP_FLATLIT,
  G3D_DRV_PERSP_FLATLIT_BLEND,
  G3D_DRV_PERSP_FLATLIT_KEYED,
  G3D_DRV_PERSP_FLATLIT_KEYED_BLEND,
  G3D_DRV_PERSP_GOURAUD,
  G3D_DRV_PERSP_GOURAUD_BLEND,
  G3D_DRV_PERSP_GOURAUD_KEYED,
  G3D_DRV_PERSP_GOURAUD_KEYED_BLEND,
  G3D_DRIVER_COUNT
};

// One signature for all 32: level is the final flat level in shade rows for the
// flat-lit drivers and 0 for the others. A driver that takes no level registers
// through a captureless lambda that drops it.
using G3dDriver = void (*)(PolygonRecord* record, TextureFrame* frame, float level);

enum G3dBackEnd : int32_t {
  G3D_BACKEND_DIRECT,  // depth mode 0: no depth buffer
  G3D_BACKEND_DEPTH,   // depth mode 2: the 16-bit inverse-depth buffer
  G3D_BACKEND_COUNT
};

// Copies the table; a null entry draws nothing when it is chosen.
void g3d_register_drivers(G3dBackEnd back_end, const G3dDriver drivers[G3D_DRIVER_COUNT]);

// Fills the reciprocal tables; called once by g3d_init.
void g3d_register_reciprocals(void (*init_reciprocals)());

struct G3dSpanBufferEntries {
  int (*init_line_range)();  // once by g3d_init; its result is ignored
  void (*clear)();           // before render at every flush on raster path 1
  void (*render)();          // reads g3d_batch itself
  void (*reset_stats)();     // at every frame start and settings reset
};
void g3d_register_span_buffer(const G3dSpanBufferEntries& entries);

// The driver of a resolved combination, or -1 for combinations that draw nothing
// (draw mode 0 included). Points and outlines take any shading 0..4 and texture mode;
// solid fills any texture mode and ignore the key.
int32_t g3d_driver_slot(int32_t draw_mode, int32_t shading, int32_t texture_mode,
                        bool translucent, bool keyed);
