// Worlds with samples: the headless sound device on the fake clock, the sample
// registry started, and WAV files written into the test's folder.
#pragma once
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sound_samples.h"
#include "platform/clock.h"
#include "platform/sound_device.h"
#include "world_fixture.h"

// A RIFF WAVE PCM file of `data_bytes` bytes of a quiet ramp.
inline std::vector<uint8_t> WaveBytes(int rate, int bits, int channels, uint32_t data_bytes) {
  std::vector<uint8_t> v;
  auto put = [&v](uint32_t x, int n) {
    for (int i = 0; i < n; ++i) v.push_back(uint8_t(x >> (8 * i)));
  };
  auto tag = [&v](const char* t) { v.insert(v.end(), t, t + 4); };
  tag("RIFF");
  put(36 + data_bytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(uint32_t(channels), 2);
  put(uint32_t(rate), 4);
  put(uint32_t(rate * channels * bits / 8), 4);
  put(uint32_t(channels * bits / 8), 2);
  put(uint32_t(bits), 2);
  tag("data");
  put(data_bytes, 4);
  for (uint32_t i = 0; i < data_bytes; ++i) v.push_back(uint8_t(bits == 8 ? 128 + (i % 8) : i % 8));
  return v;
}

class SoundTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    PlatformClockSetFake(1000, 10);
    sdev_set_output(MixOutput::Memory);
    ASSERT_TRUE(sdev_startup());
    ASSERT_EQ(sfx_samples_init(), 1);
    sfx_cache_total = 0;
    sfx_cache_budget = 4u << 20;
    sfx_cache_position = {0, 0};
  }
  void TearDown() override {
    WorldTest::TearDown();  // frees the worlds' samples while the hash and device exist
    sfx_samples_shutdown();
    sdev_shutdown();
    PlatformClockSetFake(0, 0);
  }

  void WriteWave(const std::string& name, int rate, int bits, int channels, uint32_t data_bytes) {
    std::vector<uint8_t> bytes = WaveBytes(rate, bits, channels, data_bytes);
    std::ofstream((folder / name).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // sfxgen's file of a short tone, spoiled as `broken` says (empty: a good file).
  void WriteSfxgen(const std::string& name, const std::string& broken) {
    std::string description = (folder / "tone.sfx").string();
    std::ofstream(description) << "length 0.1\ntone 300\n";
    std::string command = std::string(WS_SFXGEN) + " " + description + " " + (folder / name).string() +
                          (broken.empty() ? "" : " --broken " + broken);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // A level world with room for `capacity` samples, made the loading world.
  World* SampleWorld(int32_t capacity, bool persistent = false) {
    World* w = world_alloc();
    if (persistent) w->flags |= WORLD_PERSISTENT;
    EXPECT_EQ(sfx_samples_alloc(w, capacity), 1);
    world_loading = w;
    if (persistent) {
      world_persistent = w;
    } else {
      world_current = w;
    }
    return w;
  }
};
