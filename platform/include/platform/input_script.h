// Input scripts (.inp): per-frame input for tools and tests, queued as the
// headless back end's scripted input. The format is in docs/formats/input-script.md.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads the script through the tokenizer and queues its events, frames shifted
// by `frame_offset`. A bad line is reported with its file and line and skipped.
// Answers the number of events queued, or -1 when the file cannot be opened.
int32_t InputScriptQueue(const char* name, uint32_t frame_offset = 0);

// The next console line queued for a frame up to `frame`, copied (cut to fit)
// into `out` and taken from the queue; false when there is none. The host runs
// them: the input layer itself has no console.
bool InputScriptTakeConsoleLine(uint32_t frame, char* out, size_t size);
void InputScriptClearConsoleLines();
