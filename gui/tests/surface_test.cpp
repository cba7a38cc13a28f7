// Surfaces, the three blits and the RLE drawer.
#include <cstring>
#include <memory>

#include "g3d/color_map.h"
#include "gui_fixture.h"
#include "platform/bmp.h"

namespace {

// Fills targets before drawing. No source pixel in these tests has this value, so a pixel that
// still holds it was not overwritten.
constexpr uint8_t kSentinel = 0xEE;

// A blend table whose entry t x 256 + s is t ^ s, so every use is visible.
struct XorBlend {
  // The global pointer refers to this member and the member refers to the vector, so the object
  // must stay in place while a blit uses it.
  ColorMap map{};
  std::vector<uint8_t> table = std::vector<uint8_t>(65536);
  // Initialised before the constructor body replaces the global, so it holds the earlier map for
  // the destructor to restore.
  ColorMap* saved = g3d_current_shade_map;
  XorBlend() {
    // For example, target 0x10 and source 3 select entry 0x10 * 256 + 3, which holds 0x13.
    for (int t = 0; t < 256; ++t)
      for (int s = 0; s < 256; ++s) table[t * 256 + s] = uint8_t(t ^ s);
    map.blend_table = table.data();
    g3d_current_shade_map = &map;
  }
  ~XorBlend() { g3d_current_shade_map = saved; }
};

// A clip as large as the 8x6 targets, so it cuts nothing off.
const UiRect kWhole{0, 0, 8, 6};

// Draws a 3x2 image at (2, 1), so it should fill columns 2 to 4 of rows 1 and 2. For the blend,
// source 0 gives t ^ 0 = t, which is why the sentinel is expected there.
TEST(Blits, EachBlitOnEightBitSurfaces) {
  XorBlend blend;
  std::unique_ptr<MemorySurface> image(MakeImage({{1, 0, 3}, {0, 5, 0}}));
  Canvas source;
  // The source stays locked through all the cases, as its canvas is used until the Unlock at the
  // end.
  image->LockCanvas(&source);
  struct Case {
    const char* what;
    void (*blit)(const Canvas&, const Canvas&, int, int, const UiRect&);
    std::vector<uint8_t> row0, row1;
  } cases[] = {
      {"copy", BlitCopy, {1, 0, 3}, {0, 5, 0}},
      {"transparent", BlitTransparent, {1, kSentinel, 3}, {kSentinel, 5, kSentinel}},
      {"blended (0 too)", BlitBlended, {kSentinel ^ 1, kSentinel, kSentinel ^ 3}, {kSentinel, kSentinel ^ 5, kSentinel}},
  };
  for (const Case& c : cases) {
    TestCanvas target(8, 6, kSentinel);
    c.blit(source, target.canvas, 2, 1, kWhole);
    const std::vector<uint8_t> row1 = target.Row(1), row2 = target.Row(2);
    EXPECT_EQ(std::vector<uint8_t>(row1.begin() + 2, row1.begin() + 5), c.row0) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(row2.begin() + 2, row2.begin() + 5), c.row1) << c.what;
    // The pixels just left and right of the image and the rows just above and below it show that
    // nothing spills over.
    EXPECT_EQ(target.At(1, 1), kSentinel) << c.what;
    EXPECT_EQ(target.At(5, 1), kSentinel) << c.what;
    EXPECT_EQ(target.Row(0), std::vector<uint8_t>(8, kSentinel)) << c.what;
    EXPECT_EQ(target.Row(3), std::vector<uint8_t>(8, kSentinel)) << c.what;
  }
  image->Unlock();
}

// All three blits run on each pair. Those with different pixel sizes must leave the target alone.
TEST(Blits, PixelSizePairs) {
  XorBlend blend;
  // (source bits, target bits, whether the target changes, whether it is a plain copy).
  struct Case {
    int source_bits, target_bits;
    bool changes;
  } cases[] = {{8, 8, true}, {8, 16, false}, {16, 16, true}, {16, 8, false}};
  for (const Case& c : cases) {
    for (auto blit : {BlitCopy, BlitBlended, BlitTransparent}) {
      MemorySurface image(2, 1, c.source_bits);
      // The bytes count up from 1 so that they differ from each other; the first is then set to 0,
      // the value a transparent blit skips.
      for (int i = 0; i < image.pitch; ++i) image.pixels[i] = uint8_t(i + 1);
      image.pixels[0] = 0;
      Canvas source;
      image.LockCanvas(&source);
      TestCanvas target(4, 2, kSentinel, c.target_bits);
      blit(source, target.canvas, 0, 0, UiRect{0, 0, 4, 2});
      // Two positions are needed: at 8 bits the first pixel is 0, which the transparent blit skips
      // and the blend leaves as it was, so only the second shows a change.
      const bool changed = target.At(0, 0) != kSentinel || target.At(1, 0) != kSentinel;
      EXPECT_EQ(changed, c.changes) << c.source_bits << "->" << c.target_bits;
      if (c.changes && c.source_bits == 16) {
        // Four bytes are the two 16-bit pixels. Equality is expected from the blended and
        // transparent blits too, so neither treats the zero byte specially.
        EXPECT_EQ(std::memcmp(target.surface.pixels, image.pixels, 4), 0) << "16-bit pairs copy plainly";
      }
      image.Unlock();
    }
  }
}

TEST(Blits, SourcesOutsideTheClipTouchNothingAndNegativeStartsInside) {
  std::unique_ptr<MemorySurface> image(MakeImage({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  Canvas source;
  image->LockCanvas(&source);
  const UiRect clip{2, 1, 6, 5};
  // The image is 3 wide. At x 6 it starts on the exclusive right edge; at x -1 it covers -1 to 1
  // and ends just short of the left edge 2. Row 2 is inside the clip, so only the columns keep it
  // out.
  for (int x : {int(clip.right), clip.left - 3}) {
    TestCanvas target(8, 6, kSentinel);
    BlitCopy(source, target.canvas, x, 2, clip);
    for (int y = 0; y < 6; ++y) EXPECT_EQ(target.Row(y), std::vector<uint8_t>(8, kSentinel)) << x;
  }
  TestCanvas target(8, 6, kSentinel);
  BlitCopy(source, target.canvas, -1, -2, UiRect{0, 0, 8, 6});
  EXPECT_EQ(target.At(0, 0), 8);  // source column 1, row 2
  EXPECT_EQ(target.At(1, 0), 9);
  // The source has no column 3 and no row 3, so the pixels right of and below the visible part
  // stay untouched.
  EXPECT_EQ(target.At(2, 0), kSentinel);
  EXPECT_EQ(target.At(0, 1), kSentinel);
  image->Unlock();
}

TEST(Surfaces, CopyOfRectBeyondTheSourceIsZero) {
  std::unique_ptr<MemorySurface> image(MakeImage({{1, 2}, {3, 4}}));
  // The rectangle is 3 wide and 2 high, but only its first pixel, source (1, 1) with value 4, lies
  // inside the 2x2 image.
  std::unique_ptr<MemorySurface> copy(MemorySurface::InitCopyOfRect(image.get(), UiRect{1, 1, 4, 3}));
  ASSERT_EQ(copy->width, 3);
  // Rows are padded to a multiple of four bytes, so the second row starts at pixels[4], not
  // pixels[3].
  EXPECT_EQ(copy->pitch, 4);
  EXPECT_EQ(copy->pixels[0], 4);
  EXPECT_EQ(copy->pixels[1], 0);
  EXPECT_EQ(copy->pixels[copy->pitch], 0);
  EXPECT_EQ(copy->lockCount, 0);
}

// An RleSurface over an exact-size heap copy of the codes.
std::unique_ptr<RleSurface> Rle(int w, int h, const std::vector<uint8_t>& codes) {
  // Allocated through the services and passed to the surface, not freed here. The block has no
  // spare bytes, so a drawer that reads on past the codes leaves the allocation.
  uint8_t* block = static_cast<uint8_t*>(sys_services()->Allocate(codes.size()));
  std::memcpy(block, codes.data(), codes.size());
  return std::make_unique<RleSurface>(w, h, block, codes.size());
}

// Returns the 8x6 target as one vector without padding, so pixel (x, y) is at y * 8 + x. A null
// clip is passed on as it is.
std::vector<uint8_t> Drawn(RleSurface& rle, int x, int y, const UiRect* clip, uint8_t fill = kSentinel) {
  TestCanvas target(8, 6, fill);
  rle.DrawTo(&target.canvas, x, y, clip);
  std::vector<uint8_t> all;
  for (int r = 0; r < 6; ++r) {
    std::vector<uint8_t> row = target.Row(r);
    all.insert(all.end(), row.begin(), row.end());
  }
  return all;
}

TEST(RleDrawing, CodesDrawTheirPixels) {
  // 6x4 image at (1, 1): bottom row first.
  auto rle = Rle(6, 4, {
                           2, 0, 0, 3, 4, 0, 5, 0,  // row 3: run of value 0 (transparent), odd literal with a 0 and pad
                           0, 0,                    // end of line
                           0, 2, 1, 1,              // delta: right 1, up 1 -> row 1
                           3, 7,                    // run at columns 1..3
                           0, 0,                    // early end of line: the rest of row 1 stays
                           1, 9, 0, 1,              // row 0: one pixel, end of bitmap
                       });
  std::vector<uint8_t> got = Drawn(*rle, 1, 1, nullptr);
  auto at = [&](int x, int y) { return got[y * 8 + x]; };
  // Row 3 of the image is target row 4.
  EXPECT_EQ(at(1, 4), kSentinel);  // the run of 0
  EXPECT_EQ(at(2, 4), kSentinel);
  EXPECT_EQ(at(3, 4), 4);
  EXPECT_EQ(at(4, 4), kSentinel);  // literal byte 0
  EXPECT_EQ(at(5, 4), 5);
  EXPECT_EQ(at(1, 3), kSentinel);  // row 2 skipped by the delta
  // The delta leaves the pen at column 1 of image row 1. Drawn at (1, 1), the run over columns 1
  // to 3 lands on target columns 2 to 4 of row 2.
  EXPECT_EQ(at(2, 2), 7);
  EXPECT_EQ(at(4, 2), 7);
  EXPECT_EQ(at(5, 2), kSentinel);
  EXPECT_EQ(at(1, 1), 9);
  EXPECT_EQ(at(2, 1), kSentinel);
}

TEST(RleDrawing, ClipTopInsideStopsAndClippedColumnsAreSkipped) {
  // Three full rows, bottom first: 1s for row 2, 2s for row 1, 3s for row 0. As rows are drawn
  // upwards, everything after the first row above the clip's top lies outside as well.
  auto rle = Rle(4, 3, {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1});
  const UiRect clip{2, 2, 8, 6};
  std::vector<uint8_t> got = Drawn(*rle, 0, 0, &clip);
  // Image rows 2 and 1 land on target rows 2 and 1; only row 2 lies in the clip.
  EXPECT_EQ(got[2 * 8 + 1], kSentinel);
  // The run covers columns 0 to 3; the clip starts at 2, so only columns 2 and 3 are written.
  EXPECT_EQ(got[2 * 8 + 2], 1);
  EXPECT_EQ(got[2 * 8 + 3], 1);
  EXPECT_EQ(got[2 * 8 + 4], kSentinel);
  EXPECT_EQ(got[1 * 8 + 2], kSentinel);
}

TEST(RleDrawing, DataWithoutEndOfBitmapStopsAtTheBlockEnd) {
  // Exact-size block whose last literal claims more bytes than remain.
  auto rle = Rle(4, 2, {2, 6, 0, 0, 0, 4, 1, 2});
  std::vector<uint8_t> got = Drawn(*rle, 0, 0, nullptr);
  EXPECT_EQ(got[8 + 0], 6);
  // The literal is dropped as a whole: even its first byte, which is present, is not drawn.
  EXPECT_EQ(got[0], kSentinel);
}

TEST(RleDrawing, UnpackedEqualsDrawnOntoZero) {
  // Decodes to row 3 as 7 7 7 1 2 3, row 2 skipped by the delta, row 1 with 9 9 at columns 2 and
  // 3, and row 0 as 4 5 6 8. The rest stays 0 in both results.
  const std::vector<uint8_t> codes = {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 0, 0, 4, 4, 5, 6, 8, 0, 1};
  auto rle = Rle(6, 4, codes);
  std::unique_ptr<MemorySurface> copy(MemorySurface::InitCopyOfRect(rle.get(), UiRect{0, 0, 6, 4}));
  // The unpacked image has no row padding, 6 * 4 = 24 bytes, so it is indexed by width while the
  // surface copy is indexed by pitch.
  std::vector<uint8_t> unpacked(24, 0);
  bmp_rle8_unpack(codes.data(), codes.size(), 6, 4, unpacked.data());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(copy->pixels[y * copy->pitch + x], unpacked[y * 6 + x]) << x << "," << y;
}

TEST(RleDrawing, BlendedRunsGoThroughTheTable) {
  XorBlend blend;
  auto rle = Rle(2, 1, {2, 3, 0, 1});
  TestCanvas target(4, 1, 0x10);
  rle->DrawBlendedTo(&target.canvas, 0, 0, nullptr);
  // 0x10 ^ 3 = 0x13, so the run was combined with the target and not copied. Column 2 lies beyond
  // the run of two.
  EXPECT_EQ(target.At(0, 0), 0x13);
  EXPECT_EQ(target.At(2, 0), 0x10);
}

}  // namespace
