// Scenes and the scene manager: one current scene, a stack of ten waiting to
// run, a modal overlay, switches carried out at the next frame, and journal
// playback. Main thread only.
#pragma once
#include <cstdint>
#include <cstddef>

// Every scene has a pausable clock of its own in seconds of the services ticks.
class Scene {
 public:
  uint8_t paused = 0;
  float startSeconds = 0;
  float pauseStartSeconds = 0;
  float pausedTotalSeconds = 0;

  Scene();
  virtual void Enter() {}
  virtual void Leave() {}
  virtual void Suspend() {}
  virtual void Resume() {}
  virtual void Update() {}
  // What kind of scene this is, for callers that must know what lies below
  // them on the stack; 0 for an ordinary scene.
  virtual int32_t Kind() const { return 0; }
  virtual ~Scene() = default;

  void RestartClock();
  // While paused: the time the pause began.
  float GetTime() const;
  void PauseClock();
  void ResumeClock();
};

// The services clock in seconds.
float SceneClockNow();

inline constexpr int32_t kSceneStackSize = 10;

bool SceneManagerStart();
void SceneManagerShutdown();
void SceneManagerPause();
// Resets the input devices, then resumes the overlay, else the current scene.
void SceneManagerResume();
// Stacks and suspends the scene; a null scene, or one more than ten, is refused
// (with a diagnostic; the scene is not deleted) and false answered.
bool ScenePush(Scene* scene);
// Null with a diagnostic when the stack is empty; otherwise resumed.
Scene* ScenePop();
void SceneRequestSwitch();
void SceneGoTo(Scene* scene);
void SceneGoToAndReturn(Scene* scene);
// Deletes the scene unless it is null or stacked.
void SceneDelete(Scene* scene);
void SceneOpenOverlay(Scene* scene);
void SceneCloseOverlay();
// One frame: quit test, the frame hook, journal playback, then the overlay, or
// a pending switch and the current scene. Answers the run flag.
bool SceneManagerTick();
// The run flag: set by SceneManagerStart, cleared by the quit test, by
// SceneManagerQuit and by shutdown.
bool SceneManagerRunning();
// Clears the run flag: the program ends after this frame.
void SceneManagerQuit();
Scene* SceneCurrent();
Scene* SceneOverlay();
int32_t SceneStackCount();
// The stacked scene n places below the stack's top (0 the top); null when n is
// negative or past the bottom.
Scene* ScenePeek(int32_t n);

// Called each tick after the quit test; null for none.
void SceneManagerSetFrameHook(void (*hook)());

// Journal playback of 'D', 'U' and 'K' lines (other letters are not kept).
struct JournalEvent {
  float time;
  char kind;
  int32_t a;
  int32_t b;
};
void JournalLoadPlayback(const char* file_name);
void JournalClearPlayback();
// Events still to replay.
size_t JournalPlaybackCount();
