// Movie files put together byte by byte: records, chunks, raw video objects,
// sound pieces and fades.
#pragma once
#include <cstdint>
#include <vector>

#include "flic_builder.h"
#include "media/movie_codec.h"
#include "media/movie_codec_tables.h"

inline void PutBe32(Bytes* b, uint32_t v) {
  for (int i = 3; i >= 0; --i) b->push_back(uint8_t(v >> (8 * i)));
}

inline Bytes Record(const char* tag, const Bytes& body) {
  Bytes b(tag, tag + 4);
  PutBe32(&b, uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A chunk, with a pad byte after an odd size so the next one starts even.
inline Bytes Chunk(const char* tag, const Bytes& data) {
  Bytes b = Record(tag, data);
  if (b.size() & 1) b.push_back(0);
  return b;
}

// Palette entry i is (i, i, i) unless `palette` is given.
inline Bytes HeaderBody(uint16_t version, uint16_t frames, uint16_t rate, const Bytes& palette = {}) {
  Bytes b;
  PutU16(&b, version);
  PutU16(&b, frames);
  PutU16(&b, 0);
  for (int i = 0; i < 768; ++i) b.push_back(palette.size() == 768 ? palette[size_t(i)] : uint8_t(i / 3));
  if (version > 1) PutU16(&b, rate);
  return b;
}

inline Bytes Movie(const Bytes& records) {
  Bytes b{'W', 'M', 'O', 'V'};
  PutBe32(&b, uint32_t(records.size()));
  b.insert(b.end(), records.begin(), records.end());
  return b;
}

// A frame body of one TEXT chunk of n data bytes (no effect).
inline Bytes Text(uint32_t n) { return Chunk("TEXT", Bytes(n, 0)); }

inline Bytes Frames(int n, const Bytes& body = {}) {
  Bytes b;
  for (int i = 0; i < n; ++i) b = Cat({b, Record("FRME", body)});
  return b;
}

// A raw block-codec object of w x h bytes, all `colour`, in sequence `sequence`.
inline Bytes RawObject(int16_t w, int16_t h, uint8_t colour, int16_t sequence = 0) {
  Bytes b{kMovieBlockCodec, 0};
  for (int16_t v : {int16_t(0), int16_t(0), w, h}) PutU16(&b, uint16_t(v));
  b.resize(kMovieCodecHeadAt, 0);
  PutU16(&b, uint16_t(sequence));
  b.resize(kMovieCodecDataAt, 0);
  b.insert(b.end(), size_t(w) * size_t(h), colour);
  return b;
}

// An IACT chunk of code 8 with the sub-code and payload.
inline Bytes Iact(uint16_t sub_code, const Bytes& payload) {
  Bytes d;
  PutU16(&d, 8);
  PutU16(&d, 0);
  PutU16(&d, 0);
  PutU16(&d, sub_code);
  d.resize(18, 0);
  d.insert(d.end(), payload.begin(), payload.end());
  return Chunk("IACT", d);
}

// n sound blocks of silence as one piece.
inline Bytes SilencePiece(int blocks) {
  Bytes p;
  for (int i = 0; i < blocks; ++i) {
    p.push_back(uint8_t(2049 >> 8));
    p.push_back(uint8_t(2049 & 255));
    p.insert(p.end(), 2049, 0);
  }
  return Iact(0, p);
}
