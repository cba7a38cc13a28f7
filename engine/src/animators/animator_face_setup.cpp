#include "engine/animators.h"
#include "../tuning.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/trig.h"

namespace {

// Face flags choosing the texel scale, in order of precedence.
constexpr uint32_t kFaceTexelHalf = 0x20;
constexpr uint32_t kFaceTexelLarge = 0x10;
constexpr uint32_t kFaceTexelSmall = 0x40;

float texel_scale(uint32_t face_flags) {
  if (face_flags & kFaceTexelHalf) return kAnimatorTexelScaleHalf;
  if (face_flags & kFaceTexelLarge) return kAnimatorTexelScaleLarge;
  if (face_flags & kFaceTexelSmall) return kAnimatorTexelScaleSmall;
  return kAnimatorTexelScale;
}

Vec3 cross(const Vec3& a, const Vec3& b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

float animator_vector_angle(float y, float x) { return g3d_atan2(y, x); }

void animator_face_scroll_setup(Animator* animator, const Face* face, uint32_t face_flags) {
  animator->rate_u = animator->rate_v = 0.0f;
  const World* world = world_current;
  const MeshFace& mf = face->mesh_face;
  if (!world || mf.corner_count < 2) return;
  // The first edge of non-zero length, wrapping after the last corner.
  Vec3 edge{0, 0, 0};
  uint32_t i = 0;
  for (; i < mf.corner_count; ++i) {
    const Vec3& p = world->vertices[mf.vertex_indices[i]];
    const Vec3& q = world->vertices[mf.vertex_indices[(i + 1) % mf.corner_count]];
    edge = Vec3{q.x - p.x, q.y - p.y, q.z - p.z};
    if (g3d_vec3_length(&edge) > kAnimatorEdgeEpsilon) break;
  }
  if (i == mf.corner_count) return;
  Vec3 normal = mf.normal;
  if (g3d_vec3_normalize(&normal) == 0.0f) return;
  g3d_vec3_normalize(&edge);
  Vec3 side = cross(normal, edge);
  // Into the face's frame (edge, side, normal): the inverse of that rotation.
  const Vec3& v = animator->vector;
  float x = dot(v, edge), y = dot(v, side);
  // Turned by the angle the edge runs in texture space.
  float angle = 0.0f;
  if (mf.uv_indices) {
    const WorldTexCoord& a = world->texcoords[mf.uv_indices[i]];
    const WorldTexCoord& b = world->texcoords[mf.uv_indices[(i + 1) % mf.corner_count]];
    angle = animator_vector_angle(b.v - a.v, b.u - a.u);
  }
  float s, c;
  g3d_sin_cos(angle, &s, &c);
  float scale = texel_scale(face_flags);
  animator->rate_u = -(x * c - y * s) * scale;
  animator->rate_v = -(x * s + y * c) * scale;
}
