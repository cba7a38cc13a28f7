/*
 * Checks ray casts against small instances made with ModelBuilder, and the sphere and plane tests
 * by themselves. Most instance tests go through cast(), which evaluates the node placements first
 * and then asks for the nearest face and its distance. Tests that need the hit point or mesh call
 * g3d_ray_test_instance with a RayHit, whose distance field goes in as the limit to beat and comes
 * out as the distance found.
 */
#include <gtest/gtest.h>

#include "g3d/anim_player.h"
#include "g3d/library.h"
#include "g3d/ray_cast.h"
#include "g3d/services.h"
#include "model_builder.h"
#include "platform/runtime.h"

namespace {

using Opts = ModelBuilder::FaceOptions;

const Vec3 kUp = {0.0f, 1.0f, 0.0f};  // along +Y, toward faces that face -Y

class RayCastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Services that are already installed stay in place.
    if (!g3d_services) g3d_services = sys_services();
  }
};

// Casts at an instance evaluated at the identity placement.
struct Cast {
  int32_t hit;
  // Start values that a hit replaces, so a test can tell when a miss left the outputs alone.
  MeshFace* face = nullptr;
  float distance = -1.0f;
};
// Evaluates on every call, so a change to the instance, such as a hidden node, takes effect at the
// next cast.
Cast cast(SceneInstance* inst, Vec3 origin, Vec3 direction = kUp) {
  g3d_anim_evaluate(inst, &g3d_matrix_identity);
  Cast c;
  c.hit = g3d_ray_cast_instance(&origin, &direction, inst, &c.face, &c.distance);
  return c;
}

// Runs with both orders of adding the faces, at y = 5 and y = 8, so a search that kept the first
// or the last hit would fail one pass.
TEST_F(RayCastTest, TheNearerOfTwoFacesWinsWhateverTheirOrder) {
  for (bool near_first : {true, false}) {
    SCOPED_TRACE(near_first ? "near face first" : "far face first");
    ModelBuilder b;
    Opts near_face, far_face;
    near_face.y = 5.0f;
    far_face.y = 8.0f;
    int32_t root = b.add_node(-1, -1, {0, 0, 0});
    const Opts& first = near_first ? near_face : far_face;
    const Opts& second = near_first ? far_face : near_face;
    b.add_node(b.add_mesh(0, first), root, {0, 0, 0});
    b.add_node(b.add_mesh(0, second), root, {0, 0, 0});
    TestInstance t(b.build());
    Cast c = cast(&t.inst, {0.2f, 0.0f, 0.1f});
    ASSERT_EQ(c.hit, 1);
    EXPECT_FLOAT_EQ(c.distance, 5.0f);
    // Meshes are numbered in the order they were added, so the near face is mesh 0 or mesh 1
    // depending on the pass.
    EXPECT_EQ(c.face, &b.mesh(0, near_first ? 0 : 1).faces[0]);

    RayHit hit{nullptr, nullptr, {}, {}, G3D_RAY_FAR};
    Vec3 origin = {0.2f, 0.0f, 0.1f};
    ASSERT_EQ(g3d_ray_test_instance(&origin, &kUp, &t.inst, &hit), 1);
    EXPECT_EQ(hit.mesh, &b.mesh(0, near_first ? 0 : 1));
    EXPECT_FLOAT_EQ(hit.point.y, 5.0f);
  }
}

// The face moves to y = 20 and its centre to x = 10. A ray at x = 10.5 hits the world point (10.5,
// 20), which is (0.5, 0) in the mesh's own space.
TEST_F(RayCastTest, AWorldPlacementMovesTheHitPoint) {
  ModelBuilder b;
  b.add_node(b.add_mesh(0, Opts{}), -1, {0, 0, 0});
  TestInstance t(b.build());
  Matrix34 placement = g3d_matrix_identity;
  placement.translation = {10.0f, 20.0f, 0.0f};
  g3d_anim_evaluate(&t.inst, &placement);
  RayHit hit{nullptr, nullptr, {}, {}, G3D_RAY_FAR};
  Vec3 origin = {10.5f, 0.0f, 0.0f};
  ASSERT_EQ(g3d_ray_test_instance(&origin, &kUp, &t.inst, &hit), 1);
  EXPECT_FLOAT_EQ(hit.distance, 20.0f);
  EXPECT_FLOAT_EQ(hit.point.x, 10.5f);
  EXPECT_FLOAT_EQ(hit.point.y, 20.0f);
  EXPECT_FLOAT_EQ(hit.local_point.x, 0.5f);
  EXPECT_FLOAT_EQ(hit.local_point.y, 0.0f);
}

// A diamond whose left and right corners lie on the ray's line v = 0.
TEST_F(RayCastTest, ACrossingThroughASharedCornerCountsOnce) {
  ModelBuilder b;
  Opts diamond;
  diamond.corners = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
  b.add_node(b.add_mesh(0, diamond), -1, {0, 0, 0});
  TestInstance t(b.build());
  struct Row {
    float x, z;
    int32_t hit;
  };
  // From x = 0.5 one corner, (1, 0), lies ahead on the line; counting both of its edges would give
  // two crossings and a false miss. From -1.5 both corners lie ahead, two crossings, so the point
  // is outside. The point (0.6, 0.6) is within the diamond's bounding square but beyond its edge,
  // as 0.6 + 0.6 exceeds 1.
  const Row rows[] = {{0.5f, 0.0f, 1}, {-0.5f, 0.0f, 1}, {1.5f, 0.0f, 0}, {-1.5f, 0.0f, 0},
                      {0.0f, 0.5f, 1}, {0.0f, 1.5f, 0}, {0.6f, 0.6f, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "x " << row.x << " z " << row.z);
    EXPECT_EQ(cast(&t.inst, {row.x, -5.0f, row.z}).hit, row.hit);
  }
}

// The face looks toward -Y, so a ray from y = -5 going up meets its front.
TEST_F(RayCastTest, FacesAreHitFromTheFrontOnly) {
  ModelBuilder b;
  Opts face;
  face.flags = G3D_FACE_DOUBLE_SIDED;
  b.add_node(b.add_mesh(0, face), -1, {0, 0, 0});
  TestInstance t(b.build());
  const Vec3 down = {0.0f, -1.0f, 0.0f};
  EXPECT_EQ(cast(&t.inst, {0, -5, 0}).hit, 1);
  EXPECT_EQ(cast(&t.inst, {0, 5, 0}, down).hit, 0) << "from behind, double-sided or not";
  EXPECT_EQ(cast(&t.inst, {0, 0, 0}).hit, 0) << "from its plane";
  EXPECT_EQ(cast(&t.inst, {0, 0.000001f, 0}, down).hit, 0) << "within the tolerance of its plane";
  EXPECT_EQ(cast(&t.inst, {0, -5, 0}, {1, 0, 0}).hit, 0) << "parallel";
  EXPECT_EQ(cast(&t.inst, {0, -5, 0}, down).hit, 0) << "the plane lies behind";
}

TEST_F(RayCastTest, HiddenNodesAndTheirSubtreesAreNotHit) {
  ModelBuilder b;
  Opts face;
  int32_t root = b.add_node(-1, -1, {0, 0, 0});
  int32_t a = b.add_node(-1, root, {0, 0, 0});
  b.add_node(b.add_mesh(0, face), a, {0, 0, 0});
  TestInstance t(b.build());
  EXPECT_EQ(cast(&t.inst, {0, -5, 0}).hit, 1);
  // The hidden node has no mesh of its own; the face hangs on its child, so a miss shows that
  // hiding covers the subtree.
  t.inst.hidden[a] = 1;
  EXPECT_EQ(cast(&t.inst, {0, -5, 0}).hit, 0);
}

TEST_F(RayCastTest, MeshSetFallBacks) {
  ModelBuilder b;
  Opts at5, at7;
  at5.y = 5.0f;
  at7.y = 7.0f;
  b.add_node(b.add_mesh(0, at5), -1, {0, 0, 0});
  b.add_mesh(1, at7);
  Model* model = b.build();
  struct Row {
    int32_t set;
    float distance;
  };
  // Set 6 is past the end and falls back to the last set, at 7; set -2 falls back to set 0, at 5.
  // The node's mesh index 0 is looked up in whichever set is chosen.
  for (Row row : {Row{0, 5}, Row{1, 7}, Row{6, 7}, Row{-2, 5}}) {
    TestInstance t(model);
    t.inst.mesh_set = row.set;
    Cast c = cast(&t.inst, {0, 0, 0});
    ASSERT_EQ(c.hit, 1) << "set " << row.set;
    EXPECT_FLOAT_EQ(c.distance, row.distance) << "set " << row.set;
  }
  model->mesh_set_count = 0;
  TestInstance t(model);
  Cast c = cast(&t.inst, {0, 0, 0});
  EXPECT_EQ(c.hit, 0);
  EXPECT_EQ(c.face, nullptr) << "outputs untouched";
}

TEST_F(RayCastTest, SphereAndPlaneTests) {
  const Vec3 origin = {0, 0, 0}, centre_ahead = {0, 10, 0.5f}, centre_behind = {0, -0.5f, 0};
  // The ray passes the centre at a distance of 0.5, inside a radius of 1 and outside one of 0.25.
  EXPECT_EQ(g3d_ray_hits_sphere(&origin, &kUp, &centre_ahead, 1.0f), 1);
  EXPECT_EQ(g3d_ray_hits_sphere(&origin, &kUp, &centre_ahead, 0.25f), 0);
  EXPECT_EQ(g3d_ray_hits_sphere(&origin, &kUp, &centre_behind, 2.0f), 0)
      << "a centre behind the origin misses even around it";

  const Vec3 normal = {0, -1, 0}, on_plane = {0, 4, 0};
  // The last field is the distance to beat: the plane at 4 is refused against 3 and accepted once
  // the limit is G3D_RAY_FAR.
  RayHit best{nullptr, nullptr, {}, {}, 3.0f};
  EXPECT_EQ(g3d_ray_hit_plane(&origin, &kUp, &on_plane, &normal, &best), 0) << "not nearer than 3";
  best.distance = G3D_RAY_FAR;
  ASSERT_EQ(g3d_ray_hit_plane(&origin, &kUp, &on_plane, &normal, &best), 1);
  EXPECT_FLOAT_EQ(best.distance, 4.0f);
  EXPECT_FLOAT_EQ(best.point.y, 4.0f);
  const Vec3 at_origin = {0, 0, 0};
  // The best distance is still 4 from the hit before, and 0 beats it.
  ASSERT_EQ(g3d_ray_hit_plane(&origin, &kUp, &at_origin, &normal, &best), 1);
  EXPECT_FLOAT_EQ(best.distance, 0.0f) << "an origin on the plane hits at 0";
}

}  // namespace
