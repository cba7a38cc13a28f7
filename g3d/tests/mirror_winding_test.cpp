// Mirrored nodes and screen winding with back-face culling on, through the
// recording back end: a mirrored node draws exactly as an unmirrored twin posed by
// hand to the same world matrix, and every face the demo models send unreversed
// winds as the back ends take a front face.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "demo_data.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "g3d/texture_set.h"
#include "scene_fixture.h"

namespace {

std::string set_name(const TextureSet* set) { return set ? set->name : ""; }

// Twice the signed area of a screen polygon (x right, y down). The back ends walk
// the left chain from the top vertex through increasing indices on a front face:
// counter-clockwise as seen on the screen, a negative area here.
float twice_area(const RecordedPolygon& p) {
  float sum = 0.0f;
  for (uint32_t i = 0; i < p.vertex_count; ++i) {
    const ScreenVertex& a = p.xyz[i];
    const ScreenVertex& b = p.xyz[(i + 1) % p.vertex_count];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

class MirrorWindingTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    g3d_texset_set_load_hook(demo_texture_set);
    g3d_set_flags(g3d_get_flags() | G3D_FLAG_CULL_BACK);
    g3d_set_sort_mode(0);  // drawn in the order submitted
  }
  void TearDown() override {
    g3d_texset_set_load_hook(nullptr);
    SceneFixture::TearDown();
  }
  static Model* Load(const char* name) {
    return g3d_model_load((std::string(WS_DATA_DIR) + "/models/" + name + ".mdl").c_str());
  }
  // Looks at the origin from `eye`.
  static void LookFrom(Vec3 eye) {
    const Vec3 target = {0, 0, 0};
    Matrix34 view;
    g3d_matrix_look_at(&view, &eye, &target, 0.0f);
    g3d_camera_set_view(&view);
  }
  // What the drivers receive for one instance of the model, mesh set s.
  std::vector<RecordedPolygon> Draw(Model* model, int32_t s) {
    SceneInstance inst{};
    g3d_inst_init(&inst, nullptr);
    EXPECT_EQ(g3d_inst_bind_model(&inst, model), 1);
    inst.mesh_set = s;
    g3d_recording_clear();
    g3d_batch_reset();
    Matrix34 at = g3d_matrix_identity;
    EXPECT_EQ(g3d_inst_draw(&inst, &at), 1);
    g3d_batch_flush();
    g3d_inst_free(&inst);
    return g3d_recording.polygons;
  }
};

// S M S, S the mirror in x, is M with its position's x and its turns about y and
// z negated: the twin takes those by hand and drops the flag. Every mirrored node
// of the demo models hangs from a mirrored parent or from one the mirror leaves as
// it is (unturned, on x = 0), so the twin poses node by node.
void pose_as_twin(Model* model) {
  for (uint32_t i = 0; i < model->node_count; ++i) {
    ModelNode& n = model->nodes[i];
    if (!(n.flags & G3D_NODE_MIRRORED)) continue;
    n.flags &= ~G3D_NODE_MIRRORED;
    n.position.x = -n.position.x;
    n.pivot.x = -n.pivot.x;
    n.angles.y = -n.angles.y;
    n.angles.z = -n.angles.z;
  }
}

TEST_F(MirrorWindingTest, AMirroredNodeDrawsAsItsTwinPosedByHand) {
  add_light({2.0f, -3.0f, 2.5f});
  for (const char* name : {"rover", "crawler"}) {
    Model* mirrored = Load(name);
    Model* twin = Load(name);
    ASSERT_TRUE(mirrored && twin) << name;
    uint32_t turned = 0;
    for (Model* m : {mirrored, twin})
      for (uint32_t i = 0; i < m->node_count; ++i)
        if (m->nodes[i].flags & G3D_NODE_MIRRORED) {
          m->nodes[i].angles = {15.0f, 30.0f + 5.0f * float(i), -40.0f};  // turns about all three axes
          turned += m == mirrored;
        }
    ASSERT_GT(turned, 1u) << name;
    pose_as_twin(twin);
    for (const Vec3& eye : {Vec3{6, -9, 4}, Vec3{-7, 5, 3}, Vec3{9, 2, -2}}) {
      SCOPED_TRACE(testing::Message() << name << " from " << eye.x << "," << eye.y << "," << eye.z);
      LookFrom(eye);
      const std::vector<RecordedPolygon> a = Draw(mirrored, 0), b = Draw(twin, 0);
      ASSERT_EQ(a.size(), b.size());
      ASSERT_GT(a.size(), 20u);
      for (size_t k = 0; k < a.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "polygon " << k);
        const PolygonRecord &ra = a[k].record, &rb = b[k].record;
        EXPECT_EQ(ra.reversed, rb.reversed);
        EXPECT_EQ(set_name(ra.texture_set), set_name(rb.texture_set));
        EXPECT_EQ(ra.base_level, rb.base_level);
        EXPECT_EQ(ra.shading, rb.shading);
        EXPECT_NEAR(ra.flat_level, rb.flat_level, 1e-4f);
        ASSERT_EQ(a[k].vertex_count, b[k].vertex_count);
        for (uint32_t v = 0; v < a[k].vertex_count; ++v) {
          EXPECT_NEAR(a[k].xyz[v].x, b[k].xyz[v].x, 1e-2f);
          EXPECT_NEAR(a[k].xyz[v].y, b[k].xyz[v].y, 1e-2f);
          EXPECT_NEAR(a[k].xyz[v].depth, b[k].xyz[v].depth, 1e-4f);
        }
      }
    }
    g3d_model_free(mirrored);
    g3d_model_free(twin);
  }
}

TEST_F(MirrorWindingTest, DemoModelsSendFrontFacesWoundAsTheBackEndsTakeThem) {
  const Vec3 eyes[] = {{6, -9, 4}, {-7, 5, 3}, {9, 2, -2}, {-2, -3, 10}, {0.5f, 8, 1}};
  for (const char* name : {"rover", "crawler"}) {
    Model* model = Load(name);
    ASSERT_NE(model, nullptr) << name;
    for (const Vec3& eye : eyes)
      for (int32_t s = 0; s < int32_t(model->mesh_set_count); ++s) {
        SCOPED_TRACE(testing::Message() << name << " set " << s << " from " << eye.x << "," << eye.y << "," << eye.z);
        LookFrom(eye);
        std::vector<RecordedPolygon> sent = Draw(model, s);
        uint32_t checked = 0;
        for (const RecordedPolygon& p : sent) {
          if (p.vertex_count < 3) continue;
          const float area = twice_area(p);
          if (std::fabs(area) < 1.0f) continue;  // edge-on: no winding to speak of
          ++checked;
          if (p.record.reversed) EXPECT_GT(area, 0.0f);
          else EXPECT_LT(area, 0.0f);
        }
        EXPECT_GT(checked, 10u);
      }
    g3d_model_free(model);
  }
}

}  // namespace
