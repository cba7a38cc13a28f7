// Bitmap fonts: loading and its refusals, the registry, glyph drawing and clipping,
// widths, line fitting, measuring and the text-drawing operations.
#include <algorithm>
#include <cstring>
#include <vector>

#include "font_fixture.h"
#include "g3d/color_map.h"

namespace {

// Builds font files in memory, writes them to a scratch folder and loads them by bare name through
// a redirected, counted file open. Glyphs and text are then drawn on sentinel-filled canvases,
// where solid blocks of known size turn layout rules into exact pixel positions. Most layout
// figures come from the block font: 6 pixels a character with 5 x 7 of ink, lines of 12 and a
// baseline at 9. A font has to be written before the handle naming it is made, since a failed load
// leaves that handle empty.
constexpr uint8_t kSentinel = 0xEE;
constexpr uint8_t kInk = 9;

// A blend table whose entry a x 256 + b is a x 7 + b, so the two orders differ.
struct SkewBlend {
  // Points into the table below, so the map must not be used after this object is gone.
  ColorMap map{};
  std::vector<uint8_t> table = std::vector<uint8_t>(65536);
  // Taken before the constructor body installs the new map, so the destructor can put the old one
  // back.
  ColorMap* saved = g3d_current_shade_map;
  SkewBlend() {
    // Ink 9 over sentinel 238 gives 301 mod 256 = 45 with the ink as a, and 1675 mod 256 = 139
    // with the canvas pixel as a.
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) table[a * 256 + b] = uint8_t(a * 7 + b);
    map.blend_table = table.data();
    g3d_current_shade_map = &map;
  }
  ~SkewBlend() { g3d_current_shade_map = saved; }
};

int CountInk(const TestCanvas& c, uint8_t value = kInk) {
  int n = 0;
  for (int y = 0; y < c.surface.height; ++y)
    for (int x = 0; x < c.surface.width; ++x) n += c.At(x, y) == value;
  return n;
}

TEST_F(FontTest, PixelValuesFollowTheRule) {
  SkewBlend blend;
  TestFontFile f;
  f.first = f.last = 'A';
  TestGlyph g;
  g.advance = 7;
  g.width = 6;
  g.height = 1;
  g.y = -1;
  // One pixel for each case: 0 leaves the canvas alone, 255 writes the ink, 1 blends with the ink
  // picking the table row, 2 blends with the canvas pixel picking it, and another value, here 7,
  // is written as it is.
  g.pixels = {0, 255, 1, 2, 7, 0};
  f.glyphs = {g};
  WriteFont("pix", f);
  Font font("pix");
  ASSERT_FALSE(font.Empty());
  TestCanvas c(8, 2, kSentinel);
  // The glyph's y of -1 puts its single row on canvas row 0, and its pixels fall on columns 1 to
  // 6. The pen moves by the advance of 7, not by the width of 6.
  Point pen{1, 1};
  DrawGlyph(font, &c.canvas, &pen, 'A', kInk);
  EXPECT_EQ(pen.x, 8);
  const std::vector<uint8_t> want{kSentinel, kSentinel, kInk, uint8_t(kInk * 7 + kSentinel),
                                  uint8_t(kSentinel * 7 + kInk), 7, kSentinel, kSentinel};
  EXPECT_EQ(c.Row(0), want);
  EXPECT_EQ(c.Row(1), std::vector<uint8_t>(8, kSentinel));
}

TEST_F(FontTest, CodesMapToTheirGlyphsAndWidths) {
  TestFontFile f;
  f.first = 32;
  f.last = 255;
  for (int c = 32; c <= 255; ++c) f.glyphs.push_back(SolidGlyph(1, 1));
  // Glyphs are stored from the first code on, so code 233 is at 233 - 32 = 201. It gets its own
  // size and advance so that a wrong lookup shows.
  f.glyphs[201] = SolidGlyph(4, 2);  // code 233
  f.glyphs[201].advance = 11;
  WriteFont("latin", f);
  Font font("latin");
  EXPECT_EQ(FontCharWidth(font, 233), 11);
  EXPECT_EQ(FontCharWidth(font, 31), 0);
  EXPECT_EQ(font.Glyph(31), nullptr);
  TestCanvas c(8, 4, kSentinel);
  Point pen{0, 3};
  // Code 31 is just below the first one. It has no glyph, so it must neither draw nor move the
  // pen.
  DrawGlyph(font, &c.canvas, &pen, 31, kInk);
  EXPECT_EQ(pen.x, 0);
  EXPECT_EQ(CountInk(c), 0);
  DrawGlyph(font, &c.canvas, &pen, 233, kInk);
  EXPECT_EQ(CountInk(c), 8);
  EXPECT_EQ(pen.x, 11);

  // A length of 0 means the whole string. The byte 0xE9 has to be read as unsigned 233; as a
  // signed char it would be negative and find no glyph.
  EXPECT_EQ(font.TextWidth("ab\xE9", 0), 1 + 1 + 11);
  EXPECT_EQ(font.TextWidth("ab\xE9", 2), 2);
  EXPECT_EQ(font.TextWidth("ab", 40), 2);  // stops at the NUL
}

TEST_F(FontTest, OneReadPerNameSharedByHandles) {
  WriteFont("shared", BlockFont());
  auto* a = new Font("shared");
  Font b("shared");
  // The second handle finds the font by name and shares the loaded data, so the glyph addresses
  // are equal too.
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(a->Glyph('x'), b.Glyph('x'));
  // Deleting one handle must not release the glyphs the other still uses.
  delete a;
  EXPECT_EQ(FontCharWidth(b, 'x'), 6);
  Font missing("nothing_here");
  // A failed load gives an empty font that can still be asked for widths, which are 0.
  EXPECT_TRUE(missing.Empty());
  EXPECT_EQ(missing.TextWidth("abc", 0), 0);
}

TEST_F(FontTest, LongNamesAreCutForTheFileOnly) {
  const std::string stem(30, 'q');
  WriteFont(stem, BlockFont());
  // The name has 34 characters, but the file looked for is cut to the first 30, which is the one
  // written above.
  Font font((stem + "tail").c_str());
  EXPECT_FALSE(font.Empty());
}

TEST_F(FontTest, RefusedFilesRegisterNothing) {
  struct Case {
    const char* name;
    TestFontFile file;
    int cut;  // bytes removed from the end
  };
  TestFontFile good;
  good.first = 'a';
  good.last = 'b';
  good.glyphs = {SolidGlyph(2, 2), SolidGlyph(2, 2)};
  // Last before first gives a glyph count of 98 - 99 + 1 = 0, so the file holds a header and
  // nothing more.
  TestFontFile reversed = good;
  reversed.first = 'c';
  reversed.last = 'b';
  TestFontFile beyond = good;
  beyond.glyphs[1].offset = 5;  // 5 + 4 > 8 bytes of pixels
  TestFontFile huge = good;
  huge.glyphs[0].width = 0x10000 | 2;  // only the low 16 bits count: fine
  TestFontFile wrap = good;
  // Added to 4 pixels in 32 bits this gives 3, which would pass a check against 8. The range test
  // has to be done in a wider type.
  wrap.glyphs[1].offset = 0xFFFFFFFF;  // wraps 32 bits
  TestFontFile lying = good;
  // Claims about 2 GB of pixels while 8 bytes follow, so the stated size can't be trusted without
  // looking at the file's length.
  lying.bitmap_size = 0x7FFFFFFF;
  // The good file is 76 bytes: 32 of header, 4, two glyph records of 16 and 8 pixels. Cutting 1
  // byte loses the last pixel, and cutting 30 leaves 46, which ends inside the first glyph record.
  const Case cases[] = {
      {"reversed", reversed, 0}, {"beyond", beyond, 0}, {"wrap", wrap, 0},
      {"lying", lying, 0},       {"short", good, 1},    {"header", good, 30},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> bytes = k.file.Bytes();
    bytes.resize(bytes.size() - k.cut);
    WriteFile(std::string(k.name) + ".fnt", bytes);
    Font font(k.name);
    EXPECT_TRUE(font.Empty()) << k.name;
    // The second handle has to try the file again. No open here would mean the refused font had
    // been kept under its name.
    opens = 0;
    Font again(k.name);
    EXPECT_EQ(opens, 1) << k.name << ": a refused font is not registered";
  }
  WriteFont("huge", huge);
  EXPECT_FALSE(Font("huge").Empty());
}

TEST_F(FontTest, ClippedGlyphKeepsToTheClip) {
  WriteFont("block", BlockFont());
  Font font("block");
  TestCanvas c(12, 8, kSentinel);
  const UiRect clip{3, 0, 6, 8};
  // Row 7 as baseline puts the 7 rows of ink on rows 0 to 6, so row 3 below is well inside the
  // glyph.
  Point pen{1, 7};  // image columns 1..5
  DrawGlyphClipped(font, &c.canvas, &pen, 'x', kInk, &clip);
  // The clip changes the pen as well as the pixels: 1 + 6 = 7 is held at the clip's right side.
  EXPECT_EQ(pen.x, 6);  // 7 lowered to clip.right
  for (int x = 0; x < 12; ++x) EXPECT_EQ(c.At(x, 3) == kInk, x >= 3 && x < 6) << x;
}

// Glyphs far larger than the stated metrics, at every edge: nothing outside the
// canvas is touched, whichever operation draws them.
TEST_F(FontTest, OversizedGlyphsNeverLeaveTheCanvas) {
  TestFontFile f;
  f.first = 'A';
  f.last = 'A';
  f.lineHeight = 4;
  f.baseline = 3;
  f.descent = 1;
  // The offsets make the image spread far around the pen: at pen (0, 0) it covers columns -10 to
  // 19 and rows -20 to 9, though the font states lines of just 4. Clipping therefore has to use
  // the image's real size and not the metrics.
  TestGlyph g = SolidGlyph(30, 30);
  g.x = -10;
  g.y = -20;
  g.advance = 4;
  f.glyphs = {g};
  WriteFont("big", f);
  Font font("big");
  constexpr int kW = 40, kH = 30, kGuard = 40;
  const int pitch = kW + 2 * kGuard;
  const Point pens[] = {{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {20, 2}, {2, 15}, {38, 15}, {20, 29}};
  for (int op = 0; op < 3; ++op) {
    for (const Point& at : pens) {
      std::vector<uint8_t> buffer(size_t(pitch) * (kH + 2 * kGuard), kSentinel);
      MemorySurface bounds(kW, kH, 8);
      Canvas canvas{&bounds, buffer.data() + kGuard * pitch + kGuard, pitch};
      // A fresh copy for each draw, since DrawGlyph moves the pen it is given.
      Point pen = at;
      // The same limits as the canvas, so the third operation takes the path with a clip while the
      // second passes none.
      const UiRect whole{0, 0, kW, kH};
      if (op == 0) DrawGlyph(font, &canvas, &pen, 'A', kInk);
      if (op == 1) DrawTextLine(&canvas, font, &pen, "AAAAAAAAAAAAA", kInk, nullptr);
      if (op == 2) DrawTextLine(&canvas, font, &pen, "AAAAAAAAAAAAA", kInk, &whole);
      int inside = 0;
      for (int y = 0; y < kH + 2 * kGuard; ++y)
        for (int x = 0; x < pitch; ++x) {
          const bool in = y >= kGuard && y < kGuard + kH && x >= kGuard && x < kGuard + kW;
          const uint8_t v = buffer[size_t(y) * pitch + x];
          // A fatal check, so the test stops at the first stray pixel instead of reporting
          // thousands.
          if (!in) ASSERT_EQ(v, kSentinel) << "op " << op << " pen " << at.x << "," << at.y;
          inside += in && v == kInk;
        }
      // Without this, an operation that drew nothing would pass the guard check.
      EXPECT_GT(inside, 0) << "op " << op << " pen " << at.x << "," << at.y;
    }
  }
}

TEST_F(FontTest, FitLineToWidthBreaksAtWhiteSpaceOnly) {
  WriteFont("block", BlockFont());
  Font font("block");
  // Six characters fit in 36 pixels, which would split "efgh", so the line goes back to the space
  // and keeps 4.
  EXPECT_EQ(FitLineToWidth(font, "abcd efgh", 36), 4);
  // A word with nowhere to break stays whole, although its 60 pixels exceed the width.
  EXPECT_EQ(FitLineToWidth(font, "abcdefghij", 36), 10);
  // "ab cd ef" is 8 characters and 48 pixels, so it fits as it stands; the space after it is not
  // counted.
  EXPECT_EQ(FitLineToWidth(font, "ab cd ef gh", 50), 8);
  // A newline ends the line however much room is left, and is not counted either.
  EXPECT_EQ(FitLineToWidth(font, "abc\ndef", 600), 3);
}

TEST_F(FontTest, MeasureWrappedTextFindsTheCaret) {
  WriteFont("block", BlockFont());
  Font font("block");
  const UiRect rect{10, 20, 10 + 36, 100};
  Point out{};
  // Two characters of 6 pixels from the left side at 10 give 22.
  MeasureWrappedText(&out, font, &rect, "abcd efgh", 2);
  EXPECT_EQ(out.x, 22);
  EXPECT_EQ(out.y, 20);
  // The line breaks after "abcd" and the space is dropped, so the second line starts at index 5.
  // Count 7 is two characters into it: x is 22 again and y is 20 + 12.
  MeasureWrappedText(&out, font, &rect, "abcd efgh", 7);
  EXPECT_EQ(out.x, 22);
  EXPECT_EQ(out.y, 32);
  // Many counts in one walk land where each alone does, counts inside the
  // white space between lines and past the end included.
  const char* text = "ab  cdefgh i\n\njk lmnopqrstu v";
  std::vector<uint32_t> counts;
  for (uint32_t c = 0; c <= 32; ++c) counts.push_back(c);
  counts.push_back(7);  // a repeat: the walk is not moved back
  // The walk goes forward through the text once, so the counts are given in rising order, with the
  // repeated 7 next to the first.
  std::sort(counts.begin(), counts.end());
  std::vector<Point> many(counts.size());
  MeasureWrappedTextMany(many.data(), font, &rect, text, counts.data(), int32_t(counts.size()));
  for (size_t i = 0; i < counts.size(); ++i) {
    SCOPED_TRACE(counts[i]);
    MeasureWrappedText(&out, font, &rect, text, counts[i]);
    EXPECT_EQ(many[i].x, out.x);
    EXPECT_EQ(many[i].y, out.y);
  }
}

TEST_F(FontTest, WrappedTextDropsEmptyLinesAndAligns) {
  WriteFont("block", BlockFont());
  Font font("block");
  {
    TestCanvas c(40, 40, kSentinel);
    const UiRect rect{0, 0, 40, 40};
    DrawTextWrapped(&c.canvas, font, &rect, "a\n\nb", kInk, nullptr);
    EXPECT_EQ(c.At(0, 2), kInk);   // first line: rows 2..8
    EXPECT_EQ(c.At(0, 14), kInk);  // second line: rows 14..20
    // Two blocks of 5 x 7. The empty line between the newlines takes no height, as "b" sits just
    // 12 rows below "a".
    EXPECT_EQ(CountInk(c), 70);
  }
  struct Case {
    int32_t align;
    int first_column;
  };
  // A 40-pixel rectangle at x 10; "ab" is 12 wide, its ink 11 wide.
  for (const Case& k : {Case{0, 10}, Case{1, 10}, Case{2, 38}, Case{3, 24}, Case{4, 10}}) {
    TestCanvas c(60, 20, kSentinel);
    const UiRect rect{10, 0, 50, 20};
    DrawTextAligned(&c.canvas, font, &rect, "ab", kInk, nullptr, k.align);
    int first = -1;
    for (int x = 0; x < 60 && first < 0; ++x)
      if (c.At(x, 5) == kInk) first = x;
    EXPECT_EQ(first, k.first_column) << k.align;
  }
  TestCanvas c(60, 20, kSentinel);
  const UiRect rect{10, 0, 50, 20};
  DrawTextWrappedCentred(&c.canvas, font, &rect, "ab", kInk, nullptr);
  // The same column as alignment 3 above; checking column 23 as well pins down where the ink
  // begins.
  EXPECT_EQ(c.At(24, 5), kInk);
  EXPECT_EQ(c.At(23, 5), kSentinel);
}

TEST_F(FontTest, TextLineClipsAndDoesNotMoveThePen) {
  WriteFont("block", BlockFont());
  Font font("block");
  TestCanvas c(60, 12, kSentinel);
  const UiRect clip{8, 0, 20, 12};
  const Point pen{0, 9};
  DrawTextLine(&c.canvas, font, &pen, "abcdef", kInk, &clip);
  EXPECT_EQ(pen.x, 0);
  // Ink is expected in columns 8 to 19 except where x % 6 is 5, the blank column between two
  // blocks. The first letters are skipped by the clip but still take up their width.
  for (int x = 0; x < 60; ++x) EXPECT_EQ(c.At(x, 5) == kInk, x >= 8 && x < 20 && x % 6 != 5) << x;
}

TEST_F(FontTest, SixteenBitCanvasesDrawNothing) {
  WriteFont("block", BlockFont());
  Font font("block");
  TestCanvas c(20, 12, 0, 16);
  Point pen{0, 9};
  DrawGlyph(font, &c.canvas, &pen, 'a', kInk);
  // The glyph is refused before the advance is added, so the pen also stays where it was.
  EXPECT_EQ(pen.x, 0);
}

TEST_F(FontTest, FontgenOutputLoads) {
  // The redirected open reads this folder at the time of each call, so changing it here sends the
  // loads below to the built fonts. SetUp sets it back for the next test.
  folder = std::string(WS_DATA_DIR) + "/fonts/";
  for (const char* name : {"ui", "title"}) {
    Font font(name);
    ASSERT_FALSE(font.Empty()) << name;
    // Real letter shapes may change when the fonts are built again, so these checks are loose
    // bounds and not exact values.
    EXPECT_GT(font.LineHeight(), font.Baseline());
    EXPECT_GT(FontCharWidth(font, 'W'), 0);
    EXPECT_GT(FontCharWidth(font, 233), 0);
    TestCanvas c(200, 40, 0);
    // The y coordinate puts the tops of the letters a little below the canvas edge. The cast is
    // needed because braces do not allow narrowing from int.
    const Point pen{2, int16_t(font.Baseline() + 2)};
    DrawTextLine(&c.canvas, font, &pen, "Hello, caf\xE9", kInk, nullptr);
    EXPECT_GT(CountInk(c), 20) << name;
  }
}

}  // namespace
