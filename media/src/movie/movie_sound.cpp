/*
 * Gathers sound pieces into whole blocks and decodes each full block into 16-bit samples in the
 * ring. A block may span several chunks, so the assembler keeps its bytes between calls.
 */
#include "media/movie_sound.h"

#include <cstring>

namespace {

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

void MovieDecodeSoundBlock(const uint8_t* block, uint32_t length, MovieSoundRing* ring) {
  uint8_t* out = ring->data + ring->written % ring->size;
  // Zeroed first, so a short block ends in silence. The output is one unbroken run, so the ring
  // size must be a multiple of it.
  std::memset(out, 0, kMovieSoundBlockOut);
  uint32_t at = 0;
  if (length >= 1) {
    const uint8_t shifts[2] = {uint8_t(block[0] >> 4), uint8_t(block[0] & 15)};
    at = 1;
    for (uint32_t i = 0; i < 2 * kMovieSoundFrames && at < length; ++i) {
      const uint8_t v = block[at++];
      uint16_t sample;
      if (v == 0x80) {
        if (length - at < 2) break;
        sample = uint16_t(block[at] << 8 | block[at + 1]);
        at += 2;
      } else {
        // With a first byte of 0x31, even samples shift by 3 and odd ones by 1: an even 0x05
        // becomes 40.
        sample = uint16_t(uint32_t(int32_t(int8_t(v))) << shifts[i & 1]);
      }
      out[2 * i] = uint8_t(sample);
      out[2 * i + 1] = uint8_t(sample >> 8);
    }
  }
  ring->written += kMovieSoundBlockOut;
}

int32_t MovieOnSoundChunk(MovieSoundAssembler* a, MovieSoundRing* ring, const uint8_t* data, uint32_t size,
                          int32_t frame_number) {
  if (size < kMovieIactPayloadAt || Le16(data) != kMovieSoundCode) return -1;
  const uint16_t sub_code = Le16(data + 6);
  if (sub_code != 0) return sub_code;
  a->last_piece_frame = frame_number;
  const uint8_t* piece = data + kMovieIactPayloadAt;
  uint32_t left = size - kMovieIactPayloadAt;
  while (left > 0) {
    // First completes the two length bytes, then the body: length 100 with 30 gathered wants 72.
    uint32_t want = a->gathered < 2 ? 2 - a->gathered : 2 + (uint32_t(a->block[0]) << 8 | a->block[1]) - a->gathered;
    const uint32_t n = want < left ? want : left;
    std::memcpy(a->block + a->gathered, piece, n);
    a->gathered += n;
    piece += n;
    left -= n;
    if (a->gathered < 2) continue;
    const uint32_t length = uint32_t(a->block[0]) << 8 | a->block[1];
    if (a->gathered == 2 + length) {
      MovieDecodeSoundBlock(a->block + 2, length, ring);
      a->gathered = 0;
    }
  }
  return 0;
}
