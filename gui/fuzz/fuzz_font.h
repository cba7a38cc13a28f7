// A small font file for the fuzz targets that lay out text: codes 32..126,
// each a 5 x 7 block advancing 6; line height 12, baseline 9.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline bool WriteFuzzFont(const std::string& path) {
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  const uint32_t count = 95;
  for (uint32_t v : {0u, 35u, 12u, 9u, 3u, 0u, 32u, 126u}) u32(v);
  b.resize(b.size() + 2 * count, 0);
  for (uint32_t i = 0; i < count; ++i) {
    u32(0);
    b.insert(b.end(), {6, 0, uint8_t(-7), 0});
    u32(5);
    u32(7);
  }
  b.resize(b.size() + 35, 255);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && written;
}
