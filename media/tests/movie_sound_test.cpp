// Movie sound: block decoding into the ring, and pieces split anywhere.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "media/movie_sound.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs movie sound bytes through the decoder and checks the samples that land in the ring. Blocks
// go either straight to MovieDecodeSoundBlock or through Piece, which puts an 18-byte header with
// code 8 before them and lets the assembler join what was split. The ring memory starts as 0xAA,
// so a byte the decoder has not written can be told from decoded silence, which is 0.
struct Ring {
  Bytes data = Bytes(kMovieSoundRingBytes, 0xAA);
  MovieSoundRing ring;
  std::unique_ptr<MovieSoundAssembler> assembler = std::make_unique<MovieSoundAssembler>();
  Ring() { ring.data = data.data(); }
  int16_t Sample(uint32_t block, uint32_t index) const {
    const size_t at = block * kMovieSoundBlockOut + 2 * index;
    return int16_t(uint16_t(data[at] | data[at + 1] << 8));
  }
  void Piece(const uint8_t* payload, size_t n, int frame = 0) {
    Bytes chunk(18, 0);
    chunk[0] = 8;
    chunk.insert(chunk.end(), payload, payload + n);
    EXPECT_EQ(MovieOnSoundChunk(assembler.get(), &ring, chunk.data(), uint32_t(chunk.size()), frame), 0);
  }
};

// The length goes in front high byte first and does not count itself: a body of 341 bytes starts
// with 0x01, 0x55.
Bytes Block(const Bytes& body) {
  Bytes b{uint8_t(body.size() >> 8), uint8_t(body.size())};
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

TEST(MovieSound, BlocksDecodeToFullRingBlocks) {
  Ring r;
  Bytes full{0x21};  // left shift 2, right shift 1
  for (uint32_t i = 0; i < kMovieSoundFrames; ++i) {
    full.push_back(uint8_t(i & 0x7F));
    // The fourth right sample, index 7, is escaped: 0x80, then the 16-bit value high byte first.
    // It comes out as 0x1234 itself, with no shift applied, while the -1 values around it become
    // -2.
    if (i == 3)
      full.insert(full.end(), {0x80, 0x12, 0x34});
    else
      full.push_back(0xFF);  // -1
  }
  MovieDecodeSoundBlock(full.data(), uint32_t(full.size()), &r.ring);
  EXPECT_EQ(r.ring.written, kMovieSoundBlockOut);
  EXPECT_EQ(r.Sample(0, 2), 1 << 2);
  EXPECT_EQ(r.Sample(0, 3), -2);
  EXPECT_EQ(r.Sample(0, 7), 0x1234);
  EXPECT_EQ(r.Sample(0, 2047), -2);
  // A short block: what it holds, then silence; still 4096 bytes, and nothing past them.
  const Bytes short_block{0x00, 5, 6, 0x80, 0x01};
  MovieDecodeSoundBlock(short_block.data(), uint32_t(short_block.size()), &r.ring);
  EXPECT_EQ(r.ring.written, 2 * kMovieSoundBlockOut);
  EXPECT_EQ(r.Sample(1, 0), 5);
  EXPECT_EQ(r.Sample(1, 1), 6);
  // The block ends one byte into an escape (0x80, 0x01), so that sample counts as missing and is
  // silent.
  EXPECT_EQ(r.Sample(1, 2), 0);
  EXPECT_EQ(r.Sample(1, 2047), 0);
  EXPECT_EQ(r.data[2 * kMovieSoundBlockOut], 0xAA);
  MovieDecodeSoundBlock(nullptr, 0, &r.ring);  // an empty block is silence
  EXPECT_EQ(r.Sample(2, 0), 0);
}

TEST(MovieSound, AStreamSplitAtAnyByteDecodesTheSame) {
  Bytes stream;
  for (int b = 0; b < 3; ++b) {
    Bytes body{uint8_t(b)};
    for (int i = 0; i < 40 + 300 * b; ++i) body.push_back(uint8_t(i * 13 + b));
    stream = [&] {
      Bytes s = stream;
      Bytes blk = Block(body);
      s.insert(s.end(), blk.begin(), blk.end());
      return s;
    }();
  }
  stream.insert(stream.end(), {0, 0});  // an empty block
  Ring whole;
  whole.Piece(stream.data(), stream.size());
  EXPECT_EQ(whole.ring.written, 4 * kMovieSoundBlockOut);
  // Both ends are included, so one of the two pieces is empty at the first and last split; other
  // splits fall between the two bytes of a length.
  for (size_t split = 0; split <= stream.size(); ++split) {
    Ring parts;
    parts.Piece(stream.data(), split);
    parts.Piece(stream.data() + split, stream.size() - split, 1);
    ASSERT_EQ(parts.ring.written, whole.ring.written) << split;
    ASSERT_EQ(parts.data, whole.data) << split;
    EXPECT_EQ(parts.assembler->last_piece_frame, 1);
  }
}

TEST(MovieSound, OnlyCodeEightSubCodeZeroIsSound) {
  Ring r;
  // The four zero bytes after the header would read as two empty blocks, so a chunk wrongly taken
  // as sound would show in `written`.
  Bytes chunk(18 + 4, 0);
  chunk[0] = 7;
  EXPECT_EQ(MovieOnSoundChunk(r.assembler.get(), &r.ring, chunk.data(), uint32_t(chunk.size()), 0), -1);
  chunk[0] = 8;
  chunk[6] = 3;  // a fade, the player's
  EXPECT_EQ(MovieOnSoundChunk(r.assembler.get(), &r.ring, chunk.data(), uint32_t(chunk.size()), 0), 3);
  EXPECT_EQ(r.ring.written, 0u);
  EXPECT_EQ(r.assembler->gathered, 0u);
}

}  // namespace
