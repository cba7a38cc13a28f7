/*
 * Holds the two calls by which the engine shows a level message or speaks a line. Until a host
 * sets its own they print to the console, and setting null brings that default back.
 */
#include "engine/host_hooks.h"

#include "engine/console.h"

namespace {

void print_level_message(const char* text, const char* title) {
  con_printf("%s: %.128s", title ? title : "", text ? text : "");
}

int32_t print_speak_line(int32_t speaker, const char* key, int32_t priority) {
  con_printf("speaker %d says %s (priority %d)", speaker, key ? key : "", priority);
  return 0;
}

}  // namespace

ShowLevelMessageFn ShowLevelMessage = print_level_message;
SpeakLineFn SpeakLine = print_speak_line;

void host_hooks_set_level_message(ShowLevelMessageFn hook) {
  ShowLevelMessage = hook ? hook : print_level_message;
}

void host_hooks_set_speak_line(SpeakLineFn hook) { SpeakLine = hook ? hook : print_speak_line; }
