// The movie block codec over objects built byte by byte.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "media/movie_codec.h"
#include "media/movie_codec_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds block-codec objects from a Head and data bytes, decodes them through a Fixture and
// compares the shown rows with hand-computed pixels. Head's defaults describe a raw, non-rotating
// object with sequence 0, which restarts the codec; later objects have to count up by one, and the
// rotation field decides whether a finished image becomes a reference for them. The codec's
// current, previous and older buffers last as long as the Fixture, so the order of Decode calls
// within a test matters.
struct Head {
  int16_t sequence = 0;
  uint8_t sub_type = kMovieRaw;
  uint8_t rotation = 0;
  uint8_t flags = 0;
  uint8_t colours[4] = {40, 41, 42, 43};
  uint8_t older_fill = 0;
  uint8_t previous_fill = 0;
  uint32_t length = 0;
};

// Multi-byte values are little-endian. Offsets into c count from kMovieCodecHeadAt, and head bytes
// that are not set here stay zero.
Bytes Object(int16_t w, int16_t h, const Head& head, const Bytes& data, int16_t x = 0, int16_t y = 0) {
  Bytes b{kMovieBlockCodec, 0};
  for (int16_t v : {x, y, w, h}) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(uint16_t(v) >> 8));
  }
  b.resize(kMovieCodecHeadAt, 0);
  Bytes c(kMovieCodecHeadBytes, 0);
  c[0] = uint8_t(head.sequence);
  c[1] = uint8_t(uint16_t(head.sequence) >> 8);
  c[2] = head.sub_type;
  c[3] = head.rotation;
  c[4] = head.flags;
  for (int i = 0; i < 4; ++i) c[size_t(8 + i)] = head.colours[i];
  c[12] = head.older_fill;
  c[13] = head.previous_fill;
  for (int i = 0; i < 4; ++i) c[size_t(14 + i)] = uint8_t(head.length >> (8 * i));
  b.insert(b.end(), c.begin(), c.end());
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Sink stores each MovieFrameImage, which holds a pointer to the pixels and not a copy. Check a
// row before the next Decode, since a later object may overwrite the same buffer.
struct Fixture {
  std::unique_ptr<MovieCodec> codec = std::make_unique<MovieCodec>();
  std::vector<MovieFrameImage> shown;
  MoviePlacement placement{0, 0, 16, 16};
  explicit Fixture(int w = 16, int h = 16) { EXPECT_EQ(MovieCodecInit(codec.get(), w, h), 0); }
  ~Fixture() { MovieCodecClose(codec.get()); }
  static void Sink(void* user, const MovieFrameImage& image) { static_cast<Fixture*>(user)->shown.push_back(image); }
  int Decode(const Bytes& object, uint32_t flags = 0, int32_t x = 0, int32_t y = 0) {
    return MovieCodecDecode(codec.get(), placement, x, y, object.data(), uint32_t(object.size()), flags, Sink, this);
  }
  // Row y, columns 0..n-1, of the image shown last.
  Bytes Row(int y, int n) const {
    const MovieFrameImage& s = shown.back();
    return Bytes(s.image + y * s.stride, s.image + y * s.stride + n);
  }
};

// An odd lead byte repeats the next byte and an even one copies what follows. The counts fit (n >>
// 1) + 1: 3 gives two, and 7 gives four, cut to three by the length. Zeros in an expected row are
// pixels the data did not reach.
TEST(MovieCodec, RunLengthStopsAtItsLengthAndTheImage) {
  const struct {
    const char* name;
    Bytes data;
    uint32_t length;
    Bytes row;
  } cases[] = {
      {"3, 7 repeats 7 twice", {3, 7}, 2, {7, 7, 0, 0}},
      {"2, 1, 2 copies two bytes", {2, 1, 2}, 2, {1, 2, 0, 0}},
      {"the last item is cut to the length", {7, 9}, 3, {9, 9, 9, 0}},
      {"a length past width x height stops at the image", {0xFF, 5}, 100000, {5, 5, 5, 5}},
      {"the data ends first", {4, 1, 2}, 4, {1, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(4, 1);
    Head h;
    h.sub_type = kMovieRunLength;
    h.length = c.length;
    EXPECT_EQ(f.Decode(Object(4, 1, h, c.data)), 0);
    EXPECT_EQ(f.Row(0, 4), c.row);
    EXPECT_EQ(f.Row(1, 4), Bytes(4, 0));  // the padding rows stay untouched
  }
}

TEST(MovieCodec, BlockCodes) {
  Fixture f(16, 8);
  Head h;
  h.previous_fill = 3;
  h.older_fill = 4;
  // Restart with rotation 1: a raw image becomes the previous one.
  h.rotation = 1;
  // Each pixel holds its own index, so a copied block reveals where it was read from. The older
  // image keeps its fill of 4 for the third object.
  Bytes raw(16 * 8);
  for (int i = 0; i < 16 * 8; ++i) raw[size_t(i)] = uint8_t(i);
  ASSERT_EQ(f.Decode(Object(16, 8, h, raw)), 0);
  h.sequence = 1;
  h.sub_type = kMovieBlocks;
  h.rotation = 0;
  // Left block: 255 with four 254 fills. Right block: motion pair 8 (1, 1) from the previous image, clamped inside.
  const MovieMotionPair pair = kMovieMotionPairs[8];
  ASSERT_EQ(f.Decode(Object(16, 8, h, {255, 254, 1, 254, 2, 254, 5, 254, 6, 8})), 0);
  EXPECT_EQ(f.Row(0, 8), (Bytes{1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(f.Row(7, 8), (Bytes{5, 5, 5, 5, 6, 6, 6, 6}));
  // An 8x8 source block in a 16x8 image can start at columns 0 to 8 and at row 0 alone.
  const int sx = std::clamp(8 + pair.dx, 0, 8), sy = std::clamp(0 + pair.dy, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(f.Row(y, 16)[size_t(8 + x)], raw[size_t((sy + y) * 16 + sx + x)]) << x << y;
  // Head colours, the older image, a pattern, 2x2 literals.
  h.sequence = 2;
  // 248 to 251 pick head colours 0 to 3, so 249 fills the left block with 41. In the right block
  // 255 splits into four 4x4 parts: 252 copies the older image, 253 draws pattern 6 in colours 7
  // and 8, 250 fills with 42, and 255 splits again into 2x2 parts. Those are the literals 1 2 3 4,
  // a fill of 9, then colours 40 and 43.
  ASSERT_EQ(f.Decode(Object(16, 8, h, {249, 255, 252, 253, 6, 7, 8, 250, 255, 255, 1, 2, 3, 4, 254, 9, 248, 251})), 0);
  EXPECT_EQ(f.Row(0, 8), Bytes(8, 41));
  EXPECT_EQ(f.Row(0, 16)[8], 4);  // older image, filled at the restart
  // Bit x + 4 * y belongs to pixel (x, y) of the part, so row 1 starts at bit 4. A set bit selects
  // the first colour.
  const uint64_t mask = MovieCodecPatternMask(4, 6);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(f.Row(1, 16)[size_t(12 + x)], (mask >> (x + 4)) & 1 ? 7 : 8);
  EXPECT_EQ(f.Row(4, 16)[8], 42);
  EXPECT_EQ(f.Row(4, 16)[12], 1);
  EXPECT_EQ(f.Row(4, 16)[13], 2);
  EXPECT_EQ(f.Row(5, 16)[12], 3);
  EXPECT_EQ(f.Row(5, 16)[13], 4);
  EXPECT_EQ(f.Row(4, 16)[14], 9);
  EXPECT_EQ(f.Row(6, 16)[12], 40);
  EXPECT_EQ(f.Row(6, 16)[14], 43);
}

TEST(MovieCodec, SequenceGapsShowTheLastImageUntilARestart) {
  Fixture f(8, 8);
  Head h;
  h.rotation = 1;
  ASSERT_EQ(f.Decode(Object(8, 8, h, Bytes(64, 5))), 0);
  const uint8_t* first = f.shown.back().image;
  h.sub_type = kMovieBlocks;
  h.rotation = 0;
  // 3 and 4 follow on from 2 but are refused too, as a rejected object does not advance the
  // expected sequence. Had one been decoded, the row would be 9.
  for (int16_t seq : {2, 3, 4}) {  // 1 is missing: all out of sequence
    h.sequence = seq;
    EXPECT_EQ(f.Decode(Object(8, 8, h, {254, 9})), 0);
    EXPECT_EQ(f.shown.back().image, first);
    EXPECT_EQ(f.Row(0, 8), Bytes(8, 5));
  }
  h.sequence = 0;
  h.sub_type = kMovieRaw;
  EXPECT_EQ(f.Decode(Object(8, 8, h, Bytes(64, 6))), 0);
  h.sequence = 1;
  h.sub_type = kMovieBlocks;
  EXPECT_EQ(f.Decode(Object(8, 8, h, {254, 9})), 0);
  EXPECT_EQ(f.Row(0, 8), Bytes(8, 9));
}

// Each step turns current into previous, previous into older and older into the next current. From
// (a, b, o) this gives (o, a, b), (b, o, a) and, after three objects, (a, b, o) again.
TEST(MovieCodec, RotationTwoCyclesTheBuffers) {
  Fixture f(8, 8);
  MovieCodec& c = *f.codec;
  const uint8_t* a = c.current;
  const uint8_t* b = c.previous;
  const uint8_t* o = c.older;
  Head h;
  h.rotation = 2;
  for (int16_t seq = 0; seq < 3; ++seq) {
    h.sequence = seq;
    ASSERT_EQ(f.Decode(Object(8, 8, h, Bytes(64, uint8_t(seq)))), 0);
    EXPECT_EQ(c.previous, seq == 0 ? a : seq == 1 ? o : b);
  }
  EXPECT_EQ(c.current, a);
  EXPECT_EQ(c.previous, b);
  EXPECT_EQ(c.older, o);
}

TEST(MovieCodec, SkipsWhenBehindAndRefusesBadGeometry) {
  Fixture f(8, 8);
  Head h;
  ASSERT_EQ(f.Decode(Object(8, 8, h, Bytes(64, 1))), 0);
  h.sequence = 1;
  h.sub_type = kMovieRepeatPrevious;
  EXPECT_EQ(f.Decode(Object(8, 8, h, {}), kMovieBehind), 1);
  h.rotation = 1;
  // Later objects may copy from the image a rotation keeps, so dropping it would spoil them.
  EXPECT_EQ(f.Decode(Object(8, 8, h, {}), kMovieBehind), 0);  // a rotating object is never skipped
  const size_t shown = f.shown.size();
  h.sub_type = kMovieRaw;
  for (auto [w, hh] : {std::pair<int16_t, int16_t>{0, 8}, {8, -1}, {9, 8}, {8, 9}})
    EXPECT_EQ(f.Decode(Object(w, hh, h, Bytes(64, 2))), 1) << w << "x" << hh;
  // 20 bytes end inside the codec head, before its length field.
  const Bytes cut(20, 0);
  EXPECT_EQ(MovieCodecDecode(f.codec.get(), f.placement, 0, 0, cut.data(), 20, 0, Fixture::Sink, &f), 1);
  EXPECT_EQ(f.shown.size(), shown);
}

// The table holds one mixed colour for each pair a <= b, 32896 bytes in all, and precedes the 2x2
// source image. Source pixels land on odd rows and columns, and the gaps are mixed from their
// neighbours: 10 and 20 give 15, and rows 1 and 3 give row 2, such as (15 + 40) / 2 = 27. Column 0
// and row 0 have one neighbour and repeat it.
TEST(MovieCodec, HalfSizeExpandsWithTheTable) {
  Fixture f(4, 4);
  Head h;
  h.sub_type = kMovieHalfSize;
  h.flags = 1;
  Bytes data;
  for (int a = 0; a < 256; ++a)
    for (int b = a; b < 256; ++b) data.push_back(uint8_t((a + b) / 2));
  data.insert(data.end(), {10, 20, 30, 50});
  ASSERT_EQ(f.Decode(Object(4, 4, h, data)), 0);
  EXPECT_EQ(f.Row(1, 4), (Bytes{10, 10, 15, 20}));
  EXPECT_EQ(f.Row(0, 4), f.Row(1, 4));
  EXPECT_EQ(f.Row(3, 4), (Bytes{30, 30, 40, 50}));
  EXPECT_EQ(f.Row(2, 4), (Bytes{20, 20, 27, 35}));
}

TEST(MovieCodec, PlacementClipsTheImage) {
  Fixture f(8, 8);
  f.placement = MoviePlacement{2, 1, 5, 4};
  Head h;
  // The object starts at (1, 0) and the placement at (2, 1), so one column and one row are cut off
  // before the 5x4 part that is shown.
  ASSERT_EQ(f.Decode(Object(8, 8, h, Bytes(64, 1), 1, 0), 0, 0, 0), 0);
  const MovieFrameImage& s = f.shown.back();
  EXPECT_EQ(s.x, 2);
  EXPECT_EQ(s.y, 1);
  EXPECT_EQ(s.clip_left, 1);
  EXPECT_EQ(s.clip_top, 1);
  EXPECT_EQ(s.width, 5);
  EXPECT_EQ(s.height, 4);
}

TEST(MovieCodecPatterns, MarkTheirLineAndMatchHandDerivedOnes) {
  for (int n : {4, 8}) {
    const MoviePatternPoint* points = n == 8 ? kMoviePatternPoints8 : kMoviePatternPoints4;
    for (int k = 0; k < 16; ++k)
      for (int m = 0; m < 16; ++m) {
        // The high and low four bits of the index name the two end points, and both must be set in
        // the mask in either order.
        const uint64_t mask = MovieCodecPatternMask(n, k * 16 + m);
        EXPECT_TRUE(mask >> (points[k].x + n * points[k].y) & 1) << n << " " << k << " " << m;
        EXPECT_TRUE(mask >> (points[m].x + n * points[m].y) & 1) << n << " " << k << " " << m;
        if (n == 4) EXPECT_EQ(mask >> 16, 0u);
      }
  }
  EXPECT_EQ(MovieCodecPatternMask(8, 0), 1u);              // one point on the top edge
  EXPECT_EQ(MovieCodecPatternMask(8, 3 * 16 + 0), 0xFFu);  // along the top row
  EXPECT_EQ(MovieCodecPatternMask(8, 9 * 16 + 0), ~uint64_t(0));  // top to bottom, filled to the right
  uint64_t upper = 0;  // the diagonal to the bottom-right corner, filled to the right
  for (int y = 0; y < 8; ++y)
    for (int x = y; x < 8; ++x) upper |= uint64_t(1) << (x + 8 * y);
  EXPECT_EQ(MovieCodecPatternMask(8, 6 * 16 + 0), upper);
  EXPECT_EQ(MovieCodecPatternMask(4, 12 * 16 + 13), (1u << 5) | (1u << 6));  // inner points: the line only
}

}  // namespace
