#include "src/light_level.h"

float g3d_clamp_level(float v) {
  if (!(v >= G3D_LEVEL_LOWEST)) return G3D_LEVEL_LOWEST;  // NaN included
  return v > G3D_LEVEL_HIGHEST ? G3D_LEVEL_HIGHEST : v;
}

// The floor is clamped as well: a bright camera ambient must not read past row 63.
float g3d_final_level(float v, float floor) {
  float level = g3d_clamp_level(v);
  if (floor > level) level = g3d_clamp_level(floor);
  return level * G3D_LEVEL_ROW_SCALE;
}
