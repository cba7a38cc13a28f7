/*
 * Times lighting a mesh of vertices with eight lights, and projecting a run of points through a
 * camera. Each benchmark prepares its data before the timed loop, so only the library call is
 * measured. The projection also needs host services for the camera's memory, which it installs for
 * its own duration.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "g3d/camera.h"
#include "g3d/light.h"
#include "g3d/services.h"
#include "platform/display_surface.h"
#include "src/lighting.h"

namespace {

constexpr uint32_t kVertices = 512;

// A bumpy sphere of 512 vertices around the origin, radius about 2.
struct Mesh {
  std::vector<Vec3> positions, normals;
  std::vector<float> base, levels;
  Mesh() : positions(kVertices), normals(kVertices), base(kVertices, 0.1f), levels(kVertices) {
    for (uint32_t i = 0; i < kVertices; ++i) {
      float a = i * 0.7f, b = i * 0.013f;
      // The squares add up to 1, so this is a unit normal, and twice its length gives a point at
      // radius 2.
      Vec3 n = {std::cos(a) * std::sin(b * 6), std::sin(a) * std::sin(b * 6), std::cos(b * 6)};
      normals[i] = n;
      positions[i] = {n.x * 2, n.y * 2, n.z * 2};
    }
  }
};

void BM_LightVertices(benchmark::State& state) {
  Mesh mesh;
  Light lights[8];
  Light* list[8];
  Vec3 at[8];
  for (int i = 0; i < 8; ++i) {
    g3d_light_init(&lights[i]);
    lights[i].intensity = 0.15f;  // dim, so saturation rarely ends the loop early
    // The reach is 0.15 / 0.02 = 7.5, with the same 0.02 passed to the call below. No light is
    // more than about 5.6 from any vertex, so none is out of reach.
    lights[i].model_reach = lights[i].intensity / 0.02f;
    list[i] = &lights[i];
    at[i] = {3.0f * std::cos(i * 0.8f), 3.0f * std::sin(i * 0.8f), i * 0.5f - 2};
  }
  for (auto _ : state) {
    g3d_light_vertices(list, at, 8, mesh.normals.data(), mesh.positions.data(), mesh.base.data(),
                       mesh.levels.data(), kVertices, 0.02f);
    benchmark::DoNotOptimize(mesh.levels.data());
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_LightVertices);

void BM_ProjectPoints(benchmark::State& state) {
  HostServices host = {};
  host.Allocate = std::malloc;
  host.Free = std::free;
  HostServices* saved = g3d_services;
  g3d_services = &host;
  DisplaySurface surface = {};
  surface.format.width = 640;
  surface.format.height = 480;
  Viewport vp;
  g3d_viewport_init(&vp, 0, &surface, nullptr, 0, 0, 0, 0, 6);
  Camera cam = {};
  // Argument 1 gives an aspect of 1.0 and argument 0 gives 1.2.
  if (!g3d_camera_init(&cam, 90, 1, 1, 1000, state.range(0) ? 1.0f : 1.2f) ||
      !g3d_camera_set_viewport(&cam, &vp)) {
    g3d_camera_free(&cam);
    g3d_services = saved;
    return state.SkipWithError("the camera could not be set up");
  }
  g3d_camera_make_current(&cam);
  std::vector<Vec3> in(kVertices), out(kVertices);
  for (uint32_t i = 0; i < kVertices; ++i) in[i] = {i * 0.1f - 25, 5 + i * 0.5f, i * 0.05f - 12};
  for (auto _ : state) {
    cam.project_points(out.data(), in.data(), kVertices);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
  // The camera is freed while the local services are still installed; the old pointer goes back
  // afterwards, before host goes out of scope.
  g3d_camera_free(&cam);
  g3d_services = saved;
}
BENCHMARK(BM_ProjectPoints)->ArgName("noaspect")->Arg(0)->Arg(1);

}  // namespace
