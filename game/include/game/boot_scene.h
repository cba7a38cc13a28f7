// The first scene of the front end: entered once the start-up movies end, it
// starts the game engine and every piece of shared front-end data in a fixed
// order and pushes the first screens; its destructor, at shutdown, saves the
// profile and takes everything down again. It stays at the bottom of the
// scene stack; entered again (every screen above it ended), it ends the program.
#pragma once
#include <cstdint>

#include "gui/scene.h"

class SoundManager;

// What the boot brings up and takes down, one call a step, in the order the
// boot calls them. The program uses the class as it stands; tests derive
// recorders from it.
class BootServices {
 public:
  virtual ~BootServices() = default;
  // Start-up. The first three report whether they started.
  virtual bool StartEngine();
  virtual bool StartTextureCache();
  virtual bool StartFonts();
  virtual void SeedRandom();  // --seed, else the wall clock
  virtual void StartSound();
  virtual void LoadStrings();
  virtual void MakeDataFolder();
  virtual void LoadDisplayPalette();  // only on a 16-bit display
  virtual void InitCategoryColours();
  virtual void LoadPartTypes();
  virtual void LoadMissions();
  virtual int32_t CountProfiles();
  // Shutdown.
  virtual void SaveProfile();
  virtual void StopSound();
  virtual void FreeMissions();
  virtual void FreeDesign();
  virtual void FreePartTypes();
  virtual void FreeStrings();
  virtual void ReleaseNames();  // the design's, the profile's and the setup's
  virtual void StopFonts();
  virtual void StopTextureCache();
  virtual void ForgetRenderSettings();
  virtual void StopEngine();
};

class BootScene : public Scene {
 public:
  // With `gallery` the widget gallery is shown instead of the workshop and the
  // flow. `services` (not owned) default to the program's own.
  explicit BootScene(bool gallery = false, BootServices* services = nullptr);
  ~BootScene() override;
  void Enter() override;
  void Suspend() override { PauseClock(); }
  void Resume() override { ResumeClock(); }

  // The start-up (steps before the screens): true when the engine, the
  // texture cache and the fonts started. Stop takes down what Start made and
  // nothing else: after a failed start only the services that did start.
  bool Start();
  void Stop();
  // The engine, the texture cache and the fonts started, the shared data loaded.
  bool started() const { return started_; }

 private:
  bool gallery_;
  BootServices* services_;
  bool entered_ = false;
  bool engineUp_ = false, textureCacheUp_ = false, fontsUp_ = false;
  bool started_ = false;
};

// The boot's sound manager.
extern SoundManager* BootSoundManager;

// "setup N" and "startup N" for each flow scene the boot makes, in order (tests read it).
extern void (*FlowScenePushedHook)(const char* which, int32_t step);
