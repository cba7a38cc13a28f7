// Whole frames at 640x480 through the library's batch: a world of 1,500
// perspective-textured quads with overdraw 3 through the span buffer, then 200
// depth-tested objects (textured and solid, every light kind, some keyed or
// translucent) through the depth back end. DepthFrame draws both, DepthObjects the
// objects alone over a cleared buffer. Times are per frame; the label gives the
// frame's checksum (FNV-1a over the frame and the depth words), the same in every
// run and build type; items are screen pixels.
#include <benchmark/benchmark.h>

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
#include "raster/spanbuf/spanbuf.h"
#include "bench_screen.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kWorldQuads = 1500, kObjects = 200;

// A linear congruential generator modulo 2^32, seeded explicitly so that the scene repeats in
// every run. next() drops the low 8 bits, which have short periods in such a generator, and
// returns 24 bits.
struct Lcg {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // A 16-bit integer is exact in a float, so the largest result is 65535/65536 and never rounds up
  // to 1.
  float unit() { return float(next() & 0xFFFF) / 65536.0f; }  // [0, 1)
};

// build() links the set to the frame, the frame to the image and the image to the levels, all
// inside this object. Copying or moving it afterwards would leave those pointers on the old
// object.
struct Texture {
  std::vector<uint8_t> texels[2];
  DisplaySurface levels[2]{};
  TextureImage image{};
  TextureFrame frame{};
  TextureSet set{};
  void build(int log2w, uint32_t seed, bool keyed) {
    Lcg rng{seed};
    image.flags = keyed ? G3D_IMAGE_KEYED : 0;
    image.log2_width = log2w;
    image.u_mask = image.v_mask = (1u << log2w) - 1;
    image.level_count = 2;
    for (int l = 0; l < 2; ++l) {
      const int w = 1 << (log2w - l);
      texels[l].resize(size_t(w) * w);
      // A keyed texture gets a checkerboard of 4 x 4 blocks of index 0; its other texels are 16 to
      // 215, so none of them is 0 by chance. The generator does not advance for a block of zeros.
      for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
          texels[l][size_t(y) * w + x] = keyed && ((x ^ y) & 4) ? 0 : uint8_t(16 + rng.next() % 200);
      levels[l].format.width = levels[l].format.height = w;
      levels[l].format.bits_per_pixel = 8;
      levels[l].format.pitch_bytes = levels[l].format.pitch_pixels = w;
      levels[l].pixels = texels[l].data();
      image.levels[l] = &levels[l];
    }
    frame.flags = G3D_FRAME_IMAGE;
    frame.color = 40 + seed % 100;
    frame.image = &image;
    set.frame_count = 1;
    set.frames[0] = &frame;
  }
};

struct Frame : BenchScreen {
  alignas(256) uint8_t shade[64 * 256];
  alignas(256) uint8_t blend[256 * 256];
  ColorMap map{};
  Texture textures[4];

  Frame() {
    sbuf_register();
    rast_depth_register();
    // The reciprocal tables hold only zeros until this call.
    rast_init_reciprocals();
    sbuf_init_line_range();
    g3d_reset_settings(0);
    const float mips[4] = {12.0f, 24.0f, 48.0f, 96.0f};
    g3d_set_mip_distances(mips);
    // Row r scales a colour index by r / 64: index 200 in row 32 becomes 100. Index 0 stays 0 in
    // every row.
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t(((i & 255) * (i >> 8)) >> 6);
    // Each entry is the mean of its two index bytes, rounded down: 200 and 101 give 150.
    for (int i = 0; i < 256 * 256; ++i) blend[i] = uint8_t(((i >> 8) + (i & 255)) >> 1);
    map.shade_table = shade;
    map.blend_table = blend;
    textures[0].build(6, 1, false);
    textures[1].build(7, 2, false);
    textures[2].build(5, 3, true);
    textures[3].build(6, 4, false);
  }

  // One quad around (cx, cy) of half size h, its 1/z tilted across it.
  void submit(Lcg& rng, float cx, float cy, float h, float depth_at, int32_t draw, int32_t shading,
              int32_t texture_mode, TextureSet* set, bool translucent) {
    PolygonRecord* r = g3d_batch_alloc_poly();
    // A quad that gets no record also skips its 10 generator draws, which would change every later
    // quad and the checksum.
    if (!r) return;
    // The corners go down the left side and up the right, so with reversed 0 the left chain steps
    // +1 from the top vertex.
    const float dx[4] = {-1, -1, 1, 1}, dy[4] = {-1, 1, 1, -1};
    const float tilt = (rng.unit() - 0.5f) * 0.6f;
    for (int i = 0; i < 4; ++i) {
      // tilt lies in [-0.3, 0.3), so 1/z varies by at most 15 percent to either side. At depth 10
      // with tilt 0.2, the left corners get depth 11.1 and the right ones 9.1.
      float iz = (1.0f / depth_at) * (1.0f + tilt * dx[i] * 0.5f);
      r->xyz[i] = {cx + h * dx[i] + (rng.unit() - 0.5f) * h * 0.3f, cy + h * dy[i], 1.0f / iz};
      r->uv[i] = {(dx[i] + 1) * 40.0f, (dy[i] + 1) * 40.0f};
      r->intensity[i] = rng.unit();
    }
    r->face_flags = translucent ? G3D_FACE_TRANSLUCENT : 0;
    r->draw_mode = draw;
    r->shading = shading;
    r->texture_mode = texture_mode;
    r->texture_set = set;
    r->frame_index = 0;
    r->ambient = 0;
    r->base_level = 0.3f;
    r->flat_level = rng.unit() * 0.6f;
    r->reversed = 0;
    g3d_batch_commit_poly(0, 4, G3D_POOL_XYZ | G3D_POOL_UV | G3D_POOL_INTENSITY);
  }

  void world() {
    g3d_set_depth_mode(1);
    g3d_set_raster_path(1);
    Lcg rng{7};
    // h averages 12 and its square 156, so a quad covers about 4 * 156 = 624 pixels; 1,500 of them
    // make 936,000, some three times the 307,200 of the screen.
    for (int i = 0; i < kWorldQuads; ++i) {
      // One draw of the generator per statement: argument order is unspecified.
      const float h = 6.0f + rng.unit() * 12.0f;  // overdraw about 3
      const float x = h + rng.unit() * (kWidth - 2 * h - 1);
      const float y = h + rng.unit() * (kHeight - 2 * h - 1);
      const float depth_at = 4.0f + rng.unit() * 36.0f;
      const int32_t shading = int32_t(rng.next() % 4);
      TextureSet* set = &textures[rng.next() % 2].set;
      submit(rng, x, y, h, depth_at, 4, shading, 1, set, false);
    }
    // Draws the world before objects() changes the depth mode and raster path, which are global
    // settings.
    g3d_batch_flush();
  }

  void objects() {
    g3d_set_depth_mode(2);
    g3d_set_raster_path(0);
    Lcg rng{11};
    for (int i = 0; i < kObjects; ++i) {
      const float h = 10.0f + rng.unit() * 25.0f;
      // One draw supplies all the choices below, each from its own digits. For example, 1352 gives
      // draw mode 3, shading 1, texture mode 0, texture 1 and translucent.
      const uint32_t kind = rng.next();
      const float x = h + rng.unit() * (kWidth - 2 * h - 1);
      const float y = h + rng.unit() * (kHeight - 2 * h - 1);
      const float depth_at = 3.0f + rng.unit() * 30.0f;
      submit(rng, x, y, h, depth_at, kind % 8 == 0 ? 3 : 4, int32_t(kind / 8 % 4), int32_t(kind / 32 % 2),
             &textures[kind / 64 % 4].set, kind / 256 % 5 == 0);
    }
    g3d_batch_flush();
  }

  // Kept out of line so that profiles can attribute one frame to it.
  [[gnu::noinline]] void draw(bool with_world, bool with_objects) {
    // Camera, settings and colour maps are global, so they are set again for each frame rather
    // than relying on what an earlier benchmark left.
    g3d_current_camera = &camera;
    g3d_settings.max_draw_mode = 4;
    g3d_settings.max_shading = 3;
    g3d_settings.max_texture_mode = 1;
    g3d_settings.render_flags = 0;
    g3d_settings.sort_mode = 0;
    g3d_colormap_set_current(&map);
    g3d_colormap_set_blend(&map);
    std::fill(pixels.begin(), pixels.end(), 0);
    // Depth words grow with inverse depth, so 0 is the farthest value: depth 1 gives 1024, depth
    // 1025 gives 0.
    std::fill(words.begin(), words.end(), 0);
    if (with_world) world();
    if (with_objects) objects();
  }

};

// Built on the first call and shared by both benchmarks. Static storage keeps its address fixed,
// which its internal pointers need, and keeps the 80 KB of tables off the stack.
Frame& depth_scene() {
  static Frame f;
  return f;
}

void run(benchmark::State& state, bool with_world, bool with_objects) {
  Frame& f = depth_scene();
  for (auto _ : state) {
    f.draw(with_world, with_objects);
    // These two calls make the compiler treat the pixels as read, so it cannot drop the drawing as
    // unused work.
    benchmark::DoNotOptimize(f.pixels.data());
    benchmark::ClobberMemory();
  }
  char label[32];
  // Taken after the timed loop, from the last frame only; draw() clears both buffers and reseeds
  // the generators, so the number of iterations does not affect it.
  std::snprintf(label, sizeof label, "checksum 0x%08x", f.checksum());
  state.SetLabel(label);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void DepthFrame(benchmark::State& state) { run(state, true, true); }
void DepthObjects(benchmark::State& state) { run(state, false, true); }

BENCHMARK(DepthFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(DepthObjects)->Unit(benchmark::kMillisecond);

}  // namespace
