// Costs of the display's hot paths at 640x480: present conversion, copies, fills.
#include <benchmark/benchmark.h>

#include <vector>

#include "os/display_convert.h"
#include "platform/display.h"

namespace {

// Times conversion, blits, fills and the present, with buffers, surfaces and palettes prepared
// outside the timed loops so that only the operation itself is measured. Mode gives the surface
// and present runs their 640x480 format and leaves every field it does not set at zero.
// DoNotOptimize keeps the compiler from discarding results that nothing reads.
DisplayMode Mode(int32_t bits) {
  DisplayMode m{};
  m.aspect = 1.0f;
  m.format.width = 640;
  m.format.height = 480;
  m.format.bits_per_pixel = bits;
  return m;
}

void BM_Convert8To32(benchmark::State& state) {
  std::vector<uint8_t> pixels(640 * 480), palette(768);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i);
  std::vector<uint32_t> out(640 * 480);
  // One byte a pixel, so a row is 640 bytes; the channel fields stay 0 because colours come from
  // the palette.
  OsFrame f{pixels.data(), 640, 480, 640, 8, 0, 0, 0, 0, 0, 0, palette.data()};
  for (auto _ : state) {
    os_convert_frame_xrgb(f, out.data(), 640);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts source bytes, 307200 a frame, not the four-byte pixels written.
  state.SetBytesProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_Convert8To32);

void BM_Convert16To32(benchmark::State& state) {
  std::vector<uint16_t> pixels(640 * 480);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 31);
  std::vector<uint32_t> out(640 * 480);
  // Two bytes a pixel make a row 1280 bytes; channels are 5, 6 and 5 bits wide at shifts 11, 5 and
  // 0, and no palette is needed.
  OsFrame f{reinterpret_cast<const uint8_t*>(pixels.data()), 640, 480, 1280, 16, 5, 6, 5, 11, 5, 0,
            nullptr};
  for (auto _ : state) {
    os_convert_frame_xrgb(f, out.data(), 640);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
}
BENCHMARK(BM_Convert16To32);

// Copies and fills of whole 8-bit frames; arg 1 copies keyed (half the pixels key).
void BM_BlitMemory(benchmark::State& state) {
  DisplayMode m = Mode(8);
  DisplaySurface* src = disp_surface_create(&m, false, false, nullptr);
  DisplaySurface* dst = disp_surface_create(&m, false, false, nullptr);
  // An odd index keeps an odd low byte, which is never 0, so zero and nonzero pixels strictly
  // alternate.
  for (int32_t i = 0; i < src->format.frame_bytes; ++i) src->pixels[i] = static_cast<uint8_t>(i & 1 ? i : 0);
  const uint32_t flags = state.range(0) ? uint32_t{DISP_BLIT_COLOR_KEY} : 0u;
  for (auto _ : state) {
    disp_surface_blit(dst, src, 0, 0, nullptr, flags);
    benchmark::DoNotOptimize(dst->pixels);
  }
  state.SetBytesProcessed(state.iterations() * 640 * 480);
  disp_surface_destroy(src);
  disp_surface_destroy(dst);
}
BENCHMARK(BM_BlitMemory)->Arg(0)->Arg(1);

void BM_Fill(benchmark::State& state) {
  DisplayMode m = Mode(static_cast<int32_t>(state.range(0)));
  DisplaySurface* s = disp_surface_create(&m, false, false, nullptr);
  for (auto _ : state) {
    disp_surface_fill(s, 0x1234, nullptr);
    benchmark::DoNotOptimize(s->pixels);
  }
  // Taken from the surface because the depth varies: a 16-bit frame has twice the bytes of an
  // 8-bit one.
  state.SetBytesProcessed(state.iterations() * s->format.frame_bytes);
  disp_surface_destroy(s);
}
BENCHMARK(BM_Fill)->Arg(8)->Arg(16);

// The full-screen present: back buffer copied onto the primary, then shown.
void BM_PresentFullScreen(benchmark::State& state) {
  disp_enum_drivers();
  // Selected before the mode search below, which looks through the list disp_modes() returns.
  disp_select_driver(1);
  std::vector<uint8_t> palette(768, 128);
  DisplayMode wanted = Mode(8);
  disp_set_mode(disp_find_mode(&wanted, disp_modes(), disp_mode_count()), palette.data(), true);
  for (auto _ : state) disp_present();
  disp_deselect_driver();
}
BENCHMARK(BM_PresentFullScreen);

}  // namespace
