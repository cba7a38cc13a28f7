/*
 * Makes the movie's sound samples and codes them. movie_sound_tone and movie_sound_from_wave both
 * yield interleaved stereo at the movie's rate, which movie_sound_block packs a block at a time.
 * Each block derives its shifts from its own samples, so no state passes between blocks.
 */
#include "movie_sound_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The smallest shift that brings every sample of the channel into -127..127.
int ShiftFor(const int16_t* samples, size_t frames, int channel) {
  int largest = 0;
  // Widening to int first lets -32768 become 32768, which would not fit in 16 bits.
  for (size_t i = 0; i < frames; ++i) largest = std::max(largest, std::abs(int(samples[2 * i + size_t(channel)])));
  // A largest sample of 1000 needs shift 3, as 1000 >> 2 is 250 and 1000 >> 3 is 125. Full scale
  // needs 9, so a shift fits in four bits.
  int shift = 0;
  while (shift < 15 && (largest >> shift) > 127) ++shift;
  return shift;
}

}  // namespace

std::vector<uint8_t> movie_sound_block(const int16_t* samples, size_t frames) {
  // With zero frames samples is never read and may be null; the block is then all silence.
  frames = std::min(frames, kMovieSoundBlockFrames);
  const int shifts[2] = {ShiftFor(samples, frames, 0), ShiftFor(samples, frames, 1)};
  std::vector<uint8_t> coded{uint8_t(shifts[0] << 4 | shifts[1])};
  for (size_t i = 0; i < 2 * kMovieSoundBlockFrames; ++i) {
    const int shift = shifts[i & 1];
    const int sample = i < 2 * frames ? samples[i] : 0;
    // Rounding can pass the limit the shift was chosen for: 255 gets shift 1, and 127.5 rounds to
    // 128, which the clamp brings back to 127.
    const int v = std::clamp(int(std::lround(double(sample) / double(1 << shift))), -127, 127);
    coded.push_back(uint8_t(int8_t(v)));
  }
  std::vector<uint8_t> block{uint8_t(coded.size() >> 8), uint8_t(coded.size())};
  block.insert(block.end(), coded.begin(), coded.end());
  return block;
}

std::vector<int16_t> movie_sound_tone(double hz, double seconds, int16_t amplitude) {
  const size_t frames = size_t(std::max(0.0, seconds) * kMovieSoundHz);
  std::vector<int16_t> out(2 * frames);
  const double step = 2.0 * M_PI * hz / kMovieSoundHz;
  for (size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = int16_t(std::lround(amplitude * std::sin(step * double(i))));
  return out;
}

bool movie_sound_from_wave(const std::string& b, std::vector<int16_t>* samples, std::string* error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  int channels = 0, rate = 0, bits = 0;
  size_t data_at = 0, data_size = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(b, at + 4);
    if (size > b.size() - at - 8) break;
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
      if (Le16(b, at + 8) != 1) {
        *error = "not PCM sound";
        return false;
      }
      channels = Le16(b, at + 10);
      rate = int(Le32(b, at + 12));
      bits = Le16(b, at + 22);
    } else if (b.compare(at, 4, "data") == 0) {
      data_at = at + 8;
      data_size = size;
    }
    // Chunks are padded to even sizes and the length leaves the pad out. This may step past the
    // end, which the loop condition catches.
    at += 8 + size + (size & 1);
  }
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < 1000 || rate > 192000 || !data_at) {
    *error = "a WAVE file of 8 or 16 bits, mono or stereo, with its fmt and data chunks is wanted";
    return false;
  }
  const size_t align = size_t(channels * bits / 8);
  const size_t in_frames = data_size / align;
  const size_t out_frames = size_t(uint64_t(in_frames) * kMovieSoundHz / uint64_t(rate));
  samples->assign(2 * out_frames, 0);
  for (size_t i = 0; i < out_frames; ++i) {
    // Takes the input frame at or just before each output time, without blending: 44100 Hz input
    // uses every fourth frame. Rounding out_frames down keeps from below in_frames.
    const size_t from = size_t(uint64_t(i) * uint64_t(rate) / kMovieSoundHz);
    for (int c = 0; c < 2; ++c) {
      // Mono feeds the same sample to both channels. 8-bit sound is unsigned around 128, so 255
      // becomes 127 * 256 = 32512.
      const size_t at = data_at + from * align + size_t(channels == 2 ? c : 0) * size_t(bits / 8);
      (*samples)[2 * i + size_t(c)] = bits == 16 ? int16_t(Le16(b, at)) : int16_t((int(uint8_t(b[at])) - 128) << 8);
    }
  }
  return true;
}
