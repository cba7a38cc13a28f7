// sndplay [flags] FILE.wav [flags]: plays a sample through the sound back end to its
// end. With --headless it mixes into memory and prints the mix's level instead.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"

namespace {

int usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "sndplay: %s\n", why.c_str());
  std::fprintf(stderr, "usage: sndplay [flags] FILE.wav [flags]\n%s", cmdline_usage());
  return 2;
}

SoundBuffer* load(const char* path) {
  HostServices* s = sys_services();
  HostFile file = s->Open(path, "rb");
  if (!file) {
    std::fprintf(stderr, "sndplay: cannot open %s\n", path);
    return nullptr;
  }
  int rate = 0, bits = 0, stereo = 0;
  uint32_t offset = 0;
  // A size of 0 means the header was refused. The buffer and the lock pointer then stay null and
  // ok becomes false, so the steps that can fail after opening share one exit below.
  uint32_t bytes = sdev_wave_read_header(file, &rate, &bits, &stereo, &offset);
  SoundBuffer* buffer = bytes ? sdev_buffer_create(stereo, rate, bits, bytes, 1) : nullptr;
  void* p = buffer ? sfx_buffer_lock(buffer, bytes) : nullptr;
  // Sample data starts at the offset the header reader reported, not straight after the point it
  // stopped at. A short read counts as a failure, so a truncated file is not played.
  bool ok = p && s->Seek(file, static_cast<long>(offset), 0) == 0 && s->Read(file, p, bytes) == bytes;
  // The lock is given back even when the read failed, and before the buffer can be released.
  if (p) sfx_buffer_unlock(buffer, p, bytes);
  s->Close(file);
  if (!ok) {
    std::fprintf(stderr, "sndplay: %s is not a playable sample (see --verbose)\n", path);
    sdev_buffer_release(buffer);
    return nullptr;
  }
  std::printf("%s: %d Hz, %d bits, %s, %u bytes\n", path, rate, bits, stereo ? "stereo" : "mono",
              bytes);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  PlatformSettings settings;
  std::string error;
  std::vector<std::string> files;
  CommandLineResult parsed = cmdline_parse(argc - 1, argv + 1, &settings, &error, &files);
  if (parsed != CommandLineResult::kRun) return usage(error);
  if (files.size() != 1) return usage(files.empty() ? "" : "Unexpected argument: " + files[1]);
  const char* path = files[0].c_str();
  bool headless = settings.headless;
  // A clock step given in the flags is kept; only 0 is replaced, since the headless loop below
  // moves time on by stepping the clock rather than by sleeping.
  if (headless && settings.fake_clock_ms == 0) settings.fake_clock_ms = 10;  // mix as fast as we go
  cmdline_apply(settings);
  sdev_set_output(headless ? MixOutput::Memory : MixOutput::Device);
  if (!sdev_startup()) {
    std::fprintf(stderr, "sndplay: no sound device\n");
    return 1;
  }
  if (!headless && !mix_has_device()) std::fprintf(stderr, "sndplay: no audio device, mixing silently\n");
  SoundBuffer* buffer = load(path);
  if (!buffer) {
    sdev_shutdown();
    return 1;
  }
  sdev_buffer_set_volume(buffer, kSoundLevelMax);
  sdev_buffer_play(buffer, false);
  double sum = 0, peak = 0;
  size_t frames = 0;
  std::vector<int16_t> mix(4096 * 2);
  // The one way out is a zero status, so the buffer is started with false and must come to its end
  // by itself.
  while (sdev_buffer_status(buffer, nullptr)) {
    if (headless) PlatformClockAdvanceFrame();
    else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mix_pump();
    // Drains the capture before the next pump, at most 4096 frames a turn. A frame is two samples,
    // hence n * 2 below.
    for (size_t n; (n = mix_capture_take(mix.data(), mix.size() / 2)) > 0; frames += n) {
      for (size_t i = 0; i < n * 2; ++i) {
        sum += double(mix[i]) * mix[i];
        peak = std::max(peak, std::abs(double(mix[i])));
      }
    }
  }
  if (headless) {
    // The mean is over samples, two per frame: 4 frames with every sample at 100 give 80000 / 8 =
    // 10000, whose root is 100. With no frames the division is skipped.
    double rms = frames ? std::sqrt(sum / (frames * 2)) : 0;
    std::printf("mixed %zu frames: rms %.1f, peak %.0f\n", frames, rms, peak);
  }
  sdev_buffer_release(buffer);
  sdev_shutdown();
  return 0;
}
