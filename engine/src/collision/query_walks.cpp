// Walks built on one query: the sector that holds a point, and whether the
// line between two objects is clear.
#include "coll_math.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/world_geometry.h"

namespace {

constexpr uint32_t kFindSectorFlags = COLL_NO_OBJECTS;
constexpr uint32_t kLineRespectingLinks = COLL_BLOCKERS | 0x20 | COLL_NO_CROSSINGS;
constexpr uint32_t kLineThroughOpenLinks = kLineRespectingLinks | COLL_OPEN_LINKS;

}  // namespace

// Returns at once when b already lies in the given sector. Otherwise it sweeps from a to b and
// takes the destination of each crossed link as the new sector, so the result is the last sector
// entered.
Sector* coll_find_sector(Sector* sector, const Vec3* a, Vec3* b, float radius) {
  if (coll_point_in_sector(b, 0.0f, sector)) return sector;
  Vec3 d = coll_sub(*b, *a);
  float length = coll_length(d);
  // Equal points give a zero direction instead of a division by zero.
  Vec3 direction = length > 0.0f ? coll_scale(d, 1.0f / length) : Vec3{0, 0, 0};
  if (coll_query_begin(sector, nullptr, a, &direction, length, radius, kFindSectorFlags) < 0.0f) {
    // The query is ended on the failing path too, and b falls back to a, which keeps point and
    // sector in step.
    coll_query_end();
    *b = *a;
    return sector;
  }
  while (Contact* c = coll_query_next()) {
    if (c->kind == CONTACT_CROSSING) {
      sector = c->face->link->destination;
      continue;
    }
    *b = coll_madd(*a, direction, c->distance);
    // The first contact that is no crossing stops the walk, with b pulled back to it.
    break;
  }
  coll_query_end();
  return sector;
}

int coll_line_clear(GameObject* a, GameObject* b, int32_t respect_links) {
  Vec3 d = coll_sub(b->position, a->position);
  float length = coll_length(d);
  Vec3 direction = length > 0.0f ? coll_scale(d, 1.0f / length) : Vec3{0, 0, 0};
  uint32_t flags = respect_links ? kLineRespectingLinks : kLineThroughOpenLinks;
  if (coll_query_begin(a->sector, a, &a->position, &direction, length, 0.0f, flags) < 0.0f) {
    coll_query_end();
    return 0;
  }
  int clear = 1;
  while (Contact* c = coll_query_next()) {
    // The line starts inside a, so its own contact is skipped. The next contact decides: clear if
    // it is b, blocked if it is anything else. With no contact left the line stays clear.
    if (c->object == a) continue;
    clear = c->object == b;
    break;
  }
  coll_query_end();
  return clear;
}
