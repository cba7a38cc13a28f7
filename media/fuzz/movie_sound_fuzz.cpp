// Mutated sound pieces: the input is cut into pieces at the positions its first
// bytes name, and every block decodes within its own bytes into whole 4096-byte
// ring blocks.
#include <cstdint>
#include <memory>
#include <vector>

#include "media/movie_sound.h"

uint32_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> ring_bytes(kMovieSoundRingBytes);
  static auto assembler = std::make_unique<MovieSoundAssembler>();
  assembler->gathered = 0;
  MovieSoundRing ring;
  ring.data = ring_bytes.data();
  if (size < 2) return 0;
  const size_t step = 1 + (data[0] | data[1] << 8) % 997;
  std::vector<uint8_t> chunk;
  for (size_t at = 2; at < size; at += step) {
    const size_t n = size - at < step ? size - at : step;
    chunk.assign(18, 0);
    chunk[0] = 8;
    chunk.insert(chunk.end(), data + at, data + at + n);
    MovieOnSoundChunk(assembler.get(), &ring, chunk.data(), uint32_t(chunk.size()), int32_t(at));
  }
  if (ring.written % kMovieSoundBlockOut != 0) __builtin_trap();
  fuzz_sink += ring_bytes[size % ring_bytes.size()];
  return 0;
}
