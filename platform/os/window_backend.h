// The window services each back end implements for the runner.
#pragma once
#include <cstdint>

#include "os/backend.h"
#include "platform/command_line.h"

struct OsWindowBackend {
  OsBackend kind;
  // Creates the main window and reports its first state through os_input_reset;
  // false when no window can be made.
  bool (*open)(const char* title, int show_command, DisplayChoice display);
  // Delivers the input that has arrived for `frame` through os_input_event.
  void (*pump)(uint32_t frame);
  void (*show)(int show_command);
  // The application destroyed the main window: hide it. Its resources stay until
  // close, because the display shuts down after the loop has ended.
  void (*destroyed)();
  void (*close)();
  void (*set_cursor_visible)(bool visible);
  void (*set_capture)(bool captured);
  void (*set_title)(const char* title);
  // Relative mouse mode while the input devices are acquired.
  void (*set_relative_mouse)(bool on);
  // Waits as needed to keep a steady frame rate.
  void (*pace)();
};

const OsWindowBackend& os_headless_window_backend();
const OsWindowBackend& os_sdl_window_backend();
// The chosen back end's table.
const OsWindowBackend& os_window_backend();
