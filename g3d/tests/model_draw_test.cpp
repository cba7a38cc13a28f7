/*
 * Draws small in-memory models through g3d_inst_draw and checks the polygon records left in the
 * batch queue: modes, shading, levels, facing and screen corners. A test sets up lights, flags or
 * limits, builds a model, draws it at the fixture's placement ten units down the view axis, then
 * reads the queue through queued() and rec(). Polygons pile up there from draw to draw, so a test
 * that draws repeatedly either resets the batch or counts on what earlier draws left. Only the
 * full-ambient test goes on to flush the batch and look at what the drivers receive.
 */
#include <gtest/gtest.h>

#include "model_builder.h"
#include "scene_fixture.h"
#include "src/light_level.h"
#include "src/model_draw.h"

namespace {

using Opts = ModelBuilder::FaceOptions;

class ModelDrawTest : public SceneFixture {
 protected:
  // One node with a mesh of one face; the instance draws it at `placement`.
  int32_t draw_one(const Opts& opts, float vertex_level = 0.5f) {
    // The model points into the builder's arrays, so the builder is declared first and destroyed
    // last, after the instance. Callers read the queued records once both are gone.
    ModelBuilder b;
    b.add_node(b.add_mesh(0, opts, 4, vertex_level), -1, {0, 0, 0});
    TestInstance t(b.build());
    return g3d_inst_draw(&t.inst, &placement);
  }
};

// Modes and levels of one front face as the renderer queues it, without and with
// a light between the camera and the face, and under both shade-map cases.
TEST_F(ModelDrawTest, FrontFaceModesAndLightSimplification) {
  struct Row {
    const char* what;
    int32_t draw, shading;
    float vertex_level;
    bool light, same;
    int32_t want_draw, want_shading;
    float want_flat;  // < 0: not checked
  };
  // Gouraud collapses to a cheaper mode when the four corner levels agree: 0.5 gives flat at 0.5,
  // 0 gives the base level, and 1 gives unlit or flat at 1.0 depending on the shade map. In the
  // last row the light is one unit in front of the face and off centre, about 1.2 from the nearest
  // corner and 2.3 from the farthest, so the levels differ and Gouraud stays.
  const Row rows[] = {
      {"flat, no light: base level", 3, 2, 0.5f, false, false, 3, 1, -1},
      {"flat, lit", 3, 2, 0.5f, true, false, 3, 2, -1},
      {"textured unlit", 4, 0, 0.5f, false, false, 4, 0, -1},
      {"gouraud, equal levels: flat at that level", 3, 3, 0.5f, false, false, 3, 2, 0.5f},
      {"gouraud, dark: base level", 3, 3, 0.0f, false, false, 3, 1, 0.0f},
      {"gouraud, full, same map: unlit", 3, 3, 1.0f, false, true, 3, 0, -1},
      {"gouraud, full, own map: flat 1.0", 3, 3, 1.0f, false, false, 3, 2, 1.0f},
      {"gouraud, lit unevenly: stays", 3, 3, 0.2f, true, false, 3, 3, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row needs a fresh fixture, or the lights, shade map and queued polygon of the row
    // before would carry over and rec(0) would be the old polygon. The test framework also calls
    // SetUp before the body and TearDown after it, so both must bear being called twice in a row.
    SetUp();
    if (row.same) same_map();
    if (row.light) add_light({0.5f, 9.0f, 0.5f}, 1.0f);
    Opts opts;
    opts.draw = row.draw;
    opts.shading = row.shading;
    ASSERT_EQ(draw_one(opts, row.vertex_level), 1);
    ASSERT_EQ(queued(), 1u);
    EXPECT_EQ(rec(0).draw_mode, row.want_draw);
    EXPECT_EQ(rec(0).shading, row.want_shading);
    EXPECT_EQ(rec(0).reversed, 0);
    EXPECT_EQ(rec(0).frame_index, 2);
    EXPECT_FLOAT_EQ(rec(0).base_level, 0.5f);
    if (row.want_flat >= 0) {
      EXPECT_NEAR(rec(0).flat_level, row.want_flat, 1.0f / 128);
    }
    if (row.light && row.want_shading == 2) {
      EXPECT_GT(rec(0).flat_level, 0.0f);
    }
    EXPECT_TRUE(no_nan());
    TearDown();
  }
}

TEST_F(ModelDrawTest, BackFacesAreCulledOrDrawnReversedWithTheNormalNegated) {
  Opts away;
  away.normal_y = 1.0f;  // faces +Y: the camera sees its back
  away.shading = 2;
  add_light({0.0f, 5.0f, 0.0f}, 1.0f);  // on the camera's side
  // The draw still returns 1: the result says that the model was drawn, not that a face survived
  // culling.
  ASSERT_EQ(draw_one(away), 1);
  EXPECT_EQ(queued(), 0u) << "single-sided back face under back-face culling";

  g3d_set_flags(g3d_get_flags() & ~G3D_FLAG_CULL_BACK);
  draw_one(away);
  ASSERT_EQ(queued(), 1u);
  EXPECT_EQ(rec(0).reversed, 1);

  // The unculled draw left one record, which has to go before the double-sided face is counted.
  g3d_batch_reset();
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_CULL_BACK);
  away.flags = G3D_FACE_DOUBLE_SIDED;
  draw_one(away);
  ASSERT_EQ(queued(), 1u);
  EXPECT_EQ(rec(0).reversed, 1);
  // The stored normal points to +Y, away from the light at y = 5. Used as it is, it would catch no
  // light and flat shading would drop to the base level, 1.
  EXPECT_EQ(rec(0).shading, 2) << "lit from the camera's side through the negated normal";
  EXPECT_GT(rec(0).flat_level, 0.0f);
  EXPECT_EQ(rec(0).face_flags, G3D_FACE_DOUBLE_SIDED);
}

TEST_F(ModelDrawTest, AFaceSeenEdgeOnIsABackFace) {
  Opts edge;
  // Moved by the placement's 10, the plane lands on y = 0, so the eye's distance from it is
  // exactly 0.
  edge.y = -10.0f;  // the plane holds the eye
  ASSERT_EQ(draw_one(edge), 1);
  EXPECT_EQ(queued(), 0u);
}

TEST_F(ModelDrawTest, FullAmbientDrawsUnlitOnlyUnderTheTranslucencyMap) {
  for (bool same : {true, false}) {
    SCOPED_TRACE(same ? "same map" : "own map");
    SetUp();
    full_ambient();
    if (same) same_map();
    for (int32_t shading : {0, 1, 2, 3}) {
      Opts opts;
      opts.shading = shading;
      // A flush passes on only polygons with a texture set; without one the four records would
      // queue but the recording would stay empty.
      opts.texture_set = &set;
      draw_one(opts);
    }
    ASSERT_EQ(queued(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
      // The face's own shading mode no longer matters: even a face that asks for unlit (0) becomes
      // flat at 1.0 under its own map.
      EXPECT_EQ(rec(i).shading, same ? 0 : 2);
      if (!same) {
        EXPECT_FLOAT_EQ(rec(i).flat_level, 1.0f);
      }
      EXPECT_FLOAT_EQ(rec(i).ambient, 1.0f);
    }
    // Through the recording back end: the unlit or the flat-lit solid driver.
    g3d_batch_flush();
    ASSERT_EQ(g3d_recording.polygons.size(), 4u);
    for (const RecordedPolygon& p : g3d_recording.polygons) {
      EXPECT_EQ(p.slot, same ? G3D_DRV_SOLID_UNLIT : G3D_DRV_SOLID_FLATLIT);
      if (!same) {
        EXPECT_FLOAT_EQ(p.level, G3D_LEVEL_ROW_SCALE);
      }
    }
    TearDown();
  }
}

TEST_F(ModelDrawTest, HiddenNodesHideTheirSubtreeAndAHiddenMeshKeepsItsChildren) {
  ModelBuilder b;
  Opts left, mid, right;
  left.half = mid.half = right.half = 0.5f;
  int32_t root = b.add_node(b.add_mesh(0, mid), -1, {0, 0, 0});
  int32_t a = b.add_node(b.add_mesh(0, left), root, {-3, 0, 0});
  b.add_node(b.add_mesh(0, right), a, {6, 0, 0});  // child of a, at x = +3
  Model* model = b.build();
  {
    TestInstance t(model);
    // The hidden marks belong to the instance, so the second instance below starts with both nodes
    // visible again.
    t.inst.hidden[a] = 1;
    g3d_inst_draw(&t.inst, &placement);
    EXPECT_EQ(queued(), 1u) << "a and its child are hidden";
  }
  g3d_batch_reset();
  // The built model refers to the builder's meshes, so this edit takes effect without another
  // build.
  b.mesh(0, 0).max_draw_mode = 0;
  {
    TestInstance t(model);
    g3d_inst_draw(&t.inst, &placement);
    EXPECT_EQ(queued(), 2u) << "the root's mesh is skipped, its children are drawn";
  }
}

TEST_F(ModelDrawTest, AMirroredNodesChildrenArePlacedFromTheUnmirroredMatrix) {
  ModelBuilder b;
  Opts small;
  small.half = 0.25f;
  // The root has no mesh and queues nothing, which makes record 0 the mirrored node and record 1
  // its child.
  int32_t root = b.add_node(-1, -1, {0, 0, 0});
  int32_t m = b.add_node(b.add_mesh(0, small), root, {3, 0, 0}, G3D_NODE_MIRRORED);
  b.add_node(b.add_mesh(0, small), m, {2, 0, 0});
  TestInstance t(b.build());
  g3d_inst_draw(&t.inst, &placement);
  ASSERT_EQ(queued(), 2u);
  // Screen x = centre + focal * x / depth; 320 + 320 * x / 10 on this camera.
  EXPECT_NEAR(centre_x(0), 320.0f - 96.0f, 1.0f) << "the mirrored node sits at x = -3";
  // Placed from the mirrored node's x of -3, the child would land at -1 instead, or 288 on the
  // screen.
  EXPECT_NEAR(centre_x(1), 320.0f + 160.0f, 1.0f) << "its child at 3 + 2 = 5";
}

TEST_F(ModelDrawTest, MeshSetFallBacks) {
  ModelBuilder b;
  Opts solid, wire;
  wire.draw = 2;
  int32_t root = b.add_node(b.add_mesh(0, solid), -1, {0, 0, 0});
  b.add_mesh(1, wire);
  Opts second;
  second.half = 0.5f;
  b.add_node(b.add_mesh(0, second), root, {0, 0, 0});  // mesh 1: set 1 has none
  Model* model = b.build();
  struct Row {
    int32_t instance_set, current_set;
    uint32_t want_count;
    int32_t want_draw;
  };
  // An instance set of -1 defers to the model's current set; the chosen number is then clamped to
  // the sets there are, 0 and 1. So 7 draws set 1, -3 draws set 0 without looking at the current
  // set, and -1 with a current set of 9 draws set 1. Draw mode and count tell the sets apart: set
  // 0 gives two solid faces, set 1 a single wire one because the second node finds no mesh there.
  const Row rows[] = {
      {0, 0, 2, 3}, {1, 0, 1, 2}, {7, 0, 1, 2}, {-3, 1, 2, 3}, {-1, 9, 1, 2}, {-1, -4, 2, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "instance set " << row.instance_set << ", current " << row.current_set);
    g3d_batch_reset();
    model->current_mesh_set = row.current_set;
    TestInstance t(model);
    t.inst.mesh_set = row.instance_set;
    EXPECT_EQ(g3d_inst_draw(&t.inst, &placement), 1);
    ASSERT_EQ(queued(), row.want_count);
    EXPECT_EQ(rec(0).draw_mode, row.want_draw);
  }
  {
    SceneInstance unbound{};
    g3d_inst_init(&unbound, nullptr);
    unbound.type = G3D_INST_MODEL;  // as a failed bind leaves it: no node arrays
    unbound.resource = model;
    EXPECT_EQ(g3d_inst_draw(&unbound, &placement), 0);
  }
  g3d_batch_reset();
  // With no sets the clamp has no valid index to settle on. This comes last because it changes the
  // model the rows above share.
  model->mesh_set_count = 0;
  TestInstance t(model);
  EXPECT_EQ(g3d_inst_draw(&t.inst, &placement), 0) << "a model without sets draws nothing";
  EXPECT_EQ(queued(), 0u);
}

TEST_F(ModelDrawTest, CullingAndLimits) {
  Opts opts;
  opts.draw = 4;
  opts.shading = 3;
  opts.texture = 1;
  // The model's radius is 50, so its sphere reaches no nearer than y = -50 and the whole model is
  // rejected before any face is looked at.
  placement.translation = {0.0f, -100.0f, 0.0f};  // behind the camera
  EXPECT_EQ(draw_one(opts), 0);
  placement.translation = {0.0f, 10.0f, 0.0f};
  // The lowest of the face's mode, the mesh's limit and the global limit wins. The mesh allows 4,
  // 3 and 2 here, so the global limits bring the face's 4, 3, 1 down to 3, 1, 0.
  g3d_set_max_draw_mode(3);
  g3d_set_max_shading(1);
  g3d_set_max_texture_mode(0);
  ASSERT_EQ(draw_one(opts), 1);
  ASSERT_EQ(queued(), 1u);
  EXPECT_EQ(rec(0).draw_mode, 3);
  EXPECT_EQ(rec(0).shading, 1);
  EXPECT_EQ(rec(0).texture_mode, 0);
  g3d_set_max_draw_mode(0);
  EXPECT_EQ(draw_one(opts), 0);
  // The one polygon is from the draw before; a draw limit of 0 adds none.
  EXPECT_EQ(queued(), 1u);
}

TEST_F(ModelDrawTest, AFaceCrossingTheViewIsClippedToIt) {
  Opts big;
  // At depth 10 the sides project to x = 320 - 960 and 320 + 960, far outside the 640-pixel
  // screen. Clipping can change the number of corners, so the loop goes by the record's
  // vertex_count.
  big.half = 30.0f;
  big.draw = 4;
  ASSERT_EQ(draw_one(big), 1);
  ASSERT_EQ(queued(), 1u);
  for (uint32_t v = 0; v < rec(0).vertex_count; ++v) {
    EXPECT_GE(rec(0).xyz[v].x, 0.0f);
    EXPECT_LT(rec(0).xyz[v].x, 640.0f);
    EXPECT_GE(rec(0).xyz[v].y, 0.0f);
    EXPECT_LT(rec(0).xyz[v].y, 480.0f);
  }
  EXPECT_TRUE(no_nan());
}

}  // namespace
