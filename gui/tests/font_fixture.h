// Font files built glyph by glyph, opened by bare name from the scratch folder
// (or the built data's fonts folder) with the opens counted.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/font.h"
#include "gui_fixture.h"
#include "platform/runtime.h"

struct TestGlyph {
  int advance = 0, x = 0, y = 0;
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height
  int64_t offset = -1;          // -1: the next free pixel
};

struct TestFontFile {
  uint32_t lineHeight = 12, baseline = 9, descent = 3;
  uint32_t first = 32, last = 32;
  std::vector<TestGlyph> glyphs;  // last - first + 1 of them; missing ones are empty
  int64_t bitmap_size = -1;       // -1: the pixels' size

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> offsets;
    const int64_t n = int64_t(uint8_t(last)) - uint8_t(first) + 1;
    for (int64_t i = 0; i < std::max<int64_t>(n, 0); ++i) {
      const TestGlyph g = i < int64_t(glyphs.size()) ? glyphs[i] : TestGlyph{};
      offsets.push_back(g.offset >= 0 ? uint32_t(g.offset) : uint32_t(pixels.size()));
      pixels.insert(pixels.end(), g.pixels.begin(), g.pixels.end());
    }
    u32(0);
    u32(bitmap_size >= 0 ? uint32_t(bitmap_size) : uint32_t(pixels.size()));
    u32(lineHeight);
    u32(baseline);
    u32(descent);
    u32(0);
    u32(first);
    u32(last);
    for (size_t i = 0; i < offsets.size(); ++i) b.push_back(0), b.push_back(0);
    for (size_t i = 0; i < offsets.size(); ++i) {
      const TestGlyph g = i < glyphs.size() ? glyphs[i] : TestGlyph{};
      u32(offsets[i]);
      b.push_back(uint8_t(g.advance));
      b.push_back(uint8_t(g.x));
      b.push_back(uint8_t(g.y));
      b.push_back(0);
      u32(g.width);
      u32(g.height);
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
  }
};

// A solid glyph of value `v`: w x h pixels standing on the baseline, advance w.
inline TestGlyph SolidGlyph(uint32_t w, uint32_t h, uint8_t v = 255) {
  TestGlyph g;
  g.advance = int(w);
  g.y = -int(h);
  g.width = w;
  g.height = h;
  g.pixels.assign(size_t(w) * h, v);
  return g;
}

// A fixed font: every code 32..255 advances 6; glyphs are 5 x 7 solid blocks
// above the baseline, the blank is empty; line height 12, baseline 9.
inline TestFontFile BlockFont() {
  TestFontFile f;
  f.first = 32;
  f.last = 255;
  for (int c = 32; c <= 255; ++c) {
    TestGlyph g = c == ' ' ? TestGlyph{} : SolidGlyph(5, 7);
    g.advance = 6;
    f.glyphs.push_back(g);
  }
  return f;
}

// The registry, and the services' Open redirected for bare names.
class FontTest : public ::testing::Test {
 public:
  static inline int opens = 0;
  static inline std::string folder;
  static inline HostFile (*saved_open)(const char*, const char*) = nullptr;

  static HostFile RedirectedOpen(const char* name, const char* mode) {
    ++opens;
    std::string path = std::strchr(name, '/') ? std::string(name) : folder + name;
    return saved_open(path.c_str(), mode);
  }

 protected:
  void SetUp() override {
    opens = 0;
    folder = ScratchPath("");
    saved_open = sys_services()->Open;
    sys_services()->Open = RedirectedOpen;
    ASSERT_TRUE(FontRegistryCreate());
  }
  void TearDown() override {
    FontRegistryDestroy();
    sys_services()->Open = saved_open;
  }
  void WriteFont(const std::string& name, const TestFontFile& file) { WriteFile(name + ".fnt", file.Bytes()); }
};
