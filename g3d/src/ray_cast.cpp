/*
 * Tests a ray against a sphere and against a plane. Both tests find a distance along the ray and
 * refuse what lies behind its origin. The sphere test answers yes or no, while the plane test can
 * also serve a nearest-hit search, replacing the caller's record only with a closer hit.
 */
#include <cmath>

#include "g3d/ray_cast.h"

namespace {

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

int32_t g3d_ray_hits_sphere(const Vec3* origin, const Vec3* direction, const Vec3* centre,
                            float radius) {
  // This is the distance to the closest approach only when the direction has unit length.
  float t = dot(sub(*centre, *origin), *direction);
  // A centre behind the origin counts as a miss, even when the origin is inside the sphere.
  if (t < 0.0f) return 0;
  Vec3 closest = {origin->x + t * direction->x, origin->y + t * direction->y,
                  origin->z + t * direction->z};
  Vec3 d = sub(closest, *centre);
  return dot(d, d) <= radius * radius ? 1 : 0;
}

int32_t g3d_ray_hit_plane(const Vec3* origin, const Vec3* direction, const Vec3* plane_point,
                          const Vec3* normal, RayHit* best) {
  float den = dot(*normal, *direction);
  if (std::fabs(den) <= G3D_RAY_EPSILON) return 0;  // parallel
  float num = dot(sub(*plane_point, *origin), *normal);
  // The origin lies on the plane: a hit at distance 0, accepted without comparing it with the
  // distance already in best.
  if (std::fabs(num) <= G3D_RAY_EPSILON) {
    if (best) {
      best->point = *origin;
      best->local_point = *origin;
      best->distance = 0.0f;
    }
    return 1;
  }
  float t = num / den;
  if (!(t > 0.0f)) return 0;
  if (best) {
    // best->distance must be set before the first call, for example to G3D_RAY_FAR. On a tie the
    // earlier hit stays.
    if (t >= best->distance) return 0;
    Vec3 p = {origin->x + t * direction->x, origin->y + t * direction->y,
              origin->z + t * direction->z};
    best->point = p;
    best->local_point = p;
    best->distance = t;
  }
  return 1;
}
