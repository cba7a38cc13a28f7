// The span buffer over a whole 640 x 480 frame: 1,500 perspective-textured quads of
// about 25 pixels a side, whose areas add up to three screens, drawn in three
// flushes of 500. SpanBufferFrame draws them; SpanBufferVisibility runs edge lists,
// visibility and span making with drawers that draw nothing. Items are pixels of
// the frame: the time per item is the time per screen pixel. The label gives the
// checksum of the frame and its depth words.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/polygon.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "raster/common/recip.h"
#include "raster/spanbuf/spanbuf.h"
#include "raster/spanbuf/variants.h"

namespace {

// kQuads must stay a multiple of kPerFlush, since draw_frame divides them as integers and would
// leave a remainder undrawn.
constexpr int kWidth = 640, kHeight = 480, kQuads = 1500, kPerFlush = 500;

void draw_nothing(SbufSlot*) {}

// The drawer is replaced after the real set-up has run, so the set-up cost stays in the
// measurement and a drawer chosen there does not survive.
void setup_without_drawing(SbufSlot* slot, TextureFrame* frame, float) {
  sbuf_setup_persp_unlit(slot, frame);
  slot->drawer = draw_nothing;
}

// Owns all buffers and the structures that point at them: records into xyz, uv and intensity, the
// camera through the viewport to the surfaces. Copying a Scene or resizing its vectors would leave
// those pointers on the old storage.
struct Scene {
  std::vector<uint8_t> frame = std::vector<uint8_t>(kWidth * kHeight);
  std::vector<uint16_t> depth = std::vector<uint16_t>(kWidth * kHeight);
  std::vector<uint8_t> texels = std::vector<uint8_t>(64 * 64);
  alignas(256) uint8_t shade[64 * 256];
  DisplaySurface frame_surface{}, depth_surface{}, level{};
  Viewport viewport{};
  Camera camera{};
  ColorMap cmap{};
  TextureImage image{};
  TextureFrame tex_frame{};
  TextureSet set{};
  std::vector<ScreenVertex> xyz = std::vector<ScreenVertex>(4 * kQuads);
  std::vector<TexCoord> uv = std::vector<TexCoord>(4 * kQuads);
  std::vector<float> intensity = std::vector<float>(4 * kQuads, 0.5f);
  std::vector<PolygonRecord> records = std::vector<PolygonRecord>(kQuads);

  Scene() {
    rast_init_reciprocals();
    sbuf_reset();
    // The fixed seed repeats the same quads in every run, which makes checksums comparable. The
    // standard fixes mt19937's sequence but not how uniform_real_distribution maps it, so compare
    // only builds with the same standard library.
    std::mt19937 rng(3);
    for (auto& t : texels) t = uint8_t(1 + rng() % 255);
    // Each of the 64 rows is the identity, because i wraps at 256.
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t(i);
    frame_surface.pixels = frame.data();
    frame_surface.format.pitch_bytes = kWidth;
    depth_surface.pixels = reinterpret_cast<uint8_t*>(depth.data());
    // Pitch is in bytes and a depth word has two, so a row takes 1280.
    depth_surface.format.pitch_bytes = 2 * kWidth;
    viewport.surface = &frame_surface;
    viewport.depth_surface = &depth_surface;
    viewport.right = kWidth - 1;
    viewport.bottom = kHeight - 1;
    viewport.depth_shift = 6;
    camera.viewport = &viewport;
    level.pixels = texels.data();
    level.format.pitch_bytes = 64;
    image.log2_width = 6;
    image.u_mask = image.v_mask = 63;
    image.level_count = 1;
    image.levels[0] = &level;
    tex_frame.flags = G3D_FRAME_IMAGE;
    tex_frame.image = &image;
    set.frame_count = 1;
    set.frames[0] = &tex_frame;
    cmap.shade_table = shade;

    std::uniform_real_distribution<float> unit(0, 1);
    for (int q = 0; q < kQuads; ++q) {
      // Sides run from 15 to 35, a mean area of about 658 pixels; 1,500 of them make some 988,000,
      // or 3.2 screens. Subtracting side from the range keeps every quad inside the frame.
      float side = 15 + 20 * unit(rng);
      float x0 = unit(rng) * (kWidth - side), y0 = unit(rng) * (kHeight - side);
      float z0 = 4 + 60 * unit(rng), dz = 0.5f * unit(rng);
      ScreenVertex* v = &xyz[4 * q];
      // Corners go top left, bottom left, bottom right, top right, which is why top_vertex is 0
      // and bottom_vertex is 1. As dz is not negative, v[0] is the nearest corner and its z0
      // serves as depth_min.
      v[0] = {x0, y0, z0};
      v[1] = {x0, y0 + side, z0 + dz};
      v[2] = {x0 + side, y0 + side, z0 + 2 * dz};
      v[3] = {x0 + side, y0, z0 + dz};
      PolygonRecord& r = records[q];
      r.xyz = v;
      r.uv = &uv[4 * q];
      r.intensity = &intensity[4 * q];
      // Half a texel per pixel: u reaches 320 at the right side of the frame, so it depends on the
      // mask of 63 to wrap.
      for (int k = 0; k < 4; ++k) r.uv[k] = {v[k].x * 0.5f, v[k].y * 0.5f};
      r.vertex_count = 4;
      r.draw_mode = G3D_DRAW_TEXTURED;
      r.texture_mode = G3D_TEX_PERSPECTIVE;
      r.texture_set = &set;
      r.color_map = &cmap;
      r.top_vertex = 0;
      r.bottom_vertex = 1;
      r.depth_min = z0;
      r.tag = q % 7;
    }
  }

  // Sets both the flag and the set-up function in every record, since the two benchmarks share one
  // scene and either may have run before.
  void bind(bool draw) {
    g3d_current_camera = &camera;
    g3d_settings.max_draw_mode = 4;
    g3d_settings.max_shading = 3;
    g3d_settings.max_texture_mode = 1;
    g3d_settings.depth_mode = 1;
    for (PolygonRecord& r : records) {
      r.poly_flags = draw ? 0 : G3D_POLY_CALLBACK;
      r.span_setup_fn = draw ? nullptr : setup_without_drawing;
    }
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

// One frame: three flushes of 500 records each.
__attribute__((noinline)) void draw_frame(Scene& s) {
  for (int f = 0; f < kQuads / kPerFlush; ++f) {
    // The batch gets copies, so whatever happens to its records, the next frame starts from the
    // same ones. The last flush takes records 1000 to 1499.
    for (int i = 0; i < kPerFlush; ++i) g3d_batch.records[i] = s.records[f * kPerFlush + i];
    g3d_batch.count = kPerFlush;
    sbuf_clear();
    sbuf_render();
  }
  g3d_batch.count = 0;
}

void run(benchmark::State& state, bool draw) {
  Scene& s = scene();
  s.bind(draw);
  // Without this, the run that draws nothing would report the checksum of the picture left by the
  // other benchmark.
  std::fill(s.frame.begin(), s.frame.end(), 0);
  std::fill(s.depth.begin(), s.depth.end(), 0);
  for (auto _ : state) {
    draw_frame(s);
    benchmark::DoNotOptimize(s.frame.data());
  }
  // An iteration counts 307,200 items, so a frame of 3.072 ms comes out as 10 ns per pixel.
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  // FNV-1a over the pixels, then over each depth word, low byte first, so the result does not
  // depend on the machine's byte order. It runs after the timed loop and adds nothing to the
  // measurement.
  uint32_t h = 2166136261u;
  for (uint8_t p : s.frame) h = (h ^ p) * 16777619u;
  for (uint16_t w : s.depth) h = ((h ^ (w & 0xFF)) * 16777619u ^ (w >> 8)) * 16777619u;
  char label[32];
  std::snprintf(label, sizeof label, "checksum 0x%08x", h);
  state.SetLabel(label);
}

void SpanBufferFrame(benchmark::State& state) { run(state, true); }
void SpanBufferVisibility(benchmark::State& state) { run(state, false); }

// The difference between the two times is roughly the cost of the real drawers.
BENCHMARK(SpanBufferFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpanBufferVisibility)->Unit(benchmark::kMicrosecond);

}  // namespace
