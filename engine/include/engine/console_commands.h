// The engine's debug commands of the console registry. Main thread only.
#pragma once

struct ConsoleCommand;

// Registers the commands always present; sets the engine entry that
// con_register_commands calls.
void con_commands_install();
void con_commands_register_all();

// The level player's position, angles and sector index in one line.
int con_cmd_where(ConsoleCommand* command, const char* text);
// The flag chosen by the record's argument: set by "on" or "1", cleared by
// "off" or "0", then its state on the status line.
int con_cmd_toggle(ConsoleCommand* command, const char* text);
