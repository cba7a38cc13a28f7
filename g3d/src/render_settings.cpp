/*
 * Holds the renderer's single settings block and the functions that change it. Drawing code reads
 * the block directly, so a change counts from the next read. Values are stored as given, without a
 * range check.
 */
#include "g3d/render_settings.h"

#include "src/render_defaults.h"

// Drawing works before the first settings reset too.
RenderSettings g3d_settings = G3D_DEFAULT_SETTINGS;

// Replaces the whole word; to change one flag, combine it with g3d_get_flags first.
void g3d_set_flags(uint32_t flags) { g3d_settings.render_flags = flags; }

uint32_t g3d_get_flags() { return g3d_settings.render_flags; }

// Like the other setters that return a value, this gives back the new one, not the previous. A
// limit of 0 makes g3d_inst_draw draw nothing.
int32_t g3d_set_max_draw_mode(int32_t m) { return g3d_settings.max_draw_mode = m; }
int32_t g3d_set_max_shading(int32_t m) { return g3d_settings.max_shading = m; }
int32_t g3d_set_max_texture_mode(int32_t m) { return g3d_settings.max_texture_mode = m; }
int32_t g3d_set_sort_mode(int32_t m) { return g3d_settings.sort_mode = m; }
int32_t g3d_set_raster_path(int32_t p) { return g3d_settings.raster_path = p; }
void g3d_set_depth_mode(int32_t m) { g3d_settings.depth_mode = m; }
uint32_t g3d_set_cull_flags(uint32_t f) { return g3d_settings.cull_flags = f; }
int32_t g3d_set_poly_tag(int32_t t) { return g3d_settings.poly_tag = t; }

// The parameter is really a pointer, so the caller must supply four readable values.
int g3d_set_mip_distances(const float d[4]) {
  for (int i = 0; i < 4; ++i) g3d_settings.mip_distances[i] = d[i];
  return 1;
}
