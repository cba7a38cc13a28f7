// Nanoseconds per pixel of the direct back end's span fillers, by family, texture
// kind and width member, over short (1-15), medium (16-64) and full-line (640)
// spans; and a per-pixel-divide perspective reference drawing the same image. The
// label gives the checksum of the frame the spans drew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "g3d/camera.h"
#include "platform/display_surface.h"
#include "platform/rounding.h"
#include "raster/common/coverage.h"
#include "raster/common/recip.h"
#include "raster/direct/spans.h"

namespace {

// All spans fall inside this 8-bit frame, one byte per pixel, so a row's pitch is also kWidth.
constexpr int kWidth = 640, kHeight = 480;

// Owns the buffers and the surface, viewport and camera that fillers reach through globals. These
// point at one another, so a World must stay where it was built: in a copy, the viewport and
// camera would still point into the old one.
struct World {
  std::vector<uint8_t> frame = std::vector<uint8_t>(kWidth * kHeight);
  std::vector<uint8_t> texels = std::vector<uint8_t>(256 * 256);
  alignas(256) uint8_t shade[64 * 256];
  DisplaySurface surface{};
  Viewport viewport{};
  Camera camera{};
  World() {
    rast_init_reciprocals();
    std::mt19937 rng(1);
    for (auto& t : texels) t = uint8_t(rng());
    // Since 5 is odd, each row is a different reordering of the 256 colours. Row 20, column 3 is i
    // = 5123: the low byte of i * 5 is 15, and adding 20 gives 35.
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t(i * 5 + (i >> 8));
    surface.pixels = frame.data();
    surface.format.pitch_bytes = kWidth;
    surface.format.bits_per_pixel = 8;
    viewport.surface = &surface;
    camera.viewport = &viewport;
    g3d_current_camera = &camera;
  }
  // Loads the global span state for a square level of 2^log2w texels a side, read from the start
  // of texels: 6 uses the first 4096, 8 all 65536. Pitch equals width, as the width members
  // require.
  void level(int log2w) {
    DirectSpanState& s = rast_direct.span;
    s.mip_level = 0;
    s.level_pixels = texels.data();
    s.log2_level_width = log2w;
    s.u_mask = ((1 << log2w) - 1) << 16;
    s.v_mask = ((1 << log2w) - 1) << log2w;
    s.row_pitch = 1 << log2w;
    s.u_bias = 0x8000;
    s.v_bias = 0x8000;
    s.shade = shade;
    // From 0.1, 1/z grows to about 0.164 over 640 pixels, so the perspective divisor never nears
    // zero.
    s.d_inv_z_dx = 0.0001f;
    s.d_u_z_dx = 0.05f;
    s.d_v_z_dx = 0.013f;
    s.inv_z_step16 = 16 * s.d_inv_z_dx;
    s.u_z_step16 = 16 * s.d_u_z_dx;
    s.v_z_step16 = 16 * s.d_v_z_dx;
  }
};

World& world() {
  static World w;
  return w;
}

struct Span {
  DirectEdge left, right;
};

// 480 spans, one per line, of lengths in [lo, hi], at varied columns.
std::vector<Span> spans(int lo, int hi) {
  // Seeding from the bounds gives each filler the same spans for a given length range, which keeps
  // their checksums comparable.
  std::mt19937 rng(lo * 1000 + hi);
  std::vector<Span> out(kHeight);
  for (int y = 0; y < kHeight; ++y) {
    int n = lo + int(rng() % (hi - lo + 1));
    int x0 = int(rng() % (kWidth - n + 1));
    Span& s = out[y];
    s.left = DirectEdge{};
    s.right = DirectEdge{};
    // An edge about 0.07 pixel before x0 gives the fillers a fractional start to correct; column 0
    // keeps the exact edge so that x never goes negative.
    s.left.x = (x0 << 16) - 0x1234 * (x0 > 0);
    s.right.x = (x0 + n) << 16;
    s.left.line = y;
    s.left.u = int32_t(rng() % (256 << 16));
    // 0x9000 and 0x2000 step u by 0.5625 and v by 0.125 texel per pixel, whatever n is.
    s.right.u = s.left.u + n * 0x9000;
    s.left.v = int32_t(rng() % (256 << 16));
    s.right.v = s.left.v + n * 0x2000;
    s.left.intensity = 20 << 16;
    s.right.intensity = 40 << 16;
    s.left.inv_z = 0.1f;
    s.left.u_z = 1.0f + float(rng() % 100);
    s.left.v_z = 2.0f + float(rng() % 100);
  }
  return out;
}

int64_t pixels_of(const std::vector<Span>& v) {
  int64_t n = 0;
  for (const Span& s : v) n += rast_span_range(s.left.x, s.right.x).n;
  return n;
}

void run(benchmark::State& state, DirectSpanFn fn, int log2w) {
  World& w = world();
  w.level(log2w);
  const std::vector<Span> v = spans(int(state.range(0)), int(state.range(1)));
  const int64_t px = pixels_of(v);
  // Opaque and keyed spans leave the same frame however often they repeat, so the checksum does
  // not depend on the iteration count. A blending filler reads the frame back and would break
  // that.
  std::fill(w.frame.begin(), w.frame.end(), 0);
  for (auto _ : state) {
    for (const Span& s : v) fn(&s.left, &s.right);
    benchmark::DoNotOptimize(w.frame.data());
    benchmark::ClobberMemory();
  }
  // Total pixels over elapsed time, inverted: 10^9 pixels in 2 s gives 2e-9, or 2 ns per pixel.
  state.counters["s_per_px"] =
      benchmark::Counter(double(px) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["px_per_iter"] = double(px);
  uint32_t h = 2166136261u;
  for (uint8_t p : w.frame) h = (h ^ p) * 16777619u;
  char label[32];
  std::snprintf(label, sizeof label, "checksum 0x%08x", h);
  state.SetLabel(label);
}

// The same image with a division at every pixel: u = (u/z) / (1/z) per pixel.
void persp_divide_reference(const DirectEdge* l, const DirectEdge* r) {
  SpanRange sr = rast_span_range(l->x, r->x);
  if (sr.n <= 0) return;
  const DirectSpanState& s = rast_direct.span;
  uint8_t* d = world().frame.data() + l->line * kWidth + sr.x0;
  float p = float(sr.pre) * (1.0f / 65536.0f);
  float iz = l->inv_z + p * s.d_inv_z_dx, uz = l->u_z + p * s.d_u_z_dx, vz = l->v_z + p * s.d_v_z_dx;
  // Width 64 gives shift 10: v = 3.5 texels is 0x38000, shifted 0xE0, and masked with 0xFC0 it is
  // 0xC0 = 3 * 64, the start of row 3.
  const int shift = 16 - s.log2_level_width;
  for (int k = 0; k < sr.n; ++k) {
    float q = 1.0f / iz;
    uint32_t u = uint32_t(rnd_trunc(uz * q * 65536.0f) + s.u_bias);
    uint32_t v = uint32_t(rnd_trunc(vz * q * 65536.0f) + s.v_bias);
    d[k] = s.level_pixels[((v >> shift) & uint32_t(s.v_mask)) + ((u & uint32_t(s.u_mask)) >> 16)];
    iz += s.d_inv_z_dx, uz += s.d_u_z_dx, vz += s.d_v_z_dx;
  }
}

#define LENGTHS ->Args({1, 15})->Args({16, 64})->Args({640, 640})

// The last argument must be the log2 of the member's fixed width: run builds the masks from it,
// while the member's shift is compiled in.
BENCHMARK_CAPTURE(run, affine_unlit_w64, span_affine_unlit_w64, 6) LENGTHS;
BENCHMARK_CAPTURE(run, affine_unlit_w256, span_affine_unlit_w256, 8) LENGTHS;
BENCHMARK_CAPTURE(run, affine_remap_w64, span_affine_remap_w64, 6) LENGTHS;
BENCHMARK_CAPTURE(run, affine_remap_w256, span_affine_remap_w256, 8) LENGTHS;
BENCHMARK_CAPTURE(run, affine_gouraud_w64, span_affine_gouraud_w64, 6) LENGTHS;
BENCHMARK_CAPTURE(run, affine_gouraud_w256, span_affine_gouraud_w256, 8) LENGTHS;
BENCHMARK_CAPTURE(run, persp_unlit_w64, span_persp_unlit_w64, 6) LENGTHS;
BENCHMARK_CAPTURE(run, persp_unlit_w256, span_persp_unlit_w256, 8) LENGTHS;
BENCHMARK_CAPTURE(run, persp_remap_w64, span_persp_remap_w64, 6) LENGTHS;
BENCHMARK_CAPTURE(run, persp_remap_w256, span_persp_remap_w256, 8) LENGTHS;
BENCHMARK_CAPTURE(run, persp_gouraud_w64, span_persp_gouraud_w64, 6) LENGTHS;
BENCHMARK_CAPTURE(run, persp_gouraud_w256, span_persp_gouraud_w256, 8) LENGTHS;
BENCHMARK_CAPTURE(run, persp_unlit_general, span_persp_unlit, 6) LENGTHS;
BENCHMARK_CAPTURE(run, persp_unlit_keyed, span_persp_unlit_keyed, 6) LENGTHS;
BENCHMARK_CAPTURE(run, persp_divide_reference, persp_divide_reference, 6) LENGTHS;

}  // namespace
