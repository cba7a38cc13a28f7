// Helpers of the GUI tests: canvases over plain buffers, a controllable clock,
// BMP files built byte by byte in the scratch folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/surface.h"
#include "platform/runtime.h"

// A MemorySurface filled with a sentinel, locked while the canvas lives.
struct TestCanvas {
  MemorySurface surface;
  Canvas canvas{};
  TestCanvas(int w, int h, uint8_t fill, int bits = 8) : surface(w, h, bits) {
    for (int i = 0; i < surface.pitch * h; ++i) surface.pixels[i] = fill;
    surface.LockCanvas(&canvas);
  }
  ~TestCanvas() { surface.Unlock(); }
  uint8_t At(int x, int y) const { return surface.pixels[y * surface.pitch + x]; }
  std::vector<uint8_t> Row(int y) const {
    return std::vector<uint8_t>(surface.pixels + y * surface.pitch, surface.pixels + y * surface.pitch + surface.width);
  }
};

// An 8-bit MemorySurface with the given rows.
inline MemorySurface* MakeImage(const std::vector<std::vector<uint8_t>>& rows) {
  MemorySurface* s = new MemorySurface(int(rows[0].size()), int(rows.size()), 8);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) s->pixels[y * s->pitch + x] = rows[y][x];
  return s;
}

// The services clock, moved by hand.
struct FakeClock {
  static inline uint32_t ticks = 0;
  static uint32_t Ticks() { return ticks; }
  uint32_t (*saved)() = nullptr;
  FakeClock() {
    saved = sys_services()->Ticks;
    sys_services()->Ticks = Ticks;
    ticks = 1000;
  }
  ~FakeClock() { sys_services()->Ticks = saved; }
};

inline std::string ScratchPath(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

inline std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = ScratchPath(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// A BMP of the given header fields around `data`, with a 4-entry colour table.
struct BmpFields {
  int32_t width = 4;
  int32_t height = 1;
  uint32_t compression = 0;
  uint32_t info = 40;
  uint16_t bits = 8;
  uint16_t planes = 1;
  int64_t image_size = -1;  // -1: the data's size
  int64_t file_size = -1;   // -1: the real size
};

inline std::vector<uint8_t> BuildBmp(const BmpFields& f, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  auto u16 = [&](uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  const uint32_t offset = 14 + f.info + 16;
  b.push_back('B');
  b.push_back('M');
  u32(f.file_size >= 0 ? uint32_t(f.file_size) : offset + uint32_t(data.size()));
  u32(0);
  u32(offset);
  u32(f.info);
  u32(uint32_t(f.width));
  u32(uint32_t(f.height));
  u16(f.planes);
  u16(f.bits);
  u32(f.compression);
  u32(f.image_size >= 0 ? uint32_t(f.image_size) : uint32_t(data.size()));
  u32(2835);
  u32(2835);
  u32(4);
  u32(0);
  b.resize(14 + f.info, 0);
  for (uint8_t i = 0; i < 4; ++i) b.insert(b.end(), {uint8_t(i * 10), uint8_t(i * 20), uint8_t(i * 30), 0});
  b.insert(b.end(), data.begin(), data.end());
  return b;
}
