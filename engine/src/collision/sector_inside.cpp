// Whether a sphere lies inside a convex sector of world_current.
#include "coll_math.h"
#include "coll_private.h"
#include "engine/collision_narrow.h"
#include "engine/world.h"
#include "engine/world_geometry.h"

// Accepts at once when the sector's box test passes, and otherwise checks the point against the
// plane of each bounding face.
int coll_point_in_sector(const Vec3* point, float r, const Sector* sector) {
  if (coll_inside_box(sector, *point, r)) return 1;
  const Vec3* vertices = world_current->vertices;
  for (int32_t i = 0; i < sector->face_count; ++i) {
    const Face& face = sector->first_face[i];
    bool bounds = (face.face_flags & FACE_SOLID) || (face.link && (face.link->link_flags & LINK_COLLISION));
    if (!bounds) continue;
    const Vec3& first = vertices[face.mesh_face.vertex_indices[0]];
    // Distance in front of the face along its normal. With r 0.5 a point 0.3 in front is outside;
    // with r 0 a point on the plane still counts as inside.
    float s = coll_snap(coll_dot(coll_sub(*point, first), face.mesh_face.normal));
    if (s < r) return 0;
  }
  return 1;
}
