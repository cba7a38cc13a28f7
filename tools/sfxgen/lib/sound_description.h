// The description sfxgen renders (docs/formats/sound-description.md).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

enum class Wave { Sine, Square, Saw, Triangle };

struct Layer {
  bool noise = false;
  double from_hz = 0, to_hz = 0;  // tones; a noise layer's cutoff is from_hz
  Wave wave = Wave::Sine;
  double level = 0.5;
  double at = 0;
  double length = -1;  // negative: to the end of the rendering
  double attack = 0, decay = 0;
  double pan = 0;
  int repeats = 1;
  double every = 0;
};

struct SoundDescription {
  int rate = 22050;
  int bits = 16;
  bool stereo = false;
  double length = 0;
  uint32_t seed = 1;
  bool loop = false;
  double loop_tail = 0.05;
  std::vector<Layer> layers;
};

constexpr int kMaxLayers = 32;
constexpr int kMaxRepeats = 64;
constexpr double kMaxLength = 30.0;

// Parses a description; false with "<file>:<line>: <reason>" in `error`.
bool ParseSoundDescription(const std::string& text, const std::string& file,
                           SoundDescription* out, std::string* error);

}  // namespace sfxgen
