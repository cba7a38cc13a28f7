// Starts the library once per program with every back end's drivers doing
// nothing, so a benchmark measures the library's own work, not pixels.
#pragma once
#include "g3d/backends.h"
#include "g3d/library.h"
#include "platform/runtime.h"

namespace idle_backends {
inline void no_driver(PolygonRecord*, TextureFrame*, float) {}
inline void no_entry() {}
inline int no_line_range() { return 1; }
}  // namespace idle_backends

inline void start_with_idle_backends() {
  static const bool started = [] {
    using namespace idle_backends;
    G3dDriver table[G3D_DRIVER_COUNT];
    for (G3dDriver& d : table) d = no_driver;
    g3d_register_drivers(G3D_BACKEND_DIRECT, table);
    g3d_register_drivers(G3D_BACKEND_DEPTH, table);
    g3d_register_reciprocals(no_entry);
    g3d_register_span_buffer({no_line_range, no_entry, no_entry, no_entry});
    g3d_init(sys_services());
    return true;
  }();
  (void)started;
}
