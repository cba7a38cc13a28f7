/*
 * Plays short WAV tracks through the track player under a fake clock and checks how long they
 * sound and when a play is refused. SetUp points the host's Open at a scratch folder before the
 * system and the sound device start, and the tests write their own tracks there. Frame then moves
 * the clock and pumps the mix into memory, so playback is measured in 33 ms steps and not in real
 * time.
 */
#include "platform/track_player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"

namespace {

constexpr int kRate = 22050;

// Tracks are written into a scratch folder that the services' Open reads from.
class TrackPlayerTest : public ::testing::Test {
 protected:
  // Static, because OpenInFolder is installed as a plain function pointer and has no fixture
  // object to read from.
  static inline std::string folder;
  static inline HostFile (*plain_open)(const char*, const char*) = nullptr;
  HostServices host{};

  static HostFile OpenInFolder(const char* name, const char* mode) {
    return plain_open((folder + "/" + name).c_str(), mode);
  }

  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() / "track_player_test").string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    sys_services_fill_defaults(&host);
    // Must be saved before the override below, or OpenInFolder would call itself without end.
    plain_open = host.Open;
    host.Open = OpenInFolder;
    ASSERT_EQ(sys_startup(&host), 1);
    PlatformClockSetFake(1000, 33);
    sdev_set_output(MixOutput::Memory);
    ASSERT_TRUE(sdev_startup());
  }
  // Undoes SetUp backwards: the player closes while the device and the services are still up, and
  // the folder goes last, once its files are no longer in use.
  void TearDown() override {
    track_close();
    track_player_reset();
    sdev_shutdown();
    PlatformClockSetFake(0, 0);
    sys_shutdown();
    std::filesystem::remove_all(folder);
  }

  // A 16-bit mono track of `frames` frames of the constant `value`.
  static void WriteTrack(int n, uint32_t frames, int16_t value, int rate = kRate) {
    char name[32];
    std::snprintf(name, sizeof name, "/track%02d.wav", n);
    FILE* f = std::fopen((folder + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto u16 = [&](uint32_t v) {
      std::fputc(int(v & 0xff), f);
      std::fputc(int((v >> 8) & 0xff), f);
    };
    auto u32 = [&](uint32_t v) {
      u16(v & 0xffff);
      u16(v >> 16);
    };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus 2 per frame, so 100
    // frames give 236.
    u32(36 + frames * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(value));
    std::fclose(f);
  }

  // One 33 ms frame: the clock moves, the mix runs; the frames mixed that were not silent.
  static size_t Frame() {
    PlatformClockAdvanceFrame();
    mix_pump();
    // Room for 2048 stereo frames; 33 ms at kRate needs about 728.
    std::vector<int16_t> out(4096);
    size_t n = mix_capture_take(out.data(), out.size() / 2), loud = 0;
    for (size_t i = 0; i < n; ++i) loud += out[i * 2] != 0;
    return loud;
  }
};

TEST_F(TrackPlayerTest, ATwoTrackRangePlaysBothBackToBackThenStops) {
  WriteTrack(2, kRate / 2, 8000);  // half a second each
  WriteTrack(3, kRate / 2, -8000);
  ASSERT_TRUE(track_open());
  ASSERT_TRUE(track_play(2, 3));
  size_t loud = 0;
  int frames = 0;
  // The cap of 100 ends the test even if the player never reports a stop.
  while (track_is_playing() && frames < 100) {
    loud += Frame();
    ++frames;
  }
  EXPECT_GE(frames, 29);  // a second of 33 ms frames
  EXPECT_LE(frames, 32);
  // Both values are non-zero, so each track adds its 11025 frames; the tolerance is 441 frames,
  // far less than a lost track.
  EXPECT_NEAR(double(loud), kRate, kRate * 0.02);
  EXPECT_FALSE(track_is_playing());
}

TEST_F(TrackPlayerTest, AMissingTrackOrAnotherFormatFailsThePlay) {
  WriteTrack(2, 100, 1000);
  WriteTrack(4, 100, 1000, 11025);
  EXPECT_FALSE(track_play(2, 2));  // not open
  ASSERT_TRUE(track_open());
  EXPECT_FALSE(track_play(2, 3));  // track 3 is missing
  EXPECT_FALSE(track_is_playing());
  // Fills the gap, so that the next refusal turns on track 4's rate.
  WriteTrack(3, 100, 1000);
  EXPECT_FALSE(track_play(3, 4));  // track 4 has another rate
  EXPECT_TRUE(track_play(3, 2));   // last below first: the first alone
  EXPECT_TRUE(track_is_playing());
  track_stop();
  EXPECT_FALSE(track_is_playing());
}

TEST_F(TrackPlayerTest, WithoutADeviceNothingOpens) {
  sdev_shutdown();
  EXPECT_FALSE(track_open());
}

}  // namespace
