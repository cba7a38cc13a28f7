/*
 * Opens a FLIC file, checks and adjusts its header, and decodes one frame per call. FlicOpen
 * leaves the file position at the first frame; FlicDecodeFrame reads the chunk header found there,
 * walks the sub-chunks by absolute offsets and moves on to the chunk's end. The file position thus
 * links one call to the next, and nothing else may move it in between. Sub-chunk data passes
 * through one buffer that belongs to the state, grows on demand and is released by FlicClose.
 */
#include <algorithm>
#include <cstring>

#include "flic_chunks.h"
#include "media/flic.h"
#include "platform/runtime.h"

namespace {

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool ReadExactly(FlicFile* state, void* buffer, uint32_t count) {
  return sys_services()->Read(state->file, buffer, count) == count;
}

long Position(FlicFile* state) { return sys_services()->Tell(state->file); }

// An offset past the file's length is pulled back to its end, so the next read comes up short.
bool SeekTo(FlicFile* state, uint64_t offset) {
  if (offset > state->file_length) offset = state->file_length;
  return sys_services()->Seek(state->file, long(offset), 0) == 0;
}

// Closes what FlicOpen had already opened and answers its failure code, so each check there can
// return this call directly.
uint16_t FailOpen(FlicFile* state, const char* file_name, const char* why) {
  SYS_REPORT("%s: %s", file_name, why);
  FlicClose(state);
  return 1;
}

// Reads `count` bytes of the current chunk into the state's buffer (count is
// already bounded by the file's length, so the buffer never outgrows the file).
bool LoadChunk(FlicFile* state, uint32_t count, FlicChunkData* out) {
  if (count > state->chunk_capacity) {
    void* grown = sys_services()->Reallocate(state->chunk_data, count);
    if (!grown) return false;
    state->chunk_data = static_cast<uint8_t*>(grown);
    state->chunk_capacity = count;
  }
  // A short read is not an error: the piece handed on has the size really read, and the decoder
  // stops where it ends.
  const size_t got = count ? sys_services()->Read(state->file, state->chunk_data, count) : 0;
  *out = FlicChunkData{state->chunk_data, uint32_t(got)};
  return true;
}

// Palette chunks are handled before the target is looked at, so the palette stays current even
// when the caller passes no pixels to draw into.
void DecodeChunk(FlicFile* state, FlicChunkData data, const FlicTarget* target, const FlicTarget* background) {
  switch (state->chunk.type) {
    case kFlicColor256: FlicColor256(state, data); return;
    case kFlicColor64: FlicColor64(state, data); return;
    default: break;
  }
  if (!target || !target->pixels) return;
  switch (state->chunk.type) {
    case kFlicDeltaFlc: FlicDeltaFlc(state, data, target, background); return;
    case kFlicDeltaFli: FlicDeltaFli(data, target); return;
    case kFlicBlack: FlicBlack(state, target, background); return;
    case kFlicByteRun: FlicByteRun(state, data, target, background); return;
    case kFlicCopy: FlicCopy(state, data, target); return;
    default: return;
  }
}

bool IsPixelChunk(uint16_t type) {
  return type == kFlicDeltaFlc || type == kFlicDeltaFli || type == kFlicBlack || type == kFlicByteRun ||
         type == kFlicCopy;
}

// Decodes the sub-chunks of the frame whose data runs from `start` to `end`.
void DecodeSubChunks(FlicFile* state, uint64_t start, uint64_t end, const FlicTarget* target,
                     const FlicTarget* background) {
  uint64_t at = start;
  for (uint32_t i = 0; i < state->frame.chunks; ++i) {
    uint8_t head[kFlicChunkHeaderBytes];
    // at never exceeds end, so the unsigned subtraction cannot wrap. The seek is needed each time,
    // because the previous sub-chunk may have been passed over without reading its data.
    if (end - at < kFlicChunkHeaderBytes || !SeekTo(state, at) || !ReadExactly(state, head, sizeof head)) return;
    state->chunk = FlicChunkHeader{Le32(head), Le16(head + 4)};
    if (state->chunk.size < kFlicChunkHeaderBytes) return;  // a sub-chunk under its header ends the frame
    const uint64_t data_start = at + kFlicChunkHeaderBytes;
    // A sub-chunk that claims more than its frame holds is cut there: at 100 with size 50 and end
    // 130, the data stops at 130.
    const uint64_t data_end = std::min<uint64_t>(at + state->chunk.size, end);
    const bool pixels_wanted = target && target->pixels;
    // Other types, and pixel chunks without a target, are never loaded; the walk just steps over
    // them.
    if (state->chunk.type == kFlicColor256 || state->chunk.type == kFlicColor64 ||
        (IsPixelChunk(state->chunk.type) && pixels_wanted)) {
      FlicChunkData data{};
      if (!LoadChunk(state, uint32_t(data_end - data_start), &data)) {
        SYS_REPORT("FLIC frame %u: no memory for a chunk of %u bytes", state->current_frame, state->chunk.size);
        return;
      }
      DecodeChunk(state, data, target, background);
    }
    at = data_end;
  }
}

}  // namespace

uint16_t FlicOpen(FlicFile* state, const char* file_name) {
  // Whatever the state held is forgotten, not released, so a state in use must go through
  // FlicClose before it is opened again.
  std::memset(state, 0, sizeof *state);
  HostServices* host = sys_services();
  state->file = host->Open(file_name, "rb");
  if (!state->file) {
    SYS_REPORT("%s: cannot open", file_name);
    return 1;
  }
  long length = -1;
  if (host->Seek(state->file, 0, 2) == 0) length = host->Tell(state->file);
  if (length < 0 || host->Seek(state->file, 0, 0) != 0) return FailOpen(state, file_name, "cannot measure the file");
  state->file_length = length > long(UINT32_MAX) ? UINT32_MAX : uint32_t(length);
  if (!ReadExactly(state, state->header_bytes, kFlicHeaderBytes))
    return FailOpen(state, file_name, "shorter than a FLIC header");
  const uint8_t* h = state->header_bytes;
  state->header = FlicHeader{Le32(h), Le16(h + 4), Le16(h + 6), Le16(h + 8), Le16(h + 10), Le32(h + 80)};
  FlicHeader& header = state->header;
  if (header.magic != kFlicMagicFli && header.magic != kFlicMagicFlc)
    return FailOpen(state, file_name, "not a FLIC file (magic neither 0xAF11 nor 0xAF12)");
  // For this magic the size is fixed at 320x200 and the frames follow the header directly,
  // whatever the header's own fields say.
  if (header.magic == kFlicMagicFli) {
    header.width = 320;
    header.height = 200;
    header.first_frame = kFlicHeaderBytes;
  } else {
    if (header.width == 0 || header.height == 0) return FailOpen(state, file_name, "width or height of 0");
    // A first-frame offset inside the header or beyond the file falls back to the byte after the
    // header.
    if (header.first_frame < kFlicHeaderBytes || header.first_frame >= state->file_length)
      header.first_frame = kFlicHeaderBytes;
  }
  if (!SeekTo(state, header.first_frame)) return FailOpen(state, file_name, "cannot seek to the first frame");
  return 0;
}

void FlicClose(FlicFile* state) {
  if (state->file) sys_services()->Close(state->file);
  state->file = nullptr;
  sys_services()->Free(state->chunk_data);
  state->chunk_data = nullptr;
  // The capacity must drop to 0 together with the buffer, or LoadChunk would take the null pointer
  // for a buffer that is large enough.
  state->chunk_capacity = 0;
}

uint16_t FlicDecodeFrame(FlicFile* state, const FlicTarget* target, const FlicTarget* background) {
  // A closed state answers the same as a finished one.
  if (!state->file || state->current_frame >= state->header.frames) return kFlicAllRead;
  for (;;) {
    const long here = Position(state);
    uint8_t head[kFlicFrameHeaderBytes];
    if (here < 0 || !ReadExactly(state, head, sizeof head)) break;
    state->frame = FlicFrameHeader{Le32(head), Le16(head + 4), Le16(head + 6)};
    // Summed in 64 bits, so a huge frame size cannot wrap round and pass the length test below.
    const uint64_t end = uint64_t(here) + state->frame.size;
    if (state->frame.size < kFlicFrameHeaderBytes || end > state->file_length) break;
    if (state->frame.type != kFlicFrameType) {  // a prefix or other chunk: skipped, not counted
      // The size is at least a header's here, so each pass moves forward and the loop ends at the
      // file's end at the latest.
      if (!SeekTo(state, end)) break;
      continue;
    }
    // Counted before decoding, so a frame whose sub-chunks break off early still counts and the
    // call still answers 0.
    state->current_frame += 1;
    DecodeSubChunks(state, uint64_t(here) + kFlicFrameHeaderBytes, end, target, background);
    // The sub-chunk walk can leave the position anywhere in the frame; the next call expects it at
    // the following chunk.
    SeekTo(state, end);
    return 0;
  }
  // A frame chunk that cannot be whole ends the file.
  state->current_frame = state->header.frames;
  return kFlicAllRead;
}
