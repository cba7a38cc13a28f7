// The sub-chunk decoders of FlicDecodeFrame. Each reads only the `size` bytes of
// its chunk and stops where they end; writes are clipped to the target, reads
// never are, so a small target sees the full decode cut.
#pragma once
#include <cstdint>

#include "media/flic.h"

struct FlicChunkData {
  const uint8_t* bytes;
  uint32_t size;
};

void FlicColor256(FlicFile* state, FlicChunkData data);
void FlicColor64(FlicFile* state, FlicChunkData data);
void FlicDeltaFlc(const FlicFile* state, FlicChunkData data, const FlicTarget* target, const FlicTarget* background);
void FlicDeltaFli(FlicChunkData data, const FlicTarget* target);
void FlicByteRun(const FlicFile* state, FlicChunkData data, const FlicTarget* target, const FlicTarget* background);
void FlicCopy(const FlicFile* state, FlicChunkData data, const FlicTarget* target);
// The clip rectangle (the smaller of target and FLIC) set to 0, or to the background.
void FlicBlack(const FlicFile* state, const FlicTarget* target, const FlicTarget* background);
