// Linking after a load: the renderer's per-vertex arrays, each link's
// destination and its sector's list of links, the player slots, the ground
// drop, and validation. A world without vertices is linked without any of it.
#include "engine/entries.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/runtime.h"
#include "world_private.h"

namespace {

bool alloc_vertex_arrays(World* world) {
  size_t n = size_t(world->vertex_count);
  world->vertex_work = static_cast<WorldVertexWork*>(world_calloc(n, sizeof(WorldVertexWork)));
  world->vertex_aux = static_cast<float*>(world_calloc(n, sizeof(float)));
  world->vertex_stamp = static_cast<uint32_t*>(world_calloc(n, sizeof(uint32_t)));
  world->vertex_light = static_cast<uint32_t*>(world_calloc(n, sizeof(uint32_t)));
  if (world->vertex_work && world->vertex_aux && world->vertex_stamp && world->vertex_light) return true;
  SYS_REPORT("%s: no memory for the vertex arrays of %d vertices", world->name, world->vertex_count);
  return false;
}

// Links join their sector's list in face order; a sector whose faces lie in two
// runs keeps only the links of its last run.
void link_portals(World* world) {
  const Sector* previous_sector = nullptr;
  PortalLink* previous = nullptr;
  for (int32_t i = 0; i < world->face_count; ++i) {
    Face* face = &world->faces[i];
    PortalLink* link = face->link;
    if (!link || !face->sector) continue;
    if (link->partner && link->partner->face) link->destination = link->partner->face->sector;
    if (previous && previous_sector == face->sector)
      previous->next = link;
    else
      face->sector->first_link = link;
    previous = link;
    previous_sector = face->sector;
  }
}

}  // namespace

int world_link(World* world) {
  if (world->flags & WORLD_LINKED) return 1;
  if (world->vertex_count > 0) {
    if (!alloc_vertex_arrays(world)) return 0;
    link_portals(world);
    eng_entries.player_slots_build(world);
    eng_entries.drop_objects(world);
    if (!world_validate(world)) return 0;
  }
  world->flags |= WORLD_LINKED;
  return 1;
}

int world_validate(World* world) {
  const char* failure = nullptr;
  if (world->object_capacity && !world->objects)
    failure = "no object array for its object count";
  else if (world->sprite_count && !world->sprites)
    failure = "sprites in use without their array";
  else if (world->model_count && !world->models)
    failure = "models in use without their array";
  else if (!world->sectors)
    failure = "no sectors";
  else if (!world->faces)
    failure = "no faces";
  else if (!world->vertices)
    failure = "no vertices";
  else if (!world_faces_check(world))
    failure = "a face without a sector";
  if (!failure) return 1;
  SYS_REPORT("%s: %s", world->name, failure);
  return 0;
}
