// The start-up sequence between the start-up movies and the workshop: the title
// screen fading in and out, the text crawl, then the question box and one or
// two movies. Each Enter of the sequence scene runs one step; a step that makes
// a screen shows it in the sequence's place and comes back when it ends.
#pragma once
#include <cstdint>

#include "gui/scene.h"
#include "gui/screen_base.h"

class StartupSequenceScene : public Scene {
 public:
  enum Step : uint32_t { kTitle = 0, kCrawl = 1, kQuestion = 2, kDone = 3 };
  uint32_t step = kTitle;

  explicit StartupSequenceScene(uint32_t first_step = kTitle) : step(first_step) {}
  void Enter() override;
};

// The title: a fixed screen that fades in from black, holds, and fades out for
// as long as it held; Esc ends it at once.
class VideoScreen : public ScreenBase {
 public:
  enum FadeState : uint32_t { kFadingIn = 0, kHolding = 1, kFadingOut = 2 };
  uint32_t fadeState = kFadingIn;
  int32_t fadeOverlay = -1;
  float elapsed = 0.0f;  // seconds in the current state

  VideoScreen();
  void Enter() override;
  void Leave() override;
  using ScreenBase::Update;
  void Update(float seconds) override;
  bool OnKey(uint8_t code, int32_t repeat) override;
};
