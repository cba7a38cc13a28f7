// The movie's sound: 11025 Hz 16-bit stereo, coded in blocks of 1024 frames
// (a shift byte per channel pair, then a signed byte a sample, shifted by its
// channel's shift on decoding), and the sources movieenc takes it from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kMovieSoundHz = 11025;
inline constexpr size_t kMovieSoundBlockFrames = 1024;

// One block {length: big-endian 16 bits; the coded bytes} of up to 1024 stereo
// frames (left, right interleaved); frames it lacks are silence.
std::vector<uint8_t> movie_sound_block(const int16_t* samples, size_t frames);

// A sine tone on both channels.
std::vector<int16_t> movie_sound_tone(double hz, double seconds, int16_t amplitude);

// A PCM WAVE file (8 or 16 bits, mono or stereo, any rate) as 11025 Hz stereo.
// False with the reason in `error`.
bool movie_sound_from_wave(const std::string& bytes, std::vector<int16_t>* samples, std::string* error);
