/*
 * Converts between BMP file bytes and images in memory: 8-bit palette images both ways, plain or
 * RLE8, and 24-bit images for writing only. Decoding checks the header, reads the palette, then
 * copies or unpacks the pixels into a buffer with its top row first and no padding. Encoding
 * appends to one vector in file order, bottom row first, and leaves the size fields at zero until
 * finish_sizes fills them in. The encoders take the caller's dimensions and pointers as given.
 */
#include <algorithm>
#include <cstring>

#include "platform/bmp.h"

namespace {

uint32_t le32(const uint8_t* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
uint16_t le16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// File header and 40-byte info header; the sizes are patched in afterwards.
void put_headers(std::vector<uint8_t>& out, int32_t width, int32_t height, uint32_t bits,
                 uint32_t compression, uint32_t colours) {
  out.push_back('B');
  out.push_back('M');
  put32(out, 0);  // file size
  put32(out, 0);
  put32(out, kBmpHeaderBytes + colours * 4);
  put32(out, kBmpInfoHeaderBytes);
  put32(out, static_cast<uint32_t>(width));
  put32(out, static_cast<uint32_t>(height));  // positive: bottom-up
  put16(out, 1);
  put16(out, bits);
  put32(out, compression);
  put32(out, 0);  // image size
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, colours);
  put32(out, 0);
}

void patch32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Must run last, when out has its final length. Offset 10 holds the pixel data offset that
// put_headers wrote, offset 2 the file size, and offset 34 the image size, which is everything
// from the pixel offset on.
void finish_sizes(std::vector<uint8_t>& out) {
  const uint32_t offset = le32(&out[10]);
  patch32(out, 2, static_cast<uint32_t>(out.size()));
  patch32(out, 34, static_cast<uint32_t>(out.size()) - offset);
}

// One row of RLE8: repeats of 2 or more as encoded runs, stretches of 3 or more
// unequal bytes as literal runs, single bytes and pairs as runs of 1.
void encode_rle_row(std::vector<uint8_t>& out, const uint8_t* row, int32_t width) {
  // A row of 7 7 7 1 2 3 3 becomes 03 07, 01 01, 01 02, 02 03: the run of three, two single bytes
  // because the stretch 1 2 is too short for a literal, then the pair.
  int32_t x = 0;
  while (x < width) {
    int32_t same = 1;
    while (x + same < width && same < 255 && row[x + same] == row[x]) ++same;
    if (same >= 2) {
      out.push_back(static_cast<uint8_t>(same));
      out.push_back(row[x]);
      x += same;
      continue;
    }
    // A literal stretch ends before the next pair of equal bytes.
    int32_t n = 1;
    while (x + n < width && n < 255 && !(x + n + 1 < width && row[x + n] == row[x + n + 1])) ++n;
    // After a zero byte the counts 0, 1 and 2 mean end of line, end of bitmap and delta, so a
    // literal run needs at least 3 bytes.
    if (n < 3) {
      for (int32_t i = 0; i < n; ++i) {
        out.push_back(1);
        out.push_back(row[x + i]);
      }
    } else {
      out.push_back(0);
      out.push_back(static_cast<uint8_t>(n));
      out.insert(out.end(), row + x, row + x + n);
      // RLE8 pads literal runs to an even number of bytes.
      if (n & 1) out.push_back(0);
    }
    x += n;
  }
}

// Sink for bmp_rle8_walk. The position moves on by the full count even when pixels fall outside
// the image, and EndOfLine and Delta answer false once y has passed the top row.
struct Unpacker {
  int32_t width;
  int32_t height;
  uint8_t* pixels;
  int32_t x = 0;
  int32_t y = 0;  // rows from the bottom

  // Drops whatever lies outside the image, so a run over the right edge is cut and does not wrap.
  // Row 0 is the bottom one and lands in the last row of pixels.
  void put(int32_t column, uint8_t v) {
    if (column >= 0 && column < width && y >= 0 && y < height)
      pixels[static_cast<size_t>(height - 1 - y) * width + column] = v;
  }
  bool Run(int count, uint8_t value) {
    for (int i = 0; i < count; ++i) put(x + i, value);
    x += count;
    return true;
  }
  bool Literal(const uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) put(x + i, bytes[i]);
    x += n;
    return true;
  }
  bool EndOfLine() {
    x = 0;
    return ++y < height;
  }
  bool Delta(int dx, int dy) {
    x += dx;
    y += dy;
    return y < height;
  }
};

}  // namespace

// Reads up to offset 49 without knowing the length, so the caller must have checked that the
// header is there. A refusal sets *why and leaves *out alone.
bool bmp_parse_header(const uint8_t* b, BmpInfoRule rule, BmpHeader* out, const char** why) {
  auto refuse = [&](const char* reason) {
    *why = reason;
    return false;
  };
  if (b[0] != 'B' || b[1] != 'M') return refuse("not a BMP file");
  BmpHeader h{};
  h.file_size = le32(b + 2);
  h.data_offset = le32(b + 10);
  h.info_size = le32(b + 14);
  const bool info_ok = h.info_size == 40 ||
                       (rule == BmpInfoRule::kTools && (h.info_size == 108 || h.info_size == 124));
  if (!info_ok) return refuse("unsupported info header");
  const int32_t width = static_cast<int32_t>(le32(b + 18));
  const int32_t height = static_cast<int32_t>(le32(b + 22));
  h.planes = le16(b + 26);
  h.bits = le16(b + 28);
  h.compression = le32(b + 30);
  h.image_size = le32(b + 34);
  h.colours_used = le32(b + 46);
  if (h.planes != 1 || h.bits != 8) return refuse("not an 8-bit image");
  if (h.compression != kBmpPlain && h.compression != kBmpRle8) return refuse("unsupported compression");
  if (width <= 0 || width > kBmpMaxSide) return refuse("width outside 1..4096");
  if (height == 0 || height < -kBmpMaxSide || height > kBmpMaxSide) return refuse("height outside 1..4096");
  h.width = width;
  h.top_down = height < 0;
  // The range check above came first, so negating the height cannot overflow.
  h.height = h.top_down ? -height : height;
  if (h.top_down && h.compression == kBmpRle8) return refuse("top-down RLE8 image");
  *out = h;
  return true;
}

// Pixels that the data skips keep their old value; bmp_decode_indexed passes a zeroed buffer, so
// there they come out as index 0.
void bmp_rle8_unpack(const uint8_t* data, size_t size, int32_t width, int32_t height, uint8_t* pixels) {
  Unpacker sink{width, height, pixels};
  if (height > 0) bmp_rle8_walk(data, size, sink);
}

bool bmp_decode_indexed(const uint8_t* bytes, size_t size, BmpIndexedImage* out, std::string* error) {
  auto bad = [&](const char* what) {
    *error = what;
    return false;
  };
  if (size < kBmpHeaderBytes) return bad("file ends inside the header");
  BmpHeader h;
  const char* why = nullptr;
  if (!bmp_parse_header(bytes, BmpInfoRule::kTools, &h, &why)) return bad(why);
  uint32_t used = h.colours_used;
  // Zero stands for the full 256 entries, and a larger count is cut to 256.
  if (used == 0 || used > 256) used = 256;
  const size_t table = kBmpFileHeaderBytes + size_t{h.info_size};
  if (table + used * 4 > size) return bad("file ends inside the colour table");
  if (h.data_offset > size) return bad("pixel data offset past the end of the file");
  BmpIndexedImage image;
  image.width = h.width;
  image.height = h.height;
  image.colours = static_cast<int32_t>(used);
  for (uint32_t i = 0; i < used; ++i) {
    // File entries are blue, green, red and a spare byte; the palette keeps red, green, blue.
    image.palette[i * 3] = bytes[table + 4 * i + 2];
    image.palette[i * 3 + 1] = bytes[table + 4 * i + 1];
    image.palette[i * 3 + 2] = bytes[table + 4 * i];
  }
  const size_t w = static_cast<size_t>(h.width);
  image.pixels.assign(w * static_cast<size_t>(h.height), 0);
  const uint8_t* data = bytes + h.data_offset;
  const size_t available = size - h.data_offset;
  if (h.compression == kBmpRle8) {
    // A header may leave the image size at zero; the data then runs to the end of the file.
    size_t length = h.image_size ? h.image_size : available;
    if (length > available) return bad("RLE data past the end of the file");
    bmp_rle8_unpack(data, length, h.width, h.height, image.pixels.data());
  } else {
    const size_t row = bmp_row_bytes(h.width);
    if (row * static_cast<size_t>(h.height) > available) return bad("file ends inside the pixels");
    for (int32_t y = 0; y < h.height; ++y) {
      // With height 3 in a bottom-up file, output row 0 comes from stored row 2.
      const int32_t stored = h.top_down ? y : h.height - 1 - y;
      std::memcpy(&image.pixels[static_cast<size_t>(y) * w], data + static_cast<size_t>(stored) * row, w);
    }
  }
  *out = std::move(image);
  return true;
}

std::vector<uint8_t> bmp_encode_indexed(const BmpIndexedSource& s, bool rle8) {
  const uint32_t colours = static_cast<uint32_t>(std::clamp(s.colours, 1, 256));
  std::vector<uint8_t> out;
  put_headers(out, s.width, s.height, 8, rle8 ? kBmpRle8 : kBmpPlain, colours);
  for (uint32_t i = 0; i < colours; ++i) {
    out.push_back(s.palette[i * 3 + 2]);
    out.push_back(s.palette[i * 3 + 1]);
    out.push_back(s.palette[i * 3]);
    out.push_back(0);
  }
  const size_t row = bmp_row_bytes(s.width);
  for (int32_t y = s.height - 1; y >= 0; --y) {
    const uint8_t* line = s.pixels + static_cast<ptrdiff_t>(y) * s.pitch;
    if (rle8) {
      encode_rle_row(out, line, s.width);
      // Rows are parted by 00 00; the top row, written last, gets only the 00 01 that ends the
      // bitmap.
      if (y > 0) {
        out.push_back(0);
        out.push_back(0);
      }
    } else {
      out.insert(out.end(), line, line + s.width);
      out.resize(out.size() + row - static_cast<size_t>(s.width), 0);
    }
  }
  if (rle8) {
    out.push_back(0);
    out.push_back(1);
  }
  finish_sizes(out);
  return out;
}

std::vector<uint8_t> bmp_encode_rgb(int32_t width, int32_t height, const uint32_t* xrgb, int32_t stride) {
  std::vector<uint8_t> out;
  put_headers(out, width, height, 24, kBmpPlain, 0);
  // Three bytes a pixel, rounded up to a multiple of 4: width 3 needs 9 bytes and is stored in 12.
  const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  for (int32_t y = height - 1; y >= 0; --y) {
    const size_t start = out.size();
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t v = xrgb[static_cast<size_t>(y) * stride + x];
      // The low byte is blue and goes first; the top byte is dropped.
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
      out.push_back(static_cast<uint8_t>(v >> 16));
    }
    out.resize(start + row, 0);
  }
  finish_sizes(out);
  return out;
}
