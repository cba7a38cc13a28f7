// The demo rover through the renderer and the recording back end: one polygon per
// face in the order of the node walk, with the face's modes under the mesh's limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "demo_data.h"
#include "g3d/anim_player.h"
#include "g3d/model.h"
#include "g3d/point_cloud.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "g3d/texture_set.h"
#include "scene_fixture.h"
#include "src/light_level.h"
#include "src/model_draw.h"

namespace {

// The faces of a mesh set in the renderer's walk order.
void Walk(const Model* m, const MeshSet* set, const ModelNode* node, std::vector<const Mesh*>* meshes) {
  if (node->mesh_index >= 0 && uint32_t(node->mesh_index) < set->mesh_count)
    meshes->push_back(&set->meshes[node->mesh_index]);
  const ModelNode* child = node->first_child;
  for (uint32_t i = 0; i < node->child_count && child; ++i, child = child->next_sibling) Walk(m, set, child, meshes);
}

class DemoModelDrawTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    g3d_texset_set_load_hook(demo_texture_set);
    model = g3d_model_load((std::string(WS_DATA_DIR) + "/models/rover.mdl").c_str());
    ASSERT_NE(model, nullptr);
    g3d_inst_init(&inst, nullptr);
    ASSERT_EQ(g3d_inst_bind_model(&inst, model), 1);
    // From the front, above and to the side, far enough to hold the whole model.
    const Vec3 eye = {model->radius * 2.0f, -model->radius * 3.0f, model->radius * 1.5f}, target = {0, 0, 0};
    Matrix34 view;
    g3d_matrix_look_at(&view, &eye, &target, 0.0f);
    g3d_camera_set_view(&view);
    placement = g3d_matrix_identity;
  }
  void TearDown() override {
    g3d_inst_free(&inst);
    g3d_model_free(model);
    g3d_texset_set_load_hook(nullptr);
    SceneFixture::TearDown();
  }
  Model* model = nullptr;
  SceneInstance inst{};
};

TEST_F(DemoModelDrawTest, EveryFaceBecomesOnePolygonWithItsModes) {
  g3d_set_flags(g3d_get_flags() & ~G3D_FLAG_CULL_BACK);  // both sides of every face
  for (int32_t s = 0; s < int32_t(model->mesh_set_count); ++s) {
    SCOPED_TRACE(testing::Message() << "mesh set " << s);
    g3d_batch_reset();
    inst.mesh_set = s;
    ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
    std::vector<const Mesh*> meshes;
    Walk(model, &model->mesh_sets[s], &model->nodes[0], &meshes);
    // A face whose screen box covers no pixel (a thin antenna side) is dropped at
    // commit; every other face is the next polygon.
    uint32_t r = 0, faces = 0, dropped = 0;
    for (const Mesh* mesh : meshes) {
      if (mesh->max_draw_mode == 0) continue;
      for (uint32_t f = 0; f < mesh->face_count; ++f) {
        const MeshFace& face = mesh->faces[f];
        if (face.corner_count < 3) continue;  // a point face leaves fewer than 3 vertices
        SCOPED_TRACE(testing::Message() << mesh->name << " face " << f);
        ++faces;
        int32_t draw = std::min(face.draw_mode, mesh->max_draw_mode);
        if (draw == G3D_DRAW_TEXTURED && !face.uv_indices) draw = G3D_DRAW_SOLID;
        const int32_t texture = std::min(face.texture_mode, mesh->max_texture_mode);
        const PolygonRecord* p = r < queued() ? &rec(r) : nullptr;
        if (!p || p->draw_mode != draw || p->texture_mode != texture || p->face_flags != face.flags ||
            p->base_level != face.base_level || p->texture_set != face.texture_set) {
          ++dropped;
          continue;
        }
        ++r;
        const int32_t shading = std::min(face.shading, mesh->max_shading);
        // No light reaches the model: flat becomes the base level; Gouraud keeps
        // its base levels, or is drawn flat when they are all alike.
        if (shading == G3D_SHADE_FLAT) {
          EXPECT_EQ(p->shading, G3D_SHADE_BASE);
        } else if (shading == G3D_SHADE_GOURAUD) {
          EXPECT_GE(p->shading, G3D_SHADE_BASE);
        } else {
          EXPECT_EQ(p->shading, shading);
        }
      }
    }
    EXPECT_LE(dropped * 10, faces) << dropped << " of " << faces << " faces have no polygon";
    EXPECT_EQ(r, queued()) << "no polygon beyond the faces";
    EXPECT_LT(queued(), G3D_BATCH_RECORDS) << "the span buffer draws a model in one flush";
    EXPECT_TRUE(no_nan());
  }
}

TEST_F(DemoModelDrawTest, BackFacesOnlyOfDoubleSidedFacesAndEveryPolygonReachesADriver) {
  ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
  ASSERT_GT(queued(), 0u);
  uint32_t reversed = 0;
  for (uint32_t i = 0; i < queued(); ++i)
    if (rec(i).reversed) {
      ++reversed;
      EXPECT_TRUE(rec(i).face_flags & G3D_FACE_DOUBLE_SIDED) << "polygon " << i;
    }
  EXPECT_GT(reversed, 0u) << "the windows are double-sided: their far sides show through";
  // Faces without a texture set (material -1) have no colour: the batch draws nothing for them.
  uint32_t count = 0;
  for (uint32_t i = 0; i < queued(); ++i) count += rec(i).texture_set != nullptr;
  g3d_batch_flush();
  ASSERT_EQ(g3d_recording.polygons.size(), count);
  for (const RecordedPolygon& p : g3d_recording.polygons) {
    EXPECT_EQ(p.path, G3D_RECORDED_DIRECT);
    EXPECT_GE(p.slot, 0);
  }
}

// cloudgen's demo ring, read back by the loader.
TEST_F(DemoModelDrawTest, TheDemoSparkRingLoadsAndDraws) {
  PointCloud cloud{};
  ASSERT_EQ(g3d_cloud_load((std::string(WS_DATA_DIR) + "/effects/sparks.pcl").c_str(), &cloud), 1);
  EXPECT_EQ(cloud.point_count, 48u);
  ASSERT_NE(cloud.texture_set, nullptr);
  EXPECT_EQ(cloud.texture_set->frame_count, 5u);
  EXPECT_NEAR(cloud.radius, 3.0f + 0.3f * G3D_CLOUD_HALF_SIZE_FACTOR, 1e-4f);
  for (uint32_t i = 0; i < cloud.point_count; ++i) {
    EXPECT_NEAR(std::hypot(cloud.points[i].x, cloud.points[i].z), 3.0f, 1e-4f);
    EXPECT_EQ(cloud.point_frames[i], int32_t(i % 5));
  }
  SceneInstance ring{};
  g3d_inst_init(&ring, nullptr);
  g3d_inst_bind_cloud(&ring, &cloud);
  ASSERT_EQ(g3d_inst_draw(&ring, &placement), 1);
  EXPECT_EQ(queued(), 48u);
  EXPECT_TRUE(no_nan());
  g3d_texset_free(cloud.texture_set);
  g3d_cloud_free_arrays(&cloud);
}

}  // namespace
