// workshop: the game. `--gallery` shows the widget gallery instead of the workshop.
#include <cstring>
#include <vector>

#include "game/app.h"

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gallery") == 0)
      AppShowGallery(true);
    else
      args.push_back(argv[i]);
  }
  const PlatformApp app{AppInit, AppFrame, AppShutdown};
  return PlatformRun(nullptr, nullptr, PlatformCommandLine{int(args.size()), args.data()}, 1, "Workshop", app);
}
