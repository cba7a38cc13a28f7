// Models built in memory for the renderer and ray-cast tests: square meshes of
// one face each in the XZ plane, facing -Y (toward a camera at the origin looking
// along +Y), on a tree of nodes. The builder owns every array.
#pragma once
#include <cstring>
#include <deque>
#include <vector>

#include "g3d/model.h"
#include "g3d/scene_instance.h"

class ModelBuilder {
 public:
  struct FaceOptions {
    int32_t draw = 3, shading = 0, texture = 0;
    uint32_t flags = 0;
    float base_level = 0.5f;
    float half = 1.0f;   // half the side of the square
    float y = 0.0f;      // its plane
    float normal_y = -1.0f;
    TextureSet* texture_set = nullptr;
    std::vector<Vec3> corners;  // in place of the square when given (in its plane's order)
  };

  // Adds a mesh of one square face to mesh set `set`; returns its index there.
  int32_t add_mesh(uint32_t set, const FaceOptions& opts, int32_t max_draw = 4, float vertex_level = 0.5f) {
    if (sets_.size() <= set) sets_.resize(set + 1);
    Storage& s = storage_.emplace_back();
    const float h = opts.half;
    s.positions = {{-h, opts.y, -h}, {h, opts.y, -h}, {h, opts.y, h}, {-h, opts.y, h}};
    s.uvs = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    s.normals.assign(4, {0.0f, opts.normal_y, 0.0f});
    s.base.assign(4, vertex_level);
    s.levels.assign(4, 0.0f);
    s.corners = {0, 1, 2, 3};
    if (opts.normal_y > 0) s.corners = {3, 2, 1, 0};
    if (!opts.corners.empty()) {
      s.positions = opts.corners;
      s.corners.clear();
      for (int32_t i = 0; i < int32_t(opts.corners.size()); ++i) s.corners.push_back(i);
      s.normals.assign(opts.corners.size(), {0.0f, opts.normal_y, 0.0f});
      s.base.assign(opts.corners.size(), vertex_level);
      s.levels.assign(opts.corners.size(), 0.0f);
      s.uvs.assign(opts.corners.size(), {0, 0});
    }
    s.uv_corners = s.corners;
    MeshFace face{};
    face.flags = opts.flags;
    face.draw_mode = opts.draw;
    face.shading = opts.shading;
    face.texture_mode = opts.texture;
    face.corner_count = uint32_t(s.corners.size());
    face.vertex_indices = s.corners.data();
    face.uv_indices = s.uv_corners.data();
    face.texture_set = opts.texture_set;
    face.frame_index = 2;
    face.base_level = opts.base_level;
    face.normal = {0.0f, opts.normal_y, 0.0f};
    s.faces.push_back(face);
    Mesh mesh{};
    mesh.max_draw_mode = max_draw;
    mesh.max_shading = 3;
    mesh.max_texture_mode = 2;
    mesh.positions = s.positions.data();
    mesh.uvs = s.uvs.data();
    mesh.base_levels = s.base.data();
    mesh.vertex_levels = s.levels.data();
    mesh.normals = s.normals.data();
    mesh.faces = s.faces.data();
    mesh.vertex_count = uint32_t(s.positions.size());
    mesh.uv_count = uint32_t(s.uvs.size());
    mesh.face_count = 1;
    mesh.radius = h * 1.5f;
    mesh.index = int32_t(sets_[set].size());
    sets_[set].push_back(mesh);
    return mesh.index;
  }

  // Adds a node; parent -1 for the root (node 0). Returns its index.
  int32_t add_node(int32_t mesh_index, int32_t parent, Vec3 position, uint32_t flags = 0) {
    ModelNode node{};
    node.flags = flags;
    node.mesh_index = mesh_index;
    node.position = position;
    node.index = int32_t(nodes_.size());
    nodes_.push_back(node);
    parents_.push_back(parent);
    return node.index;
  }

  // Links the tree and fills the model record.
  Model* build(float radius = 50.0f) {
    std::memset(&model_, 0, sizeof(model_));
    for (size_t i = 0; i < nodes_.size(); ++i) {
      int32_t p = parents_[i];
      if (p < 0) continue;
      ModelNode* parent = &nodes_[size_t(p)];
      nodes_[i].parent = parent;
      ModelNode** link = &parent->first_child;
      while (*link) link = &(*link)->next_sibling;
      *link = &nodes_[i];
      ++parent->child_count;
    }
    for (size_t s = 0; s < sets_.size(); ++s) {
      model_.mesh_sets[s].mesh_count = uint32_t(sets_[s].size());
      model_.mesh_sets[s].meshes = sets_[s].data();
    }
    model_.mesh_set_count = uint32_t(sets_.size());
    model_.node_count = uint32_t(nodes_.size());
    model_.nodes = nodes_.data();
    model_.radius = radius;
    return &model_;
  }

  Mesh& mesh(uint32_t set, int32_t index) { return sets_[set][size_t(index)]; }
  ModelNode& node(int32_t index) { return nodes_[size_t(index)]; }

 private:
  struct Storage {
    std::vector<Vec3> positions, normals;
    std::vector<TexCoord> uvs;
    std::vector<float> base, levels;
    std::vector<int32_t> corners, uv_corners;
    std::vector<MeshFace> faces;
  };
  std::deque<Storage> storage_;
  std::vector<std::vector<Mesh>> sets_;
  std::vector<ModelNode> nodes_;
  std::vector<int32_t> parents_;
  Model model_{};
};

// A model instance bound to a builder's model and freed with the test.
struct TestInstance {
  SceneInstance inst{};
  explicit TestInstance(Model* model) {
    g3d_inst_init(&inst, nullptr);
    g3d_inst_bind_model(&inst, model);
  }
  ~TestInstance() { g3d_inst_free(&inst); }
};
