/*
 * Walks the chunks of a RIFF WAVE file and accepts mono or stereo PCM of 8 or 16 bits.
 * wave_read_header measures the file, checks its first 12 bytes and then steps from chunk to chunk
 * until it meets the data, by which time it must have seen the format. A refusal goes through
 * fail, which leaves the reason and byte offset in the caller's record.
 */
#include "sound/wave_header.h"

#include <cstring>

namespace {

uint32_t le32(const uint8_t* p) {
  // The top byte is widened first, because 0x80 or more shifted left by 24 does not fit a signed
  // int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool fail(WaveInfo* info, const char* why, long offset) {
  info->error = why;
  info->error_offset = offset;
  return false;
}

bool read_exact(const HostServices& s, HostFile f, void* out, size_t n) {
  return s.Read(f, out, n) == n;
}

}  // namespace

bool wave_read_header(const HostServices& s, HostFile f, WaveInfo* info) {
  *info = WaveInfo{};
  if (s.Seek(f, 0, 2) != 0) return fail(info, "file cannot be sized", 0);
  long file_size = s.Tell(f);
  // The way back to the start matters, since the next read takes the RIFF header from the current
  // position.
  if (file_size < 0 || s.Seek(f, 0, 0) != 0) return fail(info, "file cannot be sized", 0);

  uint8_t riff[12];
  if (!read_exact(s, f, riff, sizeof riff)) return fail(info, "truncated RIFF header", 0);
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return fail(info, "not a RIFF WAVE file", 0);
  }
  bool have_format = false;
  long offset = 12;
  // Fewer than 8 bytes cannot hold a chunk header, so a short tail ends the walk.
  while (offset + 8 <= file_size) {
    uint8_t chunk[8];
    if (s.Seek(f, offset, 0) != 0 || !read_exact(s, f, chunk, sizeof chunk)) {
      return fail(info, "truncated chunk header", offset);
    }
    uint32_t size = le32(chunk + 4);
    long body = offset + 8;
    // Compared with the bytes that remain rather than by adding to body, so a huge size cannot
    // wrap. The loop condition keeps the difference from going negative.
    if (static_cast<uint64_t>(size) > static_cast<uint64_t>(file_size - body)) {
      return fail(info, "chunk runs past the end of the file", offset);
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (size < sizeof fmt || !read_exact(s, f, fmt, sizeof fmt)) {
        return fail(info, "format chunk too short", offset);
      }
      if (le16(fmt) != 1) return fail(info, "not PCM", body);
      info->channels = le16(fmt + 2);
      info->rate = static_cast<int>(le32(fmt + 4));
      info->bits = le16(fmt + 14);
      if (info->channels != 1 && info->channels != 2) return fail(info, "not mono or stereo", body + 2);
      if (info->bits != 8 && info->bits != 16) return fail(info, "not 8 or 16 bits", body + 14);
      // Tests the raw unsigned value, since a rate above 0x7FFFFFFF would be negative in
      // info->rate.
      if (le32(fmt + 4) < kWaveMinRate || le32(fmt + 4) > kWaveMaxRate) {
        return fail(info, "sample rate outside 1000..100000 Hz", body + 4);
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return fail(info, "data chunk before the format chunk", offset);
      uint32_t align = static_cast<uint32_t>(info->channels * info->bits / 8);
      info->data_offset = static_cast<uint32_t>(body);
      // Drops a partial frame at the end: 16-bit stereo has an align of 4, so 1003 bytes become
      // 1000.
      info->data_bytes = size - size % align;
      if (info->data_bytes == 0) return fail(info, "no sample data", offset);
      return true;
    }
    // An odd size is followed by a pad byte: a body at 20 with 5 bytes puts the next chunk at 26.
    offset = body + static_cast<long>(size) + (size & 1);  // chunks are word aligned
  }
  return fail(info, have_format ? "no data chunk" : "no format chunk", offset);
}
