#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "batch_fixture.h"
#include "g3d/clip.h"
#include "g3d/vec3.h"
#include "src/light_level.h"

namespace {

// A symmetric frustum with slopes of 1 (and insets of 0.9), near 1, far 100.
Frustum unit_frustum(int32_t far_enabled = 1) {
  Frustum f{};
  f.far_enabled = far_enabled;
  f.near = 1;
  f.far = 100;
  f.left_slope = -1;
  f.right_slope = 1;
  f.top_slope = 1;
  f.bottom_slope = -1;
  f.left_slope_inset = -0.9f;
  f.top_slope_inset = 0.9f;
  f.ortho_left = -10;
  f.ortho_right = 10;
  f.ortho_top = 10;
  f.ortho_bottom = -10;
  return f;
}

bool same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TEST(Clip, TriangleInsideComesBackUnchanged) {
  Frustum f = unit_frustum();
  Vec3 in[32] = {{0, 10, 0}, {1, 10, 2}, {-1, 12, -2}};
  Vec3 out[32] = {in[0], in[1], in[2]};
  g3d_clip_flags = 0xFF;
  EXPECT_EQ(g3d_clip_persp_xyz(&f, out, 3), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(out[i], in[i])) << i;
  EXPECT_EQ(g3d_clip_flags, 0u);
}

TEST(Clip, OneVertexNearerThanNearMakesAQuad) {
  Frustum f = unit_frustum();
  Vec3 v[32] = {{0, 0.5f, 0}, {2, 10, 0}, {-2, 10, 0}};
  TexCoord uv[32] = {{0, 0}, {10, 0}, {0, 10}};
  float level[32] = {0, 1, 1};
  ASSERT_EQ(g3d_clip_persp_xyzuvi(&f, v, uv, level, 3), 4u);
  EXPECT_TRUE(g3d_clip_flags & G3D_CLIP_NEAR);
  int at_near = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(v[i].y, 1.0f);
    if (v[i].y == 1.0f) {
      ++at_near;
      EXPECT_NEAR(level[i], 0.5f / 9.5f, 1e-6);  // interpolated with the edge parameter
    }
  }
  EXPECT_EQ(at_near, 2);
}

TEST(Clip, TriangleNearerThanNearVanishesWithItsFlag) {
  Frustum f = unit_frustum();
  Vec3 v[32] = {{0, 0.2f, 0}, {0.1f, 0.9f, 0}, {-0.1f, 0.5f, 0.1f}};
  EXPECT_EQ(g3d_clip_persp_xyz(&f, v, 3), 0u);
  EXPECT_EQ(g3d_clip_flags, G3D_CLIP_GONE_NEAR);
}

TEST(Clip, VertexOnAPlaneIsNotDuplicated) {
  Frustum f = unit_frustum();
  // The first vertex lies exactly on the left plane x = -y, the last on the near plane.
  Vec3 v[32] = {{-5, 5, 0}, {0, 5, -4}, {0, 1, 0}};
  EXPECT_EQ(g3d_clip_persp_xyz(&f, v, 3), 3u);
  EXPECT_EQ(g3d_clip_flags, 0u);
  // An edge leaving through a plane at a vertex on it adds only the crossing.
  Vec3 w[32] = {{-5, 5, 0}, {-9, 5, 0}, {0, 8, 0}};
  EXPECT_EQ(g3d_clip_persp_xyz(&f, w, 3), 3u);
  EXPECT_EQ(g3d_clip_flags, G3D_CLIP_LEFT);
}

TEST(Clip, FarPlaneOnlyWhenEnabled) {
  Frustum off = unit_frustum(0), on = unit_frustum(1);
  Vec3 a[32] = {{0, 50, 0}, {1, 5000, 0}, {0, 5000, 1}};
  Vec3 b[32] = {a[0], a[1], a[2]};
  EXPECT_EQ(g3d_clip_persp_xyz(&off, a, 3), 3u);
  EXPECT_EQ(a[1].y, 5000.0f);
  EXPECT_EQ(g3d_clip_persp_xyz(&on, b, 3), 3u);
  EXPECT_EQ(g3d_clip_flags, G3D_CLIP_FAR);
  for (int i = 0; i < 3; ++i) EXPECT_LE(b[i].y, 100.0f);
}

TEST(Clip, InsetSlopesForFillsPlainOnesForOutlines) {
  // A vertex between the inset and the plain left plane.
  Frustum f = unit_frustum();
  Vec3 v[32] = {{-9.5f, 10, 0}, {0, 10, 5}, {0, 10, -5}};
  Vec3 w[32] = {v[0], v[1], v[2]};
  EXPECT_EQ(g3d_clip_persp_xyz(&f, v, 3), 3u);
  EXPECT_EQ(g3d_clip_persp_xyz_inset(&f, w, 3), 4u);
  EXPECT_EQ(g3d_clip_flags, G3D_CLIP_LEFT);
}

TEST(Clip, OrthographicBox) {
  Frustum f = unit_frustum();
  Vec3 v[32] = {{-20, 5, 0}, {5, 5, 0}, {5, 5, 5}};
  ASSERT_EQ(g3d_clip_ortho_xyz(&f, v, 3), 4u);
  EXPECT_EQ(g3d_clip_flags, G3D_CLIP_LEFT);
  for (int i = 0; i < 4; ++i) EXPECT_GE(v[i].x, -10.0f);
}

// A non-convex comb whose every tooth crosses the plane would need more than 32
// vertices: the polygon is dropped, the buffers are not overrun.
TEST(Clip, PolygonNeedingMoreThan32VerticesIsDropped) {
  Frustum f = unit_frustum(0);
  Vec3 v[32];
  for (int i = 0; i < 24; ++i) {
    float x = float(i);
    v[i] = {x, 50, (i % 2) ? 60.0f : 0.0f};  // teeth reach past the top plane z = y
  }
  EXPECT_EQ(g3d_clip_persp_xyz(&f, v, 24), 0u);
}

class ClipGather : public BatchFixture {};

TEST_F(ClipGather, LayoutByDrawAndShadingMode) {
  const Vec3 positions[3] = {{0, 10, 0}, {1, 10, 1}, {0, 10, 1}};
  const TexCoord uvs[3] = {{1, 2}, {3, 4}, {5, 6}};
  const float levels[3] = {0.5f, 2.0f, -1.0f};
  const float offsets[3] = {0.25f, 0, 0};
  const int32_t pi[3] = {2, 1, 0}, ui[3] = {0, 2, 1};
  ClipSource src{3, pi, ui, positions, uvs, levels, offsets};
  Vec3 pos[32];
  TexCoord uv[32];
  float lv[32];
  const float uv_offset[2] = {10, 20};
  struct Case {
    int32_t draw, shading;
    uint32_t want;
    bool uvs, levels;
  } cases[] = {
      {0, 0, 3, false, false}, {1, 5, 3, false, false}, {3, 2, 3, false, false},
      {3, 3, 3, false, true},  {4, 1, 3, true, false},  {4, 3, 3, true, true},
      {3, 4, 0, false, false}, {4, -1, 0, false, false}, {5, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    for (bool clip : {false, true}) {
      for (int i = 0; i < 32; ++i) uv[i] = {-1, -1}, lv[i] = -1;
      ClipTarget dst{99, pos, uv, lv};
      if (clip)
        g3d_clip_gather_and_clip(camera.frustum, c.draw, c.shading, 0, &src, &dst, uv_offset);
      else
        g3d_clip_gather(c.draw, c.shading, 0, &src, &dst, uv_offset);
      SCOPED_TRACE(testing::Message() << c.draw << " " << c.shading << " clip " << clip);
      ASSERT_EQ(dst.vertex_count, c.want);
      if (!c.want) continue;
      EXPECT_TRUE(same(pos[0], positions[2]));
      EXPECT_EQ(uv[0].u, c.uvs ? 11.0f : -1.0f);
      EXPECT_EQ(uv[1].v, c.uvs ? 26.0f : -1.0f);
      // Gouraud levels: offsets added, then clamped into the level range.
      EXPECT_EQ(lv[0], c.levels ? G3D_LEVEL_LOWEST : -1.0f);
      EXPECT_EQ(lv[1], c.levels ? G3D_LEVEL_HIGHEST : -1.0f);
      EXPECT_EQ(lv[2], c.levels ? 0.5f : -1.0f);
    }
  }
}

TEST_F(ClipGather, FaceOfMoreThan32CornersIsDropped) {
  std::vector<Vec3> positions(40, Vec3{0, 10, 0});
  std::vector<int32_t> indices(40, 0);
  ClipSource src{40, indices.data(), indices.data(), positions.data(), nullptr, nullptr, nullptr};
  Vec3 pos[32];
  ClipTarget dst{7, pos, nullptr, nullptr};
  g3d_clip_gather(3, 0, 0, &src, &dst, nullptr);
  EXPECT_EQ(dst.vertex_count, 0u);
  dst.vertex_count = 7;
  g3d_clip_gather_and_clip(camera.frustum, 3, 0, 0, &src, &dst, nullptr);
  EXPECT_EQ(dst.vertex_count, 0u);
}

TEST_F(ClipGather, SphereTest) {
  const Frustum& f = *camera.frustum;  // near 1, far 1000 (not tested), 90 degrees
  const float r = 0.5f;
  struct Case {
    Vec3 centre;
    float radius;
    int32_t want;
  } cases[] = {
      {{0, 1 - r / 2, 0}, r, G3D_SPHERE_CROSSING},
      {{0, 1 - 2 * r, 0}, r, G3D_SPHERE_OUTSIDE},
      {{0, 50, 0}, 1, G3D_SPHERE_INSIDE},
      {{0, 50, 0}, 1e6f, G3D_SPHERE_CROSSING},
      {{80, 50, 0}, 1, G3D_SPHERE_OUTSIDE},
      {{-50, 50, 0}, 1, G3D_SPHERE_CROSSING},
      {{0, 50, 60}, 1, G3D_SPHERE_OUTSIDE},
      {{0, 50, -37}, 1, G3D_SPHERE_CROSSING},
      {{0, 5000, 0}, 1, G3D_SPHERE_INSIDE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g3d_clip_test_sphere(&f, &c.centre, c.radius), c.want)
        << c.centre.x << " " << c.centre.y << " " << c.centre.z;
  Frustum with_far = f;
  with_far.far_enabled = 1;
  with_far.far = 100;
  Vec3 beyond{0, 200, 0}, across{0, 100, 0};
  EXPECT_EQ(g3d_clip_test_sphere(&with_far, &beyond, 1), G3D_SPHERE_OUTSIDE);
  EXPECT_EQ(g3d_clip_test_sphere(&with_far, &across, 1), G3D_SPHERE_CROSSING);
}

// Random polygons, convex and non-convex (24-gon stars), through gathering, clipping,
// projection and commit, in every draw mode, with the whole viewport's frustum and
// with sub-rectangle frusta that touch or cross the viewport's edges, and in
// orthographic projection: every
// committed vertex, floored, lies in the viewport rectangle and lines 0..479, and
// no polygon has more than 32 vertices.
TEST_F(ClipGather, PropertyEveryCommittedVertexHonoursTheContract) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
  struct Rect {
    int32_t l, t, r, b;
  } viewports[] = {{0, 0, 639, 479}, {40, 30, 599, 449}, {0, 0, 319, 239}};
  int committed = 0;
  for (int n = 0; n < 100000; ++n) {
    const Rect& vr = viewports[n % 3];
    g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, vr.l, vr.t, vr.r, vr.b, 6);
    // Every tenth polygon in orthographic projection (whole viewport only).
    bool ortho = n % 10 == 9;
    g3d_camera_set_projection(&camera, ortho ? G3D_PROJECT_ORTHO : G3D_PROJECT_PERSP);
    camera.ortho_scale = 8.0f;
    g3d_camera_set_viewport(&camera, &viewport);
    Frustum sub;
    const Frustum* f = camera.frustum;
    // Where the frustum's side planes meet the screen.
    float lo_x = vr.l + 0.5f, hi_x = vr.r + 0.5f, lo_y = vr.t + 0.5f, hi_y = vr.b + 0.5f;
    if (!ortho && n % 2) {  // a sub-rectangle, often touching or crossing the viewport's edges
      int32_t w = vr.r - vr.l, h = vr.b - vr.t;
      int32_t l = vr.l + int32_t(range(-0.2f, 0.8f) * w), t = vr.t + int32_t(range(-0.2f, 0.8f) * h);
      int32_t r = l + int32_t(range(0.0f, 1.0f) * w), b = t + int32_t(range(0.0f, 1.0f) * h);
      if (n % 7 == 1) l = vr.l, r = vr.r;  // exactly the viewport's edges
      if (n % 5 == 1) t = vr.t, b = vr.b;
      ASSERT_EQ(g3d_camera_frustum_for_rect(&camera, &sub, l, t, r, b), 1);
      f = &sub;
      lo_x = l - 0.5f, hi_x = r - 0.5f, lo_y = t - 0.5f, hi_y = b - 0.5f;
    }
    // The polygon: a star (non-convex) or a convex fan around a random centre.
    bool star = n % 4 == 0;
    uint32_t corners = star ? 24 : 3 + n % 8;
    Vec3 centre{range(-40, 40), range(-5, 60), range(-30, 30)};
    float size = range(0.5f, 40);
    Vec3 positions[32];
    TexCoord uvs[32];
    float levels[32];
    int32_t indices[32];
    for (uint32_t i = 0; i < corners; ++i) {
      float a = 6.2831853f * float(i) / float(corners);
      float radius = star && (i % 2) ? size * 0.3f : size;
      positions[i] = {centre.x + radius * std::cos(a), centre.y + range(-size, size),
                      centre.z + radius * std::sin(a)};
      uvs[i] = {range(0, 64), range(0, 64)};
      levels[i] = range(-0.5f, 1.5f);
      indices[i] = int32_t(i);
    }
    ClipSource src{corners, indices, indices, positions, uvs, levels, nullptr};
    int32_t draw = n % 5, shading = (n / 5) % 4;
    PolygonRecord* rec = g3d_batch_alloc_poly();
    ASSERT_NE(rec, nullptr);
    Vec3 clipped[32];
    ClipTarget dst{0, clipped, rec->uv, rec->intensity};
    g3d_clip_gather_and_clip(f, draw, shading, 0, &src, &dst, nullptr);
    ASSERT_LE(dst.vertex_count, 32u);
    if (dst.vertex_count < 3) continue;
    Vec3 projected[32];
    camera.project_points(projected, clipped, dst.vertex_count);
    for (uint32_t i = 0; i < dst.vertex_count; ++i) {
      // The clipper keeps every vertex within its frustum, up to rounding.
      const float tol = 0.02f;
      ASSERT_GE(projected[i].x, lo_x - tol) << n;
      ASSERT_LE(projected[i].x, hi_x + tol) << n;
      ASSERT_GE(projected[i].y, lo_y - tol) << n;
      ASSERT_LE(projected[i].y, hi_y + tol) << n;
      rec->xyz[i] = {projected[i].x, projected[i].y, projected[i].z};
    }
    if (!g3d_batch_commit_poly(0, dst.vertex_count, G3D_POOL_XYZ)) continue;
    ++committed;
    for (uint32_t i = 0; i < rec->vertex_count; ++i) {
      float fx = std::floor(rec->xyz[i].x), fy = std::floor(rec->xyz[i].y);
      ASSERT_GE(fx, float(vr.l)) << n;
      ASSERT_LE(fx, float(vr.r)) << n;
      ASSERT_GE(fy, float(vr.t)) << n;
      ASSERT_LE(fy, float(vr.b)) << n;
      ASSERT_GE(rec->xyz[i].depth, f->near) << n;
    }
    g3d_batch_reset();
  }
  EXPECT_GT(committed, 20000);
}

}  // namespace
