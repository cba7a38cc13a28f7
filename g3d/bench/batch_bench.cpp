// The batch's submit, sort and flush, and clipping plus commit of random polygons,
// through a back end whose drivers do nothing (the dispatch is measured, not pixels).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/color_map.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "g3d/vec3.h"
#include "idle_backends.h"

namespace {

// Sets up the global state that the batch and the clipper read: settings, current camera and shade
// map. The globals and the set point into this object, so it must stay where it is and only one
// should live at a time. The library is declared first, so it is built before the constructor's
// body runs and destroyed after the other members.
struct Scene {
  IdleLibrary library;
  Camera camera{};
  Viewport viewport{};
  alignas(256) uint8_t shade[64 * 256]{};
  ColorMap map{};
  TextureFrame frame{};
  TextureSet set{};

  bool ready = false;  // the camera is set up

  Scene() {
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 639, 479, 6);
    // On failure ready stays false and no camera is made current. The benchmarks check it before
    // they use the camera.
    if (!g3d_camera_init(&camera, 90.0f, 0, 1.0f, 1000.0f, 1.0f)) return;
    ready = g3d_camera_set_viewport(&camera, &viewport) == 1;
    g3d_camera_make_current(&camera);
    map.shade_table = shade;
    g3d_current_shade_map = &map;
    set.frame_count = 1;
    set.frames[0] = &frame;
  }
  // The batch is emptied and the globals are cleared before the camera is freed, so nothing is
  // left pointing at a dead scene.
  ~Scene() {
    g3d_batch_reset();
    g3d_current_camera = nullptr;
    g3d_current_shade_map = nullptr;
    g3d_camera_free(&camera);
  }
};

// Random polygons of 3 to 8 corners in camera space, about a third crossing the
// frustum's edges and some the near plane.
struct Polygons {
  std::vector<Vec3> positions;
  std::vector<TexCoord> uvs;
  std::vector<float> levels;
  // All polygons share the arrays above, end to end; these two give each one's first corner and
  // number of corners.
  std::vector<uint32_t> first, count;
  std::vector<int32_t> indices;

  explicit Polygons(int n) {
    // The fixed seed gives the same polygons in every run, so timings can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // One list 0 to 31 serves every polygon, because the caller moves the array pointers to the
    // polygon's first corner instead.
    for (int i = 0; i < 32; ++i) indices.push_back(i);
    for (int p = 0; p < n; ++p) {
      // The corner count cycles: polygon 0 has 3, polygon 5 has 8 and polygon 6 has 3 again.
      uint32_t corners = 3 + p % 6;
      first.push_back(uint32_t(positions.size()));
      count.push_back(corners);
      Vec3 c{u(rng) * 120 - 60, u(rng) * 80 - 2, u(rng) * 90 - 45};
      float size = 1 + u(rng) * 10;
      for (uint32_t i = 0; i < corners; ++i) {
        float a = 6.2831853f * float(i) / float(corners);
        positions.push_back({c.x + size * std::cos(a), c.y, c.z + size * std::sin(a)});
        uvs.push_back({u(rng) * 64, u(rng) * 64});
        levels.push_back(u(rng));
      }
    }
  }
};

void BM_ClipAndCommit(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("the camera could not be set up");
  Polygons polys(10000);
  int32_t draw = int32_t(state.range(0)), shading = int32_t(state.range(1));
  int64_t committed = 0;
  for (auto _ : state) {
    for (size_t p = 0; p < polys.first.size(); ++p) {
      PolygonRecord* r = g3d_batch_alloc_poly();
      // No record is left when this is null; emptying the batch makes room and the request is
      // repeated.
      if (!r) {
        g3d_batch_reset();
        r = g3d_batch_alloc_poly();
      }
      uint32_t at = polys.first[p];
      ClipSource src{polys.count[p], polys.indices.data(), polys.indices.data(),
                     &polys.positions[at], &polys.uvs[at], &polys.levels[at], nullptr};
      Vec3 clipped[32], projected[32];
      // Coordinates and levels are clipped straight into the record, but positions go to a local
      // array because they must still be projected.
      ClipTarget dst{0, clipped, r->uv, r->intensity};
      g3d_clip_gather_and_clip(scene.camera.frustum, draw, shading, 0, &src, &dst, nullptr);
      // Fewer than three corners means nothing visible is left, so the polygon is not committed.
      if (dst.vertex_count < 3) continue;
      scene.camera.project_points(projected, clipped, dst.vertex_count);
      for (uint32_t i = 0; i < dst.vertex_count; ++i)
        r->xyz[i] = {projected[i].x, projected[i].y, projected[i].z};
      r->draw_mode = draw;
      r->shading = shading;
      r->texture_set = &scene.set;
      committed += g3d_batch_commit_poly(0, dst.vertex_count, 7);
      if (g3d_batch.count == G3D_BATCH_RECORDS) g3d_batch_reset();  // not drawn here
    }
    g3d_batch_reset();
  }
  // Every polygon counts as processed, even one clipped away; the counter below shows how many
  // were committed per run.
  state.SetItemsProcessed(state.iterations() * int64_t(polys.first.size()));
  state.counters["committed_per_run"] = double(committed) / double(state.iterations());
}
BENCHMARK(BM_ClipAndCommit)->Args({3, 0})->Args({4, 3})->Unit(benchmark::kMicrosecond);

// Submission of 512 quads, the stable depth sort and the flush's dispatch.
void BM_SubmitSortFlush(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("the camera could not be set up");
  g3d_set_sort_mode(int32_t(state.range(0)));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  std::vector<float> depths(512), xs(512), ys(512);
  // Depths are whole numbers from 1 to about 64, so 512 quads share them about eight to a depth
  // and the sort meets many ties. Corners stay within 630 by 470, inside the viewport.
  for (int i = 0; i < 512; ++i) depths[i] = 1 + float(int(u(rng) * 64)), xs[i] = u(rng) * 600,
                                ys[i] = u(rng) * 440;
  for (auto _ : state) {
    for (int i = 0; i < 512; ++i) {
      PolygonRecord* r = g3d_batch_alloc_poly();
      r->xyz[0] = {xs[i], ys[i], depths[i]};
      r->xyz[1] = {xs[i] + 30, ys[i], depths[i]};
      r->xyz[2] = {xs[i] + 30, ys[i] + 30, depths[i]};
      r->xyz[3] = {xs[i], ys[i] + 30, depths[i]};
      for (int k = 0; k < 4; ++k) r->intensity[k] = 0.5f;
      r->draw_mode = 3;
      r->shading = 3;
      r->texture_set = &scene.set;
      r->frame_index = 0;
      g3d_batch_commit_poly(0, 4, 7);
    }
    g3d_batch_flush();
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_SubmitSortFlush)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
