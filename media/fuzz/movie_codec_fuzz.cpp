// Mutated video objects decode or are skipped, never reading past their bytes
// or touching memory outside the codec's images; a sequence of objects keeps
// the state between them (the input is split at each "FOBJ").
#include <cstdint>
#include <cstring>

#include "../../g3d/fuzz/memory_file.h"
#include "media/movie_codec.h"

uint32_t fuzz_sink;

namespace {

void Sink(void*, const MovieFrameImage& image) {
  if (image.width <= 0) return;
  for (int32_t y = 0; y < image.height; ++y)
    fuzz_sink += image.image[(image.clip_top + y) * image.stride + image.clip_left + image.width - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static MovieCodec* codec = [] {
    auto* c = new MovieCodec();
    MovieCodecInit(c, 64, 40);
    return c;
  }();
  codec->last_sequence = -1;
  const MoviePlacement placement{4, 2, 50, 30};
  size_t at = 0;
  while (at < size) {
    const void* next = memmem(data + at + 1, size - at - 1, "FOBJ", 4);
    const size_t end = next ? size_t(static_cast<const uint8_t*>(next) - data) : size;
    const uint32_t flags = (data[at] & 1) ? kMovieBehind : 0;
    MovieCodecDecode(codec, placement, 3, 1, data + at, uint32_t(end - at), flags, Sink, nullptr);
    at = next ? end + 4 : size;
  }
  return 0;
}
