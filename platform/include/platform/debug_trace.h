// The host half's diagnostic output, and where the engine half's reports end.
// Silent by default; verbose mode (set by --verbose, or WS_VERBOSE=1 in the
// environment) writes every trace to standard error as one line.
#pragma once

void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

void sys_set_verbose(bool on);
bool sys_is_verbose();
