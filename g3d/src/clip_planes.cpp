// Sutherland-Hodgman clippers, one per vertex layout and projection, generated from
// one template so the inner loops carry only the attributes the layout has.
#include <cmath>

#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/vec3.h"

// Collects the bits of the planes that cut an edge. Each clip call clears it first, so it must be
// read before the next polygon is clipped.
uint32_t g3d_clip_flags;

namespace {

// Capacity of the scratch arrays and of the caller's arrays; kMax + 1 serves as the overflow
// result of a plane pass.
constexpr uint32_t kMax = G3D_POLY_MAX_VERTICES;

// The scratch set the clippers alternate with the caller's arrays.
Vec3 scratch_pos[kMax];
// One set serves every call, so two threads must not clip at the same time.
TexCoord scratch_uv[kMax];
float scratch_level[kMax];

// Parallel arrays with one entry per vertex. A pointer is null in the caller's set when the layout
// lacks that attribute, and the UV and LEVEL template flags keep it from being used.
struct Arrays {
  Vec3* pos;
  TexCoord* uv;
  float* level;
};

// A plane as a signed distance: inside >= 0, on the plane == 0. The distance is
// the difference of the two sides of the inside test, whose sign in floats is the
// sign of the comparison.
enum class Kind { SlantX, SlantZ, Depth, AxisX, AxisZ };

struct Plane {
  Kind kind;
  float k;      // slope, or the plane's coordinate
  float sign;   // +1: inside is coordinate >= k (or slope * y); -1: <=
  uint32_t bit;
};

// For a right plane with k = 1 and sign = -1, the point x = 3, y = 5 gives -(3 - 5) = 2, inside,
// while x = 7, y = 5 gives -2, outside.
template <Kind K>
float distance(const Plane& p, const Vec3& v) {
  if constexpr (K == Kind::SlantX) return p.sign * (v.x - p.k * v.y);
  if constexpr (K == Kind::SlantZ) return p.sign * (v.z - p.k * v.y);
  if constexpr (K == Kind::Depth) return p.sign * (v.y - p.k);
  if constexpr (K == Kind::AxisX) return p.sign * (v.x - p.k);
  if constexpr (K == Kind::AxisZ) return p.sign * (v.z - p.k);
}

// The intersection of edge P->Q with the plane, and its edge parameter t.
template <Kind K>
float intersect(const Plane& p, const Vec3& a, const Vec3& b, Vec3* out) {
  float t;
  if constexpr (K == Kind::SlantX || K == Kind::SlantZ) {
    constexpr bool on_x = K == Kind::SlantX;
    float pa = on_x ? a.x : a.z, qa = on_x ? b.x : b.z;
    float dy = b.y - a.y, da = qa - pa;
    // Solves c = k * y together with the line through both ends. From (0, 2) to (6, 4), written as
    // (coordinate, depth), with k = 1: y starts as 0 * 4 - 2 * 6 = -12, den is 2 - 6 = -4, so y =
    // 3 and c = 3.
    float y = pa * b.y - a.y * qa;
    float den = p.k * dy - da;
    if (den != 0.0f) y /= den;
    float c = p.k * y;
    // Dividing by the longer span loses less precision and avoids a zero divisor when the edge
    // runs along one axis. In the example above t = (3 - 0) / 6 = 0.5.
    t = std::fabs(dy) > std::fabs(da) ? (y - a.y) / dy : (c - pa) / da;
    float other = on_x ? a.z + t * (b.z - a.z) : a.x + t * (b.x - a.x);
    *out = on_x ? Vec3{c, y, other} : Vec3{other, y, c};
  } else if constexpr (K == Kind::Depth) {
    // The ends lie strictly on opposite sides when clip_plane calls this, so their depths differ.
    // The result takes p.k itself, which puts the new vertex exactly on the plane.
    t = (p.k - a.y) / (b.y - a.y);
    *out = {a.x + t * (b.x - a.x), p.k, a.z + t * (b.z - a.z)};
  } else if constexpr (K == Kind::AxisX) {
    t = (p.k - a.x) / (b.x - a.x);
    *out = {p.k, a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  } else {
    t = (p.k - a.z) / (b.z - a.z);
    *out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), p.k};
  }
  return t;
}

// One plane from src into dst; returns the new count, or kMax + 1 when the result
// would not fit.
template <Kind K, bool UV, bool LEVEL>
uint32_t clip_plane(const Plane& p, const Arrays& src, const Arrays& dst, uint32_t n) {
  uint32_t out = 0;
  // Starting from the last vertex handles the closing edge first. This needs n >= 1, which clip
  // ensures by returning early below 3.
  uint32_t prev = n - 1;
  float dp = distance<K>(p, src.pos[prev]);
  for (uint32_t cur = 0; cur < n; prev = cur, ++cur) {
    float dq = distance<K>(p, src.pos[cur]);
    bool p_out = dp < 0.0f, q_out = dq < 0.0f;
    if (!(p_out && q_out)) {
      // An end exactly on the plane counts as inside and is copied below, so computing a crossing
      // for it would emit the same point twice. A triangle with one corner strictly outside and
      // two strictly inside gets two crossings and two copies: a quad.
      if (dp != 0.0f && dq != 0.0f && p_out != q_out) {
        if (out == kMax) return kMax + 1;
        float t = intersect<K>(p, src.pos[prev], src.pos[cur], &dst.pos[out]);
        if constexpr (UV) {
          const TexCoord &a = src.uv[prev], &b = src.uv[cur];
          dst.uv[out] = {a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)};
        }
        if constexpr (LEVEL) {
          float a = src.level[prev], b = src.level[cur];
          dst.level[out] = a + t * (b - a);
        }
        // Set only where an edge is really cut; a polygon wholly outside a plane vanishes without
        // setting that plane's bit.
        g3d_clip_flags |= p.bit;
        ++out;
      }
      if (!q_out) {
        if (out == kMax) return kMax + 1;
        dst.pos[out] = src.pos[cur];
        if constexpr (UV) dst.uv[out] = src.uv[cur];
        if constexpr (LEVEL) dst.level[out] = src.level[cur];
        ++out;
      }
    }
    dp = dq;
  }
  return out;
}

// Chooses the plane kind once per pass, so the vertex loop has no branch on it.
template <bool UV, bool LEVEL>
uint32_t clip_plane_of(const Plane& p, const Arrays& src, const Arrays& dst, uint32_t n) {
  switch (p.kind) {
    case Kind::SlantX: return clip_plane<Kind::SlantX, UV, LEVEL>(p, src, dst, n);
    case Kind::SlantZ: return clip_plane<Kind::SlantZ, UV, LEVEL>(p, src, dst, n);
    case Kind::Depth: return clip_plane<Kind::Depth, UV, LEVEL>(p, src, dst, n);
    case Kind::AxisX: return clip_plane<Kind::AxisX, UV, LEVEL>(p, src, dst, n);
    case Kind::AxisZ: return clip_plane<Kind::AxisZ, UV, LEVEL>(p, src, dst, n);
  }
  return 0;
}

// A vertex on the plane counts as inside here as well, matching clip_plane, so skipping the pass
// cannot change the polygon.
template <Kind K>
bool all_inside_of(const Plane& p, const Vec3* pos, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (distance<K>(p, pos[i]) < 0.0f) return false;
  return true;
}

bool all_inside(const Plane& p, const Vec3* pos, uint32_t n) {
  switch (p.kind) {
    case Kind::SlantX: return all_inside_of<Kind::SlantX>(p, pos, n);
    case Kind::SlantZ: return all_inside_of<Kind::SlantZ>(p, pos, n);
    case Kind::Depth: return all_inside_of<Kind::Depth>(p, pos, n);
    case Kind::AxisX: return all_inside_of<Kind::AxisX>(p, pos, n);
    case Kind::AxisZ: return all_inside_of<Kind::AxisZ>(p, pos, n);
  }
  return false;
}

// PerspInset differs from Persp only in taking the inset left and top slopes.
enum class Side { Persp, PerspInset, Ortho };

template <bool UV, bool LEVEL>
uint32_t clip(Side side, const Frustum* f, Arrays caller, uint32_t n) {
  g3d_clip_flags = 0;
  // Fewer than three vertices come back untouched and unclipped; more than kMax give 0.
  if (n < 3) return n;
  if (n > kMax) return 0;
  Plane planes[6];
  int count = 0;
  if (side == Side::Ortho) {
    planes[count++] = {Kind::AxisX, f->ortho_left, 1.0f, G3D_CLIP_LEFT};
    planes[count++] = {Kind::AxisX, f->ortho_right, -1.0f, G3D_CLIP_RIGHT};
    planes[count++] = {Kind::AxisZ, f->ortho_top, -1.0f, G3D_CLIP_TOP};
    planes[count++] = {Kind::AxisZ, f->ortho_bottom, 1.0f, G3D_CLIP_BOTTOM};
  } else {
    bool inset = side == Side::PerspInset;
    planes[count++] = {Kind::SlantX, inset ? f->left_slope_inset : f->left_slope, 1.0f,
                       G3D_CLIP_LEFT};
    planes[count++] = {Kind::SlantX, f->right_slope, -1.0f, G3D_CLIP_RIGHT};
    planes[count++] = {Kind::SlantZ, inset ? f->top_slope_inset : f->top_slope, -1.0f,
                       G3D_CLIP_TOP};
    planes[count++] = {Kind::SlantZ, f->bottom_slope, 1.0f, G3D_CLIP_BOTTOM};
  }
  planes[count++] = {Kind::Depth, f->near, 1.0f, G3D_CLIP_NEAR};
  if (f->far_enabled) planes[count++] = {Kind::Depth, f->far, -1.0f, G3D_CLIP_FAR};

  Arrays scratch = {scratch_pos, scratch_uv, scratch_level};
  Arrays src = caller, dst = scratch;
  for (int i = 0; i < count; ++i) {
    if (all_inside(planes[i], src.pos, n)) continue;  // the walk would copy it unchanged
    n = clip_plane_of<UV, LEVEL>(planes[i], src, dst, n);
    if (n > kMax) return 0;  // would not fit the 32-vertex buffers: dropped
    if (n < 3) {
      // The side planes have already run, so this bit means that they left a polygon and the near
      // plane then removed it. On this return nothing is copied back, and only the count tells the
      // caller that no polygon remains.
      if (planes[i].bit == G3D_CLIP_NEAR) g3d_clip_flags |= G3D_CLIP_GONE_NEAR;
      return n;
    }
    // Swapped only after a pass that wrote dst; a skipped plane leaves the polygon where it was.
    Arrays t = src;
    src = dst;
    dst = t;
  }
  // An odd number of passes ends in the scratch set: after three the result must be copied back,
  // after two it already sits in the caller's arrays.
  if (src.pos != caller.pos) {
    for (uint32_t i = 0; i < n; ++i) {
      caller.pos[i] = src.pos[i];
      if constexpr (UV) caller.uv[i] = src.uv[i];
      if constexpr (LEVEL) caller.level[i] = src.level[i];
    }
  }
  return n;
}

}  // namespace

// The only clipper here that uses the outer left and top slopes; the other perspective ones use
// the inset pair.
uint32_t g3d_clip_persp_xyz(const Frustum* f, Vec3* pos, uint32_t n) {
  return clip<false, false>(Side::Persp, f, {pos, nullptr, nullptr}, n);
}
uint32_t g3d_clip_persp_xyz_inset(const Frustum* f, Vec3* pos, uint32_t n) {
  return clip<false, false>(Side::PerspInset, f, {pos, nullptr, nullptr}, n);
}
uint32_t g3d_clip_persp_xyzi(const Frustum* f, Vec3* pos, float* levels, uint32_t n) {
  return clip<false, true>(Side::PerspInset, f, {pos, nullptr, levels}, n);
}
uint32_t g3d_clip_persp_xyzuv(const Frustum* f, Vec3* pos, TexCoord* uvs, uint32_t n) {
  return clip<true, false>(Side::PerspInset, f, {pos, uvs, nullptr}, n);
}
uint32_t g3d_clip_persp_xyzuvi(const Frustum* f, Vec3* pos, TexCoord* uvs, float* levels,
                               uint32_t n) {
  return clip<true, true>(Side::PerspInset, f, {pos, uvs, levels}, n);
}
uint32_t g3d_clip_ortho_xyz(const Frustum* f, Vec3* pos, uint32_t n) {
  return clip<false, false>(Side::Ortho, f, {pos, nullptr, nullptr}, n);
}
// The orthographic box has a single set of edges, so the inset form clips exactly like the plain
// one.
uint32_t g3d_clip_ortho_xyz_inset(const Frustum* f, Vec3* pos, uint32_t n) {
  return g3d_clip_ortho_xyz(f, pos, n);
}
uint32_t g3d_clip_ortho_xyzi(const Frustum* f, Vec3* pos, float* levels, uint32_t n) {
  return clip<false, true>(Side::Ortho, f, {pos, nullptr, levels}, n);
}
uint32_t g3d_clip_ortho_xyzuv(const Frustum* f, Vec3* pos, TexCoord* uvs, uint32_t n) {
  return clip<true, false>(Side::Ortho, f, {pos, uvs, nullptr}, n);
}
// Texture coordinates and levels are interpolated with the same t as the position, so a new vertex
// stays consistent across all three arrays.
uint32_t g3d_clip_ortho_xyzuvi(const Frustum* f, Vec3* pos, TexCoord* uvs, float* levels,
                               uint32_t n) {
  return clip<true, true>(Side::Ortho, f, {pos, uvs, levels}, n);
}
