/*
 * Reports a successful start but plays nothing; a requested movie is traced and yields null.
 */
#include "game/media_standins.h"

#include "platform/debug_trace.h"

bool MoviePlayerStartup(HostServices*) { return true; }
void MoviePlayerShutdown() {}

Scene* CreateMovieScene(const char* file_name, uint32_t) {
  DebugTrace("%s: movies are not played yet", file_name ? file_name : "(none)");
  return nullptr;
}
