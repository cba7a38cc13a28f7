// A face's centre point inside its sector, for scripts and events that act
// at a face.
#include "coll_math.h"
#include "engine/collision_narrow.h"
#include "engine/world.h"
#include "engine/world_geometry.h"

bool world_face_centre(const Face* face, Vec3* point) {
  const MeshFace& polygon = face->mesh_face;
  Vec3 sum{0, 0, 0};
  for (uint32_t i = 0; i < polygon.corner_count; ++i) sum = coll_add(sum, world_current->vertices[polygon.vertex_indices[i]]);
  *point = polygon.corner_count ? coll_scale(sum, 1.0f / float(polygon.corner_count)) : sum;
  if (coll_point_in_sector(point, 0.0f, face->sector)) return true;
  *point = coll_madd(*point, polygon.normal, kWorldFaceCentreNudge);
  return coll_point_in_sector(point, 0.0f, face->sector) != 0;
}
