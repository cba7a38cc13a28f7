// movieenc's whole movie: a header, then per frame a video object, the sound
// pieces that keep the sound 1.5 s ahead of the picture until it covers the
// movie, palette changes and an optional fade to black over the last frames.
// Records and chunks sit at even offsets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "movie_video_encoder.h"

struct MovieFrameInput {
  std::vector<uint8_t> pixels;  // width x height, top row first
  uint8_t palette[768];         // RGB 0..255; entry 0 must be black
};

struct MovieEncodeOptions {
  int32_t fps = 12;
  MovieVideoOptions video;
  std::vector<int16_t> sound;  // 11025 Hz stereo, interleaved; empty is silence
  int32_t fade_out = 0;        // frames of a fade to black at the end (5 to 25, in steps of 5)
};

struct MovieEncodeResult {
  std::vector<uint8_t> bytes;
  MovieVideoStats video;
  uint32_t sound_blocks = 0;
  uint32_t largest_record = 0;
};

inline constexpr double kMovieSoundLeadSeconds = 1.5;

// False with the reason in `error`: no frames, frames of another size, a side
// outside 1..4096, more than 32767 frames, palette entry 0 not black, or a
// record larger than a player's record area for this frame size.
bool movie_encode(int32_t width, int32_t height, const std::vector<MovieFrameInput>& frames,
                  const MovieEncodeOptions& options, MovieEncodeResult* out, std::string* error);

// Makes palette entry 0 black where it is not, moving its colour to the lowest
// entry no frame uses. False when every entry is used.
bool movie_black_entry_zero(std::vector<MovieFrameInput>* frames, std::string* error);

// A line per record and chunk of a movie file (`movieenc --list`).
std::string movie_list(const uint8_t* bytes, size_t size);
