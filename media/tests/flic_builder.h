// FLIC files put together byte by byte in the published layout, for the tests.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/flic.h"

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes* b, uint32_t v) {
  b->push_back(uint8_t(v));
  b->push_back(uint8_t(v >> 8));
}
inline void PutU32(Bytes* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(uint8_t(v >> (8 * i)));
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A sub-chunk: size (with its 6-byte header), type, data.
inline Bytes SubChunk(uint16_t type, const Bytes& data) {
  Bytes b;
  PutU32(&b, uint32_t(data.size() + 6));
  PutU16(&b, type);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// A top-level chunk of the given type holding `chunks` sub-chunks.
inline Bytes FrameOf(const std::vector<Bytes>& chunks, uint16_t type = 0xF1FA) {
  Bytes body;
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutU32(&b, uint32_t(body.size() + 16));
  PutU16(&b, type);
  PutU16(&b, uint32_t(chunks.size()));
  b.insert(b.end(), 8, 0);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A whole file: 128-byte header, then the chunks; FLC's first-frame offset is 128
// unless `first_frame` says otherwise.
inline Bytes FlicFileOf(uint16_t magic, uint16_t frames, uint16_t width, uint16_t height, const Bytes& chunks,
                        uint32_t first_frame = 128) {
  Bytes b;
  PutU32(&b, uint32_t(128 + chunks.size()));
  PutU16(&b, magic);
  PutU16(&b, frames);
  PutU16(&b, width);
  PutU16(&b, height);
  b.resize(80, 0);
  PutU32(&b, magic == 0xAF12 ? first_frame : 0);
  b.resize(128, 0);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

// Frames 0..count-1 of a 4x3 FLC stating `stated` frames: frame k is all k + 1,
// its top-left pixel 100 + k, so a test can tell which frame is shown.
inline Bytes NumberedFlicFrames(uint16_t count, uint16_t stated) {
  Bytes frames;
  for (uint16_t k = 0; k < count; ++k) {
    Bytes pixels(12, uint8_t(k + 1));
    pixels[0] = uint8_t(100 + k);
    frames = Cat({frames, FrameOf({SubChunk(kFlicCopy, pixels)})});
  }
  return FlicFileOf(kFlicMagicFlc, stated, 4, 3, frames);
}

inline std::string WriteScratch(const std::string& name, const Bytes& bytes) {
  const char* dir = std::getenv("TEST_TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp/") + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}
