// The render settings every drawing path consults. Plain globals, main thread only;
// no setter checks its value: values outside the documented ranges select nothing.
#pragma once
#include <cstdint>

// render_flags bits
constexpr uint32_t G3D_FLAG_CULL_BACK = 1;      // back faces of single-sided faces are culled
constexpr uint32_t G3D_FLAG_AMBIENT = 2;        // the polygon's ambient level is its floor
constexpr uint32_t G3D_FLAG_CLEAR_DEPTH = 0x100; // the depth surface is cleared at frame start
// cull_flags bits
constexpr uint32_t G3D_CULL_MESHES = 1;   // meshes are tested by their bounding spheres
constexpr uint32_t G3D_CULL_OBJECTS = 2;  // objects, sprites and clouds by theirs

struct RenderSettings {
  int32_t max_draw_mode;     // each polygon's mode is limited to these three when drawn
  int32_t max_shading;
  int32_t max_texture_mode;
  uint32_t render_flags;     // G3D_FLAG_*; read and written through g3d_get_flags / g3d_set_flags
  int32_t sort_mode;         // 2: the batch is drawn farthest nearest depth first
  int32_t raster_path;       // 0 polygon by polygon, 1 through the span buffer
  int32_t depth_mode;        // 0 none, 1 span-buffer ordering, 2 depth buffer; kept by resets
  uint32_t cull_flags;       // G3D_CULL_*
  int32_t poly_tag;          // stamped into every record at commit
  int32_t detail_level;      // 0 software display, 1 accelerated display
  float mip_distances[4];    // depth thresholds of the mip levels; the first three are read
};

extern RenderSettings g3d_settings;

// Users read the word, change their bits and write it back.
void g3d_set_flags(uint32_t flags);
uint32_t g3d_get_flags();

int32_t g3d_set_max_draw_mode(int32_t m);
int32_t g3d_set_max_shading(int32_t m);
int32_t g3d_set_max_texture_mode(int32_t m);
int32_t g3d_set_sort_mode(int32_t m);
int32_t g3d_set_raster_path(int32_t p);
void g3d_set_depth_mode(int32_t m);
uint32_t g3d_set_cull_flags(uint32_t f);
int32_t g3d_set_poly_tag(int32_t t);
int g3d_set_mip_distances(const float d[4]);
