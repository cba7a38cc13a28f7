// The engine's debug commands of the console registry. Main thread only.
#pragma once

struct ConsoleCommand;
struct GameObject;

// The text of a command that needs a level when there is none.
constexpr const char* CON_NO_LEVEL = "no level";
// The command list's columns: names in columns of 15 characters, a line printed
// when the next name would pass column 79 (five to a line).
constexpr int CON_LIST_COLUMN = 15;
constexpr int CON_LIST_WIDTH = 79;
// The counters file, under the user path.
constexpr const char* CON_COUNTERS_FILE = "counters.txt";

// Sets the engine entry that con_register_commands calls.
void con_commands_install();
// The two commands always present, then, in developer mode, the 22 others.
void con_commands_register_all();

// The level's player object, or null without a level; the second form prints
// the no-level text when it gives null.
GameObject* con_level_player();
GameObject* con_level_player_or_say();

// A header with the count, then the names in columns.
int con_cmd_list(ConsoleCommand* command, const char* text);
// Swaps the player's free flight (physics flags 0x2000 and 0x1).
int con_cmd_toggle_fly(ConsoleCommand* command, const char* text);
// The level world's memory report, or the persistent world's with any text.
int con_cmd_memory(ConsoleCommand* command, const char* text);
// The heap's three counters in one line.
int con_cmd_print_counters(ConsoleCommand* command, const char* text);
// The three counters and the size classes in use, one line each, into the
// counters file (written through a temporary file); 0 when it cannot be opened.
int con_cmd_save_counters(ConsoleCommand* command, const char* text);
// The level's texture sets in use, by bytes per face, the largest last.
int con_cmd_texset_usage(ConsoleCommand* command, const char* text);
// "x y z [pitch heading roll]": the player to the point (default orientation
// without all six numbers); fewer than three numbers do nothing.
int con_cmd_teleport(ConsoleCommand* command, const char* text);
// "n": event 1 to the script of item kind n for the player, when it may use it.
int con_cmd_use_item(ConsoleCommand* command, const char* text);
// "n": the current player to its player start n (from 1).
int con_cmd_goto_start(ConsoleCommand* command, const char* text);

// The level player's position, angles and sector index in one line.
int con_cmd_where(ConsoleCommand* command, const char* text);
// The flag chosen by the record's argument: set by "on" or "1", cleared by
// "off" or "0", then its state on the status line.
int con_cmd_toggle(ConsoleCommand* command, const char* text);
