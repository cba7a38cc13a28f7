// Whether a sphere lies inside a convex sector of world_current.
#include "coll_math.h"
#include "engine/collision_narrow.h"
#include "engine/world.h"
#include "engine/world_geometry.h"

int coll_point_in_sector(const Vec3* point, float r, const Sector* sector) {
  if (sector->sector_flags & SECTOR_HAS_BOX) {
    const float* box = sector->box;
    if (point->x - r > box[0] && point->y - r > box[1] && point->z - r > box[2] &&
        point->x + r < box[3] && point->y + r < box[4] && point->z + r < box[5])
      return 1;
  }
  const Vec3* vertices = world_current->vertices;
  for (int32_t i = 0; i < sector->face_count; ++i) {
    const Face& face = sector->first_face[i];
    bool bounds = (face.face_flags & FACE_SOLID) || (face.link && (face.link->link_flags & LINK_COLLISION));
    if (!bounds) continue;
    const Vec3& first = vertices[face.mesh_face.vertex_indices[0]];
    float s = coll_snap(coll_dot(coll_sub(*point, first), face.mesh_face.normal));
    if (s < r) return 0;
  }
  return 1;
}
