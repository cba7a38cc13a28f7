// Movie scenes on the headless display under the fake clock: the factory, FLIC
// movies decoded by the scene clock, Escape, streamed movies with their volume,
// and the windowed movie's widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "flic_builder.h"
#include "gui/display_manager.h"
#include "gui/file_layer_scope.h"
#include "media/movie_player.h"
#include "media/movie_scene.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "platform/window_messages.h"

namespace {

constexpr uint32_t kStepMs = 10;

// A scene that picks its own cursor when it is entered.
struct BelowScene : Scene {
  // Goes up at each entry, so coming back from a scene above shows as 2.
  int entered = 0;
  void Enter() override {
    ++entered;
    SetCursorShape(3);
  }
};

// Brings up the file layers, fake clock, display, scene manager and movie player that the scenes
// need, and offers helpers to pass time and read the screen. Time moves only when a test asks for
// it.
class MovieSceneTest : public ::testing::Test {
 protected:
  // Held by pointer so that it can be built once the scratch path is known, and dropped last in
  // TearDown, after everything that may use files.
  std::unique_ptr<FileLayerScope> files;
  void SetUp() override {
    const char* tmp = std::getenv("TEST_TMPDIR");
    files = std::make_unique<FileLayerScope>(WS_DATA_DIR, std::string(tmp ? tmp : "/tmp/") + "user");
    PlatformClockSetFake(1000, kStepMs);
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
    ASSERT_TRUE(SceneManagerStart());
    ASSERT_TRUE(MoviePlayerStartup(sys_services()));
  }
  // The scene manager goes down before the player and the display that its scenes work with. The
  // volume hook is global and is cleared so that it does not reach the next test.
  void TearDown() override {
    MovieSoundVolumeHook = nullptr;
    SceneManagerShutdown();
    MoviePlayerShutdown();
    DisplayShutdown();
    PlatformClockSetFake(0, 0);
    files.reset();
  }
  // Rounds up to whole clock frames: 200 ms is 20 of them, 0 is none. No scene is updated on the
  // way, so the next Update meets the whole gap at once.
  static void Advance(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += kStepMs) PlatformClockAdvanceFrame();
  }
  // Reads the top left pixel of the back buffer. A failed lock gives 0, the same value as a black
  // pixel.
  static uint8_t ScreenPixel() {
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;
    if (!BackBufferSurface->Lock(&pixels, &pitch)) return 0;
    const uint8_t v = pixels[0];
    BackBufferSurface->Unlock();
    return v;
  }
  // The cast is unchecked, so the path must end in an extension that the factory answers with a
  // FLIC scene. The returned pointer owns the scene.
  static std::unique_ptr<FlicMovieScene> Flic(const std::string& path, Surface* background = nullptr) {
    return std::unique_ptr<FlicMovieScene>(static_cast<FlicMovieScene*>(CreateMovieScene(path.c_str(), background)));
  }
};

TEST_F(MovieSceneTest, TheFactoryGoesByTheExtension) {
  // The table fixes the rules: case does not matter, the part after the last dot decides, and a
  // bare "flc", an empty name or null gives no scene.
  struct Case {
    const char* name;
    const char* kind;  // null: no scene
  } cases[] = {
      {"intro.flc", typeid(FlicMovieScene).name()},   {"INTRO.FLI", typeid(FlicMovieScene).name()},
      {"a.b.Flc", typeid(FlicMovieScene).name()},     {"demo.cmv", typeid(StreamedMovieScene).name()},
      {"DEMO.CMV", typeid(StreamedMovieScene).name()}, {"picture.bmp", nullptr},
      {"flc", nullptr},                                {"movie.", nullptr},
      {"", nullptr},                                   {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    std::unique_ptr<Scene> scene(CreateMovieScene(c.name, nullptr));
    if (!c.kind) {
      EXPECT_EQ(scene, nullptr);
      continue;
    }
    ASSERT_NE(scene, nullptr);
    // typeid on the dereferenced pointer gives the type of the actual object, hence the null check
    // before it.
    EXPECT_STREQ(typeid(*scene).name(), c.kind);
  }
}

TEST_F(MovieSceneTest, FlicFramesFollowTheSceneClock) {
  const std::string ten = WriteScratch("ten.flc", NumberedFlicFrames(10, 10));
  auto movie = Flic(ten);
  movie->Enter();
  ASSERT_TRUE(movie->playing);
  EXPECT_EQ(CurrentCursorShape(), 0);
  // Enter has already drawn the first frame, and the count is that of the frames after it: 0 goes
  // with pixel 100, 3 with 103, and 9 is the last of ten.
  EXPECT_EQ(movie->framesDecoded, 0u);
  EXPECT_EQ(ScreenPixel(), 100);
  // 1/15 s per frame: after 0.2 s the movie shows frame 3.
  Advance(200);
  movie->Update();
  EXPECT_EQ(movie->framesDecoded, 3u);
  EXPECT_EQ(ScreenPixel(), 103);
  // Far behind: every missing frame in one update, up to the last; then it ends.
  Advance(60000);
  movie->Update();
  EXPECT_EQ(movie->framesDecoded, 9u);
  EXPECT_EQ(ScreenPixel(), 109);
  EXPECT_FALSE(movie->playing);
  // The end of the movie leaves the file open; it is Leave that closes it.
  EXPECT_NE(movie->flic.file, nullptr);
  movie->Leave();
  EXPECT_EQ(movie->flic.file, nullptr);
}

// One frame lasts 1000 / 15 = 66.7 ms, so a single-frame movie still plays at 60 ms and is over at
// 70. Files that fail in Enter must still go through Update and Leave without trouble.
TEST_F(MovieSceneTest, FlicEdgeFiles) {
  struct Case {
    const char* name;
    Bytes file;
    bool plays_after_enter;
    uint32_t then_ms;
    bool plays_then;
  } cases[] = {
      {"one frame: shown for 1/15 s", NumberedFlicFrames(1, 1), true, 60, true},
      {"one frame: over after 1/15 s", NumberedFlicFrames(1, 1), true, 70, false},
      {"no frame: Enter fails", FlicFileOf(kFlicMagicFlc, 0, 4, 3, {}), false, 0, false},
      {"cut short: the missing frames end the movie", NumberedFlicFrames(2, 5), true, 1000, false},
      {"not a FLIC", Bytes(200, 7), false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts again from the same time, whatever the one before it used up.
    PlatformClockSetFake(1000, kStepMs);
    auto movie = Flic(WriteScratch("edge.flc", c.file));
    movie->Enter();
    EXPECT_EQ(bool(movie->playing), c.plays_after_enter);
    // The key hook goes in only when the movie really starts.
    EXPECT_EQ(bool(movie->hookRegistered), c.plays_after_enter);
    Advance(c.then_ms);
    movie->Update();
    EXPECT_EQ(bool(movie->playing), c.plays_then);
    movie->Leave();
    EXPECT_EQ(movie->flic.file, nullptr);
  }
}

// The movie's one frame is all black, so a 9 on the screen can come only from the background. The
// 4x3 surface matches the movie's size but not the screen's, and is left out.
TEST_F(MovieSceneTest, BackgroundShowsThroughOnlyWhenLargeEnough) {
  const std::string black = WriteScratch("black.flc", FlicFileOf(kFlicMagicFlc, 1, 4, 3, FrameOf({SubChunk(kFlicBlack, {})})));
  MemorySurface full(640, 480, 8), small(4, 3, 8);
  for (MemorySurface* s : {&full, &small})
    for (int32_t i = 0; i < s->pitch * s->height; ++i) s->pixels[i] = 9;
  struct Case {
    const char* name;
    Surface* background;
    uint8_t pixel;
  } cases[] = {{"screen-sized background", &full, 9}, {"smaller background: not used", &small, 0}, {"none", nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto movie = Flic(black, c.background);
    movie->Enter();
    EXPECT_TRUE(movie->playing);
    EXPECT_EQ(ScreenPixel(), c.pixel);
    movie->Leave();
  }
}

TEST_F(MovieSceneTest, EscapeEndsTheMovieAndTheSceneBelowComesBack) {
  const std::string ten = WriteScratch("ten.flc", NumberedFlicFrames(10, 10));
  BelowScene* below = new BelowScene;
  SceneGoTo(below);
  // SceneGoTo and SceneGoToAndReturn only ask for a switch; the next tick carries it out, which is
  // why a tick follows each request.
  SceneManagerTick();
  SceneGoToAndReturn(CreateMovieScene(ten.c_str(), nullptr));
  SceneManagerTick();
  auto* movie = dynamic_cast<FlicMovieScene*>(SceneCurrent());
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(CurrentCursorShape(), 0);
  // Starts at 5 so that the check for 0 proves the hook writes it even for a key it does not act
  // on.
  int32_t result = 5;
  EXPECT_EQ(MovieEscapeHook(nullptr, WM_KEYDOWN, 'A', 0, &result), 0);
  EXPECT_EQ(result, 0);
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), movie);
  MovieEscapeHook(nullptr, WM_KEYDOWN, VK_ESCAPE, 0, &result);
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), below);
  // Entered once at the start and once more on the return, and that second Enter is what sets
  // cursor 3 again.
  EXPECT_EQ(below->entered, 2);
  EXPECT_EQ(CurrentCursorShape(), 3);
}

TEST_F(MovieSceneTest, StreamedMoviePlaysAtTheProfileVolume) {
  struct Case {
    int32_t setting;
    // The setting runs from 0 to 100 and the volume to 127: 50 * 127 / 100 is 63.5, cut to 63.
    int32_t volume;
  } cases[] = {{100, 127}, {50, 63}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Static because the hook is a captureless lambda; it is assigned anew in each pass, as an
    // initializer would run only once.
    static int32_t setting;
    setting = c.setting;
    MovieSoundVolumeHook = [] { return setting; };
    std::unique_ptr<Scene> scene(CreateMovieScene("demo.cmv", nullptr));
    auto* movie = static_cast<StreamedMovieScene*>(scene.get());
    EXPECT_NE(std::string(movie->fileName.text).find("/movies/demo.cmv"), std::string::npos);
    movie->Enter();
    EXPECT_EQ(MoviePlayerVolume(), c.volume);
    ASSERT_TRUE(movie->playing);
    // 30 frames of 10 ms give the movie 300 ms to show something after its first frame.
    for (int i = 0; i < 30; ++i) {
      PlatformClockAdvanceFrame();
      movie->Update();
    }
    EXPECT_GT(MoviePlayerFramesShown(), 0);
    movie->Leave();
    EXPECT_FALSE(MoviePlayerPlaying());
  }
}

TEST_F(MovieSceneTest, AStreamedMovieUnderAnOverlayStandsStill) {
  StreamedMovieScene movie("demo.cmv", nullptr);
  movie.Enter();
  ASSERT_TRUE(movie.playing);
  for (int i = 0; i < 20; ++i) {
    PlatformClockAdvanceFrame();
    movie.Update();
  }
  const int32_t shown = MoviePlayerFramesShown();
  // Compared for exact equality later: the scene's time must stand still, not merely move little.
  const float time = movie.GetTime();
  movie.Suspend();
  EXPECT_TRUE(movie.paused);
  Advance(2000);
  movie.Update();
  EXPECT_EQ(MoviePlayerFramesShown(), shown);
  EXPECT_EQ(movie.GetTime(), time);
  movie.Resume();
  EXPECT_FALSE(movie.paused);
  for (int i = 0; i < 20; ++i) {
    PlatformClockAdvanceFrame();
    movie.Update();
  }
  EXPECT_GT(MoviePlayerFramesShown(), shown);
  // The two seconds spent suspended do not count as lateness, so the movie goes on from where it
  // stood and does not run out.
  EXPECT_TRUE(movie.playing);
  movie.Leave();
}

TEST_F(MovieSceneTest, StreamedMovieThatDoesNotPlayEndsAtOnce) {
  // One name has no file behind it and the other is nothing but an extension; the factory makes a
  // scene for both, and it is playback that fails.
  for (const char* name : {"missing.cmv", ".cmv"}) {
    SCOPED_TRACE(name);
    BelowScene* below = new BelowScene;
    SceneGoTo(below);
    SceneManagerTick();
    SceneGoToAndReturn(CreateMovieScene(name, nullptr));
    SceneManagerTick();  // entered, not playing: the switch is asked for
    SceneManagerTick();
    EXPECT_EQ(SceneCurrent(), below);
  }
}

// Counts its paints.
struct PaintCounter : Widget {
  int paints = 0;
  PaintCounter() : Widget(UiRect{0, 0, 10, 10}) {}
  void Paint(Canvas*, const UiRect*) override { ++paints; }
};

TEST_F(MovieSceneTest, WindowedMovieDrawsItsWidgetsOverShownFramesOnly) {
  WindowedMovieScene movie("demo.cmv");
  auto* counter = new PaintCounter;
  movie.widgets.AddChild(counter);
  movie.Enter();
  ASSERT_TRUE(movie.playing);
  EXPECT_EQ(CurrentWindowedMovie, &movie);
  // Frames are drawn over until the fourth has been shown.
  for (int i = 0; i < 100 && counter->paints < 4; ++i) {
    PlatformClockAdvanceFrame();
    movie.Update();
  }
  ASSERT_EQ(counter->paints, 4);
  // Two frames behind (a show less than 200 ms after the last): the frame is skipped, nothing drawn over it.
  Advance(170);
  // Advance runs no Update, so nothing has been painted since the loop.
  const int before = counter->paints;
  movie.Update();
  EXPECT_TRUE(MoviePlayerSkippingFrames());
  EXPECT_EQ(counter->paints, before);
  movie.Leave();
  // Enter sets this global to the scene and Leave must clear it, or it would point to a scene that
  // is gone once the test returns.
  EXPECT_EQ(CurrentWindowedMovie, nullptr);
}

}  // namespace
