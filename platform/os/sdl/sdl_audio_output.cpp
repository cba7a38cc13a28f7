#include <SDL.h>

#include "os/audio/audio_output.h"

namespace {

// Queues the mix on an SDL audio device at the device's own rate. The queue is
// kept short: frames beyond a quarter second of backlog are dropped rather than
// letting latency grow when the device drains slower than the clock.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput(SDL_AudioDeviceID device, int rate) : device_(device), rate_(rate) {
    SDL_PauseAudioDevice(device_, 0);
  }
  ~SdlAudioOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Rate() const override { return rate_; }
  bool IsDevice() const override { return true; }
  void Submit(const int16_t* frames, size_t count) override {
    Uint32 backlog = SDL_GetQueuedAudioSize(device_);
    if (backlog > static_cast<Uint32>(rate_)) return;  // 4 bytes a frame: 0.25 s
    SDL_QueueAudio(device_, frames, static_cast<Uint32>(count * 4));
  }
  size_t Take(int16_t*, size_t) override { return 0; }

 private:
  SDL_AudioDeviceID device_;
  int rate_;
};

}  // namespace

std::unique_ptr<AudioOutput> audio_output_open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlAudioOutput>(device, have.freq);
}
