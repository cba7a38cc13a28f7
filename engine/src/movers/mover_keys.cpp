// The waypoint keys of object lines, the list's copy for spawned movers and its
// release; the entries that hand movers to the object module.
#include <cstring>

#include "engine/game_object.h"
#include "engine/movers.h"
#include "engine/object_entries.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "platform/runtime.h"

namespace {

// Lists above this are refused: a count of waypoints no level needs.
constexpr int32_t kMaxWaypoints = 256;

void step_entry(GameObject* object, float seconds) { mover_update(object, seconds); }

}  // namespace

// Returns 1 for an accepted key and 0 for a refused one. The waypoints key must come before the
// waypoint keys, as it allocates the list they fill, and a second one is refused while a list
// exists.
int mover_parse_keys(const char* value, GameObject* object, int32_t key) {
  ObjMover& m = object->mover;
  if (key == OBJ_KEY_WAYPOINTS) {
    int32_t count = 0;
    if (m.waypoints || !obj_value_int(value, &count) || count <= 0) return 0;
    if (count > kMaxWaypoints) {
      SYS_REPORT("waypoints=%d: at most %d waypoints", count, kMaxWaypoints);
      return 0;
    }
    auto* list = static_cast<Waypoint*>(sys_services()->Allocate(sizeof(Waypoint) * count));
    if (!list) return 0;
    std::memset(list, 0, sizeof(Waypoint) * count);
    m.waypoints = list;
    m.waypoint_capacity = static_cast<uint32_t>(count);
    // Capacity is the announced size; the count grows with each waypoint key, so a short list
    // exposes only the entries really given.
    m.waypoint_count = 0;
    return 1;
  }
  if (key == OBJ_KEY_WAYPOINT) {
    if (!m.waypoints || m.waypoint_count >= m.waypoint_capacity) return 1;  // accepted, ignored
    float v[6];
    if (!obj_value_reals(value, v, 6)) return 0;
    // The six reals are the position followed by the angles.
    m.waypoints[m.waypoint_count++] = Waypoint{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
    return 1;
  }
  return 0;
}

void mover_copy_waypoints(GameObject* object, const GameObject* source, const Vec3* offset) {
  ObjMover& m = object->mover;
  // Dropped without being freed, so the object must not own a list of its own at this point. Every
  // early return below then leaves it with no waypoints, not with the source's pointer.
  m.waypoints = nullptr;
  m.waypoint_capacity = m.waypoint_count = 0;
  const ObjMover& from = source->mover;
  if (source->motion_kind != OBJ_MOTION_MOVER || !from.waypoints || from.waypoint_capacity == 0) return;
  auto* copy = static_cast<Waypoint*>(sys_services()->Allocate(sizeof(Waypoint) * from.waypoint_capacity));
  if (!copy) return;
  // The full capacity is copied; entries past the count are still zero from the parse.
  std::memcpy(copy, from.waypoints, sizeof(Waypoint) * from.waypoint_capacity);
  for (uint32_t i = 0; offset && i < from.waypoint_count; ++i) {
    Vec3 turned{};
    // The offset is turned by each waypoint's own angles before it is added, so it can shift every
    // waypoint in a different direction. With zero angles, offset (1, 0, 0) moves (10, 0, 0) to
    // (11, 0, 0). A null offset leaves the positions as copied.
    g3d_vec3_rotate_euler_to(&turned, offset, &copy[i].angles);
    g3d_vec3_add(&copy[i].position, &turned);
  }
  m.waypoints = copy;
  m.waypoint_capacity = from.waypoint_capacity;
  m.waypoint_count = from.waypoint_count;
}

void mover_free_waypoints(GameObject* object) {
  // Does nothing for other motion kinds, so it has to run while the object is still marked as a
  // mover.
  if (object->motion_kind != OBJ_MOTION_MOVER) return;
  if (object->mover.waypoints) sys_services()->Free(object->mover.waypoints);
  // Clearing the pointer and counts makes a second call harmless and lets later waypoint commands
  // be refused.
  object->mover.waypoints = nullptr;
  object->mover.waypoint_capacity = object->mover.waypoint_count = 0;
}

// Fills the mover row of the motion table, through which the object module reaches these
// functions.
void mover_install() {
  ObjMotionEntries& e = obj_entries.motion[OBJ_MOTION_MOVER];
  e.step = step_entry;
  e.keys = mover_parse_keys;
  e.copy_waypoints = mover_copy_waypoints;
  e.free_waypoints = mover_free_waypoints;
}
