/*
 * Holds the entry points that the raster libraries register and maps drawing modes to a slot in
 * their driver tables. Registering copies the entries into one global table, which the batch flush
 * reads, so the caller's own array need not live on.
 */
#include "g3d/backends.h"

#include "src/backend_table.h"

G3dBackEndTable g3d_backend_table;

// Replaces all slots of one back end; an unknown back end is ignored.
void g3d_register_drivers(G3dBackEnd back_end, const G3dDriver drivers[G3D_DRIVER_COUNT]) {
  if (back_end < 0 || back_end >= G3D_BACKEND_COUNT) return;
  for (int i = 0; i < G3D_DRIVER_COUNT; ++i) g3d_backend_table.drivers[back_end][i] = drivers[i];
}

void g3d_register_reciprocals(void (*init_reciprocals)()) {
  g3d_backend_table.init_reciprocals = init_reciprocals;
}

void g3d_register_span_buffer(const G3dSpanBufferEntries& entries) {
  g3d_backend_table.span = entries;
}

int32_t g3d_driver_slot(int32_t draw_mode, int32_t shading, int32_t texture_mode,
                        bool translucent, bool keyed) {
  switch (draw_mode) {
    case G3D_DRAW_POINTS:
    case G3D_DRAW_WIRE:
      if (shading < 0 || shading > 4) return -1;
      return draw_mode == G3D_DRAW_POINTS ? G3D_DRV_POINTS : G3D_DRV_WIRE;
    case G3D_DRAW_SOLID:
    case G3D_DRAW_TEXTURED: {
      if (shading < 0 || shading > 3) return -1;
      // Shadings 1 and 2 share the middle light step.
      int32_t light = shading == 0 ? 0 : shading == 3 ? 2 : 1;
      int32_t blend = translucent ? 1 : 0;
      if (draw_mode == G3D_DRAW_SOLID) return G3D_DRV_SOLID_UNLIT + 2 * light + blend;
      if (texture_mode != G3D_TEX_AFFINE && texture_mode != G3D_TEX_PERSPECTIVE) return -1;
      // Each texture mode has a block of 12 slots. Within it, shading 1, keyed and translucent
      // give 4 + 2 + 1 = slot 7.
      return G3D_DRV_AFFINE_UNLIT + 12 * texture_mode + 4 * light + 2 * (keyed ? 1 : 0) + blend;
    }
    default:
      return -1;
  }
}
