// workshop: the game.
#include "game/app.h"

int main(int argc, char** argv) {
  const PlatformApp app{AppInit, AppFrame, AppShutdown};
  return PlatformRun(nullptr, nullptr, PlatformCommandLine{argc - 1, argv + 1}, 1, "Workshop", app);
}
