// Whole frames of the large level (data/worlds/level3.wdl) at 640 x 480 from
// two sets of eight fixed views, through the game's span-buffer path, the
// depth path (render flag 0x20) and the direct comparison path: time per frame
// and per covered pixel (non-zero depth words; the direct path writes none, so
// it counts drawn pixels), with the frame's sectors, traversals, polygons and
// flushes. The first set looks from every eighth sector's centre (short views:
// the level is a maze); the second takes the eight views, each from its own
// sector centre in one of eight headings, that list the most sectors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/camera.h"
#include "engine/collision.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/objects.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/library.h"
#include "g3d/services.h"
#include "bench_frame.h"
#include "bench_services.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runtime.h"

namespace {

constexpr int kViews = 8;
constexpr int kPixels = BenchFrame::kWidth * BenchFrame::kHeight;

struct Level {
  HostServices table{};
  Viewport viewport{};
  BenchFrame target;
  bool ok = false;

  Level() {
    bench_start_3d(&table);
    bench_start_view_modules();
    portal_init();
    cam_init();
    ok = bench_load_level_world("level3.wld");
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    g3d_viewport_init(&viewport, G3D_VIEWPORT_DEPTH, &target.frame, &target.depth, 0, 0, BenchFrame::kWidth - 1,
                      BenchFrame::kHeight - 1, 6);
    if (!ok) return;
    portal_level_start();
    cam_level_start();
    cam_attach_display(&viewport, 1.0f);
    cam_switch_to(CAM_SLOT_FIXED);
  }
};

Level& level() {
  static Level l;
  return l;
}

struct View {
  Sector* sector;
  float heading;
};

void place(const View& v) {
  CameraSlot* k = &cam_slots[CAM_SLOT_FIXED];
  const Vec3 angles = {0.0f, v.heading, 0.0f};
  g3d_matrix_from_euler_pos(&k->placement, &angles, &v.sector->centre);
  k->sector = v.sector;
}

void draw(const View& v) {
  place(v);
  eng_next_frame_stamp();
  disp_surface_fill(&level().target.frame, 0, nullptr);
  g3d_begin_frame();
  cam_render();
  g3d_end_frame();
}

// View v of the first set: the centre of an eighth of the sectors, heading v x 45 degrees.
std::vector<View> eighths() {
  std::vector<View> views;
  for (int v = 0; v < kViews; ++v)
    views.push_back({&world_current->sectors[v * world_current->sector_count / kViews], v * 45.0f});
  return views;
}

// The second set, found once through the span-buffer path: from every sector
// centre in headings 0, 45, ... 315 the view listing most sectors; then the
// eight sectors whose best views list most (ties to the lower index).
const std::vector<View>& longest() {
  static std::vector<View> views;
  if (!views.empty()) return views;
  portal_set_render_flags(PORTAL_VERTEX_LIGHTS);
  struct Best {
    View view;
    int32_t listed;
  };
  std::vector<Best> best;
  for (int32_t i = 0; i < world_current->sector_count; ++i) {
    Best b{{&world_current->sectors[i], 0.0f}, -1};
    for (int h = 0; h < 8; ++h) {
      View v{&world_current->sectors[i], h * 45.0f};
      // cam_render's steps, so that callgrind's count of cam_render holds the measured frames only.
      place(v);
      eng_next_frame_stamp();
      g3d_begin_frame();
      g3d_camera_make_current(&cam_current->camera);
      g3d_camera_set_view(&cam_current->placement);
      portal_draw_frame();
      g3d_end_frame();
      if (portal_visible_count > b.listed) b = {v, portal_visible_count};
    }
    best.push_back(b);
  }
  std::stable_sort(best.begin(), best.end(), [](const Best& a, const Best& b) { return a.listed > b.listed; });
  for (int v = 0; v < kViews && v < int(best.size()); ++v) views.push_back(best[size_t(v)].view);
  return views;
}

void BM_Level3Frame(benchmark::State& state) {
  Level& l = level();
  if (!l.ok) {
    state.SkipWithError("level3.wld did not load");
    return;
  }
  const int back_end = int(state.range(0));  // 0 span buffer, 1 depth, 2 direct
  const std::vector<View> views = state.range(1) == 0 ? eighths() : longest();
  portal_set_render_flags(PORTAL_VERTEX_LIGHTS | (back_end == 1 ? PORTAL_DEPTH_PATH : 0));
  portal_direct_faces = back_end == 2;
  int64_t covered = 0, frames = 0;
  double sectors = 0, traversals = 0, polygons = 0, flushes = 0;
  for (auto _ : state) {
    for (const View& v : views) {
      draw(v);
      ++frames;
      sectors += portal_visible_count;
      traversals += portal_counters.traversals;
      polygons += portal_counters.polygons;
      flushes += portal_counters.flushes;
      state.PauseTiming();
      for (int i = 0; i < kPixels; ++i) covered += back_end == 2 ? l.target.pixels[i] != 0 : l.target.words[i] != 0;
      state.ResumeTiming();
    }
  }
  portal_direct_faces = false;
  state.counters["per_frame"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_pixel"] = benchmark::Counter(double(covered), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["sectors"] = sectors / double(frames);
  state.counters["traversals"] = traversals / double(frames);
  state.counters["polygons"] = polygons / double(frames);
  state.counters["flushes"] = flushes / double(frames);
  state.counters["covered"] = double(covered) / double(frames);
}
BENCHMARK(BM_Level3Frame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"back_end", "longest_views"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
