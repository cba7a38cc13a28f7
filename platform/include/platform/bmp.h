// The one BMP codec of the system: header checks, the RLE8 walk, the readers of
// the content tools and the writer of screenshots and tools. Little-endian,
// field by field. Images are at most 4096 pixels on a side.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t kBmpFileHeaderBytes = 14;
inline constexpr uint32_t kBmpInfoHeaderBytes = 40;
inline constexpr uint32_t kBmpHeaderBytes = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
inline constexpr int32_t kBmpMaxSide = 4096;

enum : uint32_t { kBmpPlain = 0, kBmpRle8 = 1 };

// The fields of the file header and the first 40 bytes of the info header.
struct BmpHeader {
  uint32_t file_size;
  uint32_t data_offset;
  uint32_t info_size;
  int32_t width;
  int32_t height;     // rows, always positive
  bool top_down;      // the stored height was negative
  uint16_t planes;
  uint16_t bits;
  uint32_t compression;
  uint32_t image_size;
  uint32_t colours_used;
};

// Which info headers a reader takes: the game's loader only the 40-byte one,
// the tools also the 108- and 124-byte ones image editors write.
enum class BmpInfoRule { kGame, kTools };

// Checks the first kBmpHeaderBytes bytes of an 8-bit file: magic, info header
// size, one plane, 8 bits, plain or RLE8, width 1..4096, height 1..4096 either
// way, RLE8 bottom-up only. False with the reason in `why`.
bool bmp_parse_header(const uint8_t* bytes, BmpInfoRule rule, BmpHeader* out, const char** why);

// Row length of a plain 8-bit image: the width rounded up to 4 bytes.
inline size_t bmp_row_bytes(int32_t width) { return (static_cast<size_t>(width) + 3) & ~size_t{3}; }

// The RLE8 coding walked over a block of `size` bytes, never past it. The sink
// gets, until one of its answers is false:
//   bool Run(int count, uint8_t value)          an encoded run
//   bool Literal(const uint8_t* bytes, int n)   a literal run (the pad is skipped)
//   bool EndOfLine()
//   bool Delta(int dx, int dy)                  dy rows upwards in the image
// The walk ends at the end-of-bitmap code, at a false answer, or where the block
// ends (a code cut off there is dropped). Answers the offset reached.
template <typename Sink>
size_t bmp_rle8_walk(const uint8_t* data, size_t size, Sink& sink) {
  size_t at = 0;
  while (size - at >= 2) {
    const uint8_t count = data[at];
    const uint8_t value = data[at + 1];
    at += 2;
    if (count > 0) {
      if (!sink.Run(count, value)) return at;
    } else if (value == 0) {
      if (!sink.EndOfLine()) return at;
    } else if (value == 1) {
      return at;
    } else if (value == 2) {
      if (size - at < 2) return size;
      const int dx = data[at];
      const int dy = data[at + 1];
      at += 2;
      if (!sink.Delta(dx, dy)) return at;
    } else {
      if (size - at < value) return size;
      const uint8_t* bytes = data + at;
      at += value;
      if (at & 1) ++at;
      if (at > size) at = size;
      if (!sink.Literal(bytes, value)) return at;
    }
  }
  return size;
}

// Expands RLE8 data into a top-row-first buffer of width x height bytes
// (pixels the codes do not reach keep their value).
void bmp_rle8_unpack(const uint8_t* data, size_t size, int32_t width, int32_t height, uint8_t* pixels);

// An 8-bit image as the tools see it.
struct BmpIndexedImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width x height, top row first
  uint8_t palette[768] = {};    // RGB; entries past the colour table are black
  int32_t colours = 0;          // entries in the file's colour table
};

// Reads a whole 8-bit file (plain or RLE8, any of the info headers of
// BmpInfoRule::kTools) from memory. False with the reason in `error`.
bool bmp_decode_indexed(const uint8_t* bytes, size_t size, BmpIndexedImage* out, std::string* error);

// The writer. Rows arrive top first, `pitch` bytes apart.
struct BmpIndexedSource {
  int32_t width;
  int32_t height;
  const uint8_t* pixels;
  int32_t pitch;
  const uint8_t* palette;  // RGB
  int32_t colours;         // 1..256 entries written to the colour table
};
// 8 bits per pixel, plain rows (padded to 4 bytes) or RLE8: encoded runs for
// repeats, literal runs (padded to even length) for stretches of 3 or more
// unequal bytes, end of line after each row but the last, end of bitmap.
std::vector<uint8_t> bmp_encode_indexed(const BmpIndexedSource& source, bool rle8);
// 24 bits per pixel from 0x00RRGGBB words, `stride` words apart.
std::vector<uint8_t> bmp_encode_rgb(int32_t width, int32_t height, const uint32_t* xrgb, int32_t stride);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`,
// so a failed write never leaves a truncated image. False on failure.
bool bmp_save_file(const char* path, const std::vector<uint8_t>& bytes);
