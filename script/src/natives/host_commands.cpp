// The front end's command names, their stand-ins, the interaction value native
// and the sleep of a spoken line.
#include "script/host_commands.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "engine/clock.h"
#include "engine/probe.h"
#include "g3d/vec3.h"
#include "script/program.h"
#include "script/vm.h"

const HostCommandRow kHostCommands[kHostCommandCount] = {
    {"dialogue_allow_skip", "", "-", "the dialogue may be cut with Esc"},
    {"dialogue_forbid_skip", "", "-", "the dialogue may not be cut"},
    {"dialogue_clear", "", "-", "clears the choices, the subtitle and its voice; wakes the script waiting on the line"},
    {"say_line", "string,string", "-",
     "text key, voice: shows the subtitle, plays the voice and sleeps for its length, or for a reading time of "
     "the key's length"},
    {"play_voice", "string,int", "-",
     "base name, number: plays the voice of the machine's voice set and sleeps for its length; nothing while a "
     "voice line plays"},
    {"choice_add", "int,string,string,int", "-", "value, text key, base name, number: offers an answer"},
    {"choice_value", "", "int", "the picked answer's value; 0 before a pick"},
    {"choice_voice_wait", "", "-", "plays the picked answer's voice and sleeps for its length and 750 ms"},
    {"speak_line", "int,string,real,int", "-", "line number, voice, (unused), priority: a HUD voice line"},
    {"show_line", "int", "-", "shows HUD line n"},
    {"line_number", "", "int", "the number of the line last shown"},
    {"level_end", "", "-", "the level ends at the end of this frame"},
    {"mission_end", "", "-", "the same as level_end"},
    {"camera_position", "", "vector", "the current camera's position; (0, 0, 0) without one"},
    {"camera_sector", "", "int", "the current camera's sector; 0 without one"},
    {"voice_letter", "", "int", "the machine's first voice letter, or the second when the first is 'B'"},
    {"design_has_part", "string", "int", "1 when a part of the machine has the part type named (any case)"},
    {"design_flags", "int", "int", "the machine's flag word and the mask"},
    {"design_grade", "", "int", "the larger of the machine's two grades"},
    {"player_freeze", "", "-", "one more running interaction: the player stops and is held"},
    {"player_release", "", "-", "one interaction less; the last lets the player go"},
    {"player_stop_walking", "", "-", "the player's walking speed is kept at zero"},
    {"player_allow_walking", "", "-", "the player walks again"},
    {"part_unlock", "string", "-", "the part type named becomes available; an unknown name does nothing"},
    {"part_lock", "string", "-", "the part type named is no longer available"},
    {"mission_show", "string", "-", "the first mission of that name (any case) is listed on the map"},
    {"mission_hide", "string", "-", "the mission is no longer listed"},
    {"probe_value", "", "int", "the value carried by the current interaction"},
    {"item_set", "object,int,real", "-", "object, kind, count: a player's count of kind 0..49"},
    {"item_add", "object,int,real", "real", "object, kind, amount: the new count; 0.0 for no player or kind"},
    {"item_enable", "object,int,int", "-", "object, kind, on: enables or disables a player's kind"},
    {"bonus_items_grant", "", "-", "kinds 34 on are held, one per won bonus mission"},
    {"hud_flash_button", "", "-", "the HUD's flashing button blinks"},
    {"setup_name_set", "string", "-", "the setup name of the game screen"},
    {"movie_play", "string", "-", "plays the movie; the game comes back after it"},
};

namespace {

// Counts the commas and adds one, so "int,string,real,int" gives 4. The empty string must be
// caught first, or a command without arguments would count as having one.
int32_t argument_count(const char* kinds) {
  if (!*kinds) return 0;
  int32_t n = 1;
  for (const char* p = kinds; *p; ++p) n += *p == ',';
  return n;
}

// A native receives only the instance and can't be told which command it serves, so the row number
// is a template parameter and every row gets a function of its own.
template <int32_t I>
void stand_in(ScriptInstance* in) {
  const HostCommandRow& row = kHostCommands[I];
  ScriptValue dropped;
  // The arguments must leave the stack even though their values are ignored, or the script's later
  // pops would find them. Raw pops do for all kinds, so only the number matters.
  for (int32_t n = argument_count(row.arguments); n > 0; --n) vm_pop_raw(in, &dropped);
  if (std::strcmp(row.result, "int") == 0) vm_push_int(in, 0);
  if (std::strcmp(row.result, "real") == 0) vm_push_real(in, 0.0f);
  if (std::strcmp(row.result, "vector") == 0) vm_push_vector(in, Vec3{0.0f, 0.0f, 0.0f});
}

// Expands the sequence 0, 1, 2 and so on into stand_in<0>, stand_in<1>, stand_in<2>, so that a
// number known only at run time can select a template instance.
template <int32_t... I>
constexpr std::array<ScriptNative, sizeof...(I)> stand_in_table(std::integer_sequence<int32_t, I...>) {
  return {stand_in<I>...};
}

// Built from kHostCommandCount, so it grows with the command table and needs no upkeep by hand.
constexpr auto kStandIns = stand_in_table(std::make_integer_sequence<int32_t, kHostCommandCount>{});

}  // namespace

// Gives null for a number outside the table. The interaction value command gets its real native
// here, as that needs nothing but the global probe.
ScriptNative script_host_command_stand_in(int32_t i) {
  if (i < 0 || i >= kHostCommandCount) return nullptr;
  return i == kHostCommandProbeValue ? nat_probe_value : kStandIns[size_t(i)];
}

void script_register_host_commands(ScriptSymbolTable* table, const ScriptNative* handlers) {
  for (int32_t i = 0; i < kHostCommandCount; ++i) {
    ScriptNative handler = handlers ? handlers[i] : nullptr;
    script_register_native(table, handler ? handler : script_host_command_stand_in(i), kHostCommands[i].name);
  }
}

void script_register_host_command_stand_ins(ScriptSymbolTable* table) { script_register_host_commands(table, nullptr); }

// Hands the page to write piece by piece: the heading, then one piece per command. The text
// pointer may belong to a temporary string, so write must use or copy the text before it returns;
// user is passed through unchanged.
void script_host_commands_page(void (*write)(const char* text, void* user), void* user) {
  auto out = [&](const std::string& text) { write(text.c_str(), user); };
  out("# Script commands\n\n"
      "The game's own commands, which the game adds to every script's names after the natives. The\n"
      "tools add them too, so that level scripts compile and run there: in the level runners the item\n"
      "commands act on the items, every other command does nothing and answers 0.\n"
      "Arguments are given first to last as the script writes them; result `-`: nothing is pushed. A\n"
      "text argument that is not a string variable counts as empty. Commands that wait put the script\n"
      "to sleep in game time. The dialogue, HUD and machine commands need the running game screen:\n"
      "without it, or without what they use (a subtitle box, a choice list, a camera, a machine), they\n"
      "do nothing and answer 0. This page is printed by `scriptc commands`.\n\n"
      "| name | arguments | result | effect |\n|---|---|---|---|\n");
  for (const HostCommandRow& row : kHostCommands) {
    std::string arguments;
    // Widens each comma for reading: "int,string" becomes "int, string". An empty list stays empty
    // and is shown as "none" below.
    for (const char* p = row.arguments; *p; ++p) arguments += *p == ',' ? std::string(", ") : std::string(1, *p);
    out("| `" + std::string(row.name) + "` | " + (arguments.empty() ? "none" : arguments) + " | " + row.result +
        " | " + row.effect + " |\n");
  }
}

void nat_probe_value(ScriptInstance* in) { vm_push_int(in, probe.value); }

// Only marks the instance and returns; the calling native still runs to its end. With the game
// clock at 5000 and ms at 750, the wake time is 5750.
void script_instance_sleep(ScriptInstance* in, int32_t ms) {
  if (!in) return;
  in->state = kStateSleeping;
  in->wake_time = static_cast<int32_t>(clock_game_ms) + ms;
}

// Moves the wake time to now and leaves the state as sleeping, so the instance becomes due rather
// than running from here. An instance in another state keeps its wake time.
void script_instance_wake(ScriptInstance* in) {
  if (in && in->state == kStateSleeping) in->wake_time = static_cast<int32_t>(clock_game_ms);
}
