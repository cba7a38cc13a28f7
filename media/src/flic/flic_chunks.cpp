/*
 * Unpacks the bytes of one FLIC sub-chunk into the state's palette or the target's pixels. The
 * packet decoders take their operands from a bounds-checked ChunkReader and send each pixel
 * through a ClippedWriter, while the whole-row copy and fill work out their clip up front. The
 * delta decoders write just the pixels their packets name, so the target must still hold the
 * previous frame. A decoder whose data runs out returns at once, and what it has already written
 * stays.
 */
#include "flic_chunks.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads within one chunk's bytes; a read past them fails and leaves the value unchanged.
struct ChunkReader {
  const uint8_t* bytes;
  uint32_t size;
  uint32_t at = 0;

  bool U8(uint8_t* v) {
    if (at >= size) return false;
    *v = bytes[at++];
    return true;
  }
  // The byte is taken as signed, so 0xFE gives -2; the packet decoders use the sign to tell
  // repeated pixels from literal ones.
  bool S8(int32_t* v) {
    uint8_t b;
    if (!U8(&b)) return false;
    *v = int8_t(b);
    return true;
  }
  bool U16(uint16_t* v) {
    // Comparing what is left, not at + 2, keeps the test from wrapping. With a single byte left
    // the read fails and at does not move.
    if (at > size || size - at < 2) return false;
    *v = uint16_t(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return true;
  }
};

// Writes pixels inside a clip rectangle; with a background, colour 0 shows it.
struct ClippedWriter {
  const FlicTarget* target;
  const FlicTarget* background;
  int32_t clip_width;
  int32_t clip_height;

  void Put(int32_t x, int32_t y, uint8_t value) const {
    // The decoders keep counting x past the edge, so coordinates outside the clip are normal here
    // and must be dropped before the index is formed.
    if (x < 0 || y < 0 || x >= clip_width || y >= clip_height) return;
    size_t at = size_t(y) * size_t(target->pitch) + size_t(x);
    if (value == 0 && background)
      target->pixels[at] = background->pixels[size_t(y) * size_t(background->pitch) + size_t(x)];
    else
      target->pixels[at] = value;
  }
};

// A background is used only when it covers the clip rectangle.
const FlicTarget* UsableBackground(const FlicTarget* background, int32_t clip_width, int32_t clip_height) {
  if (!background || !background->pixels || background->width < clip_width || background->height < clip_height)
    return nullptr;
  return background;
}

// The clip is the smaller of target and FLIC in each direction: a 400x100 target and a 320x200
// FLIC give 320x100. A negative target size becomes 0, so the row loops do nothing.
ClippedWriter FlicClip(const FlicFile* state, const FlicTarget* target, const FlicTarget* background) {
  int32_t w = std::min<int32_t>(target->width, state->header.width);
  int32_t h = std::min<int32_t>(target->height, state->header.height);
  w = std::max(w, 0);
  h = std::max(h, 0);
  return ClippedWriter{target, UsableBackground(background, w, h), w, h};
}

// Each packet skips some entries, then sets a run of them, and the index carries on from one
// packet to the next. With shift 2 a component of 63 becomes 252; with shift 0 it is stored as
// read.
void ReadPalette(FlicFile* state, FlicChunkData data, int shift) {
  ChunkReader in{data.bytes, data.size};
  uint16_t packets;
  if (!in.U16(&packets)) return;
  uint32_t index = 0;
  for (uint32_t p = 0; p < packets; ++p) {
    uint8_t skip, count_byte;
    if (!in.U8(&skip) || !in.U8(&count_byte)) return;
    index += skip;
    const uint32_t count = count_byte ? count_byte : 256;
    for (uint32_t i = 0; i < count; ++i, ++index) {
      uint8_t rgb[3];
      if (!in.U8(&rgb[0]) || !in.U8(&rgb[1]) || !in.U8(&rgb[2])) return;
      // The index only grows, so from 256 on the remaining colours are read and dropped.
      if (index >= 256) continue;
      for (int c = 0; c < 3; ++c) state->palette[index * 3 + uint32_t(c)] = uint8_t(rgb[c] << shift);
    }
  }
}

}  // namespace

void FlicColor256(FlicFile* state, FlicChunkData data) { ReadPalette(state, data, 0); }

void FlicColor64(FlicFile* state, FlicChunkData data) { ReadPalette(state, data, 2); }

void FlicDeltaFlc(const FlicFile* state, FlicChunkData data, const FlicTarget* target, const FlicTarget* background) {
  const ClippedWriter out = FlicClip(state, target, background);
  // Taken from the FLIC's width, not the clip's, so on a narrower target this pixel is clipped
  // away instead of landing in the wrong column.
  const int32_t last_column = int32_t(state->header.width) - 1;
  ChunkReader in{data.bytes, data.size};
  uint16_t lines;
  if (!in.U16(&lines)) return;
  int32_t y = 0;
  for (uint32_t line = 0; line < lines && y < out.clip_height; ++line) {
    uint16_t word;
    bool has_last = false;
    uint8_t last = 0;
    // The top two bits tell the words before a line's packets apart: 0 is the packet count and
    // ends the loop, 1 ends the chunk, 2 holds the last column's colour in its low byte, 3 is a
    // negative line skip. 0xFFFE is -2 and moves y down by 2. Skipped lines do not use up the line
    // count.
    for (;;) {
      if (!in.U16(&word)) return;
      const uint32_t kind = word >> 14;
      if (kind == 0) break;
      if (kind == 1) return;
      if (kind == 2) {
        has_last = true;
        last = uint8_t(word);
      } else {
        y += -int32_t(int16_t(word));
        if (y >= out.clip_height) return;
      }
    }
    int32_t x = 0;
    for (uint32_t p = 0; p < word; ++p) {  // every packet is read, whatever the clip
      uint8_t skip;
      int32_t size;
      if (!in.U8(&skip) || !in.S8(&size)) return;
      x += skip;
      // Sizes count pairs of pixels: 3 copies 6 bytes, -3 repeats the next two bytes three times,
      // also 6 pixels.
      if (size >= 0) {
        for (int32_t i = 0; i < 2 * size; ++i, ++x) {
          uint8_t b;
          if (!in.U8(&b)) return;
          out.Put(x, y, b);
        }
      } else {
        uint8_t b0, b1;
        if (!in.U8(&b0) || !in.U8(&b1)) return;
        for (int32_t i = 0; i < -size; ++i, x += 2) {
          out.Put(x, y, b0);
          out.Put(x + 1, y, b1);
        }
      }
    }
    if (has_last) out.Put(last_column, y, last);
    ++y;
  }
}

void FlicDeltaFli(FlicChunkData data, const FlicTarget* target) {
  // Clipped by the target alone, since no state is passed in; without a background a 0 is written
  // as 0.
  const ClippedWriter out{target, nullptr, std::max<int32_t>(target->width, 0), std::max<int32_t>(target->height, 0)};
  ChunkReader in{data.bytes, data.size};
  uint16_t first, lines;
  if (!in.U16(&first) || !in.U16(&lines)) return;
  int32_t y = first;
  for (uint32_t line = 0; line < lines; ++line, ++y) {
    uint8_t packets;
    if (!in.U8(&packets)) return;
    int32_t x = 0;
    for (uint32_t p = 0; p < packets; ++p) {
      uint8_t skip, b;
      int32_t size;
      if (!in.U8(&skip) || !in.S8(&size)) return;
      x += skip;
      // Sizes count single pixels here: 3 copies 3 bytes, -3 repeats one byte 3 times.
      if (size >= 0) {
        for (int32_t i = 0; i < size; ++i, ++x) {
          if (!in.U8(&b)) return;
          out.Put(x, y, b);
        }
      } else {
        if (!in.U8(&b)) return;
        for (int32_t i = 0; i < -size; ++i, ++x) out.Put(x, y, b);
      }
    }
  }
}

void FlicByteRun(const FlicFile* state, FlicChunkData data, const FlicTarget* target, const FlicTarget* background) {
  const ClippedWriter out = FlicClip(state, target, background);
  const int32_t width = state->header.width;
  ChunkReader in{data.bytes, data.size};
  for (int32_t y = 0; y < out.clip_height; ++y) {
    uint8_t old_count, b;
    if (!in.U8(&old_count)) return;
    // The row ends at the FLIC's full width, not the clip's, so the bytes of clipped columns are
    // consumed and the next row starts at its own data.
    for (int32_t x = 0; x < width;) {
      int32_t c;
      if (!in.S8(&c)) return;
      // The sign works the other way round from the delta chunks: -3 copies 3 literal bytes, 3
      // repeats one byte 3 times.
      if (c < 0) {
        for (int32_t i = 0; i < -c; ++i, ++x) {
          if (!in.U8(&b)) return;
          out.Put(x, y, b);
        }
      } else {
        if (!in.U8(&b)) return;
        for (int32_t i = 0; i < c; ++i, ++x) out.Put(x, y, b);
      }
    }
  }
}

void FlicCopy(const FlicFile* state, FlicChunkData data, const FlicTarget* target) {
  const uint32_t width = state->header.width;
  const int32_t copy = std::clamp<int32_t>(target->width, 0, int32_t(width));
  const int32_t rows = std::min<int32_t>(target->height, state->header.height);
  for (int32_t y = 0; y < rows; ++y) {
    const uint64_t start = uint64_t(y) * width;
    if (start >= data.size) return;
    // The last row may be partial: with width 320 and 700 bytes, row 2 starts at 640 and gets at
    // most 60.
    const uint32_t n = uint32_t(std::min<uint64_t>(uint64_t(copy), data.size - start));
    std::memcpy(target->pixels + size_t(y) * size_t(target->pitch), data.bytes + start, n);
  }
}

void FlicBlack(const FlicFile* state, const FlicTarget* target, const FlicTarget* background) {
  const ClippedWriter out = FlicClip(state, target, background);
  for (int32_t y = 0; y < out.clip_height; ++y) {
    uint8_t* row = target->pixels + size_t(y) * size_t(target->pitch);
    if (out.background)
      std::memcpy(row, out.background->pixels + size_t(y) * size_t(out.background->pitch), size_t(out.clip_width));
    else
      std::memset(row, 0, size_t(out.clip_width));
  }
}
