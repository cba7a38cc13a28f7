// The game screen's message log, the engine's console lines into it, and the
// typed debug words.
#include <iterator>

#include "engine/camera.h"
#include "engine/console_commands.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/items.h"
#include "engine/world.h"
#include "game/game_engine.h"
#include "game/game_screen.h"
#include "platform/text_names.h"
#include "play/play_tuning.h"
#include "script/events.h"
#include "script/program.h"

namespace {

// Keeps the game screen's message log and carries out typed debug words. Typed text reaches
// RunDebugCommand, which finds it in the word table, acts on the player, the screen or the engine,
// and then passes it to ScreenBase. Console lines come in through EngineMessageCallback and go to
// the current screen's AddLogLine, which keeps them in a ring while the log is on.
constexpr int32_t kItemFuel = 20;
constexpr uint32_t kImmuneFlag = 0x8;
constexpr int32_t kTellGameEvent = 27;

// The eleven debug words, in the order they are tested.
enum DebugWord : int32_t {
  kDebugSpeedy,
  kDebugFly,
  kDebugHeal,
  kDebugFill,
  kDebugImmune,
  kDebugAllItems,
  kDebugStatistics,
  kDebugLog,
  kDebugCamera,
  kDebugKeys,
  kDebugTellGame,
};
// Kept in the order of DebugWord, because the index found is switched on. The assert below checks
// the number of words, not their order.
constexpr const char* kDebugWords[] = {"speedy", "fly",   "heal",   "fillup",    "immune",  "allitems",
                                       "stats",  "msglog", "camera", "debugkeys", "tellgame"};
static_assert(std::size(kDebugWords) == 11);

void SwitchCamera(int32_t slot) {
  cam_switch_to(slot);
  cam_update(slot);
}

}  // namespace

void GameScreen::AddLogLine(const char* text) {
  if (!logOn) return;
  // nextLogLine is the slot to write next. After slot kLogLines - 1 it returns to 0, so a full log
  // loses its oldest line.
  logLines[nextLogLine].AssignCStr(text);
  nextLogLine = (nextLogLine + 1) % kLogLines;
  Invalidate();
}

int EngineMessageCallback(const char* text) {
  if (CurrentGameScreen) CurrentGameScreen->AddLogLine(text);
  return 0;
}

void GameScreen::OnTypedCommand(const char* text) { RunDebugCommand(text); }

void GameScreen::RunDebugCommand(const char* text) {
  GameObject* p = world_current ? world_current->player : nullptr;
  // Without a running level the text goes nowhere, not even to the base class. The player may
  // still be null past this point, so the cases test p themselves.
  if (!world_current || eng_level_state == 0) return;
  int32_t word = 0;
  while (word < int32_t(std::size(kDebugWords)) && !TextEqualsNoCase(text, kDebugWords[word])) ++word;
  // An unknown text leaves word at 11, one past the last enumerator, and lands in default.
  switch (word) {
    case kDebugSpeedy:
      if (p) p->phys.reference_speed = p->actor.actor_host_real_b = kDebugSpeed;
      break;
    case kDebugFly:
      con_cmd_toggle_fly(nullptr, "");
      break;
    case kDebugHeal:
      if (p) p->actor.health = p->actor.max_health;
      break;
    case kDebugFill:
      if (p) attr_set(p, kItemFuel, attr_max(p, kItemFuel));
      break;
    case kDebugImmune:
      if (p) p->actor.actor_flags ^= kImmuneFlag;
      break;
    case kDebugAllItems:
      // With p in the condition, a missing player ends the loop before its first pass.
      for (int32_t n = 0; p && n < ITEM_KIND_COUNT; ++n) {
        const ItemKind* kind = attr_kind(n);
        if (!kind || !(kind->kind_flags & kItemHasIcon)) continue;
        attr_set_enabled(p, n, true);
        attr_set(p, n, attr_max(p, n));
      }
      break;
    case kDebugStatistics:
      statisticsOn = statisticsOn ? 0 : 1;
      Invalidate();
      break;
    case kDebugLog:
      logOn = logOn ? 0 : 1;
      // Comes after the switch of logOn, because AddLogLine drops lines while the log is off.
      if (logOn) AddLogLine(kLogFirstLine);
      Invalidate();
      break;
    case kDebugCamera:
      // From first person it goes to the chase camera, and from any other slot to first person.
      SwitchCamera(cam_current == &cam_slots[CAM_SLOT_FIRST_PERSON] ? CAM_SLOT_CHASE : CAM_SLOT_FIRST_PERSON);
      break;
    case kDebugKeys:
      input_bind_key(kDebugAction, kDebugKeyCode, 0);
      break;
    case kDebugTellGame:
      // Goes through the persistent world and not the level's; every instance of the named program
      // gets the event.
      for (int32_t i = 0; world_persistent && i < world_persistent->instance_count; ++i) {
        ScriptInstance* in = &world_persistent->instances[i];
        if (in->program && TextEqualsNoCase(in->program->name, kDebugProgramName))
          script_send(in, kTellGameEvent, 0, 0, 0, 0, 0);
      }
      break;
    default:
      break;
  }
  ScreenBase::OnTypedCommand(text);
}
