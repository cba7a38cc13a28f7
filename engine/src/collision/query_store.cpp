// The four-level query store: begin gathers the start sector and every sector
// its portals lead to within the length, next hands the contacts out nearest
// first, end closes the level. Static, so a query allocates nothing.
#include "coll_math.h"
#include "coll_private.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/world_geometry.h"

// Handlers run between begin and end, so a query they start takes the next level and leaves the
// outer contacts intact. coll_level is the innermost open level, -1 when none is.
QueryLevel coll_levels[COLL_LEVELS];
int32_t coll_level = -1;
uint32_t coll_refused_count = 0;

namespace {

// Refused begins not yet ended; while above 0, next gives none.
int32_t refused_depth = 0;

}  // namespace

// Returns the length, shortened where an object's stop test ended the sweep, or -1 when refused.
// Either way the caller owes one coll_query_end.
float coll_query_begin(Sector* sector, GameObject* self, const Vec3* start, const Vec3* direction,
                       float length, float radius, uint32_t flags) {
  // While a refusal is outstanding, further begins are refused as well. Ends undo refusals first,
  // so a level opened here would not be closed by its own end.
  if (!sector || coll_level + 1 >= COLL_LEVELS || refused_depth > 0) {
    ++refused_depth;
    ++coll_refused_count;
    return -1.0f;
  }
  QueryLevel& level = coll_levels[++coll_level];
  level.contact_count = 0;
  level.visited_count = 1;
  level.visited[0] = sector;
  if (!(flags & COLL_NO_OBJECTS)) length = coll_gather_objects(sector, self, start, direction, length, radius, flags);
  coll_gather_faces(sector, start, direction, length, radius, flags);
  // The contact list doubles as the search queue: coll_gather_faces appends portals while the loop
  // runs, so contact_count must be read afresh on each turn.
  for (int32_t i = 0; i < level.contact_count; ++i) {
    Contact& c = level.contacts[i];
    if (c.kind != CONTACT_PORTAL) continue;
    // Marked taken so that coll_query_next does not hand portals to the caller.
    c.taken = 1;
    if (c.distance > length && !(flags & COLL_REACH)) continue;
    Sector* next = c.face->link->destination;
    // Two portals to one sector may both be queued before it is visited, hence the second check.
    if (coll_visited(level, next) || level.visited_count >= COLL_LEVEL_SECTORS) continue;
    level.visited[level.visited_count++] = next;
    if (!(flags & COLL_NO_OBJECTS)) length = coll_gather_objects(next, self, start, direction, length, radius, flags);
    coll_gather_faces(next, start, direction, length, radius, flags);
  }
  if (length != 0.0f && (flags & COLL_NEIGHBOURS)) {
    // The count is fixed beforehand, so the search goes just one link beyond the sectors reached
    // through portals.
    int32_t count = level.visited_count;
    for (int32_t i = 0; i < count; ++i)
      for (PortalLink* link = level.visited[i]->first_link; link; link = link->next) {
        Sector* next = link->destination;
        if (!(link->link_flags & LINK_COLLISION) || !next || !next->first_object) continue;
        if (coll_visited(level, next) || level.visited_count >= COLL_LEVEL_SECTORS) continue;
        level.visited[level.visited_count++] = next;
        length = coll_gather_objects(next, self, start, direction, length, radius, flags);
      }
  }
  return length;
}

// The contact points into the static level, so it must not be kept after the query ends. Null
// means none are left, and the level still has to be ended.
Contact* coll_query_next() {
  if (refused_depth > 0 || coll_level < 0) return nullptr;
  QueryLevel& level = coll_levels[coll_level];
  Contact* best = nullptr;
  float best_distance = kCollFarDistance;
  for (int32_t i = 0; i < level.contact_count; ++i) {
    Contact& c = level.contacts[i];
    if (c.taken) continue;
    if (c.distance < best_distance) {
      best = &c;
      // On a tie the interior hit wins over an edge or corner, whatever order they were gathered
      // in.
      best_distance = c.distance;
    } else if (best && c.distance == best_distance && (c.kind & CONTACT_INTERIOR) &&
               (best->kind & (CONTACT_EDGE | CONTACT_CORNER))) {
      best = &c;
    }
  }
  if (!best) {
    level.contact_count = 0;
    level.visited_count = 0;
    return nullptr;
  }
  best->taken = 1;
  return best;
}

void coll_query_end() {
  if (refused_depth > 0) {
    --refused_depth;
    return;
  }
  if (coll_level >= 0) --coll_level;
}

// Needs an open level. Once the level is full, further contacts are dropped without notice.
void coll_add_object_contact(GameObject* object, float distance, uint32_t kind, Mesh* mesh,
                             MeshFace* polygon, const Vec3* normal) {
  QueryLevel& level = coll_levels[coll_level];
  if (level.contact_count >= COLL_LEVEL_CONTACTS) return;
  level.contacts[level.contact_count++] = Contact{kind, object, nullptr, polygon, mesh, *normal, distance, 0};
}

// Portals and crossings pass no normal and are stored with a zero one.
void coll_add_face_contact(Face* face, float distance, uint32_t kind, const Vec3* normal) {
  QueryLevel& level = coll_levels[coll_level];
  if (level.contact_count >= COLL_LEVEL_CONTACTS) return;
  Vec3 n = normal ? *normal : Vec3{0, 0, 0};
  level.contacts[level.contact_count++] = Contact{kind, nullptr, face, nullptr, nullptr, n, distance, 0};
}
