// Objects that collide through their model's polygons (group 3): the demo
// crate (x and y within 0.5 of its origin, z from 0 to 1) in the hall of
// tests/worlds/query_rooms.wdl.
#include <gtest/gtest.h>

#include <cstdint>

#include "coll_fixture.h"
#include "engine/collision.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"

namespace {

// Sweeps spheres against the crate, and the crate against a sphere, to pin when a group 3 object
// counts as its polygons and when as a sphere of its height. The fixture loads the hall and then
// one crate model, which Crate hands to the objects it places. The last test uses no placed
// object: it builds a two-face mesh in memory to settle ties.
constexpr int kHall = 0;

class CollMeshTest : public CollWorldTest {
 protected:
  Model* crate = nullptr;
  G3dModelLoadHook model_hook = nullptr;
  G3dTexsetLoadHook texset_hook = nullptr;
  void SetUp() override {
    CollWorldTest::SetUp();
    ASSERT_NE(LoadFixture("query_rooms.wdl"), nullptr) << AllReports();
    // Both load hooks are cleared before the crate loads, and the former ones are kept for
    // TearDown to put back.
    model_hook = g3d_model_set_load_hook(nullptr);
    texset_hook = g3d_texset_set_load_hook(nullptr);
    crate = g3d_model_load((std::string(WS_DATA_DIR) + "/models/crate.mdl").c_str());
    ASSERT_NE(crate, nullptr);
  }
  void TearDown() override {
    // The world goes before the crate is freed, because objects placed in it were given that
    // model.
    world_shutdown();
    // Null when SetUp stopped before the model was loaded.
    if (crate) g3d_model_free(crate);
    g3d_model_set_load_hook(model_hook);
    g3d_texset_set_load_hook(texset_hook);
    CollWorldTest::TearDown();
  }
  GameObject* Crate(Vec3 at, float height) {
    GameObject* o = Place(OBJ_CLASS_BLOCKER, at, kHall, 0.5f, height, 3);
    obj_set_model(o, crate);
    return o;
  }
};

TEST_F(CollMeshTest, SweepsMeetTheModelsPolygons) {
  GameObject* box = Crate({2, 2, 1}, 1.5f);
  GameObject* bare = Place(OBJ_CLASS_BLOCKER, {1, 1, 1}, kHall, 0.5f, 0.5f, 3);  // group 3 without a model
  struct Case {
    const char* name;
    const GameObject* self;
    Vec3 start, direction;
    const GameObject* target;
    uint32_t flags;
    int kind;
    float distance;
    float normal_z;
  } cases[] = {
      {"onto the lid", nullptr, {2, 2, 3}, {0, 0, -1}, box, 0, COLL_HIT_OBJECT | COLL_HIT_INTERIOR, 0.9f, 1},
      {"as a sphere with flag 0x80", nullptr, {2, 2, 3}, {0, 0, -1}, box, COLL_NO_MODELS, COLL_HIT_OBJECT, 0.4f, 1},
      {"beside the box, inside its sphere", nullptr, {2.8f, 2, 3}, {0, 0, -1}, box, 0, 0, 0, 0},
      {"a target without a model is a sphere", nullptr, {1, 1, 3}, {0, 0, -1}, bare, 0, COLL_HIT_OBJECT, 1.4f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1;
    Mesh* mesh = nullptr;
    MeshFace* polygon = nullptr;
    Vec3 n{0, 0, 0};
    int kind = coll_sweep_mesh_object(c.self, &c.start, &c.direction, 3, 0.1f, c.target, c.flags, &t, &mesh,
                                      &polygon, &n);
    EXPECT_EQ(kind, c.kind);
    if (!kind) continue;
    EXPECT_NEAR(t, c.distance, 1e-4f);
    EXPECT_NEAR(n.z, c.normal_z, 1e-4f);
    // A polygon is handed back exactly when the hit is an interior one; a sphere hit leaves the
    // pointer null.
    EXPECT_EQ(polygon != nullptr, (kind & COLL_HIT_INTERIOR) != 0);
  }
}

TEST_F(CollMeshTest, AMeshShapedMoverTestsItsOwnModelAgainstASphere) {
  GameObject* box = Crate({2, 2, 1}, 1.5f);
  GameObject* ball = Place(OBJ_CLASS_BLOCKER, {2, 2, 3}, kHall, 0.25f, 0.25f, 1);
  Vec3 up{0, 0, 1};
  float t;
  Mesh* mesh = nullptr;
  MeshFace* polygon = nullptr;
  Vec3 n;
  // The polygons decide, not the radius of 0.5: the ball's underside is at 3 - 0.25 = 2.75, which
  // is 0.75 above the lid, while two spheres would meet only after 3 - 1 - 0.5 - 0.25 = 1.25.
  int kind = coll_sweep_mesh_object(box, &box->position, &up, 2, 0.5f, ball, 0, &t, &mesh, &polygon, &n);
  EXPECT_EQ(kind, COLL_HIT_OBJECT | COLL_HIT_INTERIOR);
  EXPECT_NEAR(t, 0.75f, 1e-4f);  // the ball comes down onto the lid at z = 2
  EXPECT_NEAR(n.z, -1.0f, 1e-4f);  // back toward the box
  EXPECT_NE(mesh, nullptr);
}

TEST_F(CollMeshTest, AtEqualDistanceThePolygonFacingTheMotionMostWins) {
  // A tilted triangle first, then a level one, both through the origin.
  Vec3 positions[6] = {{-1, -1, 0.75f}, {1, -1, 0.75f}, {0, 1, -0.75f}, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  int32_t corners[6] = {0, 1, 2, 3, 4, 5};
  MeshFace faces[2]{};
  faces[0].corner_count = faces[1].corner_count = 3;
  faces[0].vertex_indices = corners;
  faces[1].vertex_indices = corners + 3;
  faces[0].normal = {0, 0.6f, 0.8f};
  faces[1].normal = {0, 0, 1};
  Mesh mesh{};
  mesh.positions = positions;
  mesh.faces = faces;
  mesh.face_count = 2;
  Vec3 start{0, 0, 1}, down{0, 0, -1}, n;
  float t;
  MeshFace* hit = nullptr;
  EXPECT_EQ(coll_sweep_mesh_polys(&start, &down, 2, 0, &mesh, &t, &hit, &n), COLL_HIT_INTERIOR);
  // Both planes are met at distance 1, but the motion against the normals gives -0.8 for the
  // tilted face and -1 for the level one. The tilted face is listed first, so keeping the first
  // hit would fail here.
  EXPECT_EQ(hit, &faces[1]);
  EXPECT_NEAR(t, 1.0f, 1e-5f);
}

}  // namespace
