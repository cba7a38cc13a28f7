// The playable widget and the FLIC animation widget, on a hand-moved clock
// (Update's seconds), with FLIC files built byte by byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flic_builder.h"
#include "gui/input_state.h"
#include "media/flic.h"
#include "media/flic_animation.h"

namespace {

constexpr int32_t kId = 77;

// The root widget that the stop message reaches.
struct StopLog : Widget {
  // The ids of the stopped widgets, in the order their messages arrived.
  std::vector<intptr_t> stopped;
  StopLog() : Widget(UiRect{0, 0, 1, 1}) {}
  bool HandleMessage(WidgetMessage* m) override {
    if (m->id == kPlayableStoppedMessage) stopped.push_back(m->param);
    return true;
  }
};

// Puts the log in place as root for one scope and restores the previous root afterwards, so
// nothing is left pointing at a log that is gone.
struct RootScope {
  StopLog log;
  Widget* saved = RootWidget;
  RootScope() { RootWidget = &log; }
  ~RootScope() { RootWidget = saved; }
};

// Each case feeds a list of time steps to a ten-frame animation at 15 frames a second and checks
// the state at the end. A single step of 10/15 s reaches frame 10, which does not exist, so
// without looping the animation stops still showing frame 0. With looping, 12/15 s gives 12 % 10 =
// 2. With hold, the first 5 s are dropped and the next 2/15 s give frame 2.
TEST(FlicAnimation, PlaysByTheClock) {
  const std::string ten = WriteScratch("ten.flc", NumberedFlicFrames(10, 10));
  struct Case {
    const char* name;
    bool loop;
    bool hold;
    std::vector<float> updates;
    bool playing;
    uint32_t frame;
    std::vector<intptr_t> stopped;
  } cases[] = {
      {"one frame per 1/15 s", false, false, {1.0f / 15, 1.0f / 15, 1.0f / 15}, true, 3, {}},
      {"a non-looping animation stops after 10/15 s and posts its id", false, false, {10.0f / 15}, false, 0, {kId}},
      {"stopped, later updates post nothing more", false, false, {10.0f / 15, 1.0f, 1.0f}, false, 0, {kId}},
      {"a looping animation wraps to frame 2 at 12/15 s", true, false, {12.0f / 15}, true, 2, {}},
      {"hold: the first update adds no time", false, true, {5.0f}, true, 0, {}},
      {"hold: later updates count", false, true, {5.0f, 2.0f / 15}, true, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new log for each case, so stop messages from an earlier one are not counted.
    RootScope root;
    FlicAnimation* anim = CreateFlicAnimation(UiRect{0, 0, 4, 3}, ten.c_str(), kId, c.loop);
    ASSERT_NE(anim, nullptr);
    // The frames are there before Start, because the constructor loads them.
    EXPECT_EQ(anim->frameCount, 10u);
    EXPECT_FALSE(anim->playing);
    anim->Start(c.hold);
    for (float dt : c.updates) anim->Update(dt);
    EXPECT_EQ(bool(anim->playing), c.playing);
    EXPECT_EQ(anim->currentFrame, c.frame);
    EXPECT_EQ(root.log.stopped, c.stopped);
    delete anim;
  }
}

// Two animations share one id and a third widget has another. The first message starts both and
// the second stops both, which shows that neither of them swallows it: HandleMessage returns false
// throughout. Starting posts nothing, and stopping posts once for each widget.
TEST(FlicAnimation, MessagesToggleEveryPlayableAndPassOn) {
  RootScope root;
  const std::string path = WriteScratch("two.flc", NumberedFlicFrames(2, 2));
  ContainerWidget screen(UiRect{0, 0, 10, 10});
  FlicAnimation* a = new FlicAnimation(UiRect{0, 0, 4, 3}, path.c_str(), kId, true, 15.0f);
  FlicAnimation* b = new FlicAnimation(UiRect{0, 0, 4, 3}, path.c_str(), kId, true, 15.0f);
  PlayableWidget* other = new PlayableWidget(UiRect{0, 0, 1, 1}, kId + 1, false);
  screen.AddChild(a);
  screen.AddChild(b);
  screen.AddChild(other);
  WidgetMessage toggle{kId, 0, nullptr, nullptr};
  EXPECT_FALSE(screen.HandleMessage(&toggle));
  EXPECT_TRUE(a->playing && b->playing);
  EXPECT_FALSE(other->playing);
  EXPECT_TRUE(root.log.stopped.empty());
  EXPECT_FALSE(screen.HandleMessage(&toggle));
  EXPECT_FALSE(a->playing || b->playing);
  EXPECT_EQ(root.log.stopped, (std::vector<intptr_t>{kId, kId}));
  other->Stop();  // not playing: posts nothing
  EXPECT_EQ(root.log.stopped.size(), 2u);
}

// The first three files leave no frames: one does not exist, one is 5000 pixels wide against a
// limit of 4096, and one needs 65 x 1024 x 1024 bytes, which is 65 MiB against 64. The last states
// 5 frames but holds 3, and those 3 are kept.
TEST(FlicAnimation, RefusesAndKeepsWhatItCan) {
  const struct {
    const char* name;
    Bytes file;
    uint32_t frames;
  } cases[] = {
      {"missing file", {}, 0},
      {"wider than 4096", FlicFileOf(kFlicMagicFlc, 1, 5000, 2, FrameOf({})), 0},
      {"frames over 64 MiB", FlicFileOf(kFlicMagicFlc, 65, 1024, 1024, FrameOf({})), 0},
      {"fewer frames than stated: those made stay", NumberedFlicFrames(3, 5), 3},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty file in the table stands for a path that does not exist.
    const std::string path = c.file.empty() ? std::string("/nonexistent/none.flc")
                                            : WriteScratch("refuse" + std::to_string(n++) + ".flc", c.file);
    FlicAnimation anim(UiRect{0, 0, 4, 3}, path.c_str(), kId, true, 15.0f);
    EXPECT_EQ(anim.frameCount, c.frames);
    anim.Start(false);
    // Start refuses to play without frames.
    EXPECT_EQ(bool(anim.playing), c.frames > 0);
    MemorySurface screen(8, 8, 8);
    Canvas canvas{};
    screen.LockCanvas(&canvas);
    anim.playing = 1;  // even when forced to play, nothing is drawn without frames
    anim.Paint(&canvas, nullptr);
    screen.Unlock();
    // The top left pixel of frame 0 is 100; a screen nothing was drawn on keeps its 0.
    EXPECT_EQ(screen.pixels[0], c.frames ? 100 : 0);
  }
}

// The widget's corner is at (3, 2), and the clip ends before column 5 and row 4, so of the 4 x 3
// frame only columns 3 and 4 in rows 2 and 3 may appear.
TEST(FlicAnimation, DrawsTheCurrentFrameClippedAtItsPlace) {
  const std::string path = WriteScratch("draw.flc", NumberedFlicFrames(4, 4));
  FlicAnimation anim(UiRect{3, 2, 7, 5}, path.c_str(), kId, true, 15.0f);
  MemorySurface screen(8, 6, 8);
  Canvas canvas{};
  screen.LockCanvas(&canvas);
  anim.Paint(&canvas, nullptr);  // stopped: nothing
  anim.Start(false);
  // 2/15 s at 15 frames a second selects frame 2, whose top left pixel is 102.
  anim.Update(2.0f / 15);
  const UiRect clip{0, 0, 5, 4};
  anim.Paint(&canvas, &clip);
  screen.Unlock();
  // An FNV-1a hash over all 48 pixels, row by row, so that a stray pixel anywhere on the screen is
  // noticed, not just at the four points checked by hand.
  uint32_t hash = 2166136261u;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) hash = (hash ^ screen.pixels[y * screen.pitch + x]) * 16777619u;
  EXPECT_EQ(screen.pixels[2 * screen.pitch + 3], 102);
  EXPECT_EQ(screen.pixels[2 * screen.pitch + 4], 3);
  EXPECT_EQ(screen.pixels[2 * screen.pitch + 5], 0);  // right of the clip
  EXPECT_EQ(screen.pixels[4 * screen.pitch + 3], 0);  // below the clip
  EXPECT_EQ(hash, 320587930u);
}

// Only the text after the last dot counts: "flc" has no dot and "anim.flc.txt" ends in txt, so
// both are refused. The file with the upper-case ending is accepted, which shows that case does
// not matter.
TEST(FlicAnimation, FactoryTakesOnlyFlicNames) {
  const std::string path = WriteScratch("Anim.FLI", FlicFileOf(kFlicMagicFli, 1, 320, 200, FrameOf({})));
  for (const char* name : {"anim", "anim.bmp", "anim.flx", "flc", "anim.flc.txt"})
    EXPECT_EQ(CreateFlicAnimation(UiRect{0, 0, 1, 1}, name, kId, false), nullptr) << name;
  FlicAnimation* fli = CreateFlicAnimation(UiRect{0, 0, 1, 1}, path.c_str(), kId, false);
  ASSERT_NE(fli, nullptr);
  // The factory sets the rate itself, since its callers pass none.
  EXPECT_EQ(fli->frameRate, 15.0f);
  EXPECT_EQ(fli->frameCount, 1u);
  delete fli;
}

}  // namespace
