/*
 * Keeps the cursor's display count and the mouse capture flag, and calls the window backend only
 * when the visible state or the capture flag changes.
 */
#include "platform/cursor.h"

#include "os/runner_internal.h"
#include "os/window_backend.h"

namespace {

int display_counter = 0;
bool captured = false;

}  // namespace

int PlatformShowCursor(bool show) {
  bool was_visible = display_counter >= 0;
  display_counter += show ? 1 : -1;
  // Zero counts as visible: from 0, two hides give -2, so two shows are needed before the cursor
  // returns.
  bool visible = display_counter >= 0;
  if (visible != was_visible && MainWindow()) os_window_backend().set_cursor_visible(visible);
  return display_counter;
}

bool os_cursor_visible() { return display_counter >= 0; }

void PlatformCaptureMouse(PlatformWindow window) {
  if (!window || window != MainWindow() || captured) return;
  captured = true;
  os_window_backend().set_capture(true);
}

void PlatformReleaseMouse() {
  if (!captured) return;
  captured = false;
  os_window_backend().set_capture(false);
}

bool PlatformMouseCaptured() { return captured; }
