// What the collision files share and nothing outside them needs.
#pragma once
#include "engine/collision.h"
#include "engine/world_geometry.h"

// The sphere lies strictly inside the sector's inner box (false without one).
inline bool coll_inside_box(const Sector* sector, const Vec3& p, float r) {
  if (!(sector->sector_flags & SECTOR_HAS_BOX)) return false;
  const float* box = sector->box;
  return p.x - r > box[0] && p.y - r > box[1] && p.z - r > box[2] && p.x + r < box[3] && p.y + r < box[4] &&
         p.z + r < box[5];
}

inline bool coll_visited(const QueryLevel& level, const Sector* sector) {
  for (int32_t i = 0; i < level.visited_count; ++i)
    if (level.visited[i] == sector) return true;
  return false;
}

struct GameObject;

// The carriers whose riders are being moved or turned, outermost first; a
// carrier already on it is not entered again, so rider cycles end.
bool coll_chain_enter(const GameObject* carrier);
void coll_chain_leave();

// Set by a move-and-slide whose query was refused (read by the push response).
extern bool coll_move_refused;
