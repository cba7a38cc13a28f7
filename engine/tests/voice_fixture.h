// Voices over the headless mixer on the fake clock: a listener the test moves,
// loud test samples and the left and right levels of what was mixed.
#pragma once
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/sound_voices.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/sound_mixer.h"
#include "sound_fixture.h"

struct StereoLevel {
  double left = 0, right = 0;
};

class VoiceTest : public SoundTest {
 protected:
  static inline SfxListener listener{};
  static inline bool has_listener = true;
  World* world = nullptr;
  SoundSample* tone = nullptr;    // 0.5 s, 16-bit mono square
  SoundSample* longer = nullptr;  // 4 s
  Sector liquid{}, dry{};

  static bool Listener(SfxListener* out) {
    if (!has_listener) return false;
    *out = listener;
    return true;
  }

  void SetUp() override { Start(true, 8); }

  // Restarts the device with or without 3D and the voices with the limit.
  void Start(bool with_3d, int32_t limit) {
    if (!world) {
      SoundTest::SetUp();
      world = SampleWorld(16);
    }
    sfx_voices_level_end();
    sdev_shutdown();
    sdev_set_3d_allowed(with_3d);
    ASSERT_TRUE(sdev_startup());
    for (int i = 0; i < world->sample_count; ++i) sfx_sample_unload(&world->samples[i]);
    if (!tone) {
      WriteTone("tone.wav", 11025);
      WriteTone("long.wav", 88200);
      tone = sfx_sample_get("tone.wav", 0);
      longer = sfx_sample_get("long.wav", 0);
      ASSERT_NE(tone, nullptr);
      ASSERT_NE(longer, nullptr);
    }
    listener = SfxListener{};
    listener.right = {1, 0, 0};
    listener.forward = {0, 1, 0};
    listener.up = {0, 0, 1};
    listener.sector = &dry;
    has_listener = true;
    liquid.sector_flags = SECTOR_LIQUID;
    sfx_listener_get = Listener;
    clock_game_ms = 0;
    ASSERT_EQ(sfx_voices_level_start(limit), 1);
  }

  void TearDown() override {
    sfx_voices_level_end();
    sfx_listener_reset();
    SoundTest::TearDown();
    sdev_set_3d_allowed(true);
  }

  // A 16-bit mono square wave of full-scale steps, 22050 Hz.
  void WriteTone(const std::string& name, uint32_t frames) {
    std::vector<uint8_t> bytes = WaveBytes(22050, 16, 1, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
      int16_t v = (i / 25) % 2 ? 12000 : -12000;
      bytes[44 + 2 * i] = uint8_t(v & 0xFF);
      bytes[45 + 2 * i] = uint8_t((v >> 8) & 0xFF);
    }
    std::ofstream((folder / name).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // One frame of `ms`: the voices' update, then the mix of that time.
  StereoLevel Frame(int ms = 50) {
    clock_game_ms += uint32_t(ms);
    sfx_update(float(ms) / 1000.0f);
    PlatformClockSetFake(PlatformTicks(), uint32_t(ms));
    PlatformClockAdvanceFrame();
    mix_pump();
    std::vector<int16_t> out(size_t(22050) * size_t(ms) / 1000 * 2 + 64);
    out.resize(mix_capture_take(out.data(), out.size() / 2) * 2);
    StereoLevel level;
    size_t n = out.size() / 2;
    for (size_t i = 0; i < n; ++i) {
      level.left += double(out[2 * i]) * out[2 * i];
      level.right += double(out[2 * i + 1]) * out[2 * i + 1];
    }
    if (n) {
      level.left = std::sqrt(level.left / double(n));
      level.right = std::sqrt(level.right / double(n));
    }
    return level;
  }

  int32_t Used() const {
    int32_t n = 0;
    for (const Voice& v : sfx_voices) n += v.sample != nullptr;
    return n;
  }

  static GameObject Object(int32_t klass, Vec3 at, Sector* sector = nullptr) {
    GameObject o;
    std::memset(&o, 0, sizeof(o));
    o.klass = klass;
    o.position = at;
    o.sector = sector;
    return o;
  }
};
