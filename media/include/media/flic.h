// The FLIC decoder: FLI (320x200, 6-bit palettes) and FLC files, one frame at a
// time from the file into a caller's 8-bit target, through the services table.
// Headers are read field by field, little-endian. Every chunk decoder reads only
// its own chunk's bytes; frames and chunks follow each other by their sizes.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

inline constexpr uint16_t kFlicMagicFli = 0xAF11;
inline constexpr uint16_t kFlicMagicFlc = 0xAF12;
inline constexpr uint16_t kFlicFrameType = 0xF1FA;
inline constexpr uint32_t kFlicHeaderBytes = 128;
inline constexpr uint32_t kFlicFrameHeaderBytes = 16;
inline constexpr uint32_t kFlicChunkHeaderBytes = 6;
inline constexpr uint16_t kFlicAllRead = 0xFFFF;  // FlicDecodeFrame: no frame left

enum FlicChunkType : uint16_t {
  kFlicColor256 = 4,
  kFlicDeltaFlc = 7,
  kFlicColor64 = 11,
  kFlicDeltaFli = 12,
  kFlicBlack = 13,
  kFlicByteRun = 15,
  kFlicCopy = 16,
};

// The fields of the 128-byte file header the decoder uses.
struct FlicHeader {
  uint32_t file_size;
  uint16_t magic;
  uint16_t frames;
  uint16_t width;   // 320 for FLI, whatever the file says
  uint16_t height;  // 200 for FLI
  uint32_t first_frame;  // FLC: where the first frame starts (128 when the file's offset is unusable)
};

struct FlicFrameHeader {
  uint32_t size;  // including the 16-byte header
  uint16_t type;
  uint16_t chunks;
};

struct FlicChunkHeader {
  uint32_t size;  // including the 6-byte header
  uint16_t type;
};

// One open file's state, owned by its user. Zero it (or FlicClose it) before FlicOpen.
struct FlicFile {
  uint8_t header_bytes[kFlicHeaderBytes];
  FlicHeader header;
  FlicFrameHeader frame;
  FlicChunkHeader chunk;
  HostFile file;
  uint32_t current_frame;  // frames read so far
  uint8_t palette[768];    // RGB, 0..255 each, as the palette chunks set it
  uint32_t file_length;    // bytes in the file, measured at open
  uint8_t* chunk_data;     // the current chunk's bytes (services heap)
  uint32_t chunk_capacity;
};

// An 8-bit pixel target over a locked image.
struct FlicTarget {
  uint8_t* pixels;  // top-left pixel
  int16_t width;
  int16_t height;
  int32_t pitch;
  uint8_t bits_per_pixel;  // 8
};

// Opens the file through the services table and reads its header. 0 on success;
// non-zero (the file closed again) when it cannot be opened or read, carries
// another magic, or states a width or height of 0.
uint16_t FlicOpen(FlicFile* state, const char* file_name);

// Closes the file when open and frees the chunk buffer.
void FlicClose(FlicFile* state);

// Decodes the next frame into `target` (null: palettes only) and returns 0, or
// kFlicAllRead when every frame has been read. Top-level chunks that are not
// frames are skipped by their size and not counted; a frame chunk under 16 bytes
// or reaching past the file's end ends the file. With a background (a target at
// least as large as `target`, else ignored), colour 0 of the delta and
// run-length chunks shows the background's pixel, and BLACK copies it.
uint16_t FlicDecodeFrame(FlicFile* state, const FlicTarget* target, const FlicTarget* background);
