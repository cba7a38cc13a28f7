/*
 * Provides the player lookup shared by the console commands, a few basic commands and the list
 * that registers them all. con_commands_install puts con_commands_register_all into eng_entries,
 * and con_register_commands later calls it from there. The on/off commands share one handler, and
 * the argument stored with each name selects the flag. Two commands are registered in every case;
 * the rest need the developer option to be set when registration runs.
 */
#include <cstdio>
#include <cstring>

#include "engine/ai.h"
#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/engine_state.h"
#include "engine/entries.h"
#include "engine/game_object.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"

namespace {

constexpr uint32_t kRenderToggleFlag = 0x2;
constexpr uint32_t kActorToggleFlag = 0x8;

bool word_is(const char* text, const char* a, const char* b) {
  return std::strcmp(text, a) == 0 || std::strcmp(text, b) == 0;
}

}  // namespace

// Returns null unless a level is marked as loaded and a current world exists; the player itself
// may also be null.
GameObject* con_level_player() {
  if (!world_level_loaded || !world_current) return nullptr;
  return world_current->player;
}

GameObject* con_level_player_or_say() {
  GameObject* player = con_level_player();
  if (!player) con_print(CON_NO_LEVEL);
  return player;
}

int con_cmd_where(ConsoleCommand*, const char*) {
  GameObject* player = con_level_player_or_say();
  if (!player) return 0;
  // Without a sector there is no index to print, yet the command counts as done and returns 1.
  if (!player->sector) {
    con_print("not in a sector");
    return 1;
  }
  Vec3 angles;
  g3d_matrix_to_euler(&player->orientation, &angles);
  con_printf("at %.2f %.2f %.2f angles %.1f %.1f %.1f sector %d", player->position.x, player->position.y,
             player->position.z, angles.x, angles.y, angles.z, player->sector->index);
  return 1;
}

// Finds the flag word and bit for the command's argument, changes the bit if asked, then reports
// its state. It does not flip: "on" or "1" sets, "off" or "0" clears, and other text or none only
// shows the state.
int con_cmd_toggle(ConsoleCommand* command, const char* text) {
  uint32_t* word;
  uint32_t bit;
  switch (command->argument) {
    case 0: word = &eng_option_word, bit = ENG_OPTION_NO_AI; break;
    case 1: word = &portal_render_flags, bit = kRenderToggleFlag; break;
    case 2: word = &eng_option_word, bit = ENG_OPTION_NO_ANIMSETS; break;
    case 3: word = &eng_option_word, bit = ENG_OPTION_REPORT_PROJECTILE_FACES; break;
    case 4: word = &eng_option_word, bit = ENG_OPTION_UNUSED_TOGGLE; break;
    case 5: {
      GameObject* player = con_level_player_or_say();
      // The actor flags are touched only on an object of the player class.
      if (!player || player->klass != OBJ_CLASS_PLAYER) return 0;
      word = &player->actor.actor_flags, bit = kActorToggleFlag;
      break;
    }
    case 6: word = &eng_option_word, bit = ENG_OPTION_NO_NOTICING; break;
    case 7: word = &eng_option_word, bit = ENG_OPTION_SLOW_CLOCK; break;
    default: return 0;
  }
  // The whole text must match, so "on " with a trailing space changes nothing.
  if (text && word_is(text, "on", "1")) *word |= bit;
  if (text && word_is(text, "off", "0")) *word &= ~bit;
  char line[128];
  std::snprintf(line, sizeof line, "%s %s", command->name, (*word & bit) ? "on" : "off");
  con_print_status(line);
  return 1;
}

void con_commands_register_all() {
  con_register_command(con_cmd_where, "where", 0);
  con_register_command(con_cmd_toggle, "report_faces", 3);
  // Read once, here. Setting the option afterwards adds no commands until registration runs again.
  if (!(eng_option_word & ENG_OPTION_DEVELOPER)) return;
  con_register_command(con_cmd_list, "commands", 0);
  con_register_command(con_cmd_toggle, "no_ai", 0);
  con_register_command(con_cmd_toggle, "no_notice", 6);
  con_register_command(con_cmd_toggle, "render_flag", 1);
  con_register_command(con_cmd_toggle, "no_anim", 2);
  // The function pointer is copied into the command record, so a script module has to replace
  // these entries before registration; a later change to eng_entries is not seen.
  con_register_command(eng_entries.script_trace_command, "trace", 0);
  con_register_command(eng_entries.script_list_command, "scripts", 0);
  con_register_command(eng_entries.script_dump_command, "dump", 0);
  con_register_command(con_cmd_toggle, "flag_80", 4);
  con_register_command(con_cmd_dump_controller, "controller", 0);
  con_register_command(con_cmd_list_controllers, "controllers", 0);
  con_register_command(con_cmd_toggle_fly, "fly", 0);
  con_register_command(con_cmd_memory, "memory", 0);
  con_register_command(con_cmd_print_counters, "counters", 0);
  con_register_command(con_cmd_save_counters, "save_counters", 0);
  con_register_command(con_cmd_toggle, "immune", 5);
  con_register_command(eng_entries.script_disable_command, "disable", 0);
  con_register_command(con_cmd_texset_usage, "texsets", 0);
  con_register_command(con_cmd_teleport, "teleport", 0);
  con_register_command(con_cmd_use_item, "use", 0);
  con_register_command(con_cmd_toggle, "slow_clock", 7);
  con_register_command(con_cmd_goto_start, "goto_start", 0);
}

int con_cmd_list(ConsoleCommand*, const char*) {
  con_printf("%d commands:", con_command_count);
  char line[CON_LIST_WIDTH + 1] = "";
  int used = 0;
  for (int32_t i = 0; i < con_command_count; ++i) {
    // The row is printed as soon as one more column would not fit, which keeps the writes below
    // within the line buffer.
    if (used + CON_LIST_COLUMN > CON_LIST_WIDTH) {
      con_print(line);
      used = 0;
    }
    // Pads each name to a full column and cuts it one short of that, so neighbours are separated
    // by at least one space and used grows by exactly CON_LIST_COLUMN.
    used += std::snprintf(line + used, sizeof line - size_t(used), "%-*.*s", CON_LIST_COLUMN, CON_LIST_COLUMN - 1,
                          con_commands[i].name);
  }
  // Prints the last, partly filled row; an empty table prints none.
  if (used) con_print(line);
  return 1;
}

void con_commands_install() { eng_entries.register_console_commands = con_commands_register_all; }
