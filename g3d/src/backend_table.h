// What the raster libraries registered; read by start-up, the frame counters and
// the flush. Null entries draw nothing.
#pragma once
#include "g3d/backends.h"

struct G3dBackEndTable {
  G3dDriver drivers[G3D_BACKEND_COUNT][G3D_DRIVER_COUNT];
  void (*init_reciprocals)();
  G3dSpanBufferEntries span;
};

extern G3dBackEndTable g3d_backend_table;
