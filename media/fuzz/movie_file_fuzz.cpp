// Mutated movie files pass through the stream reader, the parser, the splitter
// and the block codec in lock-step (one fill, one step, as under a fake clock):
// every run ends, with the end, an error or its step budget, never reading past
// a record or the ring.
#include <cstdint>
#include <memory>

#include "../../g3d/fuzz/memory_file.h"
#include "media/movie_codec_tables.h"
#include "media/movie_parser.h"

uint32_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  auto stream = std::make_unique<MovieStream>();
  auto splitter = std::make_unique<MovieSplitter>();
  auto codec = std::make_unique<MovieCodec>();
  MovieParser parser;
  if (MovieStreamInit(stream.get(), 32768, 16384) != 0) return 0;
  MovieFrameOpen(splitter.get(), [](void*, const uint8_t* d, uint32_t n, uint32_t) { fuzz_sink += n ? d[0] : 0; },
                 nullptr);
  splitter->image_sink = [](void*, const MovieFrameImage& i) { fuzz_sink += uint32_t(i.width); };
  const MovieCodecEntry entry{MovieBlockCodecEntry, codec.get()};
  const uint8_t byte = kMovieBlockCodec;
  MovieCodecRegister(splitter.get(), 1, &entry, &byte, 64, 48);
  if (MovieParserOpen(&parser, stream.get(), splitter.get(), nullptr, nullptr, nullptr, 64, 48) == 0) {
    MovieParserOpenFile(&parser, "input.cmv");
    for (int step = 0; step < 400; ++step) {
      MovieStreamFill(stream.get(), kMoviePrefetchBytes);
      if (MovieParserStep(&parser, step & 1 ? kMovieBehind : 0) & 0x8000) break;
    }
    MovieParserClose(&parser);
  }
  MovieCodecCloseAll(splitter.get());
  MovieFrameClose(splitter.get());
  MovieStreamFree(stream.get());
  return 0;
}
