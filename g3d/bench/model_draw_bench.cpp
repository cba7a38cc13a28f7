// A frame of 100 instances of one 500-vertex model: animation evaluation, vertex
// transform, Gouraud lighting from two lights, back-face tests, clipping and
// commit, through a back end whose drivers do nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/light.h"
#include "g3d/model.h"
#include "g3d/render_settings.h"
#include "g3d/scene_draw.h"
#include "g3d/scene_instance.h"
#include "g3d/texture_set.h"
#include "idle_backends.h"

namespace {

// A 20 x 25 vertex sheet bent into a half cylinder of radius 1 facing -Y: 500
// vertices, 456 quads, about half of them facing a viewer on -Y.
constexpr int kAround = 20, kUp = 25;

// The mesh, node and model hold raw pointers into this object's own vectors and members, so it
// must stay where it was built: a copy would still point into its source, and growing a vector
// could leave the mesh with dangling pointers.
struct SheetModel {
  std::vector<Vec3> positions, normals;
  std::vector<TexCoord> uvs;
  std::vector<float> base, levels;
  std::vector<int32_t> indices;
  std::vector<MeshFace> faces;
  Mesh mesh{};
  ModelNode node{};
  Model model{};

  explicit SheetModel(TextureSet* set) {
    for (int j = 0; j < kUp; ++j)
      for (int i = 0; i < kAround; ++i) {
        // The angle runs from 0 to pi across a row, so the normal turns from (-1, 0, 0) through
        // the -Y side to (1, 0, 0); at radius 1 it also gives the position's x and y.
        float a = 3.14159265f * float(i) / float(kAround - 1);
        Vec3 n = {-std::cos(a), -std::sin(a), 0.0f};
        positions.push_back({n.x, n.y, float(j) / float(kUp - 1) * 2.0f - 1.0f});
        normals.push_back(n);
        uvs.push_back({float(i) * 4.0f, float(j) * 4.0f});
        base.push_back(0.2f);
        levels.push_back(0.0f);
      }
    // Each quad lists its corners around its edge and shares vertices with its neighbours: the
    // first is 0, 1, 21, 20. The list is complete before the faces take addresses into it, since a
    // later push_back could move it.
    for (int j = 0; j + 1 < kUp; ++j)
      for (int i = 0; i + 1 < kAround; ++i)
        for (int k : {j * kAround + i, j * kAround + i + 1, (j + 1) * kAround + i + 1, (j + 1) * kAround + i})
          indices.push_back(k);
    const size_t quads = indices.size() / 4;
    faces.resize(quads);
    for (size_t f = 0; f < quads; ++f) {
      MeshFace& face = faces[f];
      face.index = int32_t(f);
      face.draw_mode = 4;
      face.shading = 3;
      face.texture_mode = 1;
      face.corner_count = 4;
      face.vertex_indices = &indices[f * 4];
      face.uv_indices = &indices[f * 4];
      face.texture_set = set;
      face.frame_index = 0;
      // Outward, between the normals of its first two corners.
      const Vec3& a = normals[size_t(indices[f * 4])];
      const Vec3& b = normals[size_t(indices[f * 4 + 1])];
      // Neighbouring normals are pi / 19 apart, so their sum cannot vanish; its length is about
      // 1.99.
      Vec3 n = {a.x + b.x, a.y + b.y, 0.0f};
      float len = std::sqrt(n.x * n.x + n.y * n.y);
      face.normal = {n.x / len, n.y / len, 0.0f};
    }
    mesh.max_draw_mode = 4;
    mesh.max_shading = 3;
    mesh.max_texture_mode = 2;
    mesh.positions = positions.data();
    mesh.normals = normals.data();
    mesh.uvs = uvs.data();
    mesh.base_levels = base.data();
    mesh.vertex_levels = levels.data();
    mesh.faces = faces.data();
    mesh.vertex_count = uint32_t(positions.size());
    mesh.uv_count = uint32_t(uvs.size());
    mesh.face_count = uint32_t(faces.size());
    // The farthest vertices lie sqrt(1 + 1), about 1.41, from the origin, so 1.5 encloses the
    // sheet.
    mesh.radius = 1.5f;
    node.mesh_index = 0;
    model.mesh_sets[0] = {1, &mesh};
    model.mesh_set_count = 1;
    model.node_count = 1;
    model.nodes = &node;
    model.radius = 1.5f;
  }
};

void BM_HundredInstancesOfA500VertexModel(benchmark::State& state) {
  // Declared first, so it is destroyed last: the runtime's services stay in place until the
  // cleanup calls at the end have run.
  IdleLibrary library;
  g3d_invalidate_settings();
  g3d_reset_settings(0);
  Viewport viewport{};
  Camera camera{};
  // The rectangle is given explicitly because there is no surface to take it from; its inclusive
  // edges make 640 x 480 pixels.
  g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 639, 479, 6);
  if (!g3d_camera_init(&camera, 90.0f, 0, 1.0f, 1000.0f, 1.0f))
    return state.SkipWithError("the camera's frustum could not be allocated");
  if (!g3d_camera_set_viewport(&camera, &viewport)) {
    g3d_camera_free(&camera);
    return state.SkipWithError("the viewport gives no view volume");
  }
  // Must come before g3d_camera_set_view, which acts on the current camera.
  g3d_camera_make_current(&camera);
  g3d_camera_set_view(&g3d_matrix_identity);
  g3d_camera_set_falloff(&camera, 0.02f, 0.02f);
  Light lights[2];
  const Vec3 light_at[2] = {{-5.0f, 5.0f, 5.0f}, {6.0f, 12.0f, -2.0f}};
  for (int i = 0; i < 2; ++i) {
    g3d_light_init(&lights[i]);
    g3d_camera_add_light(&camera, &lights[i], &light_at[i]);
  }
  alignas(256) static uint8_t shade[64 * 256];
  ColorMap map{};
  map.shade_table = shade;
  g3d_current_shade_map = &map;
  TextureFrame frame{};
  TextureSet set{};
  set.flags = G3D_TEXSET_UVS;
  set.frame_count = 1;
  set.frames[0] = &frame;

  SheetModel sheet(&set);
  // A 10 x 10 wall of instances at depth 12, the outer ones crossing the view's edges.
  std::vector<SceneInstance> instances(100);
  std::vector<Matrix34> placements(100);
  for (int k = 0; k < 100; ++k) {
    g3d_inst_init(&instances[size_t(k)], nullptr);
    g3d_inst_bind_model(&instances[size_t(k)], &sheet.model);
    placements[size_t(k)] = g3d_matrix_identity;
    // Columns are 2.7 apart and rows 2.1: instance 37 is column 7, row 3, at x 6.7 and z -3.2.
    placements[size_t(k)].translation = {float(k % 10) * 2.7f - 12.2f, 12.0f, float(k / 10) * 2.1f - 9.5f};
  }
  uint32_t polygons = 0;
  for (auto _ : state) {
    g3d_begin_frame();
    for (int k = 0; k < 100; ++k) g3d_inst_draw(&instances[size_t(k)], &placements[size_t(k)]);
    g3d_end_frame();
    // Read after the frame ends, because flushes add to the total; the counter shows the last
    // frame's value.
    polygons = g3d_batch.frame_total;
  }
  state.counters["polygons_per_frame"] = double(polygons);
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  for (SceneInstance& inst : instances) g3d_inst_free(&inst);
  // The batch and the two globals can still refer to the camera, map and frame on this stack, so
  // they are cleared before the function returns.
  g3d_batch_reset();
  g3d_current_camera = nullptr;
  g3d_current_shade_map = nullptr;
  g3d_camera_free(&camera);
}
BENCHMARK(BM_HundredInstancesOfA500VertexModel)->Unit(benchmark::kMillisecond);

}  // namespace
