// The portal renderer: once a frame it walks the sectors visible from the
// current camera through open portals, each with the view volume of the portal
// rectangle it was reached through, gathers the frame's lights from the
// objects of the visible sectors and their neighbours, and submits the faces,
// objects, beams and see-through portal faces to the polygon batch in fixed
// passes. Main thread only, inside the engine's render step.
#pragma once
#include <cstdint>

#include "g3d/camera.h"
#include "g3d/light.h"

struct Face;
struct GameObject;
struct Sector;

// portal_render_flags
constexpr uint32_t PORTAL_VERTEX_LIGHTS = 2;  // per-vertex dynamic lighting of visible sectors
constexpr uint32_t PORTAL_WALK_LIMIT = 4;     // the walk stops at portal_walk_limit
constexpr uint32_t PORTAL_SPLIT = 8;          // faces of four or more corners become triangles
constexpr uint32_t PORTAL_DEPTH_PATH = 0x20;  // faces through the depth back end

constexpr int PORTAL_MAX_VISIBLE = 128;
constexpr int PORTAL_MAX_OBJECT_SECTORS = 160;
constexpr int PORTAL_MAX_DEFERRED = 32;
constexpr int PORTAL_MAX_LIGHTS = 32;
// Portals followed in one frame at most; the walk stops there.
constexpr int32_t PORTAL_MAX_TRAVERSALS = 16384;

struct PortalLightOverride {
  bool on;
  float face_level;    // 0..1
  float object_level;  // 0..1
};

// Read by the statistics line; emptied at the start of every frame.
struct PortalCounters {
  int32_t sprites_seen;
  int32_t sectors_drawn;
  int32_t objects_with_sector;
  int32_t objects_drawn;
  int32_t traversals;  // portals followed
  int32_t traversal_cuts;  // portals not followed because the cap was reached
  int32_t polygons;    // committed by the faces and deferred passes
  int32_t flushes;     // batch flushes of the faces and deferred passes
};

extern uint32_t portal_render_flags;
extern int32_t portal_draw_limit;     // 0 nothing .. 4 textured; 0 switches drawing off
extern int32_t portal_shading_limit;  // 0 unlit .. 3 Gouraud
extern int32_t portal_texture_limit;  // 0 affine, 1 perspective-correct
extern PortalLightOverride portal_light_override;
extern bool portal_liquid_view;
extern Sector* portal_visible_sectors[PORTAL_MAX_VISIBLE];
extern int32_t portal_visible_count;
extern Frustum portal_view_volumes[PORTAL_MAX_VISIBLE];
extern Sector* portal_object_sectors[PORTAL_MAX_OBJECT_SECTORS];
extern int32_t portal_object_sector_count;
extern Face* portal_deferred_faces[PORTAL_MAX_DEFERRED];
extern int32_t portal_deferred_count;
extern Light portal_frame_lights[PORTAL_MAX_LIGHTS];
extern int32_t portal_frame_light_count;
extern PortalCounters portal_counters;
// Renderer settings the game never changes, for comparisons: faces with depth
// mode 0 and sort mode 2 (direct back end), and every flush of the faces pass
// through the span buffer.
extern bool portal_direct_faces;
extern bool portal_span_buffer_only;

// Installs the registries as the 3D library's load hooks, clears the render
// flags; returns 1. Once at engine start.
int portal_init();
// Limits 4, 3, 1; frame lights to their defaults; the world's colour map as the
// shade and translucency map; sky started; override and liquid view off. 1.
int portal_level_start();
uint32_t portal_set_render_flags(uint32_t flags);
uint32_t portal_get_render_flags();
int32_t portal_set_detail(int32_t n);
int32_t portal_set_mode(int32_t n);
int32_t portal_set_option(int32_t n);
// Each level is clamped to 0..1; the override is on.
void portal_set_light_override(float face_level, float object_level);
void portal_clear_light_override();
// Draws the current level world for the current camera slot.
void portal_draw_frame();
// The object pass: the objects of the frame's object sectors by their camera
// depth's detail, texture, shading and light; the world's player also when the
// walk did not list its sector (not under a first-person camera).
void portal_draw_objects();
// Draws one object: its first-sight event, frame mark, instance, draw hook and
// explosion flash; returns the instance's draw result.
int portal_object_refresh(GameObject* object);
// Frees the beams whose source or target is gone or dying, traces and draws the others.
void portal_draw_beams();
// Called after each drawn object with flag 0x200000; null at engine start.
extern void (*portal_draw_hook)(GameObject* object);
void eng_debug_hook();
