/*
 * Encodes 8-bit frames of one size as an FLC or, with options.fli, a 320 x 200 FLI. flic_encode
 * checks the input, builds each frame from a palette chunk and a pixel chunk relative to the frame
 * before, and writes the 128-byte header once all sizes are known. The chunk builders return an
 * empty buffer when nothing changed, and Frame leaves such chunks out of its count. Within a delta
 * line, skips count from the end of the previous packet, so packets must be written from left to
 * right.
 */
#include "flic_encoder.h"

#include <algorithm>
#include <cstring>

#include "tools/le_writer.h"

namespace {

// Types 4 and 7 go into FLC files, 11, 12, 13 and 16 into FLI files, and 15 into both.
enum : uint16_t { kColor256 = 4, kDeltaFlc = 7, kColor64 = 11, kDeltaFli = 12, kBlack = 13, kByteRun = 15, kCopy = 16 };

using Bytes = std::vector<uint8_t>;

void PutU16(Bytes* b, uint32_t v) {
  b->push_back(uint8_t(v));
  b->push_back(uint8_t(v >> 8));
}

// A sub-chunk, padded to an even size.
Bytes SubChunk(uint16_t type, const Bytes& data) {
  LeWriter w;
  // The size counts the 6-byte chunk header and the pad: 5 data bytes give 6 + 5 + 1 = 12.
  const size_t size = 6 + data.size() + (data.size() & 1);
  w.U32(uint32_t(size));
  w.U16(type);
  w.Raw(data.data(), data.size());
  w.Zeros(data.size() & 1);
  return w.bytes;
}

// Palette packets of the entries that differ from `before` (null: all 256).
Bytes PaletteChunk(const uint8_t* palette, const uint8_t* before, bool six_bit) {
  // FLI palettes hold 6 bits per channel. The comparison uses the reduced values too, so a change
  // from 252 to 255, both 63, writes nothing.
  auto value = [six_bit](uint8_t v) { return uint8_t(six_bit ? v >> 2 : v); };
  auto same = [&](int i) {
    if (!before) return false;
    for (int c = 0; c < 3; ++c)
      if (value(palette[i * 3 + c]) != value(before[i * 3 + c])) return false;
    return true;
  };
  Bytes packets;
  int count = 0, index = 0;
  for (int i = 0; i < 256;) {
    if (same(i)) {
      ++i;
      continue;
    }
    int end = i;
    while (end < 256 && !same(end)) ++end;
    // The skip counts from the end of the last packet. If entries 0 to 9 and 20 changed, the
    // packets are skip 0, count 10 and skip 10, count 1.
    packets.push_back(uint8_t(i - index));
    packets.push_back(uint8_t(end - i));  // 256 wraps to 0, meaning 256
    for (int k = i; k < end; ++k)
      for (int c = 0; c < 3; ++c) packets.push_back(value(palette[k * 3 + c]));
    ++count;
    index = end;
    i = end;
  }
  if (count == 0) return {};
  Bytes data;
  PutU16(&data, uint32_t(count));
  data.insert(data.end(), packets.begin(), packets.end());
  return SubChunk(six_bit ? kColor64 : kColor256, data);
}

// One line of BYTE_RUN packets: repeats of 3 or more as runs, the rest as literals.
void ByteRunLine(const uint8_t* row, int32_t width, Bytes* out) {
  Bytes packets;
  int count = 0;
  for (int32_t x = 0; x < width;) {
    int32_t run = 1;
    while (x + run < width && run < 127 && row[x + run] == row[x]) ++run;
    // A shorter repeat that ends the line is also stored as a run: its 2 bytes are never more than
    // a literal would take.
    if (run >= 3 || x + run == width) {
      packets.push_back(uint8_t(run));
      packets.push_back(row[x]);
      x += run;
    } else {
      int32_t end = x;
      // The literal stops where three equal pixels begin. That cannot happen at x itself, which
      // would have been a run, so at least one pixel is taken and the loop advances.
      while (end < width && end - x < 128) {
        if (end + 2 < width && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
        ++end;
      }
      // Literals have a negative count here, the reverse of the delta chunks: 5 pixels are stored
      // as 251.
      packets.push_back(uint8_t(-(end - x)));
      packets.insert(packets.end(), row + x, row + end);
      x = end;
    }
    ++count;
  }
  // A byte cannot hold more than 255 packets, so 0 is written then; FLC readers find the line's
  // end by its width.
  out->push_back(uint8_t(count > 255 ? 0 : count));
  out->insert(out->end(), packets.begin(), packets.end());
}

Bytes ByteRun(const uint8_t* pixels, int32_t width, int32_t height) {
  Bytes data;
  for (int32_t y = 0; y < height; ++y) ByteRunLine(pixels + size_t(y) * size_t(width), width, &data);
  return SubChunk(kByteRun, data);
}

// One line of DELTA_FLC packets over the columns that changed, or false when none did.
// Lines of even width keep their pairs at even columns, so the last column is
// covered by a pair and never needs the last-byte word (which some decoders put
// elsewhere); only odd widths use it.
bool DeltaFlcLine(const uint8_t* prev, const uint8_t* cur, int32_t width, Bytes* words) {
  Bytes packets;
  uint32_t count = 0;
  // x is the column where the last packet ended and d the scan position, so d - x is the skip to
  // write.
  int32_t x = 0;
  auto pair_differs = [&](int32_t at) { return prev[at] != cur[at] || prev[at + 1] != cur[at + 1]; };
  auto pair_equal = [&](int32_t a, int32_t b) { return cur[a] == cur[b] && cur[a + 1] == cur[b + 1]; };
  // With an odd width, pairs may start at any column.
  const int32_t step = width % 2 == 0 ? 2 : 1;
  for (int32_t d = 0; d + 1 < width; d += step) {
    if (d < x || !pair_differs(d)) continue;
    // A gap of 600 becomes two empty packets of 255 and a skip of 90.
    while (d - x > 255) {  // an empty literal packet carries a long skip
      packets.insert(packets.end(), {255, 0});
      ++count;
      x += 255;
    }
    // Pairs from d while they differ, or bridge a gap of one unchanged pair.
    int32_t end = d;
    while (end + 1 < width && (pair_differs(end) || (end + 3 < width && pair_differs(end + 2)))) end += 2;
    for (int32_t at = d; at < end;) {
      int32_t run = 1;
      while (at + 2 * (run + 1) <= end && run < 128 && pair_equal(at, at + 2 * run)) ++run;
      // Only the first packet of a stretch has a skip; the others continue where the last one
      // ended.
      packets.push_back(uint8_t(at == d ? d - x : 0));
      // Two equal pairs already pay off: 4 bytes as a run against 6 as a literal.
      if (run >= 2) {
        packets.push_back(uint8_t(-run));
        packets.push_back(cur[at]);
        packets.push_back(cur[at + 1]);
        at += 2 * run;
      } else {
        // The literal ends before a pair that equals its successor, so that the next packet can
        // start a run there. The n > 0 test makes sure that one pair is taken.
        int32_t n = 0;
        while (at + 2 * (n + 1) <= end && n < 127 &&
               !(n > 0 && at + 2 * (n + 2) <= end && pair_equal(at + 2 * n, at + 2 * (n + 1))))
          ++n;
        packets.push_back(uint8_t(n));
        packets.insert(packets.end(), cur + at, cur + at + 2 * n);
        at += 2 * n;
      }
      ++count;
    }
    x = end;
    // The loop adds step again, so scanning resumes exactly at end.
    d = end - step;
  }
  // Catches a last column that no pair reached. With width 5 and every column changed, pairs cover
  // columns 0 to 3 and column 4 is left over.
  const bool last_changed = prev[width - 1] != cur[width - 1] && x < width;
  if (count == 0 && !last_changed) return false;
  // This word goes before the packet count. Its top bits, 10, tell it from a count (00) and from a
  // line skip (11).
  if (last_changed) PutU16(words, 0x8000u | cur[width - 1]);
  PutU16(words, count);
  words->insert(words->end(), packets.begin(), packets.end());
  return true;
}

Bytes DeltaFlc(const uint8_t* prev, const uint8_t* cur, int32_t width, int32_t height) {
  Bytes lines;
  uint32_t count = 0;
  int32_t skipped = 0;
  for (int32_t y = 0; y < height; ++y) {
    Bytes line;
    const size_t at = size_t(y) * size_t(width);
    if (!DeltaFlcLine(prev + at, cur + at, width, &line)) {
      ++skipped;
      continue;
    }
    // Unchanged lines are gathered into one negative word, 0xFFFD for 3 lines, written before the
    // next changed line. Those at the bottom need no word.
    if (skipped) PutU16(&lines, uint32_t(0x10000 - skipped));
    skipped = 0;
    lines.insert(lines.end(), line.begin(), line.end());
    // Counts only lines with data, not the skipped ones.
    ++count;
  }
  if (count == 0) return {};
  Bytes data;
  PutU16(&data, count);
  data.insert(data.end(), lines.begin(), lines.end());
  return SubChunk(kDeltaFlc, data);
}

// One line of DELTA_FLI packets; every changed stretch as literal or repeat packets.
Bytes DeltaFliLine(const uint8_t* prev, const uint8_t* cur, int32_t width) {
  Bytes packets;
  int count = 0;
  int32_t x = 0;
  for (int32_t d = 0; d < width; ++d) {
    if (prev[d] == cur[d]) continue;
    // A single unchanged pixel between changed ones joins the stretch: one more literal byte is
    // cheaper than the 2-byte start of a new packet.
    int32_t end = d;
    while (end < width && (prev[end] != cur[end] || (end + 1 < width && prev[end + 1] != cur[end + 1]))) ++end;
    for (int32_t at = d; at < end;) {
      int32_t skip = at == d ? d - x : 0;
      // In a line of 320 a gap can exceed the skip byte: 300 becomes an empty packet of 255 and a
      // skip of 45.
      while (skip > 255) {
        packets.insert(packets.end(), {255, 0});
        ++count;
        skip -= 255;
      }
      packets.push_back(uint8_t(skip));
      int32_t run = 1;
      while (at + run < end && run < 128 && cur[at + run] == cur[at]) ++run;
      if (run >= 3) {
        packets.push_back(uint8_t(-run));
        packets.push_back(cur[at]);
        at += run;
      } else {
        // Takes the rest of the stretch up to 127 pixels, including repeats inside it; runs are
        // looked for only where a packet starts.
        const int32_t n = std::min<int32_t>(end - at, 127);
        packets.push_back(uint8_t(n));
        packets.insert(packets.end(), cur + at, cur + at + n);
        at += n;
      }
      ++count;
    }
    x = end;
    d = end - 1;
  }
  if (count > 255) {  // too many packets for the count byte: the line as plain literals
    packets.clear();
    count = 0;
    // A line of 320 takes three packets of 127, 127 and 66 pixels, each with skip 0.
    for (int32_t at = 0; at < width; at += 127, ++count) {
      const int32_t n = std::min<int32_t>(width - at, 127);
      packets.insert(packets.end(), {0, uint8_t(n)});
      packets.insert(packets.end(), cur + at, cur + at + n);
    }
  }
  // An unchanged line becomes a single 0 byte.
  Bytes line{uint8_t(count)};
  line.insert(line.end(), packets.begin(), packets.end());
  return line;
}

// Stores only the span from the first to the last changed line; unchanged lines inside it still
// need their count byte.
Bytes DeltaFli(const uint8_t* prev, const uint8_t* cur, int32_t width, int32_t height) {
  int32_t first = -1, last = -1;
  for (int32_t y = 0; y < height; ++y)
    if (std::memcmp(prev + size_t(y) * size_t(width), cur + size_t(y) * size_t(width), size_t(width)) != 0) {
      if (first < 0) first = y;
      last = y;
    }
  if (first < 0) return {};
  Bytes data;
  PutU16(&data, uint32_t(first));
  PutU16(&data, uint32_t(last - first + 1));
  for (int32_t y = first; y <= last; ++y) {
    const size_t at = size_t(y) * size_t(width);
    Bytes line = DeltaFliLine(prev + at, cur + at, width);
    data.insert(data.end(), line.begin(), line.end());
  }
  return SubChunk(kDeltaFli, data);
}

// The black chunk sets every pixel to index 0, so the test is on indexes, whatever colour entry 0
// has.
bool AllZero(const std::vector<uint8_t>& pixels) {
  for (uint8_t p : pixels)
    if (p) return false;
  return true;
}

// The pixel chunk taking `prev` (null for the first frame) to `cur`; empty when nothing changed.
Bytes PixelChunk(const uint8_t* prev, const std::vector<uint8_t>& cur, int32_t width, int32_t height, bool fli) {
  // An FLC takes the delta whenever there is a previous frame, without comparing sizes; an FLI
  // below takes the smallest candidate.
  if (!fli) return prev ? DeltaFlc(prev, cur.data(), width, height) : ByteRun(cur.data(), width, height);
  if (prev && std::memcmp(prev, cur.data(), cur.size()) == 0) return {};
  if (AllZero(cur)) return SubChunk(kBlack, {});
  Bytes best = ByteRun(cur.data(), width, height);
  Bytes copy = SubChunk(kCopy, cur);
  if (copy.size() < best.size()) best = copy;
  if (prev) {
    // Equal frames have already returned, so the delta is never empty here and cannot win the size
    // test by being empty.
    Bytes delta = DeltaFli(prev, cur.data(), width, height);
    if (delta.size() < best.size()) best = delta;
  }
  return best;
}

Bytes Frame(const std::vector<Bytes>& chunks) {
  LeWriter w;
  size_t body = 0;
  int count = 0;
  for (const Bytes& c : chunks) {
    body += c.size();
    count += c.empty() ? 0 : 1;
  }
  // 16 is the frame header's own size. A frame without changes is still written as this bare
  // header, so it keeps its place in the sequence.
  w.U32(uint32_t(16 + body));
  w.U16(0xF1FA);
  w.U16(uint32_t(count));
  w.Zeros(8);
  for (const Bytes& c : chunks) w.Raw(c.data(), c.size());
  return w.bytes;
}

}  // namespace

// All checks come before any encoding, and a refused input leaves out untouched.
bool flic_encode(int32_t width, int32_t height, const std::vector<FlicFrameImage>& frames,
                 const FlicEncodeOptions& options, std::vector<uint8_t>* out, std::string* error) {
  // The header stores the frame count in 16 bits.
  if (frames.empty() || frames.size() > 65535) {
    *error = "a FLIC holds 1 to 65535 frames";
    return false;
  }
  if (width < 1 || height < 1 || width > 4096 || height > 4096) {
    *error = "frames must be 1 to 4096 pixels on a side";
    return false;
  }
  if (options.fli && (width != 320 || height != 200)) {
    *error = "an FLI is 320x200";
    return false;
  }
  // The line encoders read through bare pointers by width and height, so each buffer must have
  // exactly this size.
  for (const FlicFrameImage& f : frames)
    if (f.pixels.size() != size_t(width) * size_t(height)) {
      *error = "every frame must have the first frame's size";
      return false;
    }
  std::vector<Bytes> encoded;
  // The ring frame leads from the last picture back to the first, so that playback can loop. With
  // 3 frames, i = 3 encodes frame 0 against frame 2.
  const size_t total = frames.size() + (options.ring ? 1 : 0);
  for (size_t i = 0; i < total; ++i) {
    const FlicFrameImage& cur = frames[i % frames.size()];
    const FlicFrameImage* prev = i ? &frames[i - 1] : nullptr;
    encoded.push_back(Frame({PaletteChunk(cur.palette, prev ? prev->palette : nullptr, options.fli),
                             PixelChunk(prev ? prev->pixels.data() : nullptr, cur.pixels, width, height, options.fli)}));
  }
  LeWriter w;
  size_t size = 128;
  for (const Bytes& f : encoded) size += f.size();
  w.U32(uint32_t(size));
  w.U16(options.fli ? 0xAF11 : 0xAF12);
  // The ring frame is part of the file size but not of this count.
  w.U16(uint32_t(frames.size()));
  w.U16(uint32_t(width));
  w.U16(uint32_t(height));
  w.U16(8);  // depth
  w.U16(3);  // flags: written whole
  if (options.fli) {
    w.U16(5);  // 1/70 s per frame
    // 18 bytes are written by now; the zeros fill the header up to 128.
    w.Zeros(128 - 18);
  } else {
    w.U32(70);  // ms per frame
    w.Zeros(38 - 20);
    w.U16(1);  // aspect
    w.U16(1);
    w.Zeros(80 - 42);
    w.U32(128);
    // Offset of the second frame, where a looping player goes on after the ring frame has already
    // shown the first picture.
    w.U32(uint32_t(128 + encoded[0].size()));
    w.Zeros(128 - 88);
  }
  for (const Bytes& f : encoded) w.Raw(f.data(), f.size());
  *out = std::move(w.bytes);
  return true;
}
