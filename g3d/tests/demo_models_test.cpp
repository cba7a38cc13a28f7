// The demo models and clips that modelgen and animgen generate for this build.
#include <gtest/gtest.h>

#include <string>

#include "demo_data.h"
#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "g3d/services.h"
#include "g3d/texture_set.h"
#include "platform/host_services.h"

namespace {

// Swaps in default host services and a texture hook that reads the generated data folder, then
// restores both. The hook allocates through g3d_services, so the services must be in place before
// a model loads, and each model must be freed before TearDown puts the old ones back.
class DemoModelsTest : public ::testing::Test {
 protected:
  HostServices services{};
  HostServices* saved = nullptr;
  G3dTexsetLoadHook old_hook = nullptr;
  void SetUp() override {
    sys_services_fill_defaults(&services);
    saved = g3d_services;
    g3d_services = &services;
    // Setting the hook returns the previous one, which is kept for TearDown.
    old_hook = g3d_texset_set_load_hook(demo_texture_set);
  }
  void TearDown() override {
    g3d_texset_set_load_hook(old_hook);
    g3d_services = saved;
  }
  static std::string Data(const std::string& name) { return std::string(WS_DATA_DIR) + "/" + name; }
  // Finds a node by exact name, or returns null if the model has none. The pointer refers into the
  // model's own array and is valid only until the model is freed.
  static const ModelNode* Find(const Model* m, const char* name) {
    for (uint32_t i = 0; i < m->node_count; ++i)
      if (std::string(m->nodes[i].name) == name) return &m->nodes[i];
    return nullptr;
  }
};

TEST_F(DemoModelsTest, ModelsLoadWithTheirSetsNodesAndFaces) {
  struct Case {
    const char* name;
    uint32_t sets, nodes, meshes;
  };
  // Node and mesh counts differ because nodes can share a mesh, as the rover's front wheels do.
  const Case cases[] = {{"crate", 1, 1, 1}, {"ramp", 1, 1, 1},  {"drum", 1, 1, 1},
                        {"ball", 3, 1, 1},  {"rover", 3, 11, 7}, {"crawler", 2, 15, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model* m = g3d_model_load(Data(std::string("models/") + c.name + ".mdl").c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mesh_set_count, c.sets);
    EXPECT_EQ(m->node_count, c.nodes);
    // Each mesh set must hold the same number of meshes, so a node's mesh index stays valid
    // whichever set is used.
    for (uint32_t s = 0; s < m->mesh_set_count; ++s) EXPECT_EQ(m->mesh_sets[s].mesh_count, c.meshes);
    EXPECT_EQ(m->material_count, 5u);
    EXPECT_GT(m->radius, 0.0f);
    for (uint32_t s = 0; s < m->mesh_set_count; ++s)
      for (uint32_t i = 0; i < m->mesh_sets[s].mesh_count; ++i) {
        const Mesh& mesh = m->mesh_sets[s].meshes[i];
        for (uint32_t f = 0; f < mesh.face_count; ++f) {
          const MeshFace& face = mesh.faces[f];
          bool uvs = face.texture_set && (face.texture_set->flags & G3D_TEXSET_UVS);
          // UV indices must be present exactly when the face has a texture set that carries UVs.
          // Draw mode 4 needs them, so a face without them may use modes 0 to 3 only.
          ASSERT_EQ(face.uv_indices != nullptr, uvs);
          ASSERT_TRUE(uvs || face.draw_mode <= 3);
        }
      }
    g3d_model_free(m);
  }
}

TEST_F(DemoModelsTest, RoverHasMirroredWheelsAllModesAndTwentyFourCornerCaps) {
  Model* rover = g3d_model_load(Data("models/rover.mdl").c_str());
  ASSERT_NE(rover, nullptr);
  const ModelNode* fr = Find(rover, "wheel_fr");
  ASSERT_NE(fr, nullptr);
  EXPECT_EQ(fr->flags, G3D_NODE_MIRRORED);
  // The right wheel reuses the left wheel's mesh, and the mirrored flag makes the difference.
  EXPECT_EQ(fr->mesh_index, Find(rover, "wheel_fl")->mesh_index);
  EXPECT_EQ(fr->group_bits, 2u);
  EXPECT_EQ(Find(rover, "gun")->parent, Find(rover, "turret"));
  bool draw[5] = {}, shading[4] = {}, texture[2] = {}, untextured = false, glass = false;
  for (uint32_t i = 0; i < rover->mesh_sets[0].mesh_count; ++i) {
    const Mesh& mesh = rover->mesh_sets[0].meshes[i];
    for (uint32_t f = 0; f < mesh.face_count; ++f) {
      const MeshFace& face = mesh.faces[f];
      // Modes index these arrays directly, so draw modes must stay within 0 to 4, shading within 0
      // to 3 and texture mode within 0 to 1.
      draw[face.draw_mode] = shading[face.shading] = texture[face.texture_mode] = true;
      untextured |= face.texture_set == nullptr;
      glass |= face.flags == 3;
    }
  }
  // Draw mode 0 is not required here; the rover has to show the other four.
  EXPECT_TRUE(draw[1] && draw[2] && draw[3] && draw[4]);
  EXPECT_TRUE(shading[0] && shading[1] && shading[2] && shading[3]);
  EXPECT_TRUE(texture[0] && texture[1]);
  EXPECT_TRUE(untextured && glass);
  g3d_model_free(rover);

  Model* drum = g3d_model_load(Data("models/drum.mdl").c_str());
  ASSERT_NE(drum, nullptr);
  const Mesh& mesh = drum->mesh_sets[0].meshes[0];
  // The cap is the drum's last face. Its 24 corners stay below the 32 vertices at which the
  // clipper drops a polygon.
  EXPECT_EQ(mesh.faces[mesh.face_count - 1].corner_count, 24u);
  g3d_model_free(drum);
}

TEST_F(DemoModelsTest, ClipsLoadAndDriveTheirModels) {
  Model* rover = g3d_model_load(Data("models/rover.mdl").c_str());
  KeyframeAnimation* drive = g3d_anim_load(Data("anims/rover_drive.kfa").c_str());
  KeyframeAnimation* fire = g3d_anim_load(Data("anims/rover_fire.kfa").c_str());
  ASSERT_TRUE(rover && drive && fire);
  // One track per node lets a node's index pick its track, as the wheel check below does.
  EXPECT_EQ(drive->track_count, rover->node_count);
  // This equals the wheel's group bits, 2, checked in the rover test; the fire clip uses a
  // different bit, 4.
  EXPECT_EQ(drive->group_mask, 2u);
  EXPECT_EQ(drive->event_count, 2u);
  EXPECT_EQ(fire->group_mask, 4u);
  const ModelNode* wheel = Find(rover, "wheel_fl");
  EXPECT_EQ(drive->tracks[wheel->index].key_count, 1u);
  // The first node has a track but no keys, so this clip leaves it to its own placement.
  EXPECT_EQ(drive->tracks[0].key_count, 0u);
  SceneInstance instance;
  g3d_inst_init(&instance, nullptr);
  ASSERT_EQ(g3d_inst_bind_model(&instance, rover), 1);
  AnimPlayer* player = g3d_anim_create_player(&instance);
  int layer = g3d_anim_play(player, drive, 1, 2);
  // Full weight makes the pose checked below the clip's own, with no share of the rest pose mixed
  // in.
  g3d_anim_set_full_weight(player, layer);
  g3d_anim_update(player, 5);  // the wheels turn 90 degrees about x
  // The identity root keeps node matrices in model space, so they can be compared with the model's
  // own offsets.
  g3d_anim_evaluate(&instance, &g3d_matrix_identity);
  const Matrix34& m = instance.node_matrices[wheel->index];
  // A quarter turn about x carries the wheel's y axis onto z, so the y row becomes (0, 0, 1).
  EXPECT_NEAR(m.y_row.z, 1.0f, 1e-5f);
  EXPECT_NEAR(m.translation.x, -1.1f, 1e-5f);
  const Matrix34& mirrored = instance.node_matrices[Find(rover, "wheel_fr")->index];
  // The mirrored wheel sits at the same distance on the other side: +1.1 against -1.1.
  EXPECT_NEAR(mirrored.translation.x, 1.1f, 1e-5f);
  // The instance goes first because it is bound to the rover and was playing the drive clip, both
  // freed below.
  g3d_inst_free(&instance);
  g3d_anim_free(drive);
  g3d_anim_free(fire);
  g3d_model_free(rover);
}

}  // namespace
