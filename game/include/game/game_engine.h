// The game engine as the front end starts and stops it: the engine's modules,
// the camera, input and console, the front end's script commands and AI
// behaviour, the persistent world, the item table with its icons, the console
// lines into the game screen's log, and the 3D library's loaders handed to the
// front end while no level runs. Main thread only.
#pragma once
#include <cstdint>

#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "engine/ai_behaviour_kinds.h"
#include "engine/console.h"
#include "engine/input.h"
#include "engine/items.h"

struct HostServices;
struct ScriptInstance;
class Surface;

// The item table's file and the name the AI profiles give the front end's behaviour.
inline constexpr const char* kItemTableFile = "items.itm";
inline constexpr const char* kTargetEventBehaviourName = "target_event";
// Item kind flag bits of the front end: the kind has an icon, the kind is usable.
inline constexpr uint32_t kItemHasIcon = 0x2;
inline constexpr uint32_t kItemUsable = 0x8;

// The engine's own loaders, found when the engine started; the game screen
// puts them back for each level.
struct EngineLoaderHooks {
  G3dTexsetLoadHook texsetLoad = nullptr;
  G3dTexsetFreeHook texsetFree = nullptr;
  G3dModelLoadHook modelLoad = nullptr;
  G3dModelFreeHook modelFree = nullptr;
  G3dClipLoadHook clipLoad = nullptr;
  G3dClipFreeHook clipFree = nullptr;
};
extern EngineLoaderHooks EngineHooks;
// Puts the remembered loaders into the 3D library.
void InstallEngineLoaders();

// One icon per item kind (owned), null when the kind has none.
extern Surface* ItemIcons[ITEM_KIND_COUNT];

// The engine calls of GameEngineStart and GameEngineStop, one record that
// tests fill with recorders; the program's holds the engine's own functions.
struct GameEngineCalls {
  bool (*engInit)(HostServices* services);
  int (*camInit)();
  bool (*inputInit)();
  void (*conInit)(int32_t commands);
  void (*conRingInit)(int32_t lines);
  void (*registerCommands)();
  int (*registerBehaviour)(const char* name, AiBehaviourFn callback, uint32_t required, uint32_t forbidden,
                           uint32_t messages);
  bool (*loadPersistentWorld)(const char* file_name);
  int32_t (*loadItemTable)(const char* file_name);
  int (*setConsoleHooks)(ConsoleHook print, ConsoleHook status);
  void (*addInputHandler)(InputHandler handler);
  void (*freePersistentWorld)();
  void (*releaseItemImages)();
  void (*conRingDisable)();
  void (*conShutdown)();
  void (*levelEnd)();
  bool (*inputShutdown)();
  void (*camShutdown)();
  void (*engShutdown)();
};
extern GameEngineCalls EngineCalls;

// Starts the engine, the cameras, input and the console; only when they all
// started do the script commands, the behaviour, the persistent world, the
// item table, the console hook, the input handlers and the loader hand-over
// follow. False when the engine part failed.
bool GameEngineStart(HostServices* services);
void GameEngineStop();

// Defines the item kinds from the table and loads the icons of the kinds
// flagged with one; the number of lines read, -1 when the table cannot be read.
int32_t LoadItemTable(const char* file_name = kItemTableFile);
// A new instance of the program marked 0x40, or null.
ScriptInstance* CreateItemScript(const char* name);
void ReleaseItemImages();

// The front end's AI behaviour: while active, a poll ends it (event 34 to the
// object's scripts, next allowed after the first parameter); a touch by the
// watched object once allowed starts it (event 33, ends after the second).
int32_t TargetEventBehaviour(AiController* controller, AiBehaviourEntry* entry, AiRuleState* rule, uint32_t event,
                             uintptr_t argument);
