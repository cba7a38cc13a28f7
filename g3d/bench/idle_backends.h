// The library with every back end's drivers doing nothing, so a benchmark measures
// the library's own work, not pixels. A benchmark holds an IdleLibrary for its run.
#pragma once
#include "g3d/backends.h"
#include "g3d/library.h"
#include "g3d/services.h"
#include "platform/runtime.h"

namespace idle_backends {
inline void no_driver(PolygonRecord*, TextureFrame*, float) {}
inline void no_entry() {}
inline int no_line_range() { return 1; }
}  // namespace idle_backends

// Starts the library on the runtime's services the first time (later starts keep
// the tables) and points it at those services for the holder's lifetime; the
// services in place before come back when it ends.
class IdleLibrary {
 public:
  IdleLibrary() : saved_(g3d_services) {
    using namespace idle_backends;
    G3dDriver table[G3D_DRIVER_COUNT];
    for (G3dDriver& d : table) d = no_driver;
    g3d_register_drivers(G3D_BACKEND_DIRECT, table);
    g3d_register_drivers(G3D_BACKEND_DEPTH, table);
    g3d_register_reciprocals(no_entry);
    g3d_register_span_buffer({no_line_range, no_entry, no_entry, no_entry});
    g3d_init(sys_services());
    g3d_services = sys_services();
  }
  ~IdleLibrary() { g3d_services = saved_; }
  IdleLibrary(const IdleLibrary&) = delete;
  IdleLibrary& operator=(const IdleLibrary&) = delete;

 private:
  HostServices* saved_;
};
