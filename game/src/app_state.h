// The application's own state, shared by its source files.
#pragma once
#include <thread>

#include "platform/host_services.h"

struct AppState {
  HostServices table{};
  int32_t brightnessStep = 0;  // profiles keep it later; 0 until then
  int32_t screenshotCounter = 0;
  bool fatalExitRan = false;
  bool started = false;  // AppInit has run its first steps
  bool gallery = false;  // the widget gallery is the first screen
  std::thread::id mainThread;
};

extern AppState app_state;
