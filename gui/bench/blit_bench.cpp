// Blits onto a 640x480 back buffer: plain and keyed, an RLE image whole and as
// a clipped 64x64 part, and the present with the software cursor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "gui/surface.h"
#include "platform/bmp.h"
#include "platform/runtime.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Blocks 7 wide and 5 high, zero wherever the two block numbers XOR to a multiple of 3. The first
// block is zero; at x = 7, y = 0 the XOR is 1, so the pixel is 7 + 0 = 7. The rest holds x + y cut
// to 8 bits, so the image mixes flat runs with changing pixels.
std::unique_ptr<MemorySurface> Pattern(int w, int h) {
  auto s = std::make_unique<MemorySurface>(w, h, 8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->pixels[y * s->pitch + x] = static_cast<uint8_t>(((x / 7) ^ (y / 5)) % 3 ? x + y : 0);
  return s;
}

// The pattern as RLE8 runs, the way a file holds them.
std::unique_ptr<RleSurface> RlePattern(int w, int h) {
  auto plain = Pattern(w, h);
  uint8_t palette[768] = {};
  std::vector<uint8_t> file = bmp_encode_indexed({w, h, plain->pixels, plain->pitch, palette, 256}, true);
  BmpHeader header;
  const char* why = nullptr;
  // Parsed only to find where the pixel data starts; the headers and palette before it are left
  // out of the block.
  bmp_parse_header(file.data(), BmpInfoRule::kGame, &header, &why);
  const size_t size = file.size() - header.data_offset;
  auto* block = static_cast<uint8_t*>(sys_services()->Allocate(size));
  std::memcpy(block, file.data() + header.data_offset, size);
  return std::make_unique<RleSurface>(w, h, block, size);
}

// Both surfaces are built and locked before the loop, so the timing covers the blit alone.
void Blit(benchmark::State& state, void (*blit)(const Canvas&, const Canvas&, int, int, const UiRect&)) {
  auto source = Pattern(kWidth, kHeight);
  MemorySurface target(kWidth, kHeight, 8);
  Canvas s, t;
  source->LockCanvas(&s);
  target.LockCanvas(&t);
  const UiRect clip{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    blit(s, t, 0, 0, clip);
    // Makes the compiler treat the written pixels as used, so the blit can't be dropped.
    benchmark::ClobberMemory();
  }
  // An inverted rate is time divided by pixels, held in seconds: 1000 iterations in 0.3072 s cover
  // 307,200,000 pixels and give 1e-9, one nanosecond each.
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(state.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BlitPlain640x480(benchmark::State& state) { Blit(state, BlitCopy); }
void BM_BlitKeyed640x480(benchmark::State& state) { Blit(state, BlitTransparent); }

void BM_RleWhole640x480(benchmark::State& state) {
  auto rle = RlePattern(kWidth, kHeight);
  MemorySurface target(kWidth, kHeight, 8);
  Canvas t;
  target.LockCanvas(&t);
  for (auto _ : state) {
    rle->DrawTo(&t, 0, 0, nullptr);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(state.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A 64x64 part near the image's bottom: only the runs up to it are read.
void BM_RleClipped64x64(benchmark::State& state) {
  auto rle = RlePattern(kWidth, kHeight);
  MemorySurface target(kWidth, kHeight, 8);
  Canvas t;
  target.LockCanvas(&t);
  // 352 - 288 and 464 - 400 are both 64, matching the pixel count in the counter below. Time spent
  // on runs outside the part is therefore charged to its 4096 pixels.
  const UiRect clip{288, 400, 352, 464};
  for (auto _ : state) {
    rle->DrawTo(&t, 0, 0, &clip);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(state.iterations()) * 64 * 64, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BlitPlain640x480);
BENCHMARK(BM_BlitKeyed640x480);
BENCHMARK(BM_RleWhole640x480);
BENCHMARK(BM_RleClipped64x64);

}  // namespace
