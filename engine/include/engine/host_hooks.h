// The engine's two direct calls into the host: the level message (shown when a
// level begins and when a player dies with no restart allowed) and the game
// screen's voice lines. Until the host installs its own, both print to the
// console. Null restores a default.
#pragma once
#include <cstdint>

// Shows `text` (at most 128 characters) with the fixed `title` text.
using ShowLevelMessageFn = void (*)(const char* text, const char* title);
// Speaks the voice line named by `key` with its subtitle; a line already being
// spoken is not replaced by one of lower priority. The answer is the host's.
using SpeakLineFn = int32_t (*)(int32_t speaker, const char* key, int32_t priority);

extern ShowLevelMessageFn ShowLevelMessage;
extern SpeakLineFn SpeakLine;

void host_hooks_set_level_message(ShowLevelMessageFn hook);
void host_hooks_set_speak_line(SpeakLineFn hook);
