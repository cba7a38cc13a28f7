// The object pass and the beam pass: objects of the frame's object sectors
// with their detail, texture and shading limits and light chosen by camera
// depth; the world's beams traced and drawn after them.
#include <algorithm>
#include <cmath>

#include "engine/ai.h"
#include "engine/beams.h"
#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/portal.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/batch.h"
#include "g3d/clip.h"
#include "g3d/color_map.h"
#include "g3d/model.h"
#include "g3d/point_cloud.h"
#include "g3d/render_settings.h"
#include "g3d/scene_draw.h"
#include "g3d/sprite.h"
#include "g3d/beam.h"
#include "src/render/portal_private.h"
#include "src/tuning.h"

// Draws the objects of the frame's object sectors and then the world's beams. For each object
// prepare_object computes the camera-space position, rejects what lies outside the sector's volume
// and sets detail, texture and shading limits from the depth; portal_object_refresh then draws it
// and handles first-sight events, the draw hook and the explosion flash. The faces pass calls
// portal_object_refresh too, for objects drawn with their sector. The frame counter it leaves on
// each object lets portal_draw_objects see whether the player was already drawn.
void (*portal_draw_hook)(GameObject* object) = nullptr;

namespace {

// explosion_flash clears this bit when it handles the explosion, so each setting of it gives at
// most one flash.
constexpr uint32_t kExplosionFlashPending = 0x100;

bool first_person() { return cam_current && !(cam_current->type & CAM_NOT_FIRST_PERSON); }

// The bounding radius of the object's instance; its own radius for an
// instance without a drawable kind.
float instance_radius(const GameObject* o) {
  const SceneInstance& v = o->visual;
  if (!v.resource) return o->radius;
  switch (v.type) {
    case G3D_INST_MODEL:
      return static_cast<const Model*>(v.resource)->radius;
    case G3D_INST_SPRITE:
      return static_cast<const SpriteDef*>(v.resource)->radius;
    case G3D_INST_CLOUD:
      return static_cast<const PointCloud*>(v.resource)->radius;
    case G3D_INST_BEAM: {
      const BeamDef* beam = static_cast<const BeamDef*>(v.resource);
      // The larger end is added to the length so that the sphere covers it: length 10 with half
      // sizes 1 and 2 gives 12.
      float ends = beam->half_sizes ? std::max(beam->half_sizes[0], beam->half_sizes[1]) : 0.0f;
      return beam->length + ends;
    }
    default:
      return o->radius;
  }
}

// The mesh set for the depth: sets 0..n-1 at the header's detail distances.
void choose_mesh_set(Model* model, float depth, const float lod[3]) {
  uint32_t n = model->mesh_set_count;
  if (n < 2) return;
  int32_t set = 0;
  // Two sets switch at the middle distance, lod[1], and leave lod[0] unused.
  if (n == 2) {
    set = depth >= lod[1] ? 1 : 0;
  } else {
    // Three sets use the first two distances, and four or more use all three. With distances 10,
    // 20 and 40, depth 25 passes two of them and picks set 2.
    uint32_t steps = n == 3 ? 2 : 3;
    while (uint32_t(set) < steps && depth >= lod[set]) ++set;
  }
  // The choice is stored in the model, not in the object, so it must be made again before each
  // object is drawn.
  model->current_mesh_set = set;
}

// Limits and light of one object of a sector with ambient b; false when the
// object is skipped.
bool prepare_object(GameObject* o, const Sector* s, float b, const WorldHeader& header) {
  Camera* cam = g3d_current_camera;
  g3d_matrix_transform_point(&o->view_position, &o->position, &cam->view);
  SceneInstance& v = o->visual;
  if (v.type == G3D_INST_SPRITE && g3d_settings.detail_level == 0) {
    // Sprites are counted before the sphere test, so ones outside the view use up the limit as
    // well. The limit applies only at detail level 0.
    if (portal_counters.sprites_seen >= kPortalSpriteLimit) return false;
    ++portal_counters.sprites_seen;
  }
  v.clip_state = g3d_clip_test_sphere(s->view_volume, &o->view_position, instance_radius(o));
  if (v.clip_state == G3D_SPHERE_OUTSIDE) return false;
  // Camera space has its depth along y.
  float depth = o->view_position.y;
  if (v.type == G3D_INST_MODEL && v.resource) choose_mesh_set(static_cast<Model*>(v.resource), depth, header.lod_distances);
  v.max_texture_mode = std::min(v.want_texture_mode, depth < header.texture_distance ? 1 : 0);
  float level = b;
  // An object that gives light is never darker than its own glow: ambient 0.3 with light_radius
  // 0.7 gives 0.7, and a radius of 5 is clamped to 1.
  if ((o->flags & OBJ_LIGHT) && o->light_radius > 0.0f) level = std::max(b, std::clamp(o->light_radius, 0.0f, 1.0f));
  g3d_camera_set_ambient(cam, level);
  // The sector's b decides here, not the raised level, so a glowing object in a dim sector keeps
  // its shading.
  if (b >= 1.0f) {
    v.max_shading = std::min(v.want_shading, 0);
  } else {
    bool gouraud = (o->flags & OBJ_GOURAUD) || depth < header.shading_distance;
    v.max_shading = std::min(v.want_shading, gouraud ? 3 : 2);
  }
  return true;
}

void explosion_flash(GameObject* o) {
  if (o->klass != OBJ_CLASS_EXPLOSION || !(o->class_flags & kExplosionFlashPending)) return;
  o->class_flags &= ~kExplosionFlashPending;
  const uint32_t* colour = o->actor.flash_color;
  float sum = float(colour[0]) + float(colour[1]) + float(colour[2]);
  float distance = std::sqrt(o->view_position.x * o->view_position.x + o->view_position.y * o->view_position.y +
                             o->view_position.z * o->view_position.z);
  // The flash fades linearly with distance from the camera, and a result of 0 or less adds no
  // colour.
  float f = (sum * kPortalFlashSumFactor - g3d_current_camera->model_falloff * distance) * kPortalFlashScale;
  if (!(f > 0.0f)) return;
  int32_t add[3];
  for (int i = 0; i < 3; ++i) add[i] = int32_t(std::trunc(f * float(colour[i]) - kPortalRectMargin));
  player_flash_add_color(add[0], add[1], add[2]);
}

}  // namespace

int portal_object_refresh(GameObject* o) {
  // On first sight the script event comes first, then a dormant AI is woken; OBJ_SEEN prevents
  // both from happening again.
  if (!(o->flags & OBJ_SEEN)) {
    if (o->flags & OBJ_SCRIPTED) script_hooks.object_event(o, nullptr, kEventFirstSeen);
    if (o->controller_kind == OBJ_CTL_AI && o->controller) o->controller->state &= ~AI_DORMANT;
    o->flags |= OBJ_SEEN;
  }
  o->last_drawn_frame = eng_frame_counter;
  Matrix34 placement = o->orientation;
  // The orientation is itself a full matrix, so its translation is replaced by the object's
  // position in the copy.
  placement.translation = o->position;
  int result = g3d_inst_draw(&o->visual, &placement);
  if (portal_draw_hook && (o->flags & OBJ_DRAW_HOOK)) portal_draw_hook(o);
  explosion_flash(o);
  return result;
}

void portal_draw_objects() {
  World* world = world_current;
  g3d_set_depth_mode(2);
  g3d_set_raster_path(0);
  GameObject* target = cam_current ? cam_current->target : nullptr;
  for (int32_t i = 0; i < portal_object_sector_count; ++i) {
    Sector* s = portal_object_sectors[i];
    float b = portal_light_override.on ? portal_light_override.object_level
                                       : std::clamp(s->face_light + s->object_light, 0.0f, 1.0f);
    g3d_colormap_set_current(s->colormap ? s->colormap : (world->colormaps ? &world->colormaps[0] : nullptr));
    for (GameObject* o = s->first_object; o; o = o->sector_next) {
      if (o->flags & (OBJ_DRAWN_WITH_SECTOR | kPortalWalkLightMask)) continue;
      if (first_person() && o == target) continue;
      if (!prepare_object(o, s, b, world->header)) continue;
      if (portal_object_refresh(o)) ++portal_counters.objects_drawn;
    }
  }
  GameObject* player = world->player;
  // Outside first person the player must show even if the sector loop skipped or rejected him. The
  // crossing state is set by hand because no sphere test has passed for him.
  if (!first_person() && player && target == player && player->last_drawn_frame != eng_frame_counter) {
    player->visual.clip_state = G3D_SPHERE_CROSSING;
    portal_object_refresh(player);
  }
  // Polygons still in the batch must go out before another pass changes the modes.
  g3d_batch_flush();
}

void portal_draw_beams() {
  World* world = world_current;
  g3d_set_depth_mode(2);
  // By index, reading the table again after every beam: an event-41 handler may
  // create beams (the table moves) or clear them.
  for (int32_t i = 0; i < world->beam_capacity; ++i) {
    Beam* beam = &world->beams[i];
    GameObject* source = beam->beam_source;
    if (!source) continue;
    GameObject* target = beam->beam_target;
    // A beam needs a live source, but a null target is allowed and does not end it.
    bool gone = source->klass == OBJ_CLASS_FREE || (source->flags & OBJ_DYING) ||
                (target && (target->klass == OBJ_CLASS_FREE || (target->flags & OBJ_DYING)));
    if (gone) {
      beam_clear(world, beam);
      continue;
    }
    beam_update(beam);
  }
}
