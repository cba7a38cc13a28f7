// The FLIC writer: frames of one size and their palettes to an FLC (COLOR_256,
// BYTE_RUN first, DELTA_FLC after, empty frames for repeats) or a 320x200 FLI
// (COLOR_64, the smallest of BLACK, BYTE_RUN, FLI_COPY and DELTA_FLI). Palette
// chunks carry only the entries that changed. A ring frame (the last frame to
// the first) may follow the counted frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FlicFrameImage {
  std::vector<uint8_t> pixels;  // width x height, top row first
  uint8_t palette[768];         // RGB 0..255 (an FLI keeps the top 6 bits)
};

struct FlicEncodeOptions {
  bool fli = false;
  bool ring = false;
};

// False with the reason in `error` for no frames, frames of the wrong size, a
// side outside 1..4096, an FLI other than 320x200 or more than 65535 frames.
bool flic_encode(int32_t width, int32_t height, const std::vector<FlicFrameImage>& frames,
                 const FlicEncodeOptions& options, std::vector<uint8_t>* out, std::string* error);
