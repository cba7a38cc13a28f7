/*
 * Decodes 8-bit image objects into one of three equal buffers, carved from a single allocation,
 * and hands the picture to a sink. MovieCodecDecode reads the object's head, checks its sequence
 * number, runs one coding method on the remaining bytes and then swaps buffer pointers, so later
 * objects can copy from earlier pictures. Writing goes to the current buffer; previous and older
 * serve as references. MovieCodecInit must succeed before a decode, and MovieCodecClose frees all
 * three buffers together.
 */
#include "media/movie_codec.h"

#include <algorithm>
#include <cstring>

#include "media/movie_codec_tables.h"
#include "platform/runtime.h"

namespace {

int16_t Le16s(const uint8_t* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The coded bytes of one object; reads past them fail.
struct CodedData {
  const uint8_t* bytes;
  uint32_t size;
  uint32_t at = 0;
  bool U8(uint8_t* v) {
    if (at >= size) return false;
    *v = bytes[at++];
    return true;
  }
  bool Take(uint32_t n, const uint8_t** out) {
    // Comparing the bytes left with n, not at + n with size, keeps a large n from wrapping round.
    // A failed take moves nothing, so Raw can still copy the remainder.
    if (at > size || size - at < n) return false;
    *out = bytes + at;
    at += n;
    return true;
  }
};

// One object's decode into the current buffer.
struct BlockDecoder {
  MovieCodec* codec;
  const uint8_t* head;
  CodedData in;
  int32_t width, height;  // the object's

  uint8_t* Current() const { return codec->current; }
  int32_t Stride() const { return codec->stride; }

  // Copies an n x n block from `source` at (sx, sy), clamped into the padded
  // object, to (x, y).
  void CopyBlock(const uint8_t* source, int32_t x, int32_t y, int32_t sx, int32_t sy, int n) {
    // A motion vector may point outside the picture, so the source corner is pulled back until the
    // whole block fits. With width 20 and n 8 the padded width is 24, and sx ends between 0 and
    // 16.
    sx = std::clamp(sx, 0, ((width + 7) & ~7) - n);
    sy = std::clamp(sy, 0, ((height + 7) & ~7) - n);
    for (int r = 0; r < n; ++r)
      std::memmove(Current() + size_t(y + r) * size_t(Stride()) + size_t(x),
                   source + size_t(sy + r) * size_t(Stride()) + size_t(sx), size_t(n));
  }
  void Fill(int32_t x, int32_t y, int n, uint8_t colour) {
    for (int r = 0; r < n; ++r) std::memset(Current() + size_t(y + r) * size_t(Stride()) + size_t(x), colour, size_t(n));
  }
  // Bit c + n * r of the mask belongs to column c of row r, lowest bit first; a set bit takes a, a
  // clear one b.
  void Pattern(int32_t x, int32_t y, int n, uint64_t mask, uint8_t a, uint8_t b) {
    for (int r = 0; r < n; ++r) {
      uint8_t* row = Current() + size_t(y + r) * size_t(Stride()) + size_t(x);
      for (int c = 0; c < n; ++c) row[c] = (mask >> (c + n * r)) & 1 ? a : b;
    }
  }

  // One block of size n (8, 4 or 2) at (x, y); false when the data ended.
  bool Block(int32_t x, int32_t y, int n) {
    uint8_t code;
    if (!in.U8(&code)) return false;
    // Size 2 has no pattern form and uses 253 as one more motion entry. This test must stay ahead
    // of the 253 branch below, which then sees sizes 8 and 4 only.
    if (code <= 247 || (n == 2 && code == 253)) {
      const MovieMotionPair pair = kMovieMotionPairs[code];
      CopyBlock(codec->previous, x, y, x + pair.dx, y + pair.dy, n);
      return true;
    }
    if (code <= 251) {
      Fill(x, y, n, head[8 + (code - 248)]);
      return true;
    }
    if (code == 252) {
      CopyBlock(codec->older, x, y, x, y, n);
      return true;
    }
    if (code == 253) {
      const uint8_t* p;
      if (!in.Take(3, &p)) return false;
      Pattern(x, y, n, MovieCodecPatternMask(n, p[0]), p[1], p[2]);
      return true;
    }
    if (code == 254) {
      uint8_t colour;
      if (!in.U8(&colour)) return false;
      Fill(x, y, n, colour);
      return true;
    }
    if (n == 2) {  // four literal pixels
      const uint8_t* p;
      if (!in.Take(4, &p)) return false;
      uint8_t* row = Current() + size_t(y) * size_t(Stride()) + size_t(x);
      row[0] = p[0];
      row[1] = p[1];
      row[Stride()] = p[2];
      row[Stride() + 1] = p[3];
      return true;
    }
    // Code 255 above size 2 splits the block into quarters, each with its own code byte. The &&
    // chain keeps their order in the data and stops at the first quarter that runs out.
    const int h = n / 2;
    return Block(x, y, h) && Block(x + h, y, h) && Block(x, y + h, h) && Block(x + h, y + h, h);
  }

  // The last blocks may spill past width and height into padding, for which stride and rows leave
  // room. When the data ends early, blocks not reached keep what the buffer already held.
  void Blocks() {
    for (int32_t y = 0; y < height; y += 8)
      for (int32_t x = 0; x < width; x += 8)
        if (!Block(x, y, 8)) return;
  }

  void Raw() {
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row;
      const uint32_t n = uint32_t(width);
      if (!in.Take(n, &row)) {
        const uint32_t rest = in.size - std::min(in.at, in.size);
        std::memcpy(Current() + size_t(y) * size_t(Stride()), in.bytes + in.at, rest);
        return;
      }
      std::memcpy(Current() + size_t(y) * size_t(Stride()), row, n);
    }
  }

  // Runs: n = c / 2 + 1; odd c repeats the next byte, even c copies n bytes; cut at width x height.
  void RunLength() {
    const uint64_t stated = Le32(head + 14);
    // The length stated in the head is capped at the object's area, so put stays inside its rows.
    const uint64_t limit = std::min<uint64_t>(stated, uint64_t(width) * uint64_t(height));
    uint64_t out = 0;
    auto put = [&](uint8_t v) {
      const uint64_t y = out / uint64_t(width), x = out % uint64_t(width);
      Current()[y * uint64_t(Stride()) + x] = v;
      ++out;
    };
    while (out < limit) {
      uint8_t c;
      if (!in.U8(&c)) return;
      // c = 7 repeats the next byte 4 times, c = 6 copies 4 bytes. Runs may cross row ends, since
      // put derives row and column from the running count.
      const uint32_t n = c / 2u + 1u;
      if (c & 1) {
        uint8_t v;
        if (!in.U8(&v)) return;
        for (uint32_t i = 0; i < n && out < limit; ++i) put(v);
      } else {
        for (uint32_t i = 0; i < n && out < limit; ++i) {
          uint8_t v;
          if (!in.U8(&v)) return;
          put(v);
        }
      }
    }
  }

  // The data holds one pixel for each 2 x 2 square. Pixels go to odd rows and columns first; the
  // table then fills the gaps across each odd row, and last the even rows between finished odd
  // ones.
  void Expand2x() {
    const uint8_t* t = codec->interpolation;
    const int32_t half_w = width / 2, half_h = height / 2;
    uint8_t* image = Current();
    const size_t s = size_t(Stride());
    for (int32_t r = 0; r < half_h; ++r) {
      uint8_t* row = image + size_t(2 * r + 1) * s;
      const uint8_t* src;
      if (!in.Take(uint32_t(half_w), &src)) break;
      uint8_t prev = 0;
      for (int32_t i = 0; i < half_w; ++i) {
        const uint8_t c = src[i];
        // Samples 10 and 20 become 10, 10, t[10 * 256 + 20], 20; the first has no left neighbour
        // and is doubled.
        row[2 * i] = i == 0 ? c : t[prev * 256 + c];
        row[2 * i + 1] = c;
        prev = c;
      }
    }
    if (height > 1) std::memcpy(image, image + s, s);
    for (int32_t r = 2; r < height; r += 2) {
      uint8_t* row = image + size_t(r) * s;
      const uint8_t* above = row - s;
      if (r + 1 >= height) {
        std::memcpy(row, above, s);
        continue;
      }
      const uint8_t* below = row + s;
      for (int32_t x = 0; x < Stride(); ++x) row[x] = t[below[x] * 256 + above[x]];
    }
  }
};

// Only pairs with a <= b are stored, 32896 bytes in all, and each value is written under both
// orders, so lookups need not sort their colours.
void ReadInterpolation(MovieCodec* codec, CodedData* in) {
  for (int a = 0; a < 256; ++a)
    for (int b = a; b < 256; ++b) {
      uint8_t v;
      if (!in->U8(&v)) return;
      codec->interpolation[a * 256 + b] = v;
      codec->interpolation[b * 256 + a] = v;
    }
}

void Report(MovieCodec* codec, const uint8_t* image, const MoviePlacement& placement, int32_t x, int32_t y,
            int32_t width, int32_t height, MovieFrameImageSink sink, void* user) {
  MovieFrameImage out{image, codec->stride, x, y, 0, 0, width, height};
  if (x < placement.left) {
    out.clip_left = placement.left - x;
    out.x = placement.left;
  }
  if (y < placement.top) {
    out.clip_top = placement.top - y;
    out.y = placement.top;
  }
  // An object 64 wide at x -8, placed at left 0 with width 320, gets clip_left 8, x 0 and width
  // 56. One wholly outside gets size 0, not a negative one.
  out.width = std::max(0, std::min(x + width, placement.left + placement.width) - out.x);
  out.height = std::max(0, std::min(y + height, placement.top + placement.height) - out.y);
  if (sink) sink(user, out);
}

}  // namespace

int MovieCodecInit(MovieCodec* codec, int32_t width, int32_t height) {
  // Frees the buffers of an earlier init, so block must be null or a live allocation on entry.
  MovieCodecClose(codec);
  if (width < 1 || height < 1 || width > 4096 || height > 4096) return 1;
  codec->width = width;
  codec->height = height;
  codec->stride = (width + 7) & ~7;
  codec->rows = (height + 7) & ~7;
  const size_t one = size_t(codec->stride) * size_t(codec->rows);
  codec->block = static_cast<uint8_t*>(sys_services()->Allocate(3 * one));
  if (!codec->block) {
    SYS_REPORT("movie codec: no memory for three %dx%d images", codec->stride, codec->rows);
    return 1;
  }
  std::memset(codec->block, 0, 3 * one);
  codec->current = codec->block;
  codec->previous = codec->block + one;
  codec->older = codec->block + 2 * one;
  codec->last_image = codec->current;
  codec->last_sequence = -1;
  return 0;
}

void MovieCodecClose(MovieCodec* codec) {
  if (codec->block) sys_services()->Free(codec->block);
  codec->block = codec->current = codec->previous = codec->older = codec->last_image = nullptr;
}

int MovieCodecDecode(MovieCodec* codec, const MoviePlacement& placement, int32_t x, int32_t y,
                     const uint8_t* object, uint32_t size, uint32_t flags, MovieFrameImageSink sink, void* user) {
  if (!codec->block || size < kMovieCodecDataAt) return 1;
  const int32_t width = Le16s(object + 6), height = Le16s(object + 8);
  if (width <= 0 || height <= 0 || width > codec->width || height > codec->height) return 1;
  x += Le16s(object + 2);
  y += Le16s(object + 4);
  const uint8_t* head = object + kMovieCodecHeadAt;
  const int16_t sequence = Le16s(head);
  const uint8_t sub_type = head[2], rotation = head[3];
  const size_t one = size_t(codec->stride) * size_t(codec->rows);
  // Sequence 0 starts afresh: both references become flat colours from the head, and -1 makes 0
  // the number expected next.
  if (sequence == 0) {
    std::memset(codec->older, head[12], one);
    std::memset(codec->previous, head[13], one);
    codec->last_sequence = -1;
  }
  const bool in_sequence = sequence == int16_t(codec->last_sequence + 1);
  CodedData in{object + kMovieCodecDataAt, size - kMovieCodecDataAt};
  if (head[4] & 1) ReadInterpolation(codec, &in);
  const bool skippable = sub_type == kMovieBlocks || sub_type == kMovieRepeatPrevious || sub_type == kMovieRepeatOlder;
  // With rotation 0 the picture does not become a reference, so it can be dropped when playback is
  // behind. The sequence still advances, or the next object would count as out of order.
  if (skippable && rotation == 0 && (flags & kMovieBehind)) {
    if (in_sequence) codec->last_sequence = sequence;
    return 1;
  }
  BlockDecoder decoder{codec, head, CodedData{in.bytes + in.at, in.size - in.at}, width, height};
  uint8_t* image = codec->current;
  switch (sub_type) {
    case kMovieRaw: decoder.Raw(); break;
    case kMovieHalfSize: decoder.Expand2x(); break;
    case kMovieBlocks:
      // Out of sequence, the references are not those the blocks were coded against, so the last
      // image is shown again.
      if (in_sequence)
        decoder.Blocks();
      else
        image = codec->last_image;
      break;
    case kMovieRepeatPrevious: std::memcpy(codec->current, codec->previous, one); break;
    case kMovieRepeatOlder: std::memcpy(codec->current, codec->older, one); break;
    case kMovieRunLength: decoder.RunLength(); break;
    default: image = codec->last_image; break;
  }
  codec->last_image = image;
  Report(codec, image, placement, x, y, width, height, sink, user);
  // Rotation 1 exchanges current and previous; rotation 2 shifts previous to older and reuses the
  // oldest buffer for the next picture. The pixels do not move, so last_image still points at the
  // picture just reported.
  if (in_sequence) {
    uint8_t* decoded = codec->current;
    if (rotation == 1) {
      codec->current = codec->previous;
      codec->previous = decoded;
    } else if (rotation == 2) {
      codec->current = codec->older;
      codec->older = codec->previous;
      codec->previous = decoded;
    }
    codec->last_sequence = sequence;
  }
  return 0;
}
