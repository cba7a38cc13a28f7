// The receding floor through each back end: one perspective-textured, unlit quad
// over screen lines 151 to 479 of a 640 x 480 frame (210,560 covered pixels, 640
// a line), its depth falling from 10.3 at the horizon line to 0.89 at the bottom,
// one 256 x 256 texture of one level. FloorDirect, FloorSpanBuffer and FloorDepth
// draw it with the direct back end, the span buffer and the depth back end. Times
// are per frame, items are covered pixels (the time per item is the time per
// pixel); the label gives the checksum of the frame and its depth words, the same
// in every run and build type, and the count of pixels drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "g3d/backends.h"
#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "raster/common/recip.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"
#include "bench_screen.h"

namespace {

constexpr int kWidth = BenchScreen::kWidth, kHeight = BenchScreen::kHeight, kTop = 151;
constexpr int64_t kCovered = int64_t(kWidth) * (kHeight - kTop);

struct Floor : BenchScreen {
  std::vector<uint8_t> texels = std::vector<uint8_t>(256 * 256);
  DisplaySurface level{};
  alignas(256) uint8_t shade[64 * 256];
  ColorMap map{};
  TextureImage image{};
  TextureFrame tex_frame{};
  TextureSet set{};

  Floor() {
    rast_direct_register();
    rast_depth_register();
    sbuf_register();
    rast_init_reciprocals();
    sbuf_init_line_range();
    g3d_reset_settings(0);
    uint32_t seed = 5;
    for (uint8_t& t : texels) {
      seed = seed * 1664525u + 1013904223u;
      t = uint8_t(1 + (seed >> 24) % 255);
    }
    level.format.width = level.format.height = 256;
    level.format.bits_per_pixel = 8;
    level.format.pitch_bytes = level.format.pitch_pixels = 256;
    level.pixels = texels.data();
    image.log2_width = 8;
    image.u_mask = image.v_mask = 255;
    image.level_count = 1;
    image.levels[0] = &level;
    tex_frame.flags = G3D_FRAME_IMAGE;
    tex_frame.image = &image;
    set.frame_count = 1;
    set.frames[0] = &tex_frame;
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t(i);
    map.shade_table = shade;
  }

  // The floor seen by a camera 1 unit above it, focal length 320, horizon line 120:
  // a floor point at depth z lies on line 120 + 320 / z, and at screen x its u is
  // 32 texels a unit of (x - 320) z / 320, its v 32 texels a unit of z.
  void submit() {
    PolygonRecord* r = g3d_batch_alloc_poly();
    if (!r) return;
    const float z_far = 320.0f / (kTop - 120), z_near = 320.0f / (kHeight - 120);
    const float xs[4] = {0, 0, kWidth, kWidth}, ys[4] = {kTop, kHeight, kHeight, kTop};
    for (int i = 0; i < 4; ++i) {
      const float z = ys[i] == kTop ? z_far : z_near;
      r->xyz[i] = {xs[i], ys[i], z};
      r->uv[i] = {32.0f * (xs[i] - 320.0f) * z / 320.0f, 32.0f * z};
      r->intensity[i] = 0;
    }
    r->face_flags = 0;
    r->draw_mode = G3D_DRAW_TEXTURED;
    r->shading = G3D_SHADE_NONE;
    r->texture_mode = G3D_TEX_PERSPECTIVE;
    r->texture_set = &set;
    r->frame_index = 0;
    r->reversed = 0;
    g3d_batch_commit_poly(0, 4, G3D_POOL_XYZ | G3D_POOL_UV | G3D_POOL_INTENSITY);
  }


  int64_t covered() const { return std::count_if(pixels.begin(), pixels.end(), [](uint8_t p) { return p != 0; }); }
};

Floor& floor_scene() {
  static Floor f;
  return f;
}

// The floor's batch, drawn: the part a profile of the fill counts.
__attribute__((noinline)) void floor_flush() { g3d_batch_flush(); }

void run(benchmark::State& state, int32_t depth_mode, int32_t raster_path) {
  Floor& f = floor_scene();
  g3d_current_camera = &f.camera;
  g3d_settings.max_draw_mode = 4;
  g3d_settings.max_shading = 3;
  g3d_settings.max_texture_mode = 1;
  g3d_settings.render_flags = 0;
  g3d_settings.sort_mode = 0;
  g3d_colormap_set_current(&f.map);
  g3d_set_depth_mode(depth_mode);
  g3d_set_raster_path(raster_path);
  for (auto _ : state) {
    std::fill(f.pixels.begin(), f.pixels.end(), 0);
    std::fill(f.words.begin(), f.words.end(), 0);
    f.submit();
    floor_flush();
    benchmark::DoNotOptimize(f.pixels.data());
    benchmark::ClobberMemory();
  }
  char label[64];
  std::snprintf(label, sizeof label, "checksum 0x%08x, %lld pixels", f.checksum(), (long long)f.covered());
  state.SetLabel(label);
  state.SetItemsProcessed(state.iterations() * kCovered);
}

void FloorDirect(benchmark::State& state) { run(state, 0, 0); }
void FloorSpanBuffer(benchmark::State& state) { run(state, 1, 1); }
void FloorDepth(benchmark::State& state) { run(state, 2, 0); }

BENCHMARK(FloorDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorSpanBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorDepth)->Unit(benchmark::kMicrosecond);

}  // namespace
