// Polygon tests: the inside test in the plane of the polygon's two minor axes,
// the nearest edge or corner, and the polygon sweeps built on the plane sweep.
#include "coll_math.h"
#include "engine/collision_narrow.h"
#include "g3d/mesh_face.h"

namespace {

inline float axis(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// The two axes (u, v) left when the normal's largest component is dropped
// (ties go to y over x and to z over both), ordered so that a polygon wound
// counter-clockwise seen from its normal's side keeps every point of its inside
// at a non-negative w.u e.v - w.v e.u for each edge e and w from its start.
void projection_axes(const Vec3& n, int* u, int* v) {
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax <= ay && az < ay) {  // drop y
    if (n.y > 0.0f) *u = 0, *v = 2;
    else *u = 2, *v = 0;
  } else if (ax > ay && az < ax) {  // drop x
    if (n.x > 0.0f) *u = 2, *v = 1;
    else *u = 1, *v = 2;
  } else {  // drop z
    if (n.z > 0.0f) *u = 1, *v = 0;
    else *u = 0, *v = 1;
  }
}

}  // namespace

int coll_polygon_inside(const Vec3* q, float r, const MeshFace* polygon, const Vec3* vertices,
                        uint32_t* edge_bits) {
  int u, v;
  projection_axes(polygon->normal, &u, &v);
  uint32_t count = polygon->corner_count;
  uint32_t bits = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const Vec3& a = vertices[polygon->vertex_indices[i]];
    const Vec3& b = vertices[polygon->vertex_indices[(i + 1) % count]];
    float wu = axis(*q, u) - axis(a, u), wv = axis(*q, v) - axis(a, v);
    float eu = axis(b, u) - axis(a, u), ev = axis(b, v) - axis(a, v);
    float c = wu * ev - wv * eu;
    if (c >= 0.0f) continue;
    if (r == 0.0f || !edge_bits) return 0;
    float len = std::sqrt(eu * eu + ev * ev);
    if (len > 0.0f) c /= len;
    if (c < -r) return 0;
    bits |= 1u << i;
  }
  if (edge_bits) *edge_bits = bits;
  return 1;
}

int coll_polygon_edges(const Vec3* q, float r, const MeshFace* polygon, const Vec3* vertices,
                       uint32_t edge_bits, Vec3* nearest) {
  float best = r - kCollEdgeMargin;
  int result = 0;
  uint32_t count = polygon->corner_count;
  for (uint32_t i = 0; edge_bits != 0 && i < count; ++i, edge_bits >>= 1) {
    if (!(edge_bits & 1u)) continue;
    const Vec3& a = vertices[polygon->vertex_indices[i]];
    const Vec3& b = vertices[polygon->vertex_indices[(i + 1) % count]];
    Vec3 e = coll_sub(b, a);
    float len = coll_length(e);
    if (len > 0.0f) e = coll_scale(e, 1.0f / len);
    float p = coll_dot(coll_sub(*q, a), e);
    if (p < -r || p - r > len) continue;
    Vec3 point;
    int kind;
    if (p < 0.0f) point = a, kind = COLL_HIT_CORNER;
    else if (p <= len) point = coll_madd(a, e, p), kind = COLL_HIT_EDGE;
    else point = b, kind = COLL_HIT_CORNER;
    float d = coll_length(coll_sub(*q, point));
    if (d <= r && d < best) {
      best = d;
      result = kind;
      if (nearest) *nearest = point;
    }
  }
  return result;
}

int coll_point_in_polygon(const Vec3* q, float r, const MeshFace* polygon, const Vec3* vertices,
                          Vec3* nearest) {
  uint32_t bits = 0;
  if (!coll_polygon_inside(q, r, polygon, vertices, &bits)) return 0;
  if (bits == 0) return COLL_HIT_INTERIOR;
  return coll_polygon_edges(q, r, polygon, vertices, bits, nearest);
}

int coll_sweep_polygon(const Vec3* start, const Vec3* direction, float length, float r,
                       const MeshFace* polygon, const Vec3* vertices, float* distance, uint32_t flags) {
  const Vec3& first = vertices[polygon->vertex_indices[0]];
  float t;
  if (!coll_sweep_plane(start, direction, length, r, &polygon->normal, &first, &t, flags)) return 0;
  if (r == 0.0f) {
    Vec3 cross = coll_madd(*start, *direction, t);
    if (!coll_point_in_polygon(&cross, 0.0f, polygon, vertices, nullptr)) return 0;
  }
  *distance = t;
  return COLL_HIT_INTERIOR;
}

int coll_sweep_polygon_edges(const Vec3* start, const Vec3* direction, float length, float r,
                             const MeshFace* polygon, const Vec3* vertices, float* distance,
                             Vec3* normal, uint32_t flags) {
  const Vec3& n = polygon->normal;
  const Vec3& first = vertices[polygon->vertex_indices[0]];
  float t;
  if (!coll_sweep_plane(start, direction, length, r, &n, &first, &t, flags)) return 0;
  if (!(flags & COLL_REACH) && coll_dot(n, *direction) >= 0.0f) return 0;
  Vec3 k = t == 0.0f ? *start : coll_madd(*start, *direction, t);
  k = coll_madd(k, n, -coll_snap(coll_dot(coll_sub(k, first), n)));
  Vec3 nearest = k;
  int result = coll_point_in_polygon(&k, r, polygon, vertices, &nearest);
  if (!result) return 0;
  *normal = result == COLL_HIT_INTERIOR ? n : coll_unit(coll_sub(*start, nearest));
  *distance = t;
  return result;
}
