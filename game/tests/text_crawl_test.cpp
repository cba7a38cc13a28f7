// The text crawl: the coverage surface and its layout codes, the row scaler's
// bounds, the fade over the movie's last frames and the projection's rows.
#include <cstring>
#include <string>
#include <vector>

#include "../../gui/tests/font_fixture.h"
#include "../../gui/tests/screen_fixture.h"
#include "g3d/color_map.h"
#include "game/text_crawl.h"

namespace {

class TextCrawlTest : public ScreenTest {
 protected:
  TextCrawlScene* scene = nullptr;
  void SetUp() override {
    ScreenTest::SetUp();
    // A glyph holding every pixel value: the crawl keeps coverage only.
    TestFontFile values;
    values.first = 'A';
    values.last = 'A';
    TestGlyph g;
    g.advance = 16;
    g.y = -16;
    g.width = g.height = 16;
    for (int v = 0; v < 256; ++v) g.pixels.push_back(uint8_t(v));
    values.glyphs.push_back(g);
    values.lineHeight = 20;
    values.baseline = 17;
    WriteUserFile("fonts/values.fnt", values.Bytes());
    ASSERT_TRUE(DisplayLoadPalette("gui.cmp"));
    scene = new TextCrawlScene();
  }
  void TearDown() override {
    delete scene;
    ScreenTest::TearDown();
  }
  // Builds the crawl from `text` (the font line first).
  bool Build(const std::string& text) {
    WriteUserText("crawl_test.txt", text);
    return scene->BuildText((user + "/crawl_test.txt").c_str());
  }
  uint8_t At(int32_t x, int32_t y) const { return scene->text->pixels[size_t(y) * scene->text->pitch + size_t(x)]; }
  // Inked columns of text row y: first and last, -1 for none.
  std::pair<int32_t, int32_t> InkSpan(int32_t y) const {
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < kCrawlTextWidth; ++x)
      if (At(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  static uint8_t Shade(uint32_t level) { return DisplayColorMap()->shade_table[level * 256 + 216]; }
};

TEST_F(TextCrawlTest, LayoutCodesPlaceTheirLines) {
  // Block font: advance 6, glyphs 5 wide, rows 2..8 of a 12-row line.
  ASSERT_TRUE(Build("block\nLabc\n$skipped\n!Title\n*a b c\n*\n"));
  ASSERT_EQ(scene->text->height, 5 * 12);
  EXPECT_EQ(InkSpan(5), std::make_pair(0, 16));  // left-aligned, code not drawn
  EXPECT_EQ(InkSpan(12 + 5).first, -1);          // '$' is a blank line
  const int32_t free = 600 - 5 * 6;
  EXPECT_EQ(InkSpan(24 + 5), std::make_pair(free / 2, free / 2 + 28));  // centred, no '!'
  // Justified: 5 characters share 600 - 30 pixels; the last glyph starts at
  // 4 advances plus 4 shares of the spread.
  const auto [first, last] = InkSpan(36 + 5);
  EXPECT_EQ(first, 0);
  EXPECT_GE(last, 4 * (6 + 570 / 5) + 4);
  EXPECT_LE(last, 600 - 1);
  EXPECT_EQ(InkSpan(48 + 5).first, -1);  // a '*' with nothing after it
}

TEST_F(TextCrawlTest, EveryGlyphValueBecomesCoverageAndWideLinesStayInside) {
  const std::string wide(400, 'A');
  ASSERT_TRUE(Build("values\nLA\n!" + wide + "\n*" + wide + "\n" + wide + "\n"));
  for (int32_t y = 0; y < scene->text->height; ++y)
    for (int32_t x = 0; x < scene->text->pitch; ++x) ASSERT_LE(At(x, y), 1) << x << "," << y;
  EXPECT_EQ(At(0, 1), 0);    // the glyph's value-0 pixel
  EXPECT_EQ(At(1, 1), 1);    // value 1, a blend elsewhere
  EXPECT_EQ(At(15, 16), 1);  // value 255
  // Drawn at full brightness and at every frame, the shades stay the table's.
  MemorySurface screen(640, 480, 8);
  Canvas canvas{&screen, screen.pixels, screen.pitch};
  for (int32_t f = kCrawlFirstFrame; f <= kCrawlLastFrame; f += 7) scene->DrawCrawl(&canvas, nullptr, f);
}

TEST_F(TextCrawlTest, NoFontMeansNoSurface) {
  EXPECT_FALSE(Build("\nLabc\n"));
  EXPECT_EQ(scene->text, nullptr);
  EXPECT_FALSE(Build("missing_font\nLabc\n"));
  EXPECT_EQ(scene->text, nullptr);
}

TEST_F(TextCrawlTest, BrightnessFadesOverTheLastFrames) {
  const std::pair<int32_t, int32_t> cases[] = {{99, -1}, {100, 63}, {589, 63}, {590, 63}, {600, 44}, {622, 2}, {623, -1}};
  for (const auto& [frame, c] : cases) EXPECT_EQ(TextCrawlBrightness(frame), c) << frame;
}

TEST_F(TextCrawlTest, FramesOutsideTheCrawlDrawNothing) {
  std::string text = "block\n";
  for (int i = 0; i < 30; ++i) text += "!Line of the crawl\n";
  ASSERT_TRUE(Build(text));
  MemorySurface screen(640, 480, 8);
  Canvas canvas{&screen, screen.pixels, screen.pitch};
  auto count = [&](uint8_t value) {
    int n = 0;
    for (int32_t i = 0; i < screen.pitch * 480; ++i) n += screen.pixels[i] == value;
    return n;
  };
  for (int32_t f : {99, 623}) {
    scene->DrawCrawl(&canvas, nullptr, f);
    EXPECT_EQ(count(0), screen.pitch * 480) << f;
  }
  ASSERT_NE(Shade(63), Shade(2));
  scene->DrawCrawl(&canvas, nullptr, 590);
  EXPECT_GT(count(Shade(63)), 0);
  std::memset(screen.pixels, 0, size_t(screen.pitch) * 480);
  scene->DrawCrawl(&canvas, nullptr, 500);
  const int at63 = count(Shade(63));
  std::memset(screen.pixels, 0, size_t(screen.pitch) * 480);
  scene->DrawCrawl(&canvas, nullptr, 622);
  EXPECT_EQ(count(Shade(63)), Shade(63) == Shade(2) ? count(Shade(2)) : 0);
  EXPECT_GT(at63, 0);
  // Rows above 50 and outside the clip are never touched.
  std::memset(screen.pixels, 0, size_t(screen.pitch) * 480);
  const UiRect clip{100, 200, 300, 300};
  for (int32_t f = kCrawlFirstFrame; f <= kCrawlLastFrame; f += 11) scene->DrawCrawl(&canvas, &clip, f);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x)
      if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        ASSERT_EQ(screen.pixels[size_t(y) * screen.pitch + x], 0) << x << "," << y;
}

TEST_F(TextCrawlTest, RowsMapMonotonicallyInsideTheScreen) {
  for (int32_t height : {12, 360, 2400}) {
    bool shown = false;
    for (int32_t k = 0; k <= kCrawlLastFrame - kCrawlFirstFrame; k += 3) {
      int32_t previous_y = INT32_MIN, previous_x0 = INT32_MAX;
      for (int32_t i = 0; i < kCrawlRows; ++i) {
        const TextCrawlProjection p = TextCrawlProject(i, k, height);
        ASSERT_GE(p.y, previous_y) << height << " " << k << " " << i;
        ASSERT_LE(p.x0, previous_x0);
        ASSERT_GE(p.x0, 0);
        ASSERT_LE(p.x0, 299);
        shown |= p.y >= 0 && p.y < height;
        previous_y = p.y;
        previous_x0 = p.x0;
      }
    }
    EXPECT_TRUE(shown);
    // Nothing has risen at the start; everything has receded at the end.
    EXPECT_LE(TextCrawlProject(kCrawlRows - 1, 0, height).y, 0);
    EXPECT_GE(TextCrawlProject(0, kCrawlLastFrame - kCrawlFirstFrame, height).y, height - 1);
  }
}

TEST_F(TextCrawlTest, RowScalerStaysInsideItsRows) {
  // Exact-size buffers: the sanitizers catch any read or write past them.
  for (int32_t width : {1, 2, 3, 599, 600}) {
    for (int32_t n : {-5, 0, 1, 2, 7, 600, 620, 1200}) {
      std::vector<uint8_t> src(size_t(width), 1);
      std::vector<uint8_t> dst(size_t(std::max(n, 1)), 0);
      TextCrawlRow(dst.data(), n, src.data(), width, width, 63);
      if (n <= 0) {
        EXPECT_EQ(dst[0], 0);
      } else {
        for (int32_t i = 0; i < n; ++i) ASSERT_EQ(dst[size_t(i)], Shade(63)) << width << " " << n << " " << i;
      }
    }
  }
  // Half ink over two samples rounds to the middle shade; no ink leaves the pixel.
  std::vector<uint8_t> src = {1, 0, 0, 0};
  std::vector<uint8_t> dst = {7, 7};
  TextCrawlRow(dst.data(), 2, src.data(), 4, 4, 63);
  EXPECT_EQ(dst[0], Shade(32));
  EXPECT_EQ(dst[1], 7);
}

}  // namespace
