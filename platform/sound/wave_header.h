// RIFF WAVE PCM header reader behind the sample helpers.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

struct WaveInfo {
  int rate;
  int bits;
  int channels;
  uint32_t data_offset;
  uint32_t data_bytes;  // whole frames only
  const char* error;    // why the file was refused, or null
  long error_offset;    // byte offset the error refers to
};

constexpr int kWaveMinRate = 1000;  // callers divide by the rate in kHz
constexpr int kWaveMaxRate = 100000;

// Fills `info` from the file's chunks; true for a usable 8- or 16-bit mono or
// stereo PCM sample whose data lies wholly inside the file.
bool wave_read_header(const HostServices& services, HostFile file, WaveInfo* info);
