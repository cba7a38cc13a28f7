// Mutated frame records walk to their end or fail with a report, never reading
// past the record; their objects go through the block codec.
#include <cstdint>

#include "../../g3d/fuzz/memory_file.h"
#include "media/movie_codec_tables.h"
#include "media/movie_frame.h"

uint32_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static MovieSplitter* splitter = [] {
    auto* s = new MovieSplitter();
    static MovieCodec codec;
    MovieFrameOpen(s, [](void*, const uint8_t* d, uint32_t n, uint32_t) { fuzz_sink += n ? d[n - 1] : 0; }, nullptr);
    s->image_sink = [](void*, const MovieFrameImage& i) { fuzz_sink += uint32_t(i.width * i.height); };
    const MovieCodecEntry entry{MovieBlockCodecEntry, &codec};
    const uint8_t byte = kMovieBlockCodec;
    MovieCodecRegister(s, 1, &entry, &byte, 64, 48);
    return s;
  }();
  const MoviePlacement placement{0, 0, 64, 48};
  MovieFrameSplit(splitter, placement, 0, 0, data, uint32_t(size), size & 1 ? kMovieBehind : 0);
  MovieFrameFinish(splitter);
  fuzz_sink += splitter->palette[size % 768];
  return 0;
}
