// The frame's dynamic lights: objects of the visible sectors and of their near
// neighbours register up to 32 lights with the camera, and the visible
// sectors' vertices are lit from the lights that reach them.
#include <cmath>

#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"
#include "src/render/portal_private.h"
#include "src/tuning.h"

namespace {

// Collects the frame's dynamic lights and turns them into vertex light levels. Objects of a sector
// register their glow and lamps through add_light, which fills the shared light array and the
// camera's list together and takes a slot only when the camera accepts the light. Starting at the
// visible sectors, the gathering follows open links outward by accumulated attenuation, adding
// lights and object sectors within reach. portal_light_vertices then lights the visible sectors
// from the camera's list, so it has to run after the gathering.
bool add_light(float intensity, const Vec3& at) {
  if (portal_frame_light_count >= PORTAL_MAX_LIGHTS) return false;
  Light* light = &portal_frame_lights[portal_frame_light_count];
  light->intensity = intensity;
  if (!g3d_camera_add_light(g3d_current_camera, light, &at)) return false;
  ++portal_frame_light_count;
  return true;
}

void actor_lamps(const GameObject* object) {
  const ObjActor& actor = object->actor;
  if ((actor.actor_flags & kPortalLampsOn) && actor.lamp_intensity > 0.0f) {
    Vec3 at;
    // The first lamp's offset is in the object's own axes and is turned into world space; the
    // second lamp's point is used as it stands.
    g3d_matrix_rotate_vec(&at, &actor.lamp_offset, &object->orientation);
    g3d_vec3_add(&at, &object->position);
    add_light(actor.lamp_intensity, at);
  }
  if (actor.lamp2_intensity > 0.0f) add_light(actor.lamp2_intensity, actor.lamp2_point);
}

float distance(const Vec3& a, const Vec3& b) {
  Vec3 d = {a.x - b.x, a.y - b.y, a.z - b.z};
  return g3d_vec3_length(&d);
}

void light_sector_vertices(World* world, const Sector* s, const Light* const* lights,
                           const Vec3* positions, int count, float rate) {
  for (int32_t i = 0; i < s->vertex_list_count; ++i) {
    int32_t v = s->vertex_list[i];
    // A vertex listed by several visible sectors keeps the level computed for the first of them.
    if (world->vertex_light[v] == eng_frame_stamp) continue;
    float level = 0.0f;
    // Adding stops once the level reaches 1. A light of intensity 0.8 at distance 3 with rate 0.1
    // adds 0.8 - 0.3 = 0.5. With no lights in reach, 0 is stored, which clears the previous level.
    for (int k = 0; k < count && level < 1.0f; ++k) {
      float r = distance(positions[k], world->vertices[v]);
      if (r < lights[k]->world_reach) level += lights[k]->intensity - rate * r;
    }
    world->vertex_aux[v] = level;
    world->vertex_light[v] = eng_frame_stamp;
  }
}

}  // namespace

void portal_object_lights(const Sector* sector, uint32_t mask) {
  for (const GameObject* o = sector->first_object; o; o = o->sector_next) {
    if (portal_frame_light_count >= PORTAL_MAX_LIGHTS) return;
    if (!(o->flags & OBJ_LIGHT) || (o->flags & mask)) continue;
    if (o->light_radius > 0.0f) add_light(o->light_radius, o->position);
    if (o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER) actor_lamps(o);
  }
}

void portal_gather_sector_lights(Sector* s, float d, float carried) {
  if (s->frame_stamp == eng_frame_stamp) return;
  // Stamping before the recursion ends loops of links. The first path to arrive sets the sector's
  // distance, even if a shorter one exists.
  s->frame_stamp = eng_frame_stamp;
  if (d < kPortalLightReach) portal_object_lights(s, kPortalNeighbourLightMask);
  if (d < kPortalObjectReach && portal_object_sector_count < PORTAL_MAX_OBJECT_SECTORS)
    portal_object_sectors[portal_object_sector_count++] = s;
  for (PortalLink* link = s->first_link; link; link = link->next) {
    Sector* next = link->destination;
    if (!(link->link_flags & LINK_OPEN) || !next || next->frame_stamp == eng_frame_stamp) continue;
    // Both sides of the link count. Attenuations 2 and 3 with 1 carried and d = 4 give 10. The
    // carried part is the attenuation of the link out of the visible sector and is passed on as 0
    // after the first step.
    float d2 = (link->partner ? link->partner->attenuation : 0.0f) + link->attenuation + carried + d;
    if (d2 < kPortalObjectReach || d2 < kPortalLightReach) {
      // The neighbour is seen through the sector before it, so its objects are tested against that
      // sector's volume.
      next->view_volume = s->view_volume;
      portal_gather_sector_lights(next, d2, 0.0f);
    }
  }
}

void portal_gather_neighbour_lights() {
  for (int32_t i = 0; i < portal_visible_count; ++i) {
    Sector* v = portal_visible_sectors[i];
    for (PortalLink* link = v->first_link; link; link = link->next) {
      Sector* next = link->destination;
      if (!(link->link_flags & LINK_OPEN) || !next || next->frame_stamp == eng_frame_stamp) continue;
      next->view_volume = v->view_volume;
      portal_gather_sector_lights(next, 0.0f, link->attenuation);
    }
  }
}

void portal_light_vertices() {
  World* world = world_current;
  const Camera* cam = g3d_current_camera;
  const Light* lights[G3D_MAX_CAMERA_LIGHTS];
  Vec3 positions[G3D_MAX_CAMERA_LIGHTS];
  for (int32_t i = 0; i < portal_visible_count; ++i) {
    const Sector* s = portal_visible_sectors[i];
    int count = 0;
    for (uint32_t k = 0; k < cam->light_count; ++k) {
      // Whole lights are rejected by the sector's bounding sphere first, which spares the distance
      // test at each vertex.
      if (distance(cam->light_positions[k], s->centre) < cam->lights[k]->model_reach + s->radius) {
        lights[count] = cam->lights[k];
        positions[count++] = cam->light_positions[k];
      }
    }
    light_sector_vertices(world, s, lights, positions, count, cam->world_falloff);
  }
}
