// The movie player over recording video operations and a sound clock the test
// moves by hand, stepped under the fake clock (no prefetch thread), and a few
// runs on the real clock with the thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "media/movie_player.h"
#include "movie_builder.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "report_capture.h"

namespace {

constexpr int kW = 64, kH = 48;
constexpr uint32_t kBudget = 400000;

// What the video operations read and record. The members are static because the operations are
// captureless lambdas with no user pointer to find an object by; SetUp resets those the tests
// change. The 80x60 surface is larger than the 64x48 picture, so a write outside the target can be
// seen.
struct Screen {
  static inline std::vector<uint8_t> pixels;
  static inline int32_t pitch = 80, height = 60;
  static inline MovieTargetRect target{0, 0, kW, kH};
  static inline std::vector<std::string> calls;
  static inline std::vector<uint32_t> palette;
  static inline int set_mode_result = 0;
};

// The entries are positional and must stay in the order in which MovieVideoOps declares its
// members.
const MovieVideoOps kVideo{
    [](int32_t w, int32_t h, int32_t bits) {
      Screen::calls.push_back("mode " + std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(bits));
      return Screen::set_mode_result;
    },
    [] { Screen::calls.push_back("restore"); },
    [](MovieSurfaceInfo* info, MovieTargetRect* target) {
      *info = MovieSurfaceInfo{Screen::pixels.data(), Screen::pitch, Screen::height, 1};
      *target = Screen::target;
    },
    [](const MovieSurfaceInfo*, const MovieTargetRect*) { Screen::calls.push_back("show"); },
    [] { Screen::calls.push_back("clear"); },
    [](const uint32_t* entries, int32_t first, int32_t count) {
      Screen::calls.push_back("palette");
      // Each call replaces the whole record, so Screen::palette[i] is palette entry first + i of
      // the latest call.
      Screen::palette.assign(entries + first, entries + first + count);
    },
};

// A sound clock the test sets; pause and resume are recorded.
struct Clock {
  static inline uint32_t position = 0;
  static inline int open_result = 0;
  static inline std::vector<std::string> calls;
};

// Positional like kVideo. Nothing plays: one operation marks all written sound as consumed, so the
// ring drains without a device, and the last one returns the time the test has set, whether or not
// the sound is paused.
const MovieSoundOps kSound{
    [](int32_t, int32_t, int32_t, MovieSoundRing* ring) {
      // The buffer exists only after a successful open; it comes from the same services that free
      // it in the next operation.
      if (Clock::open_result == 0) ring->data = static_cast<uint8_t*>(sys_services()->Allocate(ring->size));
      return Clock::open_result;
    },
    [](MovieSoundRing* ring) { sys_services()->Free(ring->data); },
    [](MovieSoundRing*) {
      Clock::calls.push_back("pause");
      return 0;
    },
    [](MovieSoundRing*) {
      Clock::calls.push_back("resume");
      return 0;
    },
    [](MovieSoundRing* ring) { ring->consumed = ring->written; },
    [](MovieSoundRing*) { return Clock::position; },
};

// Frames of full-size raw objects of colour 1 + frame number, at the given rate.
Bytes ColourMovie(int frames, uint16_t rate, const std::vector<Bytes>& extra = {}) {
  Bytes records = Record("AHDR", HeaderBody(2, uint16_t(frames), rate));
  for (int i = 0; i < frames; ++i) {
    // The colour is a byte, so frame 0 is 1 and frame 99 is 100; the tests read a pixel to tell
    // which frame was copied.
    Bytes body = Chunk("FOBJ", RawObject(kW, kH, uint8_t(1 + i), int16_t(i)));
    // extra[i] goes behind the picture in frame i. An empty entry skips a frame, and frames past
    // the end of the list get the picture alone.
    if (size_t(i) < extra.size()) body = Cat({body, extra[size_t(i)]});
    records = Cat({records, Record("FRME", body)});
  }
  return Movie(records);
}

// Opens and begins the decoder before the player, and ends and closes them in the opposite order.
// The clock, operations and recorded state are global, so each test starts from values set here,
// with 40 ms to a clock frame.
struct PlayerTest : ::testing::Test {
  void SetUp() override {
    Screen::pixels.assign(size_t(Screen::pitch) * Screen::height, 0xEE);
    Screen::target = {0, 0, kW, kH};
    Screen::calls.clear();
    Screen::palette.clear();
    Screen::set_mode_result = 0;
    Clock::position = 1000;
    Clock::open_result = 0;
    Clock::calls.clear();
    PlatformClockSetFake(10000, 40);
    ASSERT_EQ(MovieDecoderOpen(sys_services()), 0);
    ASSERT_EQ(MoviePlayerOpen(sys_services()), 0);
    ASSERT_EQ(MovieDecoderBegin(), 0);
    ASSERT_EQ(MoviePlayerBegin(), 0);
    MoviePlayerSetVideoOps(&kVideo);
    MoviePlayerSetSoundOps(&kSound);
  }
  // The thread starter and the fake clock would outlive the test, so both go back to their
  // defaults.
  void TearDown() override {
    MoviePlayerEnd();
    MovieDecoderEnd();
    MoviePlayerClose();
    MovieDecoderClose();
    MovieDecoderSetThreadStarter(nullptr);
    PlatformClockSetFake(0, 0);
  }
  // One update: the clock moves one frame, the sound clock by `sound_ms`.
  bool Step(uint32_t sound_ms) {
    PlatformClockAdvanceFrame();
    Clock::position += sound_ms;
    bool ended = false;
    MoviePlayerStep(&ended);
    return ended;
  }
  // Adds the comparison itself, 1 for each "show" entry and 0 for the rest.
  int Shows() const {
    int n = 0;
    for (const std::string& c : Screen::calls) n += c == "show";
    return n;
  }
  // Rows are pitch bytes apart, 80 here, not the picture's 64.
  uint8_t At(int x, int y) const { return Screen::pixels[size_t(y * Screen::pitch + x)]; }
};

// The two areas come to 999424 bytes, 576 under the million given.
TEST_F(PlayerTest, PrepareSplitsTheBudget) {
  ASSERT_NE(MovieDecoderPrepare(1000000, 640, 480), nullptr);
  EXPECT_EQ(MovieDecoderInspect().record_bytes, 512000u);
  EXPECT_EQ(MovieDecoderInspect().ring_bytes, 487424u);
  MovieDecoderRelease();
}

TEST_F(PlayerTest, PlaysToTheEndOnTheSoundClockWithoutAThread) {
  const std::string path = WriteScratch("colours.cmv", ColourMovie(100, 25));
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  EXPECT_EQ(Screen::calls[0], "mode 64x48x8");
  EXPECT_EQ(Screen::calls[1], "clear");
  EXPECT_FALSE(MovieDecoderInspect().prefetch_thread);
  int steps = 0;
  std::vector<int> shown_at_end;
  // The bound of 200 is twice the frame count, so playback that never ends fails the checks below
  // instead of hanging.
  while (!Step(40) && steps < 200) {
    ++steps;
    // The picture keeps to the sound clock: frame n shows at n x 40 ms of sound.
    if (steps > 1) ASSERT_LE(std::abs(MoviePlayerFramesShown() - (steps - 1)), 1) << steps;
  }
  EXPECT_EQ(MovieDecoderInspect().frame_rate, 25);
  // This is the number of the last frame shown, counted from 0, so 100 shows leave it at 99.
  EXPECT_EQ(MoviePlayerFramesShown(), 99);  // the end once frame 99 has been shown
  EXPECT_EQ(Shows(), 100);
  EXPECT_EQ(At(0, 0), 100);   // the last frame's colour
  EXPECT_EQ(At(kW, 0), 0xEE);  // beyond the target
  EXPECT_EQ(Screen::palette.size(), 256u);
  EXPECT_EQ(Screen::palette[77], 0x4D4D4Du);
  MoviePlayerStop();
  EXPECT_EQ(Screen::calls.back(), "restore");
  EXPECT_FALSE(MoviePlayerPlaying());
}

// Step(0) leaves the sound clock alone but still moves the platform clock by 40 ms, and it is the
// platform clock that brings on the repeated shows.
TEST_F(PlayerTest, FirstFrameShowsAtOnceThenEvery200MsWhileTheSoundStalls) {
  const std::string path = WriteScratch("stall.cmv", ColourMovie(20, 12));
  Clock::position = 777777;  // the first frame takes no account of the clock
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  Step(0);
  EXPECT_EQ(Shows(), 1);
  std::vector<int> shows;
  for (int i = 0; i < 15; ++i) {
    Step(0);
    shows.push_back(Shows());
  }
  // 40 ms a step: more than 200 ms passes at every sixth step.
  EXPECT_EQ(shows, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST_F(PlayerTest, FarBehindPausesTheSoundUntilNothingIsDue) {
  const std::string path = WriteScratch("behind.cmv", ColourMovie(40, 12));
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  Step(0);  // the first frame: the start time is taken
  // 584 ms at 12 frames a second is 7.008 frames, so 7 are due, more than the 6 that make half a
  // second.
  Step(584);  // 7 frames of 12 a second are due: more than half a second behind
  EXPECT_EQ(Clock::calls, (std::vector<std::string>{"pause"}));
  EXPECT_TRUE(MovieDecoderInspect().sound_paused);
  EXPECT_TRUE(MovieDecoderInspect().behind);
  // With the sound clock held, the number of due frames stays at 7 while each step decodes
  // further, so the player catches up and resumes the sound. The bound of 20 keeps a failure from
  // looping forever.
  int steps = 0;
  while (MovieDecoderInspect().sound_paused && steps++ < 20) Step(0);  // frames decode; the paused clock stands
  EXPECT_EQ(Clock::calls, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_GE(MoviePlayerFramesShown(), 7);
  EXPECT_LE(MovieDecoderInspect().skipped, 3);
}

TEST_F(PlayerTest, FadeOfSubCodeTwoReachesItsTargetAfterTenFrames) {
  Bytes target;
  for (int i = 0; i < 256; ++i) target.insert(target.end(), {uint8_t(200), uint8_t(0), uint8_t(100)});
  // The empty first entry leaves frame 0 alone and puts the fade chunk in frame 1. At 10 frames a
  // second, Step(100) moves exactly one frame, so entry10[i] belongs to frame i.
  const std::string path = WriteScratch("fade.cmv", ColourMovie(30, 10, {Bytes{}, Iact(2, target)}));
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  std::vector<uint32_t> entry10;
  for (int i = 0; i < 14; ++i) {
    Step(100);
    entry10.push_back(Screen::palette.empty() ? 0 : Screen::palette[10]);
  }
  // Frame 1 starts the fade from (10, 10, 10); each shown frame moves a tenth.
  EXPECT_EQ(entry10[1], uint32_t((10 * 9 + 200) / 10) | uint32_t((10 * 9 + 0) / 10) << 8 |
                            uint32_t((10 * 9 + 100) / 10) << 16);
  EXPECT_NE(entry10[9], 0x6400C8u);
  EXPECT_EQ(entry10[10], 0x6400C8u);
  EXPECT_EQ(entry10[13], 0x6400C8u);
}

TEST_F(PlayerTest, ShortChunksEndPlaybackWithAReport) {
  Reports reports;
  // The chunk sits in frame 0 and holds 100 bytes where the full palette in the fade test takes
  // 768, so the very first step ends playback.
  const std::string path = WriteScratch("shortfade.cmv", ColourMovie(10, 10, {Iact(3, Bytes(100, 0))}));
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  EXPECT_TRUE(Step(100));
  ASSERT_EQ(reports.seen.size(), 1u);
  EXPECT_NE(reports.seen[0].find("fade"), std::string::npos);
}

TEST_F(PlayerTest, ATruncatedMovieEndsWithinASecond) {
  Bytes file = ColourMovie(50, 12);
  // A third of the file holds about 16 whole frames, which last 16 * 1000 / 12 = 1333 ms; the
  // limit below adds one second to that.
  file.resize(file.size() / 3);
  const std::string path = WriteScratch("truncated.cmv", file);
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  int steps = 0;
  while (!Step(40) && steps < 100) ++steps;
  EXPECT_LT(steps * 40, 1000 + 16 * 1000 / 12);  // the frames that are there, then the end at once
  EXPECT_TRUE(MovieDecoderInspect().stop);
}

TEST_F(PlayerTest, CopyStopsAtTheTargetsEdge) {
  const std::string path = WriteScratch("edge.cmv", ColourMovie(3, 12));
  // Position first, then size: the last column is 5 + 30 - 1 = 34 and the last row is 3 + 20 - 1 =
  // 22. The checks take both far corners and the pixels just outside.
  Screen::target = {5, 3, 30, 20};  // narrower and shorter than the 64x48 frames
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  Step(0);
  EXPECT_EQ(At(5, 3), 1);
  EXPECT_EQ(At(34, 22), 1);
  EXPECT_EQ(At(35, 3), 0xEE);
  EXPECT_EQ(At(5, 23), 0xEE);
  EXPECT_EQ(At(4, 3), 0xEE);
}

// Each case fails one stage later or earlier in MoviePlayerPlay, and the recorded calls show how
// far it got. A mode that was set must be restored on failure; one that was refused or never asked
// for must not be.
TEST_F(PlayerTest, PlayFailsWithEverythingReleased) {
  const std::string path = WriteScratch("fine.cmv", ColourMovie(3, 12));
  struct Case {
    const char* name;
    std::string file;
    bool set_mode;
    int mode_result;
    int sound_result;
    bool real_clock_without_thread;
    std::vector<std::string> video_calls;
  } cases[] = {
      {"a file that does not open", "no-such.cmv", true, 0, 0, false, {"mode 64x48x8", "restore"}},
      {"no SetMode operation", path, false, 0, 0, false, {}},
      {"a mode that does not set", path, true, 1, 0, false, {"mode 64x48x8"}},
      {"a sound output that does not open", path, true, 0, 1, false, {"mode 64x48x8", "restore"}},
      {"a prefetch thread that cannot start", path, true, 0, 0, true, {"mode 64x48x8", "restore"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reports reports;
    Screen::calls.clear();
    Screen::set_mode_result = c.mode_result;
    Clock::open_result = c.sound_result;
    MovieVideoOps video = kVideo;
    if (!c.set_mode) video.SetMode = nullptr;
    MoviePlayerSetVideoOps(&video);
    if (c.real_clock_without_thread) {
      // Under the fake clock no prefetch thread is started, so the refusing starter is reached
      // only on the real clock. Both settings are put back at the end of the pass for the next
      // case.
      PlatformClockSetFake(0, 0);
      MovieDecoderSetThreadStarter([](MovieStream*) { return false; });
    }
    EXPECT_EQ(MoviePlayerPlay(c.file.c_str(), 0, kBudget, kW, kH), 1);
    EXPECT_EQ(Screen::calls, c.video_calls);
    EXPECT_FALSE(MoviePlayerPlaying());
    EXPECT_EQ(MovieDecoderInspect().ring_bytes, 0u);  // the parts are released
    EXPECT_EQ(MovieDecoderInspect().ring->data, nullptr);
    MovieDecoderSetThreadStarter(nullptr);
    PlatformClockSetFake(10000, 40);
  }
}

// SetUp has already opened and begun both layers. Each second call returns 1 with one report and
// leaves the first in force for TearDown.
TEST_F(PlayerTest, LayersRefuseASecondOpenOrBegin) {
  Reports reports;
  EXPECT_EQ(MovieDecoderOpen(sys_services()), 1);
  EXPECT_EQ(MoviePlayerOpen(sys_services()), 1);
  EXPECT_EQ(MovieDecoderBegin(), 1);
  EXPECT_EQ(MoviePlayerBegin(), 1);
  EXPECT_EQ(reports.seen.size(), 4u);
}

TEST_F(PlayerTest, PauseHoldsEverything) {
  const std::string path = WriteScratch("pause.cmv", ColourMovie(10, 12));
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  Step(0);
  MoviePlayerPause();
  // The sound clock moves 1000 ms and the platform clock 400 ms, enough for both a due frame and
  // the 200 ms repeat, yet neither may show anything.
  for (int i = 0; i < 10; ++i) Step(100);
  EXPECT_EQ(Shows(), 1);
  MoviePlayerResume();
  EXPECT_EQ(Clock::calls, (std::vector<std::string>{"pause", "resume"}));
}

// On the real clock: the prefetch thread feeds the parser; without sound the clock is the millisecond clock.
TEST_F(PlayerTest, RealClockPlaysThroughThePrefetchThread) {
  // Must come before Play, which decides there whether to start the thread.
  PlatformClockSetFake(0, 0);
  const std::string path = WriteScratch("threaded.cmv", ColourMovie(8, 40));
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), kMoviePlayNoSound, kBudget, kW, kH), 0);
  EXPECT_TRUE(MovieDecoderInspect().prefetch_thread);
  bool ended = false;
  const auto start = std::chrono::steady_clock::now();
  while (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) MoviePlayerStep(&ended);
  EXPECT_TRUE(ended);
  EXPECT_EQ(MoviePlayerFramesShown(), 7);
  MoviePlayerStop();
  EXPECT_FALSE(MovieDecoderInspect().prefetch_thread);
}

// A file whose reads never deliver: each step waits at most 100 ms for the record.
TEST_F(PlayerTest, RealClockWaitIsCapped) {
  PlatformClockSetFake(0, 0);
  const std::string path = WriteScratch("stalled.cmv", ColourMovie(8, 12));
  auto saved = sys_services()->Read;
  // Replaced before Play so that no byte of the file arrives, and put back after Stop, when
  // playback no longer depends on it.
  sys_services()->Read = [](HostFile, void*, size_t) -> size_t { return 0; };
  ASSERT_EQ(MoviePlayerPlay(path.c_str(), 0, kBudget, kW, kH), 0);
  // Starts as true, so the check below also proves that the step wrote it.
  bool ended = true;
  const auto start = std::chrono::steady_clock::now();
  MoviePlayerStep(&ended);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(ended);
  EXPECT_LT(took, std::chrono::milliseconds(1000));
  EXPECT_EQ(Shows(), 0);
  MoviePlayerStop();
  sys_services()->Read = saved;
}

}  // namespace
