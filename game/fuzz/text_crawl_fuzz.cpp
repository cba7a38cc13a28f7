// Crawl text files of any bytes laid out into the crawl's surface and projected
// at every crawl frame. Only the input and one font of glyphs holding every
// pixel value open: any font name in the input opens that font.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/text_crawl.h"
#include "gui/font.h"
#include "platform/runtime.h"

namespace {

std::string input_path, font_path;
HostFile (*real_open)(const char*, const char*) = nullptr;

HostFile OpenInputOrFont(const char* name, const char* mode) {
  if (!name) return nullptr;
  const std::string n = name;
  if (n == input_path) return real_open(name, mode);
  if (n.size() > 4 && n.compare(n.size() - 4, 4, ".fnt") == 0) return real_open(font_path.c_str(), mode);
  return nullptr;
}

void Put32(std::vector<uint8_t>* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(uint8_t(v >> (8 * i)));
}

// Codes 32..255, each a 9 x 9 glyph over the baseline whose pixels run through
// every value; line height 12, baseline 10, advance 7.
void WriteFont() {
  constexpr uint32_t kFirst = 32, kLast = 255, kSide = 9;
  std::vector<uint8_t> pixels;
  for (uint32_t c = kFirst; c <= kLast; ++c)
    for (uint32_t i = 0; i < kSide * kSide; ++i) pixels.push_back(uint8_t(c * 7 + i * 13));
  std::vector<uint8_t> b;
  for (uint32_t v : {0u, uint32_t(pixels.size()), 12u, 10u, 2u, 0u, kFirst, kLast}) Put32(&b, v);
  for (uint32_t c = kFirst; c <= kLast; ++c) b.push_back(0), b.push_back(0);
  for (uint32_t c = kFirst; c <= kLast; ++c) {
    Put32(&b, (c - kFirst) * kSide * kSide);
    b.push_back(7);
    b.push_back(uint8_t(-1));
    b.push_back(uint8_t(-int(kSide)));
    b.push_back(0);
    Put32(&b, kSide);
    Put32(&b, kSide);
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  if (std::FILE* f = std::fopen(font_path.c_str(), "wb")) {
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    const char* dir = std::getenv("TMPDIR");
    const std::string stem = std::string(dir && *dir ? dir : "/tmp") + "/text_crawl_fuzz_" + std::to_string(getpid());
    input_path = stem + ".crl";
    font_path = stem + ".fnt";
    WriteFont();
    real_open = sys_services()->Open;
    sys_services()->Open = OpenInputOrFont;
    return FontRegistryCreate();
  }();
  (void)ready;
  std::FILE* f = std::fopen(input_path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    TextCrawlScene scene;
    if (scene.BuildText(input_path.c_str())) {
      MemorySurface screen(640, 480, 8);
      Canvas canvas;
      if (screen.LockCanvas(&canvas)) {
        for (int32_t frame = kCrawlFirstFrame - 1; frame <= kCrawlLastFrame + 1; frame += 37)
          scene.DrawCrawl(&canvas, nullptr, frame);
        screen.Unlock();
      }
    }
  }
  std::remove(input_path.c_str());
  return 0;
}
