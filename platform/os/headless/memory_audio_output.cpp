/*
 * Stands in for a sound device by storing what is submitted: Submit appends at the back, Take
 * removes from the front, and the oldest frames drop out once the limit is passed.
 */
#include <algorithm>
#include <deque>

#include "os/audio/audio_output.h"

namespace {

// Keeps the newest frames (up to a minute) for tests and tools to take.
class MemoryAudioOutput : public AudioOutput {
 public:
  // The limit counts frames, while samples_ holds two values per frame: rate 1000 keeps 60000
  // frames, or 120000 samples.
  explicit MemoryAudioOutput(int rate) : rate_(rate), limit_(static_cast<size_t>(rate) * 60) {}
  int Rate() const override { return rate_; }
  bool IsDevice() const override { return false; }
  void Submit(const int16_t* frames, size_t count) override {
    samples_.insert(samples_.end(), frames, frames + count * 2);
    while (samples_.size() > limit_ * 2) samples_.pop_front();
  }
  size_t Take(int16_t* frames, size_t max_frames) override {
    size_t n = std::min(max_frames, samples_.size() / 2);
    std::copy_n(samples_.begin(), n * 2, frames);
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<long>(n * 2));
    return n;
  }

 private:
  int rate_;
  size_t limit_;
  std::deque<int16_t> samples_;
};

}  // namespace

std::unique_ptr<AudioOutput> audio_output_open_memory(int rate) {
  return std::make_unique<MemoryAudioOutput>(rate);
}
