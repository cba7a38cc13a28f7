/*
 * Plays generated waves through the sound device into memory and measures the mixed samples. A
 * test starts the device on a fake clock, fills and plays buffers, then advances time and collects
 * the frames mixed in that span. Level, pitch and cursor are computed from those frames or read
 * back from the mixer, so results depend on clock steps and not on real time. Volumes in the mixer
 * are hundredths of a decibel, with 0 as full level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "os/audio/audio_mixer.h"
#include "platform/clock.h"
#include "platform/sound_device.h"

namespace {

constexpr int kRate = 22050;  // the memory output's rate
constexpr double kPi = 3.14159265358979323846;

// Headless device on the fake clock, so the mix advances only when told to.
class SoundDeviceTest : public ::testing::Test {
 protected:
  // Output kind and 3D permission are chosen before startup, which builds the device from them. A
  // failed ASSERT here returns from this helper alone, so the calling test would carry on.
  void Start(bool with_3d) {
    PlatformClockSetFake(5000, 10);
    sdev_set_output(MixOutput::Memory);
    sdev_set_3d_allowed(with_3d);
    ASSERT_TRUE(sdev_startup());
    ASSERT_EQ(mix_output_rate(), kRate);
  }
  void TearDown() override {
    sdev_shutdown();
    // The 3D permission and the clock are set outside the device, so they are put back by hand for
    // the next test.
    sdev_set_3d_allowed(true);
    PlatformClockSetFake(0, 0);
  }

  // Advances the clock by `ms` and returns the frames mixed meanwhile.
  std::vector<int16_t> Run(int ms) {
    // Keeps the present time and makes the step `ms`, so the single advance below moves the clock
    // by exactly that much before the pump mixes.
    PlatformClockSetFake(PlatformTicks(), static_cast<uint32_t>(ms));
    PlatformClockAdvanceFrame();
    mix_pump();
    // Room for the expected stereo samples plus 64 spare: 100 ms gives 2205 frames, or 4410
    // samples. The capture call counts in frames, hence the division by 2, and the resize trims
    // the vector to what was really mixed.
    std::vector<int16_t> out(static_cast<size_t>(kRate) * ms / 1000 * 2 + 64);
    out.resize(mix_capture_take(out.data(), out.size() / 2) * 2);
    return out;
  }

  // A looping 16-bit stereo sine of `frames` frames at `amplitude`.
  SoundBuffer* Sine(double hz, uint32_t frames, double amplitude = 32767) {
    // A frame is two channels of two bytes, hence 4 bytes. For a loop without a click, hz * frames
    // / kRate must be a whole number: 441 * 2200 / 22050 = 44 periods.
    SoundBuffer* b = sdev_buffer_create(true, kRate, 16, frames * 4, 0);
    uint32_t length = 0;
    auto* p = static_cast<int16_t*>(sdev_buffer_lock_all(b, frames * 4, &length));
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(length, frames * 4);
    for (uint32_t i = 0; i < frames; ++i) {
      auto s = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * kPi * hz * i / kRate)));
      p[i * 2] = p[i * 2 + 1] = s;
    }
    sdev_buffer_unlock(b, p, length);
    return b;
  }
};

// Root mean square of one channel of interleaved stereo, 0 for left and 1 for right. An empty mix
// gives 0 and not a division by zero.
double Rms(const std::vector<int16_t>& frames, int channel) {
  double sum = 0;
  size_t n = frames.size() / 2;
  for (size_t i = 0; i < n; ++i) sum += double(frames[i * 2 + channel]) * frames[i * 2 + channel];
  return n ? std::sqrt(sum / n) : 0;
}

TEST_F(SoundDeviceTest, FullScaleSineLevelWithAndWithout3D) {
  // The RMS of a sine is its peak over the square root of 2: 32767 / 1.4142 is about 23170.
  const double kFullRms = 23170;
  for (bool with_3d : {true, false}) {
    SCOPED_TRACE(with_3d);
    Start(with_3d);
    SoundBuffer* b = Sine(441, 2200);  // 441 Hz: whole periods in the buffer
    sdev_buffer_set_volume(b, 1.0f);
    ASSERT_TRUE(sdev_buffer_play(b, true));
    std::vector<int16_t> mix = Run(1000);
    // 2 dB down is a factor of 10^(-2/20) = 0.7943, which the mixer reports below as -200.
    double expected = with_3d ? kFullRms : kFullRms * 0.7943;  // software buffers: 2 dB down
    EXPECT_NEAR(Rms(mix, 0), expected, expected * 0.01);
    EXPECT_NEAR(Rms(mix, 1), expected, expected * 0.01);

    sdev_buffer_set_volume(b, 7.0f);  // above the maximum: full level
    EXPECT_EQ(mix_buffer_volume(b), with_3d ? 0 : -200);
    sdev_buffer_set_volume(b, -3.0f);  // below the minimum: the minimum's attenuation
    EXPECT_EQ(mix_buffer_volume(b), kMixSilence);
    // Startup is refused while a device exists, so this one must go before the loop starts the
    // next.
    sdev_shutdown();
  }
}

TEST_F(SoundDeviceTest, MasterLevelClampsBeforeTheSquaredLaw) {
  Start(true);
  // The law squares the distance from full level, so an unclamped 3.0 would give (1 - 3)^2 = 4 and
  // come out as heavy attenuation. Held to 1 first, it gives 0.
  sdev_set_master_volume(3.0f);
  EXPECT_EQ(mix_primary_volume(), 0);
  sdev_set_master_volume(0.5f);
  // (1 - 0.5)^2 = 0.25 of 10000 hundredths of a decibel, which is 25 dB down.
  EXPECT_EQ(mix_primary_volume(), -2500);
  sdev_set_master_volume(-1.0f);
  EXPECT_EQ(mix_primary_volume(), kMixSilence);
  EXPECT_FALSE(sdev_startup());  // refused while a device exists
}

// Pan lowers the channel on the far side and leaves the near one at its centred level. Half right
// puts the left channel 50 dB down, a factor of 10^(-50/20) = 0.003162, so an RMS of about 18404
// falls to about 58.
TEST_F(SoundDeviceTest, PanQuietensOnlyTheOppositeChannel) {
  Start(false);
  SoundBuffer* b = Sine(441, 2200);
  sdev_buffer_set_volume(b, 1.0f);
  sdev_buffer_play(b, true);
  const double kSoftRms = 23170 * 0.7943;
  struct Row {
    float pan;
    double left, right;
  } rows[] = {
      {0.0f, kSoftRms, kSoftRms},
      {-1.0f, kSoftRms, 0},
      {0.5f, kSoftRms * 0.003162, kSoftRms},
      {9.0f, 0, kSoftRms},  // clamped to full right
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pan);
    sdev_buffer_set_pan(b, r.pan);
    std::vector<int16_t> mix = Run(500);
    EXPECT_NEAR(Rms(mix, 0), r.left, 30);
    EXPECT_NEAR(Rms(mix, 1), r.right, 30);
  }
}

TEST_F(SoundDeviceTest, PositionsReachTheMixerAsXZYAndPanWithoutDistanceLoss) {
  Start(true);
  SoundBuffer* b = Sine(441, 2200);
  Sound3DBuffer* b3 = sdev_buffer_get_3d(b);
  ASSERT_NE(b3, nullptr);
  EXPECT_EQ(mix_buffer_3d_mode(b3), kMix3DDisabled);  // new buffers start non-positional
  sdev_buffer_set_3d_mode(b3, kMix3DNormal);

  // The mixer's axes have y and z exchanged, so (1, 2, 3) must arrive as (1, 3, 2). Three
  // different numbers make any wrong order visible.
  sdev_buffer_set_position(b3, {1, 2, 3});
  MixVec before = mix_buffer_3d_position(b3);
  EXPECT_EQ(before.x, 0);  // deferred until the commit
  sdev_commit();
  MixVec after = mix_buffer_3d_position(b3);
  EXPECT_EQ(after.x, 1);
  EXPECT_EQ(after.y, 3);
  EXPECT_EQ(after.z, 2);

  sdev_listener_update({0, 0, 0}, {0, 1, 0}, {0, 0, 1});  // facing +y, z up
  sdev_buffer_play(b, true);
  double left[2], right[2];
  // The distances differ a thousandfold, so any roll-off would show up as a difference between the
  // two runs.
  const float kDistances[2] = {2, 2000};
  for (int i = 0; i < 2; ++i) {
    sdev_buffer_set_position(b3, {kDistances[i], 0, 0});  // to the listener's right
    sdev_commit();
    std::vector<int16_t> mix = Run(500);
    left[i] = Rms(mix, 0);
    right[i] = Rms(mix, 1);
    // The source lies to the right, so direction must still be audible although distance is not.
    EXPECT_GT(right[i], left[i] * 4);
  }
  EXPECT_NEAR(right[0], right[1], 1);  // roll-off 0: distance does not attenuate
  EXPECT_NEAR(left[0], left[1], 1);
  EXPECT_EQ(mix_listener_rolloff_factor(), 0.0f);
}

// Half the sign changes of the left channel per second of mix.
double PitchOf(const std::vector<int16_t>& mix) {
  int crossings = 0;
  for (size_t i = 0; i + 1 < mix.size() / 2; ++i)
    if ((mix[i * 2] < 0) != (mix[i * 2 + 2] < 0)) ++crossings;
  // A sine changes sign twice a period, and frames divided by kRate is the length in seconds: 880
  // changes over 22050 frames give 440 Hz.
  return crossings / 2.0 * kRate / double(mix.size() / 2);
}

TEST_F(SoundDeviceTest, DopplerShiftsAMovingSourceFromTheCommitOn) {
  // A 440 Hz source passing a still listener along its forward axis; 80 units/s
  // at a distance factor of 0.5 is 40 m/s against c = 343.3 m/s.
  struct Case {
    const char* what;
    float y, speed;
    int mode;
    uint32_t frequency;  // 0: the buffer's own rate
    double pitch;
  };
  // Approaching at 40 m/s raises 440 Hz to 440 * 343.3 / (343.3 - 40), about 498 Hz, and receding
  // lowers it to about 394 Hz. A speed of 800 units/s is 400 m/s, beyond c, where the formula
  // breaks down and the rate is held at the mixer's maximum. Head-relative and disabled modes get
  // no shift.
  const Case cases[] = {
      {"well before", -2000, 80, kMix3DNormal, 0, 440 * 343.3 / 303.3},
      {"well after", 2000, 80, kMix3DNormal, 0, 440 * 343.3 / 383.3},
      {"static", -2000, 0, kMix3DNormal, 0, 440},
      {"set frequency", -2000, 80, kMix3DNormal, 33075, 660 * 343.3 / 303.3},
      {"at the speed of sound", -2000, 800, kMix3DNormal, 0, 440.0 * kMixMaxFrequency / kRate},
      {"head-relative", -2000, 80, kMix3DHeadRelative, 0, 440},
      {"disabled", -2000, 80, kMix3DDisabled, 0, 440},
  };
  Start(true);
  sdev_listener_update({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
  SoundBuffer* b = Sine(440, 2205);  // 44 whole periods
  Sound3DBuffer* b3 = sdev_buffer_get_3d(b);
  ASSERT_NE(b3, nullptr);
  ASSERT_TRUE(sdev_buffer_play(b, true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdev_buffer_set_frequency(b, c.frequency);
    sdev_buffer_set_3d_mode(b3, c.mode);
    // The sideways 0.5 is tiny beside 2000 units, so practically the whole velocity lies on the
    // line to the listener.
    sdev_buffer_set_position(b3, {0.5f, c.y, 0});
    sdev_buffer_set_velocity(b3, {0, c.speed, 0});
    sdev_commit();
    EXPECT_NEAR(PitchOf(Run(1000)), c.pitch, c.pitch * 0.01);
  }

  // A velocity waits for the commit.
  sdev_buffer_set_frequency(b, 0);
  sdev_buffer_set_3d_mode(b3, kMix3DNormal);
  // Returns to a still source first, so that the next velocity is the one change waiting for a
  // commit.
  sdev_buffer_set_velocity(b3, {0, 0, 0});
  sdev_commit();
  sdev_buffer_set_velocity(b3, {0, 80, 0});
  EXPECT_NEAR(PitchOf(Run(1000)), 440, 4.4);
  sdev_commit();
  EXPECT_NEAR(PitchOf(Run(1000)), 440 * 343.3 / 303.3, 5);
}

// Block alignment is channels times bytes per sample, and the byte rate is that times the sample
// rate: 2 * 2 = 4, and 4 * 22050 = 88200.
TEST_F(SoundDeviceTest, BufferFormats) {
  Start(true);
  struct Row {
    bool stereo;
    int rate, bits, align, per_second;
  } rows[] = {{false, 11025, 8, 1, 11025}, {true, 22050, 16, 4, 88200}};
  for (const Row& r : rows) {
    SoundBuffer* b = sdev_buffer_create(r.stereo, r.rate, r.bits, 4096, 0);
    ASSERT_NE(b, nullptr);
    MixFormat f = mix_buffer_format(b);
    EXPECT_EQ(f.block_align, r.align);
    EXPECT_EQ(f.bytes_per_second, r.per_second);
    sdev_buffer_release(b);
  }
}

TEST_F(SoundDeviceTest, DuplicateSharesDataAndPlaysOnItsOwnCursor) {
  Start(true);
  SoundBuffer* a = Sine(441, 2200);
  SoundBuffer* d = sdev_buffer_duplicate(a);
  ASSERT_NE(d, nullptr);
  uint32_t la = 0, ld = 0;
  void* pa = sdev_buffer_lock_all(a, 16, &la);
  void* pd = sdev_buffer_lock_all(d, 16, &ld);
  // Equal lock addresses prove that the samples are shared and not copied.
  EXPECT_EQ(pa, pd);
  sdev_buffer_play(d, false);
  Run(20);
  // The start values are the opposite of what is expected, so the checks below fail if the status
  // call leaves them untouched.
  uint32_t ca = 1, cd = 0;
  EXPECT_FALSE(sdev_buffer_status(a, &ca));
  EXPECT_TRUE(sdev_buffer_status(d, &cd));
  EXPECT_EQ(ca, 0u);
  EXPECT_GT(cd, 0u);
  sdev_buffer_release(a);  // the duplicate keeps the data alive
  Run(20);
  EXPECT_TRUE(sdev_buffer_status(d, &cd));
}

TEST_F(SoundDeviceTest, PauseKeepsThePositionStopRewinds) {
  Start(true);
  // One second of sound, long enough that the short non-looping runs below never reach its end.
  SoundBuffer* b = Sine(441, 22050);
  sdev_buffer_play(b, false);
  Run(100);
  uint32_t cursor = 0;
  sdev_buffer_pause(b);
  sdev_buffer_status(b, &cursor);
  // 100 ms at 22050 Hz is 2205 frames, and the cursor counts bytes, 4 to a frame.
  EXPECT_EQ(cursor, 2205u * 4);
  Run(100);
  uint32_t held = 0;
  EXPECT_FALSE(sdev_buffer_status(b, &held));
  EXPECT_EQ(held, cursor);
  sdev_buffer_play(b, false);
  Run(100);
  sdev_buffer_status(b, &held);
  EXPECT_EQ(held, 2 * cursor);

  sdev_buffer_stop(b);
  sdev_buffer_status(b, &held);
  EXPECT_EQ(held, 0u);
  // A cursor set while the buffer is stopped must survive the play call, which starts at frame
  // 4000 and not at 0.
  mix_buffer_set_cursor(b, 4000 * 4);
  sdev_buffer_play(b, false);
  Run(100);
  sdev_buffer_status(b, &held);
  EXPECT_EQ(held, (4000u + 2205u) * 4);
}

TEST_F(SoundDeviceTest, LoopingWrapsSmoothlyAndFrequencyScalesPitch) {
  Start(true);
  SoundBuffer* b = Sine(441, 2200, 16000);  // 44 whole periods of 50 frames
  for (uint32_t hz : {22050u, 33075u, 44100u}) {
    SCOPED_TRACE(hz);
    // Stopping rewinds to the first frame, so the ideal sine below can start at phase 0.
    sdev_buffer_stop(b);
    sdev_buffer_set_frequency(b, hz);
    sdev_buffer_play(b, true);
    std::vector<int16_t> mix = Run(1000);
    // Pitch scales with the playing rate: at 33075 Hz the 441 Hz tone becomes 661.5 Hz.
    double pitch = 441.0 * hz / 22050;
    // Across many wraps the output follows the ideal resampled sine.
    double worst = 0;
    int crossings = 0;
    for (size_t i = 0; i + 1 < mix.size() / 2; ++i) {
      double ideal = 16000 * std::sin(2 * kPi * pitch * double(i) / kRate);
      worst = std::max(worst, std::abs(mix[i * 2] - ideal));
      if ((mix[i * 2] < 0) != (mix[i * 2 + 2] < 0)) ++crossings;
    }
    // 200 is 1.25 percent of the amplitude: enough for interpolation error, while a jump at a wrap
    // would exceed it.
    EXPECT_LT(worst, 200);
    EXPECT_NEAR(crossings, 2 * pitch, 4);
  }
  sdev_buffer_set_frequency(b, 5);
  EXPECT_EQ(mix_buffer_frequency(b), kMixMinFrequency);
}

TEST_F(SoundDeviceTest, LiquidEnvironmentMufflesHighTones) {
  Start(true);
  SoundBuffer* b = Sine(4410, 2200);  // 5 frames a period
  sdev_buffer_play(b, true);
  double normal = Rms(Run(500), 0);
  sfx_set_environment(2.0f);
  Run(20);  // let the filter settle
  double muffled = Rms(Run(500), 0);
  sfx_set_environment(1.0f);
  EXPECT_LT(muffled, normal * 0.5);
  // Unlike the muffled measurement, this one follows the switch without a settling run, so the
  // full level must return practically at once.
  EXPECT_NEAR(Rms(Run(500), 0), normal, normal * 0.01);
}

TEST_F(SoundDeviceTest, ThirtyTwoVoicesSaturate) {
  Start(true);
  std::vector<SoundBuffer*> voices;
  for (int i = 0; i < 32; ++i) {
    SoundBuffer* b = sdev_buffer_create(true, kRate, 16, 4000, 0);
    uint32_t length = 0;
    auto* p = static_cast<int16_t*>(sdev_buffer_lock_all(b, 4000, &length));
    // k / 2 is the frame number, so both channels of a frame agree and the sign flips from one
    // frame to the next. All 32 voices run in step and add up to 960000 either way, which must be
    // held at the 16-bit limits and not wrap round.
    for (uint32_t k = 0; k < length / 2; ++k) p[k] = (k / 2) % 2 ? 30000 : -30000;
    sdev_buffer_play(b, true);
    voices.push_back(b);
  }
  std::vector<int16_t> mix = Run(50);
  // Without this, an empty mix would skip the loop and pass.
  ASSERT_FALSE(mix.empty());
  for (size_t i = 0; i < mix.size(); i += 2) {
    ASSERT_TRUE(mix[i] == 32767 || mix[i] == -32768) << i;
  }
}

}  // namespace
