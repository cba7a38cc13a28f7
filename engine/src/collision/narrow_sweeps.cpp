// Sphere sweeps against planes and spheres. Single precision throughout.
#include <cmath>

#include "coll_math.h"
#include "engine/collision_narrow.h"

int coll_sweep_plane(const Vec3* start, const Vec3* direction, float length, float r,
                     const Vec3* normal, const Vec3* plane_point, float* distance, uint32_t flags) {
  float s = coll_snap(coll_dot(coll_sub(*start, *plane_point), *normal));
  if (s < 0.0f) return 0;  // the centre starts behind the plane
  float gap = coll_snap(s - r);
  if (gap > length) return 0;
  float approach = -coll_dot(*normal, *direction);
  // A sphere already overlapping the plane hits whatever its direction; callers that care test the
  // direction themselves.
  if (gap < 0.0f) {
    *distance = (flags & COLL_REACH) ? s : 0.0f;
    return 1;
  }
  // Rejecting motion along or away from the plane first also keeps the division below from zero.
  if (approach <= 0.0f || approach * length < gap) return 0;
  float t = gap / approach;
  *distance = t > 0.0f ? t : 0.0f;
  return 1;
}

int coll_sweep_sphere(const Vec3* start, const Vec3* direction, float length, float r,
                      const Vec3* centre, float big_r, float* distance, int accept_overlap,
                      uint32_t flags) {
  // Adding the radii turns the test into a point against one sphere. With the centre 10 along the
  // path, 3 off it and a sum of 5, contact is at 10 - 4 = 6.
  float sum = big_r + r;
  Vec3 w = coll_sub(*centre, *start);
  if (length != 0.0f) {
    float p = coll_dot(w, *direction);
    if (p >= 0.0f && p <= sum + length) {
      float q = coll_length(coll_sub(*centre, coll_madd(*start, *direction, p)));
      if (q >= sum) return 0;
      float t = p - std::sqrt(sum * sum - q * q);
      *distance = (t >= 0.0f && t <= length) ? t : 0.0f;
      return 1;
    }
    if (!accept_overlap) return 0;
  }
  float d = coll_length(w);
  if (d >= sum) return 0;
  *distance = (flags & COLL_REACH) ? d : 0.0f;
  return 1;
}
