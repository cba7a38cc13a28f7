// Module state, settings and level start of the portal renderer.
#include <algorithm>

#include "engine/anim_sets.h"
#include "engine/beams.h"
#include "engine/defs_hooks.h"
#include "engine/entries.h"
#include "engine/portal.h"
#include "engine/sky.h"
#include "engine/world.h"
#include "g3d/color_map.h"
#include "g3d/keyframe.h"
#include "src/render/portal_private.h"

// Holds the renderer's shared state and the functions that set it. portal_init installs the hooks
// for loading and beam release, while portal_level_start restores the default limits, prepares the
// lights and takes colormap and sky from the current world, which must therefore be set
// beforehand. The lists with their counts are filled and emptied by the frame code, so neither
// function touches them.
uint32_t portal_render_flags = 0;
int32_t portal_draw_limit = 4;
int32_t portal_shading_limit = 3;
int32_t portal_texture_limit = 1;
PortalLightOverride portal_light_override{};
bool portal_liquid_view = false;
Sector* portal_visible_sectors[PORTAL_MAX_VISIBLE];
int32_t portal_visible_count = 0;
Frustum portal_view_volumes[PORTAL_MAX_VISIBLE];
Sector* portal_object_sectors[PORTAL_MAX_OBJECT_SECTORS];
int32_t portal_object_sector_count = 0;
Face* portal_deferred_faces[PORTAL_MAX_DEFERRED];
int32_t portal_deferred_count = 0;
Light portal_frame_lights[PORTAL_MAX_LIGHTS];
int32_t portal_frame_light_count = 0;
PortalCounters portal_counters{};
bool portal_direct_faces = false;
bool portal_span_buffer_only = false;

int portal_init() {
  defs_install_load_hooks();
  // Clips parse into their registry entry; g3d_anim_load would call the hook again.
  g3d_anim_set_load_hook(aset_clip_get);
  portal_render_flags = 0;
  portal_draw_hook = nullptr;
  eng_entries.free_beams = beam_free_all;
  return 1;
}

int portal_level_start() {
  portal_draw_limit = 4;
  portal_shading_limit = 3;
  portal_texture_limit = 1;
  // Each slot is initialised here because the frame code only writes an intensity before handing a
  // light to the camera.
  for (Light& light : portal_frame_lights) g3d_light_init(&light);
  World* world = world_current;
  // Stays null without a world or without colormaps, and that null is passed on as both the
  // current and the blend map.
  ColorMap* map = world && world->colormap_count > 0 ? &world->colormaps[0] : nullptr;
  g3d_colormap_set_current(map);
  g3d_colormap_set_blend(map);
  if (world) sky_setup(world->header.sky_a, world->header.sky_b, world->header.sky_c);
  // An override left from the previous level would otherwise go on lighting the new one.
  portal_light_override = PortalLightOverride{};
  portal_liquid_view = false;
  return 1;
}

uint32_t portal_set_render_flags(uint32_t flags) { return portal_render_flags = flags; }
uint32_t portal_get_render_flags() { return portal_render_flags; }
int32_t portal_set_detail(int32_t n) { return portal_draw_limit = n; }
int32_t portal_set_mode(int32_t n) { return portal_shading_limit = n; }
int32_t portal_set_option(int32_t n) { return portal_texture_limit = n; }

// Levels are clamped to 0..1, so 1.5 is stored as 1.0. The face level is for sectors and their
// faces, the object level for the object pass.
void portal_set_light_override(float face_level, float object_level) {
  portal_light_override.on = true;
  portal_light_override.face_level = std::clamp(face_level, 0.0f, 1.0f);
  portal_light_override.object_level = std::clamp(object_level, 0.0f, 1.0f);
}

// Only the switch is cleared; the stored levels remain but are not read while it is off.
void portal_clear_light_override() { portal_light_override.on = false; }

void eng_debug_hook() {}
