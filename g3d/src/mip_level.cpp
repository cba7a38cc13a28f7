#include "g3d/polygon_dispatch.h"
#include "g3d/render_settings.h"

// Only the first three distances are read; with two levels the switch is at the
// second distance, not the first.
int32_t g3d_mip_level(float depth, uint32_t level_count) {
  const float* t = g3d_settings.mip_distances;
  switch (level_count) {
    case 0:
    case 1:
      return 0;
    case 2:
      return depth > t[1] ? 1 : 0;
    case 3:
      if (!(depth > t[0])) return 0;
      return depth > t[1] ? 2 : 1;
    default:
      if (!(depth > t[0])) return 0;
      if (!(depth > t[1])) return 1;
      return depth > t[2] ? 3 : 2;
  }
}
