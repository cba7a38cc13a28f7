/*
 * Runs the scenes: one current scene, an optional overlay and a stack of waiting scenes. A switch
 * is only requested; a later SceneManagerTick leaves and deletes the current scene, then enters
 * the one on top of the stack. A scene that is still stacked is not deleted, which is how one is
 * kept to return to. While an overlay is open it alone is updated, and a requested switch waits
 * until it is closed.
 */
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "gui/scene.h"
#include "gui/widget_wrapper.h"
#include "platform/debug_trace.h"
#include "platform/input_devices.h"
#include "platform/runner.h"

void JournalPlaybackStep();

namespace {

struct SceneManagerState {
  bool runFlag = false;
  Scene* currentScene = nullptr;
  Scene* stack[kSceneStackSize] = {};
  int32_t count = 0;
  Scene* overlayScene = nullptr;
  bool switchRequested = false;
  void (*frameHook)() = nullptr;
};

SceneManagerState manager;

bool Stacked(Scene* s) {
  for (int32_t i = 0; i < manager.count; ++i)
    if (manager.stack[i] == s) return true;
  return false;
}

}  // namespace

bool SceneManagerRunning() { return manager.runFlag; }
void SceneManagerQuit() { manager.runFlag = false; }
Scene* SceneCurrent() { return manager.currentScene; }
Scene* SceneOverlay() { return manager.overlayScene; }
int32_t SceneStackCount() { return manager.count; }

Scene* ScenePeek(int32_t n) {
  if (n < 0 || n >= manager.count) return nullptr;
  // Counts from the top: with three scenes stacked, 0 gives stack[2] and 2 gives stack[0].
  return manager.stack[manager.count - 1 - n];
}
void SceneManagerSetFrameHook(void (*hook)()) { manager.frameHook = hook; }

bool SceneManagerStart() {
  manager.runFlag = true;
  return true;
}

void SceneManagerShutdown() {
  manager.runFlag = false;
  // Goes first because closing the overlay resumes the current scene, which must still exist then.
  if (manager.overlayScene) SceneCloseOverlay();
  if (Scene* s = manager.currentScene) {
    manager.currentScene = nullptr;
    s->Leave();
    SceneDelete(s);
  }
  while (manager.count > 0) {
    Scene* s = ScenePop();
    s->Leave();
    // A scene stacked twice survives the first pop, because SceneDelete still finds it on the
    // stack, and is deleted at the last one.
    SceneDelete(s);
  }
  manager.switchRequested = false;
  DeleteDeferredWidgets();
}

void SceneManagerPause() {
  if (manager.overlayScene)
    manager.overlayScene->Suspend();
  else if (manager.currentScene)
    manager.currentScene->Suspend();
}

void SceneManagerResume() {
  InputDevicesReset();
  if (manager.overlayScene)
    manager.overlayScene->Resume();
  else if (manager.currentScene)
    manager.currentScene->Resume();
}

bool ScenePush(Scene* s) {
  if (!s) {
    DebugTrace("scene push: no scene");
    return false;
  }
  if (manager.count >= kSceneStackSize) {
    DebugTrace("scene push: the stack holds %d scenes already; refused", kSceneStackSize);
    return false;
  }
  manager.stack[manager.count++] = s;
  // Pairs with the Resume in ScenePop: a scene is suspended as long as it waits on the stack. A
  // refused push leaves it untouched.
  s->Suspend();
  return true;
}

Scene* ScenePop() {
  if (manager.count == 0) {
    DebugTrace("scene pop: the stack is empty");
    return nullptr;
  }
  Scene* s = manager.stack[--manager.count];
  manager.stack[manager.count] = nullptr;
  s->Resume();
  return s;
}

void SceneRequestSwitch() { manager.switchRequested = true; }

void SceneGoTo(Scene* s) {
  ScenePush(s);
  SceneRequestSwitch();
}

void SceneGoToAndReturn(Scene* s) {
  // The current scene goes below s. The next switch pops s and leaves the old scene alive on the
  // stack, so a further SceneRequestSwitch brings it back through Enter.
  ScenePush(manager.currentScene);
  ScenePush(s);
  SceneRequestSwitch();
}

void SceneDelete(Scene* s) {
  if (!s || Stacked(s)) return;
  delete s;
}

void SceneOpenOverlay(Scene* s) {
  if (manager.currentScene) manager.currentScene->Suspend();
  manager.overlayScene = s;
  s->Enter();
  AddDirtyRect(DisplayArea());
}

void SceneCloseOverlay() {
  if (!manager.overlayScene) return;
  // The overlay is left but not deleted here, so it still belongs to the code that opened it.
  manager.overlayScene->Leave();
  manager.overlayScene = nullptr;
  if (manager.currentScene) manager.currentScene->Resume();
  AddDirtyRect(DisplayArea());
}

namespace {

bool TickScenes() {
  if (PlatformQuitRequested()) {
    manager.runFlag = false;
    return false;
  }
  if (manager.frameHook) manager.frameHook();
  JournalPlaybackStep();
  // Returns before the switch is looked at, so switchRequested stays set for the first tick
  // without an overlay.
  if (Scene* overlay = manager.overlayScene) {
    if (!overlay->paused) overlay->Update();
    return manager.runFlag;
  }
  if (manager.switchRequested) {
    manager.switchRequested = false;
    if (Scene* old = manager.currentScene) {
      // Cleared before Leave, so code called from there finds no current scene instead of one
      // about to be deleted.
      manager.currentScene = nullptr;
      old->Leave();
      SceneDelete(old);
    }
    // A widget of the old scene must not keep the pointer input.
    FocusWidget = nullptr;
    manager.currentScene = ScenePop();
    // With an empty stack the pop gives null, and the manager keeps ticking without a current
    // scene.
    if (manager.currentScene) manager.currentScene->Enter();
  }
  if (manager.currentScene && !manager.currentScene->paused) manager.currentScene->Update();
  // Read again at the end because an update may have called SceneManagerQuit.
  return manager.runFlag;
}

}  // namespace

bool SceneManagerTick() {
  const bool running = TickScenes();
  // Runs after TickScenes has returned, also on the quitting tick, so no scene update of this tick
  // is still running when the widgets go.
  DeleteDeferredWidgets();
  return running;
}
