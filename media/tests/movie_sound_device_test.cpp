// The movie sound operations over the sound device's memory output, paced by
// the fake clock, and the player with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/movie_player.h"
#include "media/movie_sound_device.h"
#include "movie_builder.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"

namespace {

struct DeviceTest : ::testing::Test {
  MovieSoundRing ring;
  void SetUp() override {
    PlatformClockSetFake(5000, 20);
    sdev_set_output(MixOutput::Memory);
    ASSERT_TRUE(sdev_startup());
  }
  void TearDown() override {
    sdev_shutdown();
    PlatformClockSetFake(0, 0);
  }
  // Decodes n blocks of a steady sample into the ring.
  void Decode(int blocks) {
    std::vector<uint8_t> block(1 + 2048, 0x10);
    block[0] = 0;
    for (int i = 0; i < blocks; ++i) MovieDecodeSoundBlock(block.data(), uint32_t(block.size()), &ring);
  }
  void Frame() {
    PlatformClockAdvanceFrame();
    std::vector<int16_t> drain(4096);
    while (mix_capture_take(drain.data(), drain.size() / 2) > 0) {
    }
  }
};

TEST(MovieSoundVolume, HundredthsOfADecibel) {
  EXPECT_EQ(MovieSoundAttenuation(127), 0);
  EXPECT_EQ(MovieSoundAttenuation(0), -2000);
  EXPECT_EQ(MovieSoundAttenuation(64), 64 * 2000 / 127 - 2000);
}

TEST_F(DeviceTest, TheClockStartsAtASecondStopsAtAnUnderrunAndNeverGoesBack) {
  ASSERT_EQ(MovieSoundOpen(kMovieSoundRate, 2, 16, &ring), 0);
  std::vector<uint32_t> times;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      MovieSoundFeed(&ring);
      times.push_back(MovieSoundPosition(&ring));
    }
  };
  Decode(8);  // under a second: the buffer waits
  run(10);
  EXPECT_EQ(times.back(), 0u);
  Decode(12);  // now over a second: it plays
  run(50);     // a second of frames
  EXPECT_GT(times.back(), 700u);
  const uint32_t before = times.back();
  run(100);  // the sound runs out: an underrun stops the clock
  const uint32_t stalled = times.back();
  EXPECT_LT(stalled, 2000u);  // 20 blocks are 1.86 s of sound
  run(20);
  EXPECT_EQ(times.back(), stalled);
  EXPECT_EQ(MovieSoundPause(&ring), 0);
  run(5);
  EXPECT_EQ(MovieSoundResume(&ring), 0);
  Decode(30);  // enough again: it plays on from where it stopped
  run(30);
  EXPECT_GT(times.back(), stalled);
  EXPECT_GT(stalled, before);
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
  MovieSoundClose(&ring);
  EXPECT_EQ(ring.data, nullptr);
}

TEST_F(DeviceTest, OpenFailsWithoutADevice) {
  sdev_shutdown();
  EXPECT_EQ(MovieSoundOpen(kMovieSoundRate, 2, 16, &ring), 1);
  EXPECT_EQ(ring.data, nullptr);
  ASSERT_TRUE(sdev_startup());
}

// Sound 1.5 s ahead in the first frame, then a block a frame until it covers the
// 4 s of frames, where it stops: the silence appended keeps the clock going to the end.
TEST_F(DeviceTest, AMovieWhoseSoundEndsEarlyPlaysToTheEnd) {
  Bytes records = Record("AHDR", HeaderBody(2, 48, 12));
  for (int i = 0; i < 48; ++i) {
    Bytes body = Chunk("FOBJ", RawObject(16, 16, uint8_t(i), int16_t(i)));
    if (i <= 26) body = Cat({body, SilencePiece(i == 0 ? 17 : 1)});
    records = Cat({records, Record("FRME", body)});
  }
  const std::string path = WriteScratch("early_silence.cmv", Movie(records));
  ASSERT_EQ(MovieDecoderOpen(sys_services()), 0);
  ASSERT_EQ(MoviePlayerOpen(sys_services()), 0);
  ASSERT_EQ(MovieDecoderBegin(), 0);
  ASSERT_EQ(MoviePlayerBegin(), 0);
  static std::vector<uint8_t> screen(16 * 16);
  const MovieVideoOps video{[](int32_t, int32_t, int32_t) { return 0; }, [] {},
                            [](MovieSurfaceInfo* info, MovieTargetRect* target) {
                              *info = MovieSurfaceInfo{screen.data(), 16, 16, 1};
                              *target = MovieTargetRect{0, 0, 16, 16};
                            },
                            nullptr, nullptr, nullptr};
  MoviePlayerSetVideoOps(&video);
  MoviePlayerSetSoundOps(MovieSoundDeviceOps());
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, 300000, 16, 16), 0);
  bool ended = false;
  int frames = 0;
  while (!ended && frames < 400) {
    Frame();
    MoviePlayerStep(&ended);
    ++frames;
    // After the first second the picture keeps within a frame of the sound clock.
    if (frames * 20 > 1000 && !ended) {
      const int32_t due = int32_t(MovieSoundOutPosition()) * 12 / 1000;
      ASSERT_LE(std::abs(due - MoviePlayerFramesShown()), 1) << frames;
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(MoviePlayerFramesShown(), 47);
  EXPECT_LT(frames * 20, 4400);
  EXPECT_EQ(screen[0], 47);
  MoviePlayerStop();
  MoviePlayerClose();
  MovieDecoderClose();
}

}  // namespace
