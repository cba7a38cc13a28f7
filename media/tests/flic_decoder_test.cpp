// The FLIC decoder over files built byte by byte in the published layout.
#include <gtest/gtest.h>

#include <functional>

#include "flic_builder.h"
#include "media/flic.h"

namespace {

// Builds small FLIC files in memory, writes them to scratch files and compares decoded pixels,
// palettes and return values with results worked out by hand. The table from Cases() holds inputs
// for single features, and DecodesTheTable takes each through open, decode, compare and close with
// a fresh state and target. Targets start filled with kFill and backgrounds with kBack, so a row
// shows which pixels came from the data, from the background or from neither. Separate tests cover
// refused files, targets smaller than the picture and decoding without a target.
constexpr uint16_t kFli = kFlicMagicFli;
constexpr uint16_t kFlc = kFlicMagicFlc;
constexpr uint8_t kFill = 0xEE;
constexpr uint8_t kBack = 9;

// Target() hands out a pointer into pixels, so the Image must outlive the FlicTarget and pixels
// must not be resized meanwhile.
struct Image {
  int w, h;
  Bytes pixels;
  Image(int width, int height, uint8_t fill) : w(width), h(height), pixels(size_t(width * height), fill) {}
  FlicTarget Target() { return FlicTarget{pixels.data(), int16_t(w), int16_t(h), w, 8}; }
  Bytes Row(int y) const { return Bytes(pixels.begin() + y * w, pixels.begin() + (y + 1) * w); }
};

// The length of results also sets how many times the decoder is called, so a trailing 0xFFFF tests
// what happens once the frames are used up.
struct Case {
  const char* name;
  Bytes file;
  int target_w, target_h;
  bool background;
  std::vector<uint16_t> results;  // of successive FlicDecodeFrame calls
  std::vector<Bytes> rows;        // the whole target afterwards (empty: not checked)
  std::function<void(const FlicFile&, const Image&)> check;
};

Bytes Flc(uint16_t frames, uint16_t w, uint16_t h, const Bytes& chunks) { return FlicFileOf(kFlc, frames, w, h, chunks); }
Bytes OneFrame(uint16_t w, uint16_t h, const std::vector<Bytes>& chunks) { return Flc(1, w, h, FrameOf(chunks)); }

// Each line opens with a packet count, 0 here even where two packets follow, so the decoder has to
// go by the width. A positive count repeats one byte and a negative one copies: 4, 1 gives four
// 1s, 0xFC (-4) copies 1 2 3 4, and 2, 5, 0xFE, 6, 7 gives 5 5 6 7.
Bytes ByteRun3Lines() {
  return SubChunk(kFlicByteRun, {0, 4, 1,  0, 0xFC, 1, 2, 3, 4,  0, 2, 5, 0xFE, 6, 7});
}

// One packet with skip 0 and count 0. A byte cannot hold 256, so 0 stands for it and 768 colour
// bytes follow.
Bytes Palette256All() {
  Bytes d{1, 0, 0, 0};
  for (int i = 0; i < 256; ++i) d.insert(d.end(), {uint8_t(i), uint8_t(255 - i), 3});
  return d;
}

std::vector<Case> Cases() {
  const uint8_t F = kFill;
  std::vector<Case> c;
  c.push_back({"byte run: runs and literals", OneFrame(4, 3, {ByteRun3Lines()}), 4, 3, false, {0, 0xFFFF},
               {{1, 1, 1, 1}, {1, 2, 3, 4}, {5, 5, 6, 7}}, nullptr});
  c.push_back({"byte run: colour 0 shows the background",
               OneFrame(4, 2, {SubChunk(kFlicByteRun, {0, 0xFC, 0, 2, 0, 4,  0, 4, 0})}), 4, 2, true, {0},
               {{kBack, 2, kBack, 4}, {kBack, kBack, kBack, kBack}}, nullptr});
  c.push_back({"byte run: a count of 0 at a short file's end ends the chunk",
               OneFrame(4, 2, {SubChunk(kFlicByteRun, {0, 0xFE, 1, 2, 0})}), 4, 2, false, {0, 0xFFFF},
               {{1, 2, F, F}, {F, F, F, F}}, nullptr});
  c.push_back({"delta flc: line skip 0xFFFE, last byte 0x8005, literal and run packets",
               OneFrame(4, 4, {SubChunk(kFlicDeltaFlc, {2, 0,  0xFE, 0xFF, 0x05, 0x80, 1, 0, 1, 1, 7, 8,
                                                        1, 0, 0, 0xFE, 1, 2})}),
               4, 4, false, {0}, {{F, F, F, F}, {F, F, F, F}, {F, 7, 8, 5}, {1, 2, 1, 2}}, nullptr});
  // The 3 lands in column 5 although the packet ends after column 1, so its place comes from the
  // width and not from where the packets stop.
  c.push_back({"delta flc: the last byte goes to the FLIC's last column",
               OneFrame(6, 1, {SubChunk(kFlicDeltaFlc, {1, 0, 0x03, 0x80, 1, 0, 0, 1, 4, 4})}), 6, 1, false, {0},
               {{4, 4, F, F, F, 3}}, nullptr});
  c.push_back({"delta flc: literal 0 and 7 over background 9 and 9",
               OneFrame(2, 1, {SubChunk(kFlicDeltaFlc, {1, 0, 1, 0, 0, 1, 0, 7})}), 2, 1, true, {0},
               {{kBack, 7}}, nullptr});
  c.push_back({"delta flc: a run with b0 = 0 shows the background on even pixels",
               OneFrame(4, 1, {SubChunk(kFlicDeltaFlc, {1, 0, 1, 0, 0, 0xFE, 0, 6})}), 4, 1, true, {0},
               {{kBack, 6, kBack, 6}}, nullptr});
  // 0x80 is -128, whose negation does not fit int8_t, so the count has to be widened first. The
  // 256 columns are too many to list as a row, hence the check.
  c.push_back({"delta flc: a run of -128 writes 128 pairs",
               OneFrame(256, 1, {SubChunk(kFlicDeltaFlc, {1, 0, 1, 0, 0, 0x80, 3, 4})}), 256, 1, false, {0}, {},
               [](const FlicFile&, const Image& img) {
                 for (int x = 0; x < 256; ++x) ASSERT_EQ(img.pixels[size_t(x)], x % 2 ? 4 : 3) << x;
               }});
  c.push_back({"delta flc: an end word stops the chunk",
               OneFrame(2, 2, {SubChunk(kFlicDeltaFlc, {2, 0, 1, 0, 0, 1, 1, 2, 0x00, 0x40, 1, 0, 0, 1, 3, 3})}),
               2, 2, false, {0}, {{1, 2}, {F, F}}, nullptr});
  c.push_back({"delta fli: first line, literal and repeat packets; FLI is 320x200 whatever it states",
               FlicFileOf(kFli, 1, 100, 50, FrameOf({SubChunk(kFlicDeltaFli, {1, 0, 1, 0, 2, 1, 2, 3, 4, 0, 0xFF, 6})})),
               4, 3, false, {0}, {{F, F, F, F}, {F, 3, 4, 6}, {F, F, F, F}},
               [](const FlicFile& s, const Image&) {
                 EXPECT_EQ(s.header.width, 320);
                 EXPECT_EQ(s.header.height, 200);
               }});
  // The source advances by the FLIC's 4 columns, not the target's 3; otherwise row 1 would start
  // with 4.
  c.push_back({"fli copy: raw lines, clipped to the target",
               OneFrame(4, 2, {SubChunk(kFlicCopy, {1, 2, 3, 4, 5, 6, 7, 8})}), 3, 3, false, {0},
               {{1, 2, 3}, {5, 6, 7}, {F, F, F}}, nullptr});
  c.push_back({"black clears the clip rectangle", OneFrame(2, 2, {SubChunk(kFlicBlack, {})}), 3, 3, false, {0},
               {{0, 0, F}, {0, 0, F}, {F, F, F}}, nullptr});
  c.push_back({"black with a background copies it", OneFrame(2, 2, {SubChunk(kFlicBlack, {})}), 3, 3, true, {0},
               {{kBack, kBack, F}, {kBack, kBack, F}, {F, F, F}}, nullptr});
  c.push_back({"colour 256: count 0 sets all 256 entries", OneFrame(1, 1, {SubChunk(kFlicColor256, Palette256All())}),
               1, 1, false, {0}, {{F}}, [](const FlicFile& s, const Image&) {
                 EXPECT_EQ(s.palette[0], 0);
                 EXPECT_EQ(s.palette[1], 255);
                 EXPECT_EQ(s.palette[255 * 3], 255);
                 EXPECT_EQ(s.palette[255 * 3 + 1], 0);
                 EXPECT_EQ(s.palette[255 * 3 + 2], 3);
               }});
  // Skip 5 leads to entry 5, which is bytes 15 to 17, and each value is multiplied by 4: 63, 1, 2
  // become 252, 4, 8. Byte 12 belongs to the skipped entry 4.
  c.push_back({"colour 64: skip, then 63 becomes 252", OneFrame(1, 1, {SubChunk(kFlicColor64, {1, 0, 5, 1, 63, 1, 2})}),
               1, 1, false, {0}, {{F}}, [](const FlicFile& s, const Image&) {
                 EXPECT_EQ(s.palette[15], 252);
                 EXPECT_EQ(s.palette[16], 4);
                 EXPECT_EQ(s.palette[17], 8);
                 EXPECT_EQ(s.palette[12], 0);
               }});
  // The header states one frame, so if the 0xF100 chunk were counted the real frame would not be
  // reached.
  c.push_back({"a prefix chunk is skipped uncounted",
               Flc(1, 4, 3, Cat({FrameOf({SubChunk(18, Bytes(10, 0x55))}, 0xF100), FrameOf({ByteRun3Lines()})})),
               4, 3, false, {0, 0xFFFF}, {{1, 1, 1, 1}, {1, 2, 3, 4}, {5, 5, 6, 7}}, nullptr});
  c.push_back({"the ring frame after the counted frames is not decoded",
               Flc(1, 2, 1, Cat({FrameOf({SubChunk(kFlicCopy, {1, 2})}), FrameOf({SubChunk(kFlicCopy, {3, 4})})})),
               2, 1, false, {0, 0xFFFF, 0xFFFF}, {{1, 2}}, nullptr});
  c.push_back({"a frame without sub-chunks leaves the target",
               Flc(2, 2, 1, Cat({FrameOf({SubChunk(kFlicCopy, {1, 2})}), FrameOf({})})), 2, 1, false, {0, 0, 0xFFFF},
               {{1, 2}}, nullptr});
  c.push_back({"unknown sub-chunk types are skipped by size",
               OneFrame(2, 1, {SubChunk(5, {9, 9, 9}), SubChunk(18, {}), SubChunk(kFlicCopy, {1, 2})}), 2, 1, false,
               {0}, {{1, 2}}, nullptr});
  {
    Bytes frame = FrameOf({SubChunk(kFlicCopy, {1, 2})});
    frame[16] = 3;  // the sub-chunk's size, under its header
    // The next frame is found through the outer frame's own size, which is intact, so the second
    // call still draws 5 6.
    c.push_back({"a sub-chunk under 6 bytes ends the frame", Flc(2, 2, 1, Cat({frame, FrameOf({SubChunk(kFlicCopy, {5, 6})})})),
                 2, 1, false, {0, 0, 0xFFFF}, {{5, 6}}, nullptr});
  }
  {
    Bytes frame = FrameOf({SubChunk(kFlicCopy, {1, 2})});
    frame[0] = 15;
    c.push_back({"a frame chunk under 16 bytes ends the file", Flc(1, 2, 1, frame), 2, 1, false, {0xFFFF, 0xFFFF},
                 {{F, F}}, nullptr});
  }
  {
    // The second frame lacks one byte and is refused whole: not even its first pixel, 3, replaces
    // the 1.
    Bytes frames = Cat({FrameOf({SubChunk(kFlicCopy, {1, 2})}), FrameOf({SubChunk(kFlicCopy, {3, 4})})});
    frames.resize(frames.size() - 1);
    c.push_back({"a frame past the file's end ends the file", Flc(2, 2, 1, frames), 2, 1, false, {0, 0xFFFF},
                 {{1, 2}}, nullptr});
  }
  c.push_back({"an FLC first-frame offset below 128 means 128",
               FlicFileOf(kFlc, 1, 2, 1, FrameOf({SubChunk(kFlicCopy, {1, 2})}), 40), 2, 1, false, {0}, {{1, 2}}, nullptr});
  c.push_back({"an FLC first-frame offset past the end means 128",
               FlicFileOf(kFlc, 1, 2, 1, FrameOf({SubChunk(kFlicCopy, {1, 2})}), 100000), 2, 1, false, {0}, {{1, 2}},
               nullptr});
  // 134 steps over the six filler bytes; starting at 128 would take them for a chunk header.
  c.push_back({"the FLC first-frame offset is followed",
               FlicFileOf(kFlc, 1, 2, 1, Cat({Bytes(6, 0xAA), FrameOf({SubChunk(kFlicCopy, {1, 2})})}), 134), 2, 1,
               false, {0}, {{1, 2}}, nullptr});
  return c;
}

TEST(FlicDecoder, DecodesTheTable) {
  int n = 0;
  for (Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteScratch("case" + std::to_string(n++) + ".flc", c.file);
    FlicFile state{};
    ASSERT_EQ(FlicOpen(&state, path.c_str()), 0);
    Image image(c.target_w, c.target_h, kFill);
    Image back(c.target_w, c.target_h, kBack);
    FlicTarget target = image.Target();
    FlicTarget background = back.Target();
    // One target serves all the calls, so the rows compared below are the picture left by the last
    // of them.
    for (size_t i = 0; i < c.results.size(); ++i)
      EXPECT_EQ(FlicDecodeFrame(&state, &target, c.background ? &background : nullptr), c.results[i]) << "call " << i;
    for (size_t y = 0; y < c.rows.size(); ++y) EXPECT_EQ(image.Row(int(y)), c.rows[y]) << "row " << y;
    if (c.check) c.check(state, image);
    FlicClose(&state);
    EXPECT_EQ(state.file, nullptr);
  }
}

// A refused open must leave a state that can still be passed to the decoder: file is null and a
// decode call reports kFlicAllRead.
TEST(FlicDecoder, OpenRefusesWhatIsNoFlic) {
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"other magic", FlicFileOf(0x1234, 1, 2, 2, {})},
      {"width 0", FlicFileOf(kFlc, 1, 0, 2, {})},
      {"height 0", FlicFileOf(kFlc, 1, 2, 0, {})},
      {"short header", Bytes(60, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteScratch("bad.flc", c.file);
    FlicFile state{};
    EXPECT_NE(FlicOpen(&state, path.c_str()), 0);
    EXPECT_EQ(state.file, nullptr);
    EXPECT_EQ(FlicDecodeFrame(&state, nullptr, nullptr), kFlicAllRead);
  }
  FlicFile state{};
  EXPECT_NE(FlicOpen(&state, "/nonexistent/missing.flc"), 0);
}

// Rows of 8 columns whose packets reach past column 3: a 3x2 target must show
// exactly the corner of the 8x4 decode.
TEST(FlicDecoder, SmallTargetEqualsTheFullDecodeCut) {
  // Line y is one literal packet of eight bytes (0xF8 is -8) holding 10 * y + x + 1, so a pixel
  // value tells its position.
  Bytes run;
  for (int y = 0; y < 4; ++y) {
    run.push_back(0);
    run.push_back(0xF8);
    for (int x = 0; x < 8; ++x) run.push_back(uint8_t(10 * y + x + 1));
  }
  const Bytes delta{3, 0,  2, 0,  1, 1, 21, 22,  0, 0xFE, 7, 8,  0x07, 0x80, 1, 0,  1, 0xFF, 5, 6,
                    0xFF, 0xFF, 1, 0, 0, 2, 1, 2, 3, 4};
  const Bytes file = Flc(2, 8, 4, Cat({FrameOf({SubChunk(kFlicByteRun, run)}), FrameOf({SubChunk(kFlicDeltaFlc, delta)})}));
  const std::string path = WriteScratch("cut.flc", file);
  for (bool with_background : {false, true}) {
    SCOPED_TRACE(with_background ? "with background" : "without background");
    FlicFile full{}, cut{};
    ASSERT_EQ(FlicOpen(&full, path.c_str()), 0);
    ASSERT_EQ(FlicOpen(&cut, path.c_str()), 0);
    Image big(8, 4, kFill), small(3, 2, kFill), back(8, 4, kBack);
    FlicTarget big_target = big.Target(), small_target = small.Target(), background = back.Target();
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_EQ(FlicDecodeFrame(&full, &big_target, with_background ? &background : nullptr), 0);
      EXPECT_EQ(FlicDecodeFrame(&cut, &small_target, with_background ? &background : nullptr), 0);
      for (int y = 0; y < 2; ++y)
        EXPECT_EQ(small.Row(y), Bytes(big.pixels.begin() + y * 8, big.pixels.begin() + y * 8 + 3)) << frame << " " << y;
    }
    // Columns 0 and 7 keep 1 and 8 from the first frame. No colour in either frame is 0, so the
    // row is the same with and without a background.
    EXPECT_EQ(big.Row(0), (Bytes{1, 21, 22, 7, 8, 7, 8, 8}));
    FlicClose(&full);
    FlicClose(&cut);
  }
}

// Without a target the pixel chunk is stepped over, the palette chunk behind it still takes
// effect, and the frame counts as read.
TEST(FlicDecoder, PalettesWithoutTarget) {
  const std::string path = WriteScratch(
      "pal.flc", OneFrame(2, 1, {SubChunk(kFlicCopy, {1, 2}), SubChunk(kFlicColor256, {1, 0, 0, 1, 7, 8, 9})}));
  FlicFile state{};
  ASSERT_EQ(FlicOpen(&state, path.c_str()), 0);
  EXPECT_EQ(FlicDecodeFrame(&state, nullptr, nullptr), 0);
  EXPECT_EQ(state.palette[0], 7);
  EXPECT_EQ(state.palette[2], 9);
  EXPECT_EQ(FlicDecodeFrame(&state, nullptr, nullptr), kFlicAllRead);
  FlicClose(&state);
}

}  // namespace
