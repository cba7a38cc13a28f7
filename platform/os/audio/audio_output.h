// Where the mixer's 16-bit stereo frames go: an audio device, or memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int Rate() const = 0;
  virtual bool IsDevice() const = 0;
  virtual void Submit(const int16_t* frames, size_t count) = 0;
  // Frames kept for the caller to take (memory output only).
  virtual size_t Take(int16_t* frames, size_t max_frames) = 0;
};

// Null when no audio device can be opened.
std::unique_ptr<AudioOutput> audio_output_open_device();
std::unique_ptr<AudioOutput> audio_output_open_memory(int rate);
