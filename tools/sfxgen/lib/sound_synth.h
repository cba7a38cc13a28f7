// Renders a description into interleaved sample values and encodes them as a
// RIFF WAVE PCM file. Everything is plain IEEE double arithmetic without library
// transcendentals, so the bytes are the same in every build.
#pragma once
#include <cstdint>
#include <vector>

#include "sound_description.h"

namespace sfxgen {

// Frames of the playing length, channel values in -1..1, interleaved.
std::vector<double> RenderSound(const SoundDescription& d);

// The PCM bytes of rendered values at the description's bits.
std::vector<uint8_t> EncodePcm(const SoundDescription& d, const std::vector<double>& values);

// Deliberately unusable files for the loaders' tests.
enum class Broken { None, Truncated, Rate800, LyingSize, NotPcm };
bool ParseBroken(const char* word, Broken* out);

// A whole RIFF WAVE file around the PCM data, spoiled as asked.
std::vector<uint8_t> WaveFile(const SoundDescription& d, const std::vector<uint8_t>& pcm, Broken broken);

}  // namespace sfxgen
