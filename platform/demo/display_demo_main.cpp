// The display demonstration program.
#include "display_demo_scene.h"
#include "platform/window_messages.h"

// The program name is dropped, so PlatformRun gets just the arguments after it.
int main(int argc, char** argv) {
  return PlatformRun(nullptr, nullptr, {argc - 1, argv + 1}, SW_SHOWNORMAL, "Workshop display",
                     DisplayDemoApp());
}
