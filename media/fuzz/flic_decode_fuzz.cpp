// Mutated FLIC files open or are refused, and decode frame by frame into a
// target smaller than most FLICs and one larger, with and without a background,
// never reading or writing out of bounds.
#include <cstdint>
#include <vector>

#include "../../g3d/fuzz/memory_file.h"
#include "media/flic.h"

uint32_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static std::vector<uint8_t> pixels(400 * 240), back(400 * 240, 5);
  const int16_t w = size % 2 ? 48 : 400;
  const int16_t h = size % 2 ? 32 : 240;
  FlicTarget target{pixels.data(), w, h, w, 8};
  FlicTarget background{back.data(), w, h, w, 8};
  FlicFile state{};
  if (FlicOpen(&state, "input.flc") != 0) return 0;
  const FlicTarget* bg = (size & 2) ? &background : nullptr;
  while (FlicDecodeFrame(&state, &target, bg) != kFlicAllRead) fuzz_sink += pixels[size % pixels.size()];
  fuzz_sink += state.palette[size % 768];
  FlicClose(&state);
  return 0;
}
