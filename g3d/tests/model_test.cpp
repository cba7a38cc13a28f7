/*
 * Writes model files as text from small editable structs, loads them through g3d_model_load and
 * checks the result. A test takes the default ModelText or Jointed(), changes a few fields or
 * edits the built string, and then compares either the loaded model or a null result plus the
 * reported message. The fixture gathers the loader's messages in reports, which loops clear
 * between passes so that an old message cannot satisfy a later check. The last two tests leave the
 * text format: one swaps the load and free hooks, the other computes bounds on a model put
 * together on the stack.
 */
#include <cmath>
#include <functional>
#include <sstream>

#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "loader_fixture.h"

namespace {

// One face line. A corner pairs a vertex index with a uv index. The default is a triangle over
// vertices 0 to 2 without a material, so it loads without a texture-set file.
struct FaceText {
  int material = -1;
  int flags = 0;
  int draw = 3, shading = 2, texture = 0;
  std::vector<std::pair<int, int>> corners = {{0, 0}, {1, 1}, {2, 2}};
};

// The counts are independent of the faces, so a file can contradict itself: uvs = -1 writes the
// count -1 and then no coordinate lines, as the loop in Build() does not run.
struct MeshText {
  std::string name = "hull";
  int vertices = 4;
  int uvs = 4;
  std::vector<FaceText> faces = {FaceText{}};
};

// The links are indices into ModelText::nodes, with -1 for none. Jointed() fills these fields by
// position, so their order must not change.
struct NodeText {
  int flags = 0, group = 1, mesh = 0, parent = -1, child = -1, sibling = -1, children = 0;
  std::string name = "root";
};

// Chosen far from the counts the tests write, which leaves 0, 5 and negative numbers free to be
// written as they stand.
constexpr int kListSize = 1 << 30;

// A model file in the loader's format; a count of kListSize writes the list's size.
struct ModelText {
  std::vector<std::string> materials;
  // The outer list holds mesh sets, the inner one the meshes of a set; the default is one set with
  // one mesh.
  std::vector<std::vector<MeshText>> sets = {{MeshText{}}};
  std::vector<NodeText> nodes = {NodeText{}};
  int set_count = kListSize, node_count = kListSize;

  // Writes materials, bounds, mesh sets and nodes in that order. It checks nothing, so wrong
  // indices and counts reach the loader unchanged.
  std::string Build() const {
    std::ostringstream o;
    o << "model\n1 0\nmaterials\n" << materials.size() << "\n";
    for (size_t i = 0; i < materials.size(); ++i) o << i << " " << materials[i] << "\n";
    o << "bounds\n3.5\n1 2 3\n" << (set_count == kListSize ? int(sets.size()) : set_count) << "\n";
    for (const auto& set : sets) {
      o << "set\n" << set.size() << "\n";
      for (const MeshText& m : set) {
        o << "mesh\n" << m.name << "\n1.5\n4\n3\n1\n" << m.vertices << "\n";
        // Vertex 3 becomes "3 3 1 0 0.5": the index, x = 3, y = 3 % 2 = 1, z = 0 and the base
        // level. NonNumbersFail searches for part of this text, so a change here must be made
        // there too.
        for (int v = 0; v < m.vertices; ++v) o << v << " " << v << " " << v % 2 << " 0 0.5\n";
        o << m.uvs << "\n";
        for (int t = 0; t < m.uvs; ++t) o << t << " " << t << " 8\n";
        o << "normals\n";
        for (int v = 0; v < m.vertices; ++v) o << v << " 0 0 1\n";
        o << m.faces.size() << "\n";
        for (size_t f = 0; f < m.faces.size(); ++f) {
          const FaceText& t = m.faces[f];
          // The default face gives "0 -1 0 3 2 0 0.25 3 0/0 1/1 2/2", where 0.25 is the face's
          // base level and the 3 after it the corner count.
          o << f << " " << t.material << " " << t.flags << " " << t.draw << " " << t.shading << " " << t.texture
            << " 0.25 " << t.corners.size();
          for (auto [v, uv] : t.corners) o << " " << v << "/" << uv;
          o << "\n";
        }
        o << "facenormals\n";
        for (size_t f = 0; f < m.faces.size(); ++f) o << f << " 0 -1 0\n";
      }
    }
    // An overridden count changes this number alone; the loop below still writes the real nodes.
    o << "nodes\n" << (node_count == kListSize ? int(nodes.size()) : node_count) << "\n";
    for (size_t i = 0; i < nodes.size(); ++i) {
      const NodeText& n = nodes[i];
      // Nine fixed numbers follow the links. The loader test reads the fifth back as angles.y = 90
      // and the seventh as pivot.x = 0.5.
      o << i << " " << n.flags << " " << n.group << " " << n.mesh << " " << n.parent << " " << n.child << " "
        << n.sibling << " " << n.children << " 1 2 3 0 90 0 0.5 0 0 " << n.name << "\n";
    }
    return o.str();
  }
};

class ModelTest : public LoaderTest {
 protected:
  // Paths of two texture-set files for ModelText::materials. Their bytes differ just in the flags
  // word, so a difference between faces that use them comes from G3D_TEXSET_UVS.
  std::string uv_set, plain_set;

  void SetUp() override {
    LoaderTest::SetUp();
    uv_set = Write("uv.tex", SetBytes(G3D_TEXSET_UVS));
    plain_set = Write("plain.tex", SetBytes(0));
  }
  static std::vector<uint8_t> SetBytes(uint32_t flags) {
    Bytes b;
    b.raw("WTEX", 4).u32(50).u32(flags).u32(1).u32(0).u32(0).u32(8).fill(48, 0);
    b.u32(0).u32(9).fill(16, 0);
    return b.data;
  }
  // The file name is fixed, which is why the tests look for "m.mdl" in the model and in the
  // reports.
  Model* Load(const ModelText& text) { return g3d_model_load(WriteText("m.mdl", text.Build()).c_str()); }

  // A root with three children a, b, c, the middle one mirrored.
  static ModelText Jointed() {
    ModelText t;
    t.sets = {{MeshText{}, MeshText{"arm"}}, {MeshText{"hull_far"}, MeshText{"arm_far"}}};
    // The child links form the chain 1, 2, 3, then -1, which matches the root's child count of 3.
    // The broken-tree cases below change this chain.
    t.nodes = {{0, 1, 0, -1, 1, -1, 3, "root"},
               {0, 2, 1, 0, -1, 2, 0, "a"},
               {G3D_NODE_MIRRORED, 2, -1, 0, -1, 3, 0, "b"},
               {0, 4, 1, 0, -1, -1, 0, "c"}};
    return t;
  }
};

// The three faces ask for draw mode 4 with a set that has uvs, a set without them and no set at
// all. The first keeps mode 4, the others come down to 3.
TEST_F(ModelTest, JointedModelLoadsWithItsCountsAndLinks) {
  ModelText text = Jointed();
  text.materials = {uv_set, plain_set};
  FaceText textured;
  textured.material = 0;
  textured.draw = 4;
  textured.texture = 1;
  textured.flags = 3;
  FaceText plain_textured = textured;
  plain_textured.material = 1;
  FaceText untextured;
  untextured.draw = 4;
  text.sets[0][0].faces = {textured, plain_textured, untextured};
  Model* model = Load(text);
  ASSERT_NE(model, nullptr);
  EXPECT_STREQ(model->name, "m.mdl");
  EXPECT_EQ(model->radius, 3.5f);
  EXPECT_EQ(model->extra[2], 3.0f);
  EXPECT_EQ(model->material_count, 2u);
  EXPECT_EQ(model->mesh_set_count, 2u);
  EXPECT_EQ(model->mesh_sets[1].mesh_count, 2u);
  EXPECT_STREQ(model->mesh_sets[1].meshes[1].name, "arm_far");
  const Mesh& hull = model->mesh_sets[0].meshes[0];
  EXPECT_EQ(hull.vertex_count, 4u);
  EXPECT_EQ(hull.max_draw_mode, 4);
  EXPECT_EQ(hull.positions[3].x, 3.0f);
  EXPECT_EQ(hull.base_levels[1], 0.5f);
  EXPECT_EQ(hull.uvs[2].v, 8.0f);
  EXPECT_EQ(hull.normals[0].z, 1.0f);
  ASSERT_EQ(hull.face_count, 3u);
  const MeshFace& f0 = hull.faces[0];
  EXPECT_EQ(f0.texture_set, model->materials[0]);
  EXPECT_EQ(f0.flags, 3u);
  EXPECT_EQ(f0.frame_index, -1);
  EXPECT_EQ(f0.base_level, 0.25f);
  EXPECT_EQ(f0.normal.y, -1.0f);
  ASSERT_NE(f0.uv_indices, nullptr);  // the set carries texture coordinates
  EXPECT_EQ(f0.uv_indices[2], 2);
  EXPECT_EQ(f0.draw_mode, 4);
  // Without the set's flag, or without a set, no uv indices: textured drawing is lowered.
  EXPECT_EQ(hull.faces[1].uv_indices, nullptr);
  EXPECT_EQ(hull.faces[1].draw_mode, 3);
  EXPECT_EQ(hull.faces[2].texture_set, nullptr);
  EXPECT_EQ(hull.faces[2].uv_indices, nullptr);
  EXPECT_EQ(hull.faces[2].draw_mode, 3);
  EXPECT_TRUE(Reported({"m.mdl", "drawn solid"}));
  ASSERT_EQ(model->node_count, 4u);
  const ModelNode* nodes = model->nodes;
  // File indices have become pointers into the model's own node array, and -1 has become null.
  EXPECT_EQ(nodes[0].first_child, &nodes[1]);
  EXPECT_EQ(nodes[1].next_sibling, &nodes[2]);
  EXPECT_EQ(nodes[3].parent, &nodes[0]);
  EXPECT_EQ(nodes[3].next_sibling, nullptr);
  EXPECT_EQ(nodes[2].flags, G3D_NODE_MIRRORED);
  EXPECT_EQ(nodes[2].mesh_index, -1);
  EXPECT_EQ(nodes[3].group_bits, 4u);
  EXPECT_EQ(nodes[1].angles.y, 90.0f);
  EXPECT_EQ(nodes[1].pivot.x, 0.5f);
  EXPECT_EQ(nodes[3].index, 3);
  EXPECT_STREQ(nodes[3].name, "c");
  EXPECT_EQ(g3d_model_free(model), 1);
}

// Tries corner counts on both sides of the limit, 24 and 25, then a vertex count that is too high
// and a mesh with nothing in it.
TEST_F(ModelTest, LimitsOfCornersVerticesAndEmptyMeshes) {
  ModelText text;
  text.sets[0][0].vertices = 24;
  FaceText big;
  // Removes the three default corners; otherwise the loop would end with 27.
  big.corners.clear();
  for (int c = 0; c < 24; ++c) big.corners.push_back({c, 0});
  text.sets[0][0].faces = {big};
  Model* model = Load(text);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->mesh_sets[0].meshes[0].faces[0].corner_count, 24u);
  g3d_model_free(model);

  // The vertex count grows along with the corners, so corner 24 still names an existing vertex and
  // the corner count is the one thing wrong.
  text.sets[0][0].vertices = 25;
  text.sets[0][0].faces[0].corners.push_back({24, 0});
  EXPECT_EQ(Load(text), nullptr);
  EXPECT_TRUE(Reported({"m.mdl", "corner count 25"}));

  ModelText wide;
  wide.sets[0][0].vertices = 513;
  EXPECT_EQ(Load(wide), nullptr);
  EXPECT_TRUE(Reported({"vertex count 513"}));

  ModelText empty;
  // Zero counts are valid and leave the positions null, so code that walks a mesh must go by
  // vertex_count.
  empty.sets[0][0] = MeshText{"nothing", 0, 0, {}};
  model = Load(empty);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->mesh_sets[0].meshes[0].vertex_count, 0u);
  EXPECT_EQ(model->mesh_sets[0].meshes[0].positions, nullptr);
  g3d_model_free(model);
}

// Starts from a good file for each case, breaks it and expects a null model and a report with both
// the file name and the case's message.
TEST_F(ModelTest, BrokenCountsIndicesAndTreesAreRejectedWithTheLine) {
  struct Case {
    const char* what;
    std::function<void(ModelText&)> change;
    const char* message;
  };
  // Several indices are the first past the end: vertex 4 of four, material 2 of two, node 4 of
  // four. The uv case also sets material 0, because uv indices are kept just for a set that
  // carries uvs. The sibling cycle raises the child count to 4, so the chain runs 1, 2, 3 and then
  // 1 again; with the same count and no cycle it ends after 3.
  const Case cases[] = {
      {"vertex index", [](ModelText& t) { t.sets[0][0].faces[0].corners[1].first = 4; }, "vertex index 4"},
      {"negative vertex", [](ModelText& t) { t.sets[0][0].faces[0].corners[1].first = -1; }, "vertex index -1"},
      {"kept uv index", [](ModelText& t) { t.sets[0][0].faces[0].material = 0; t.sets[0][0].faces[0].corners[0].second = 4; },
       "uv index 4"},
      {"material index", [](ModelText& t) { t.sets[0][0].faces[0].material = 2; }, "material index 2"},
      {"material below -1", [](ModelText& t) { t.sets[0][0].faces[0].material = -2; }, "material index -2"},
      {"no corners", [](ModelText& t) { t.sets[0][0].faces[0].corners.clear(); }, "corner count 0"},
      {"five mesh sets", [](ModelText& t) { t.set_count = 5; }, "mesh set count 5"},
      {"negative set count", [](ModelText& t) { t.set_count = -2; }, "mesh set count -2"},
      {"negative uv count", [](ModelText& t) { t.sets[0][0].uvs = -1; }, "texture-coordinate count -1"},
      {"no nodes", [](ModelText& t) { t.nodes.clear(); }, "at least one node"},
      {"negative node count", [](ModelText& t) { t.node_count = -1; }, "node count -1"},
      {"mesh index", [](ModelText& t) { t.nodes[1].mesh = 2; }, "mesh index 2"},
      {"parent index", [](ModelText& t) { t.nodes[2].parent = 4; }, "node index 4"},
      {"child index", [](ModelText& t) { t.nodes[0].child = -3; }, "node index -3"},
      {"sibling index", [](ModelText& t) { t.nodes[3].sibling = 9; }, "node index 9"},
      {"negative child count", [](ModelText& t) { t.nodes[0].children = -1; }, "child count -1"},
      {"child count past the chain", [](ModelText& t) { t.nodes[0].children = 4; }, "chain ends after 3"},
      {"sibling cycle", [](ModelText& t) { t.nodes[3].sibling = 1; t.nodes[0].children = 4; }, "reached twice"},
      {"child is the root", [](ModelText& t) { t.nodes[1].child = 0; t.nodes[1].children = 1; }, "reached twice"},
      {"material that does not load", [](ModelText& t) { t.materials = {"missing.tex"}; }, "does not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports.clear();
    // Built anew for each case so that changes do not add up.
    ModelText text = Jointed();
    text.materials = {uv_set, plain_set};
    c.change(text);
    EXPECT_EQ(Load(text), nullptr);
    EXPECT_TRUE(Reported({"m.mdl", c.message})) << (reports.empty() ? "no report" : reports.back());
  }
}

// Cuts the file after each line but the last. Every such prefix lacks at least the final node line
// and must fail with a report.
TEST_F(ModelTest, EveryShortenedFileFailsAndReleasesWhatItBuilt) {
  ModelText text = Jointed();
  text.materials = {uv_set};
  text.sets[0][0].faces[0].material = 0;
  std::string whole = text.Build();
  // Offsets just past each newline, so a cut keeps whole lines: the first one leaves "model" and
  // its newline, six characters.
  std::vector<size_t> line_ends;
  for (size_t i = 0; i < whole.size(); ++i)
    if (whole[i] == '\n') line_ends.push_back(i + 1);
  // The last offset is the whole file and is left out. Writing n + 1 on the left avoids an
  // unsigned wrap if the list were empty.
  for (size_t n = 0; n + 1 < line_ends.size(); ++n) {
    reports.clear();
    std::string path = WriteText("cut.mdl", whole.substr(0, line_ends[n]));
    ASSERT_EQ(g3d_model_load(path.c_str()), nullptr) << n;
    ASSERT_TRUE(Reported({"cut.mdl"})) << n;
  }
  // The uncut text must load, which shows that the failures above come from the cuts.
  Model* model = g3d_model_load(WriteText("whole.mdl", whole).c_str());
  ASSERT_NE(model, nullptr);
  g3d_model_free(model);
}

TEST_F(ModelTest, NonNumbersFail) {
  std::string body = ModelText{}.Build();
  // The match starts at the x of vertex 0, after the index, so two characters further on is its y.
  size_t vertex = body.find("0 0 0 0.5\n");
  ASSERT_NE(vertex, std::string::npos);
  body[vertex + 2] = 'x';
  EXPECT_EQ(g3d_model_load(WriteText("m.mdl", body).c_str()), nullptr);
  EXPECT_TRUE(Reported({"m.mdl(", "vertex is not a number"}));
}

TEST_F(ModelTest, LongNodeNamesAreCutAndTheSecondLineMayBeEmpty) {
  ModelText text;
  text.nodes[0].name = std::string(70, 'n');
  std::string body = text.Build();
  // The first match is the file's second line. Erasing its three characters leaves the newline, so
  // the line is empty but still there.
  size_t second = body.find("1 0\n");
  ASSERT_NE(second, std::string::npos);
  body.erase(second, 3);
  Model* model = g3d_model_load(WriteText("m.mdl", body).c_str());
  ASSERT_NE(model, nullptr);
  // The 70 letters are cut to 63.
  EXPECT_EQ(std::string(model->nodes[0].name), std::string(63, 'n'));
  g3d_model_free(model);
}

// The hook test needs just its address, to recognise what the hooks return and receive.
Model hooked_model;

// The path does not exist and the free hook returns an unusual 7, so both results can come from
// the hooks alone.
TEST_F(ModelTest, HooksReplaceLoadAndFree) {
  G3dModelLoadHook old_load = g3d_model_set_load_hook([](const char*, int32_t tried) -> Model* {
    return tried == 0 ? &hooked_model : nullptr;
  });
  G3dModelFreeHook old_free = g3d_model_set_free_hook([](Model* m) -> int32_t { return m == &hooked_model ? 7 : 0; });
  EXPECT_EQ(g3d_model_load("never/opened.mdl"), &hooked_model);
  EXPECT_EQ(g3d_model_free(&hooked_model), 7);
  EXPECT_EQ(g3d_model_free(nullptr), 0);
  // The hooks outlive the test unless they are put back. The last load shows that they are gone:
  // the load hook would have returned hooked_model for the missing file.
  g3d_model_set_load_hook(old_load);
  g3d_model_set_free_hook(old_free);
  EXPECT_EQ(g3d_model_load((folder / "none.mdl").c_str()), nullptr);
}

// The vertex (3, 4, 0) lies 5 from the mesh origin. The child node moves it to (13, 4, 0), at a
// distance of sqrt(169 + 16), about 13.6. Both radii are then enlarged by the factor 1.05.
TEST_F(ModelTest, BoundsCoverEveryPlacedVertex) {
  Model model;
  g3d_model_init(&model);
  EXPECT_STREQ(model.name, G3D_MODEL_DEFAULT_NAME);
  Vec3 corner = {3.0f, 4.0f, 0.0f};
  Mesh mesh = {};
  mesh.positions = &corner;
  mesh.vertex_count = 1;
  model.mesh_sets[0] = {1, &mesh};
  model.mesh_set_count = 1;
  ModelNode nodes[2] = {};
  nodes[0].first_child = &nodes[1];
  nodes[0].child_count = 1;
  // A zeroed node would name mesh 0, so a node without a mesh has to be set to -1.
  nodes[0].mesh_index = -1;
  nodes[1].parent = &nodes[0];
  nodes[1].position = {10.0f, 0.0f, 0.0f};
  nodes[1].mesh_index = 0;
  model.nodes = nodes;
  model.node_count = 2;
  EXPECT_EQ(g3d_model_compute_bounds(&model), 1);
  EXPECT_FLOAT_EQ(mesh.radius, 5.0f * 1.05f);
  EXPECT_FLOAT_EQ(model.radius, std::sqrt(13.0f * 13.0f + 16.0f) * 1.05f);
}

}  // namespace
