/*
 * Reads bytes, 32-bit integers and floats from a host file through one shared state. Every value
 * goes through bin_read_bytes, which counts the bytes and clears ok on a short read; after that,
 * reads and skips return false without touching the file.
 */
#include "binary_reader.h"

#include <cstring>

#include "bytes_left.h"

void bin_reader_start(BinaryReader* reader, HostServices* services, HostFile file) {
  reader->services = services;
  reader->file = file;
  reader->offset = 0;
  reader->ok = true;
}

bool bin_read_bytes(BinaryReader* reader, void* buffer, size_t count) {
  if (!reader->ok) return false;
  size_t got = reader->services->Read(reader->file, buffer, count);
  // Added before the length check, so after a short read the offset still includes the bytes that
  // did arrive.
  reader->offset += static_cast<long>(got);
  if (got != count) reader->ok = false;
  return reader->ok;
}

bool bin_read_u32(BinaryReader* reader, uint32_t* value) {
  uint8_t b[4];
  if (!bin_read_bytes(reader, b, 4)) return false;
  *value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  return true;
}

bool bin_read_f32(BinaryReader* reader, float* value) {
  uint32_t bits;
  if (!bin_read_u32(reader, &bits)) return false;
  // Copying the bits reinterprets them as a float without breaking the aliasing rules.
  std::memcpy(value, &bits, 4);
  return true;
}

bool bin_skip(BinaryReader* reader, long count) {
  if (!reader->ok) return false;
  if (reader->services->Seek(reader->file, count, 1) != 0) {
    reader->ok = false;
    return false;
  }
  reader->offset += count;
  return true;
}

uint64_t bin_bytes_left(const BinaryReader* reader) {
  return g3d_bytes_left(reader->services, reader->file);
}
