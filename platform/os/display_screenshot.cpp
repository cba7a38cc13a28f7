// BMP output of the last shown frame: bottom-up rows padded to 4 bytes, written
// field by field in little-endian order.
#include <cstdio>
#include <string>
#include <vector>

#include "os/display_convert.h"
#include "os/display_screen.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::vector<uint8_t> encode(const OsFrame& f) {
  const bool indexed = f.bits_per_pixel == 8;
  const uint32_t bits = indexed ? 8 : 24;
  const uint32_t row = (f.width * bits / 8 + 3) & ~3u;
  const uint32_t colours = indexed ? 256 : 0;
  const uint32_t offset = 14 + 40 + colours * 4;
  const uint32_t image = row * f.height;
  std::vector<uint8_t> out;
  out.reserve(offset + image);
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + image);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, f.width);
  put32(out, f.height);
  put16(out, 1);
  put16(out, bits);
  put32(out, 0);  // uncompressed
  put32(out, image);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, colours);
  put32(out, 0);
  for (uint32_t i = 0; i < colours; ++i) {
    out.push_back(f.palette[i * 3 + 2]);
    out.push_back(f.palette[i * 3 + 1]);
    out.push_back(f.palette[i * 3]);
    out.push_back(0);
  }
  std::vector<uint32_t> rgb;
  if (!indexed) {
    rgb.resize(static_cast<size_t>(f.width) * f.height);
    os_convert_frame_xrgb(f, rgb.data(), f.width);
  }
  for (int32_t y = f.height - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int32_t x = 0; x < f.width; ++x) {
      if (indexed) {
        out.push_back(f.pixels[static_cast<size_t>(y) * f.pitch_bytes + x]);
      } else {
        uint32_t v = rgb[static_cast<size_t>(y) * f.width + x];
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v >> 16));
      }
    }
    out.resize(start + row, 0);
  }
  return out;
}

}  // namespace

bool os_screen_save_bmp(const char* path) {
  const OsFrame* frame = os_screen_last_frame();
  if (!frame || !path) return false;
  std::vector<uint8_t> bytes = encode(*frame);
  // Written beside the target and renamed over it, so a failed write never
  // leaves a truncated image under the name.
  std::string temp = std::string(path) + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}
