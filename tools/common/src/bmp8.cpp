#include "tools/bmp8.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/le_writer.h"

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

}  // namespace

bool WriteBmp8(const std::string& path, const Bmp8& image, std::string* error) {
  uint32_t row = (uint32_t(image.width) + 3) & ~3u;
  uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + 256 * 4;
  LeWriter out;
  out.Raw("BM", 2);
  out.U32(offset + row * uint32_t(image.height));
  out.U32(0);
  out.U32(offset);
  out.U32(kInfoHeaderBytes);
  out.U32(uint32_t(image.width));
  out.U32(uint32_t(image.height));  // positive: bottom-up
  out.bytes.push_back(1);  // planes
  out.bytes.push_back(0);
  out.bytes.push_back(8);  // bits per pixel
  out.bytes.push_back(0);
  out.U32(0);  // BI_RGB
  out.U32(row * uint32_t(image.height));
  out.U32(2835);  // 72 dpi
  out.U32(2835);
  out.U32(256);
  out.U32(0);
  for (const Rgb& c : image.palette.colours) {
    uint8_t entry[4] = {c.b, c.g, c.r, 0};
    out.Raw(entry, 4);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    out.Raw(&image.pixels[size_t(y) * image.width], size_t(image.width));
    out.Zeros(row - uint32_t(image.width));
  }
  return WriteFileBytes(path.c_str(), out.bytes, error);
}

bool ReadBmp8(const std::string& path, Bmp8* image, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = path + ": cannot open";
    return false;
  }
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto bad = [&](const char* what) {
    *error = path + ": " + what;
    return false;
  };
  if (b.size() < kFileHeaderBytes + kInfoHeaderBytes || b[0] != 'B' || b[1] != 'M') return bad("not a BMP file");
  uint32_t offset = Le32(b, 10);
  uint32_t info = Le32(b, 14);
  int32_t width = int32_t(Le32(b, 18));
  int32_t height = int32_t(Le32(b, 22));
  if (info < kInfoHeaderBytes || Le16(b, 28) != 8 || Le32(b, 30) != 0)
    return bad("only uncompressed 8-bit BMP images are read");
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || width > 4096 || height <= 0 || height > 4096) return bad("image size outside 1..4096");
  uint32_t used = Le32(b, 46);
  if (used == 0 || used > 256) used = 256;
  size_t table = kFileHeaderBytes + size_t(info);
  if (table + used * 4 > b.size()) return bad("file ends inside the colour table");
  image->palette.colours.fill(Rgb{0, 0, 0});
  for (uint32_t i = 0; i < used; ++i)
    image->palette.colours[i] = Rgb{b[table + 4 * i + 2], b[table + 4 * i + 1], b[table + 4 * i]};
  size_t row = (size_t(width) + 3) & ~size_t(3);
  if (offset > b.size() || row * size_t(height) > b.size() - offset) return bad("file ends inside the pixels");
  image->width = width;
  image->height = height;
  image->pixels.resize(size_t(width) * size_t(height));
  for (int32_t y = 0; y < height; ++y) {
    int32_t source_row = top_down ? y : height - 1 - y;
    std::copy_n(&b[offset + size_t(source_row) * row], size_t(width), &image->pixels[size_t(y) * size_t(width)]);
  }
  return true;
}
