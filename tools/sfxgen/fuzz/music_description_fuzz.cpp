// sfxgen over arbitrary music descriptions: every input becomes a track or is
// refused with a located message, never a crash, hang or runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "music_description.h"
#include "sound_synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  sfxgen::SoundDescription d;
  std::string error;
  if (!sfxgen::ParseMusicDescription(text, "fuzz.mus", &d, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (d.layers.empty() || d.layers.size() > size_t(sfxgen::kMaxNotes) || d.length > sfxgen::kMaxLength) __builtin_trap();
  if (d.length > 0.5) d.length = 0.5;  // keep each run short; tracks may run 30 s
  std::vector<uint8_t> pcm = sfxgen::EncodePcm(d, sfxgen::RenderSound(d));
  size_t expected = size_t(d.stereo ? 2 : 1) * size_t(d.bits / 8);
  if (pcm.size() % expected != 0) __builtin_trap();
  return 0;
}
