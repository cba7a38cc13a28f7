// Little-endian reads from a host-services file, field by field, with the byte
// offset kept for diagnostics. A short read clears `ok` and every later read
// does nothing, so a loader checks once per record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host_services.h"

struct BinaryReader {
  HostServices* services;
  HostFile file;
  long offset;  // bytes consumed so far
  bool ok;
};

void bin_reader_start(BinaryReader* reader, HostServices* services, HostFile file);
bool bin_read_bytes(BinaryReader* reader, void* buffer, size_t count);
bool bin_read_u32(BinaryReader* reader, uint32_t* value);
bool bin_read_f32(BinaryReader* reader, float* value);
// Bytes from the reader's position to the end of the file; 0 when it cannot be sized.
uint64_t bin_bytes_left(const BinaryReader* reader);
// Skips count bytes with a relative seek.
bool bin_skip(BinaryReader* reader, long count);
