// Opens the main window and runs frames until it is closed or --frames N have run.
#include "platform/runner.h"
#include "platform/window_messages.h"

namespace {

int init() { return 1; }

void frame() {
  if (PlatformQuitRequested() && MainWindow()) PlatformDestroyWindow(MainWindow());
}

void shutdown() {}

}  // namespace

int main(int argc, char** argv) {
  PlatformApp app{init, frame, shutdown};
  return PlatformRun(nullptr, nullptr, {argc - 1, argv + 1}, SW_SHOWNORMAL, "Workshop", app);
}
