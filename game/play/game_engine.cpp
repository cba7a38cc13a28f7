// Starting and stopping the game engine for the front end, the item table with
// its icons, and the front end's AI behaviour.
#include "game/game_engine.h"

#include <string>

#include "engine/ai.h"
#include "engine/ai_behaviour_kinds.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/input.h"
#include "engine/item_table.h"
#include "engine/lifecycle.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "engine/weapons.h"
#include "game/game_screen.h"
#include "game/script_commands.h"
#include "gui/image_file.h"
#include "platform/text_names.h"
#include "script/events.h"
#include "script/program.h"

// Starts and stops the engine for the front end, and supplies the item table, its icons and one AI
// behaviour. GameEngineStart and GameEngineStop go through the EngineCalls table, so the functions
// they run can be exchanged there. Starting also takes the engine's loader hooks out and keeps
// them in EngineHooks, from where InstallEngineLoaders puts them back, so it must not be called
// before a successful start. Loading the item table fills ItemIcons, which owns its images until
// ReleaseItemImages.
EngineLoaderHooks EngineHooks;
Surface* ItemIcons[ITEM_KIND_COUNT] = {};

namespace {

constexpr int32_t kConsoleCommands = 64;
constexpr int32_t kConsoleLines = 16;
constexpr int32_t kItemScriptMarks = 0x40;
// The behaviour's state bits, events and the image extension of icons.
constexpr uint32_t kBehaviourRequired = 6;
constexpr uint32_t kBehaviourMessages = 4;
constexpr uint32_t kTouchedEvent = 4;
constexpr int32_t kTargetStartEvent = 33;
constexpr int32_t kTargetEndEvent = 34;
constexpr const char* kIconExtension = ".bmp";

// Called back with a row of the item table. row.kind indexes ItemIcons directly, so it has to lie
// between 0 and ITEM_KIND_COUNT - 1.
void DefineRow(const ItemTableRow& row, void*) {
  ScriptInstance* script = row.script[0] ? CreateItemScript(row.script) : nullptr;
  attr_define(row.kind, script, row.name, row.min_count, row.max_count, row.flags);
  delete ItemIcons[row.kind];
  // Cleared at once, because a row without an icon loads nothing below and would otherwise leave a
  // pointer to the deleted image.
  ItemIcons[row.kind] = nullptr;
  if ((row.flags & kItemHasIcon) && !TextEqualsNoCase(row.icon, ITEM_TABLE_NO_ICON))
    ItemIcons[row.kind] = LoadImage((std::string(row.icon) + kIconExtension).c_str());
}

}  // namespace

// Gives null for a missing or empty name and while no script hook is installed, so an item can go
// without a script.
ScriptInstance* CreateItemScript(const char* name) {
  if (!name || !*name || !script_hooks.instance_create) return nullptr;
  return script_hooks.instance_create(name, kItemScriptMarks);
}

int32_t LoadItemTable(const char* file_name) { return item_table_read(file_name, DefineRow, nullptr); }

void ReleaseItemImages() {
  for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) {
    delete ItemIcons[n];
    // Nulling the slot lets this run again, or DefineRow fill the slot later, without a second
    // delete.
    ItemIcons[n] = nullptr;
  }
}

GameEngineCalls EngineCalls = {
    .engInit = eng_init,
    .camInit = cam_init,
    .inputInit = input_init,
    .conInit = con_init,
    .conRingInit = con_ring_init,
    .registerCommands = RegisterGameScriptCommands,
    .registerBehaviour = aictl_register_behaviour,
    .loadPersistentWorld = eng_load_persistent_world,
    .loadItemTable = LoadItemTable,
    .setConsoleHooks = con_set_hooks,
    .addInputHandler = input_add_handler,
    .freePersistentWorld = eng_free_persistent_world,
    .releaseItemImages = ReleaseItemImages,
    .conRingDisable = con_ring_disable,
    .conShutdown = con_shutdown,
    .levelEnd = eng_level_end,
    .inputShutdown = input_shutdown,
    .camShutdown = cam_shutdown,
    .engShutdown = eng_shutdown,
};

bool GameEngineStart(HostServices* services) {
  const GameEngineCalls& e = EngineCalls;
  bool ok = e.engInit(services);
  // Each step runs only if those before it worked, so a failed engInit means that neither camera
  // nor input is started.
  ok = ok && e.camInit();
  ok = ok && e.inputInit();
  if (!ok) return false;
  e.conInit(kConsoleCommands);
  e.conRingInit(kConsoleLines);
  e.registerCommands();
  e.registerBehaviour(kTargetEventBehaviourName, TargetEventBehaviour, kBehaviourRequired, 0, kBehaviourMessages);
  e.loadPersistentWorld(ENG_PERSISTENT_WORLD);
  e.loadItemTable(kItemTableFile);
  e.setConsoleHooks(EngineMessageCallback, nullptr);
  e.addInputHandler(player_input_handler);
  e.addInputHandler(weapon_input_handler);
  e.addInputHandler(ScreenSizeSettingCallback);
  // Each setter hands back the hook it replaces, so one call both saves the hook and clears it.
  // Starting again without InstallEngineLoaders in between would save the nulls set here and lose
  // the real hooks.
  EngineHooks.texsetLoad = g3d_texset_set_load_hook(nullptr);
  EngineHooks.texsetFree = g3d_texset_set_free_hook(nullptr);
  EngineHooks.modelLoad = g3d_model_set_load_hook(nullptr);
  EngineHooks.modelFree = g3d_model_set_free_hook(nullptr);
  EngineHooks.clipLoad = g3d_anim_set_load_hook(nullptr);
  EngineHooks.clipFree = g3d_anim_set_free_hook(nullptr);
  return true;
}

void InstallEngineLoaders() {
  g3d_texset_set_load_hook(EngineHooks.texsetLoad);
  g3d_texset_set_free_hook(EngineHooks.texsetFree);
  g3d_model_set_load_hook(EngineHooks.modelLoad);
  g3d_model_set_free_hook(EngineHooks.modelFree);
  g3d_anim_set_load_hook(EngineHooks.clipLoad);
  g3d_anim_set_free_hook(EngineHooks.clipFree);
}

// The world and the icons go while the engine is still up. The rest largely undoes the start
// backwards: the ring before the console, input before the camera, and the engine itself last.
void GameEngineStop() {
  const GameEngineCalls& e = EngineCalls;
  e.freePersistentWorld();
  e.releaseItemImages();
  e.conRingDisable();
  e.conShutdown();
  e.levelEnd();
  e.inputShutdown();
  e.camShutdown();
  e.engShutdown();
}

// Sends a start event when the watched object touches this one, and an end event later. values[0]
// is 1 between the two, and host_timer holds the time before which touches are ignored.
int32_t TargetEventBehaviour(AiController* c, AiBehaviourEntry* entry, AiRuleState* rule, uint32_t event,
                             uintptr_t argument) {
  const uint32_t now = clock_game_ms;
  const uint32_t a = uint32_t(entry->ints[0]), b = uint32_t(entry->ints[1]);
  // a is the pause after an end and b the length of the active time, both in game milliseconds.
  if (event == 0 && rule->values[0] != 0.0f) {
    rule->values[0] = 0.0f;
    script_object_event(c->object, nullptr, kTargetEndEvent);
    // Counted from the actual end, so a late end still leaves the full pause.
    c->host_timer = now + a;
  } else if (event == kTouchedEvent && reinterpret_cast<GameObject*>(argument) == c->watched &&
             now >= c->host_timer) {
    rule->values[0] = 1.0f;
    script_object_event(c->object, c->object, kTargetStartEvent);
    // With a = 500 and b = 2000, a touch at 1000 sets next_due to 3000 and host_timer to 3500. An
    // end handled at 3100 moves host_timer on to 3600.
    rule->next_due = now + b;
    c->host_timer = now + a + b;
  }
  return 0;
}
