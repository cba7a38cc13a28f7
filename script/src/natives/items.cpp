// The item natives: the marked and enabled flags and the timers of player
// objects' items, and the current player object.
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/player.h"
#include "script/host_commands.h"
#include "script/native_table.h"
#include "script/vm.h"
#include "src/natives/native_constants.h"
#include "src/natives/native_support.h"

namespace {

// Lets scripts read and change the item flags and timers of player objects. Each item native pops
// its arguments last to first, then checks the object and the item number before it calls the
// engine, so a refused call still takes its arguments off the stack. The table at the end ties
// script names to these functions, and the family record exports it.
bool item(int32_t n) { return n >= 0 && n < ITEM_KIND_COUNT; }

void nat_attr_set_marked(ScriptInstance* in) {
  int32_t on = vm_pop_int(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (nat_player_with_slot(o) && item(n)) attr_set_marked(o, n, on != 0);
}

}  // namespace

// Stands outside the unnamed namespace, unlike its neighbours, so other sources can link to it.
void nat_attr_set_flag(ScriptInstance* in) {
  int32_t on = vm_pop_int(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (nat_player_with_slot(o) && item(n)) attr_set_enabled(o, n, on != 0);
}

namespace {

void nat_attr_is_marked(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // On a refused object or item no result is pushed, as the row's "nothing" records; a caller
  // can't count on a value here.
  if (nat_player_with_slot(o) && item(n)) vm_push_int(in, attr_is_marked(o, n) ? 1 : 0);
}

void nat_attr_is_enabled(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (nat_player_with_slot(o) && item(n)) vm_push_int(in, attr_is_enabled(o, n) ? 1 : 0);
}

void nat_player_object(ScriptInstance* in) { vm_push_int(in, player_current_object ? player_current_object->index : -1); }

void nat_attr_start_timer(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  // A period of exactly 0.001 is accepted. A NaN period fails the comparison and starts nothing.
  if (nat_player_with_slot(o) && item(n) && seconds >= kNatItemTimerMinimum) attr_start_timer(o, in, seconds, n);
}

void nat_attr_stop_timer(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // Pushes a value in both cases, so -1.0 stands for a refused object or item.
  vm_push_real(in, nat_player_with_slot(o) && item(n) ? attr_stop_timer(o, in, n) : -1.0f);
}

// The argument kinds are listed first to last, the reverse of the pops: "object,real,int" is
// popped as int, real, object. Change a row and its function together.
constexpr NativeRow kRows[] = {
    {"attr_set_marked", nat_attr_set_marked, "object,int,int", "-", "", "a player with a slot, items 0..49", false},
    {"attr_set_flag", nat_attr_set_flag, "object,int,int", "-", "", "sets or clears the enabled flag", true},
    {"attr_is_marked", nat_attr_is_marked, "object,int", "int", "nothing", "", false},
    {"attr_is_enabled", nat_attr_is_enabled, "object,int", "int", "nothing", "", false},
    {"player_object", nat_player_object, "", "int", "-1", "-1 without a current player", false},
    {"attr_start_timer", nat_attr_start_timer, "object,real,int", "-", "",
     "a period below 0.001 s does nothing; event 36 when due", false},
    {"attr_stop_timer", nat_attr_stop_timer, "object,int", "real", "-1.0", "the time since the timer was due", false},
};

}  // namespace

// The row count comes from the array's size, so an added row is picked up without an edit here.
const NativeFamily kItemNatives = {"items", kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
