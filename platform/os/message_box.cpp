/*
 * Shows an error dialog, or prints the caption and text to stderr when the run is headless or
 * SDL's dialog fails.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/runner.h"

void ShowPlatformMessageBox(const char* caption, const char* text) {
  if (!caption) caption = "";
  if (!text) text = "";
  if (!PlatformIsHeadless() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0) return;
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}
