// fontgen: the description's keywords and faults, the coverage thresholds, and
// the same bytes from two runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "font_description.h"
#include "font_render.h"

namespace {

std::string Scratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

// Binary mode keeps the bytes unchanged for the comparison of two fonts. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FontDescription, ReadsItsKeywords) {
  FontDescription d;
  std::string error;
  // The text opens with a comment and a blank line to check that both are passed over.
  ASSERT_TRUE(ParseFontDescription("a.txt", "# c\n\nttf X.ttf\nsize 12\nfirst 40\nlast 90\n", &d, &error)) << error;
  EXPECT_EQ(d.ttf, "X.ttf");
  EXPECT_EQ(d.size, 12);
  EXPECT_EQ(d.first, 40);
  EXPECT_EQ(d.last, 90);
}

TEST(FontDescription, FaultsNameFileAndLine) {
  // `where` is the start of the expected message, with the line number in it. Faults found after
  // the last line carry the next number, so the four-line text whose first lies after last expects
  // 5.
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"ttf X.ttf\nsize 3\n", "d.txt:2: size"},
      {"ttf X.ttf\nsize 12\nfirst 256\n", "d.txt:3: first"},
      {"ttf X.ttf\nsize 12\nglow 2\n", "d.txt:3: unknown keyword 'glow'"},
      {"ttf X.ttf Y.ttf\n", "d.txt:1: 'ttf' takes one value"},
      {"size 12\n", "d.txt:2: no 'ttf' line"},
      {"ttf X.ttf\nsize 12\nfirst 90\nlast 40\n", "d.txt:5: first lies after last"},
      {"ttf\n", "d.txt:1: 'ttf' needs a value"},
  };
  for (const Case& k : cases) {
    FontDescription d;
    std::string error;
    EXPECT_FALSE(ParseFontDescription("d.txt", k.text, &d, &error)) << k.text;
    // rfind with position 0 can match only at the very start, so the file and line must lead the
    // message and not just appear in it.
    EXPECT_EQ(error.rfind(k.where, 0), 0u) << error;
  }
}

TEST(FontRender, CoverageThresholds) {
  // The values on both sides of each threshold, plus the two ends of the range.
  const std::pair<int, int> cases[] = {{0, 0}, {63, 0}, {64, 2}, {127, 2}, {128, 1}, {191, 1}, {192, 255}, {255, 255}};
  for (auto [coverage, pixel] : cases) EXPECT_EQ(CoveragePixel(uint8_t(coverage)), pixel) << coverage;
}

// The path cannot be opened, so rendering stops before any size is set or glyph loaded, and the
// error must carry the full path.
TEST(FontRender, MissingTrueTypeFileIsNamed) {
  FontDescription d;
  d.ttf = "none.ttf";
  d.size = 12;
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(RenderFontFile(d, "/nonexistent/none.ttf", &out, &error));
  EXPECT_NE(error.find("/nonexistent/none.ttf"), std::string::npos);
}

// Runs the built program itself in separate processes, so the exit status and the messages on
// stderr are tested along with the bytes.
TEST(Fontgen, SameBytesTwiceAndBadInputNamed) {
  const std::string in = std::string(WS_SOURCE_DIR) + "/data/fonts/ui.txt";
  const std::string a = Scratch("a.fnt"), b = Scratch("b.fnt");
  ASSERT_EQ(std::system((std::string(WS_FONTGEN) + " " + in + " " + a).c_str()), 0);
  ASSERT_EQ(std::system((std::string(WS_FONTGEN) + " " + in + " " + b).c_str()), 0);
  const std::string bytes = ReadAll(a);
  // The size without pixels is a 32-byte header plus 18 bytes per glyph, 2 in the table and 16 in
  // the record. For the 224 codes from 32 to 255 that makes 4064, so a larger file must hold
  // pixels too.
  EXPECT_GT(bytes.size(), 32u + 18u * 224u);
  EXPECT_EQ(bytes, ReadAll(b));

  const std::string bad = Scratch("bad.txt");
  // The unnamed stream closes at the end of this statement, so the text is on disk before fontgen
  // reads it.
  std::ofstream(bad) << "ttf DejaVuSans.ttf\nsize twelve\n";
  const std::string log = Scratch("bad.log");
  EXPECT_NE(std::system((std::string(WS_FONTGEN) + " " + bad + " " + Scratch("c.fnt") + " 2>" + log).c_str()), 0);
  EXPECT_NE(ReadAll(log).find(bad + ":2: size"), std::string::npos) << ReadAll(log);
}

}  // namespace
