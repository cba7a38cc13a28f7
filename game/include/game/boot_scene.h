// The first scene of the front end: entered once the start-up movies end, it
// starts the game engine and every piece of shared front-end data in a fixed
// order and pushes the first screens; its destructor, at shutdown, saves the
// profile and takes everything down again. It stays at the bottom of the
// scene stack; entered again (every screen above it ended), it ends the program.
#pragma once
#include <cstdint>

#include "gui/scene.h"

class SoundManager;

class BootScene : public Scene {
 public:
  // With `gallery` the widget gallery is shown instead of the workshop and the flow.
  explicit BootScene(bool gallery = false) : gallery_(gallery) {}
  ~BootScene() override;
  void Enter() override;
  void Suspend() override { PauseClock(); }
  void Resume() override { ResumeClock(); }

  // The start-up (steps before the screens): true when the engine, the
  // texture cache and the fonts started. Stop takes down what Start made.
  bool Start();
  void Stop();

 private:
  bool gallery_;
  bool entered_ = false;
};

// The boot's process-wide state.
extern uint8_t BootStarted;
extern SoundManager* BootSoundManager;

// The setup flow's placeholder: it records its push and ends at once. The
// real setup flow is SetupFlowScene (game/setup_screen.h); the boot takes it
// once the runs that boot on a fresh user folder answer its films and question.
class SetupFlowStandIn : public Scene {
 public:
  explicit SetupFlowStandIn(int32_t step);
  void Enter() override;
};
// "setup N" and "startup N" for each flow scene the boot makes, in order (tests read it).
extern void (*FlowScenePushedHook)(const char* which, int32_t step);
