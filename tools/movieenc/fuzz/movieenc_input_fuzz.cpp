// movieenc's readers of other files: the WAVE reader (first byte even) and the
// movie lister (first byte odd) over any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "movie_encoder.h"
#include "movie_sound_encoder.h"

size_t fuzz_sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    std::vector<int16_t> samples;
    std::string error;
    if (movie_sound_from_wave(std::string(reinterpret_cast<const char*>(data + 1), size - 1), &samples, &error))
      fuzz_sink += samples.size();
  } else {
    fuzz_sink += movie_list(data + 1, size - 1).size();
  }
  return 0;
}
