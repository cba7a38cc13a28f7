/*
 * Tests the two ways of lighting a mesh: one level for a whole face, and one level per vertex
 * added to a base level. Add appends a light and its position to parallel arrays, and Face and
 * Vertices hand those arrays to the library with the same fall-off rate. The cases show where the
 * two agree and where they differ, which is in lights that are switched off and in how distance is
 * measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "g3d/light.h"
#include "g3d/mesh_face.h"
#include "src/lighting.h"

namespace {

// A unit quad in the z = 0 plane facing +Z, lit by lights registered as with a camera
// whose model fall-off is 0.2.
class LightingTest : public ::testing::Test {
 protected:
  static constexpr float kRate = 0.2f;

  Light* Add(float intensity, Vec3 at) {
    Light& l = lights_[count_];
    g3d_light_init(&l);
    l.intensity = intensity;
    // The distance at which the light has faded to nothing, 1.0 / 0.2 = 5 units for intensity 1. A
    // test that changes the intensity later must change this too.
    l.model_reach = intensity / kRate;
    list_[count_] = &l;
    positions_[count_] = at;
    ++count_;
    return &l;
  }
  float Face(const Vec3& normal) {
    return g3d_light_face(list_, positions_, count_, &face_, &normal, verts_, kRate);
  }
  void Vertices(float out[4]) {
    g3d_light_vertices(list_, positions_, count_, normals_, verts_, base_, out, 4, kRate);
  }

  Light lights_[8];
  Light* list_[8] = {};
  Vec3 positions_[8];
  uint32_t count_ = 0;
  Vec3 verts_[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  Vec3 normals_[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  float base_[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  int32_t corners_[4] = {0, 1, 2, 3};
  MeshFace face_ = {0, 0, 3, 2, 0, 4, corners_, nullptr, nullptr, -1, {0, 0}, 0, {0, 0, 1}};
  const Vec3 up_ = {0, 0, 1};
};

TEST_F(LightingTest, InitDefaults) {
  Light l;
  l.slot = 9;
  EXPECT_EQ(g3d_light_init(&l), 1);
  EXPECT_EQ(l.type, 2);
  EXPECT_EQ(l.on, 1);
  EXPECT_EQ(l.intensity, 1.0f);
  EXPECT_EQ(l.colour, 0xFFFFFFu);
  EXPECT_EQ(l.slot, 9u);
}

TEST_F(LightingTest, NoLights) {
  float levels[4];
  Vertices(levels);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(levels[v], base_[v]);
  EXPECT_EQ(Face(up_), 0.0f);
}

TEST_F(LightingTest, StraightAboveFallsOffLinearly) {
  Add(1.0f, {0, 0, 2});  // 2 units over vertex 0: 1 - 0.2 * 2 = 0.6
  EXPECT_FLOAT_EQ(Face(up_), 0.6f);
  float levels[4];
  Vertices(levels);
  EXPECT_FLOAT_EQ(levels[0], 0.1f + 0.6f);
  EXPECT_GT(levels[2], base_[2]);  // farther and slanted: less, but lit
  EXPECT_LT(levels[2] - base_[2], 0.6f);
}

TEST_F(LightingTest, ExactlyAtTheReachAddsNothing) {
  Add(1.0f, {0, 0, 5});  // reach 5
  float levels[4];
  Vertices(levels);
  EXPECT_EQ(levels[0], base_[0]);
  EXPECT_EQ(Face(up_), 0.0f);
  // Just inside the reach, 1 - 0.2 * 4.99 = 0.002 remains.
  positions_[0].z = 4.99f;
  EXPECT_GT(Face(up_), 0.0f);
}

TEST_F(LightingTest, BehindTheFaceAddsNothing) {
  Add(1.0f, {0.5f, 0.5f, -1});
  float levels[4];
  Vertices(levels);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(levels[v], base_[v]);
  EXPECT_EQ(Face(up_), 0.0f);
  const Vec3 down = {0, 0, -1};  // drawn from its back
  EXPECT_GT(Face(down), 0.0f);
}

TEST_F(LightingTest, OffLightsAreSkippedOnlyByFaces) {
  // At one unit 1 - 0.2 = 0.8 is left, which vertex 0 receives although the light is off.
  Add(1.0f, {0, 0, 1})->on = 0;
  EXPECT_EQ(Face(up_), 0.0f);
  float levels[4];
  Vertices(levels);
  EXPECT_FLOAT_EQ(levels[0], 0.1f + 0.8f);
}

TEST_F(LightingTest, FaceMeasuresToThePlaneVerticesToThePoint) {
  // Far to the side but close to the plane: the face gets k * (1 - 0.2 * 0.5), the
  // vertex is out of reach.
  Add(1.0f, {10, 0, 0.5f});
  // Cosine between the normal and the line from vertex 0 to the light: height 0.5 over length
  // sqrt(10 * 10 + 0.5 * 0.5), about 0.05.
  float expected_k = 0.5f / std::sqrt(100.25f);
  EXPECT_NEAR(Face(up_), expected_k * 0.9f, 1e-6f);
  float levels[4];
  Vertices(levels);
  EXPECT_EQ(levels[0], base_[0]);
}

TEST_F(LightingTest, SaturationStopsAddingLights) {
  Add(4.0f, {0, 0, 1});  // adds 3.8
  // The first light's 4 - 0.2 = 3.8 is already past saturation, so this one is not added.
  Add(4.0f, {0, 0, 1});
  EXPECT_FLOAT_EQ(Face(up_), 3.8f);
  float levels[4];
  Vertices(levels);
  EXPECT_FLOAT_EQ(levels[0], 0.1f + 3.8f);
  // Below saturation every light adds.
  lights_[0].intensity = 0.4f;
  // The reach follows the intensity, 0.4 / 0.2 = 2. At distance 1 this light now gives 0.2, low
  // enough for the second to add its 3.8.
  lights_[0].model_reach = 2.0f;
  EXPECT_FLOAT_EQ(Face(up_), 0.2f + 3.8f);
}

}  // namespace
