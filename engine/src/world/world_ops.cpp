// Small operations on sectors, faces and links that other modules and script
// natives call, and the queue of changed faces.
#include <cstdint>

#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"

// Works on addresses until the place in the array is proven, so a stale or foreign pointer is not
// read through.
bool world_sector_valid(const Sector* sector) {
  const World* world = world_current;
  if (!sector || !world || !world->sectors) return false;
  uintptr_t at = reinterpret_cast<uintptr_t>(sector), base = reinterpret_cast<uintptr_t>(world->sectors);
  // A pointer into the middle of a record leaves a remainder and fails.
  if (at < base || (at - base) % sizeof(Sector)) return false;
  uintptr_t position = (at - base) / sizeof(Sector);
  // The range test must stay first: only then is reading sector->index within the array.
  return position < uintptr_t(world->sector_count) && sector->index == int32_t(position);
}

bool world_face_valid(const Face* face) { return face && face->sector; }

// Stops at the first face without an owner; a world with no faces passes.
bool world_faces_check(const World* world) {
  for (int32_t i = 0; i < world->face_count; ++i)
    if (!world_face_valid(&world->faces[i])) return false;
  return true;
}

// Only an open link gets LINK_DISABLED, so world_link_enable later reopens just those and a link
// that was already shut stays shut.
void world_link_disable(PortalLink* link) {
  if (link->link_flags & LINK_OPEN) link->link_flags = (link->link_flags & ~LINK_OPEN) | LINK_DISABLED;
}

void world_link_enable(PortalLink* link) {
  if (link->link_flags & LINK_DISABLED) link->link_flags = (link->link_flags & ~LINK_DISABLED) | LINK_OPEN;
}

void world_sector_disable_links(Sector* sector) {
  for (PortalLink* link = sector->first_link; link; link = link->next) world_link_disable(link);
  sector->sector_flags |= SECTOR_LINKS_DISABLED;
}

void world_sector_enable_links(Sector* sector) {
  for (PortalLink* link = sector->first_link; link; link = link->next) world_link_enable(link);
  sector->sector_flags &= ~SECTOR_LINKS_DISABLED;
}

// With `on` false the sector is not touched: a mark set earlier stays.
Sector* world_sector_mark(Sector* sector, bool on) {
  if (!on) return nullptr;
  sector->sector_flags |= SECTOR_MARKED;
  return sector;
}

void world_face_damage(Face* face, GameObject* object, float amount, int32_t kind) {
  if (face->face_flags & FACE_HOOKED)
    script_hooks.face_event_real(face, object, kEventDamage, amount, float(kind), 0.0f, 0.0f);
}

// The face is flagged even when the queue is full; the returned count then stays at
// WORLD_CHANGED_FACES_MAX.
int world_face_queue_change(Face* face) {
  face->face_flags |= FACE_CHANGED;
  if (world_changed_face_count < WORLD_CHANGED_FACES_MAX) world_changed_faces[world_changed_face_count++] = face;
  return world_changed_face_count;
}
