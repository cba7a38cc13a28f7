#include "os/headless/headless_queue.h"
#include "os/input_event.h"
#include "os/window_backend.h"

// The virtual main window: always focused with the pointer inside until scripted
// input says otherwise; it shows nothing and never waits.
namespace {

bool open(const char*, int, DisplayChoice) {
  int width = 0;
  int height = 0;
  headless_window_size(&width, &height);
  os_input_reset({width, height, width, height}, true, true);
  return true;
}

void pump(uint32_t frame) { headless_deliver(frame); }
void show(int) {}
void destroyed() {}
void close() {}
void set_cursor_visible(bool) {}
void set_capture(bool) {}
void set_title(const char*) {}
void set_relative_mouse(bool) {}
void pace() {}

const OsWindowBackend backend{OsBackend::kHeadless, open, pump, show, destroyed, close,
                              set_cursor_visible, set_capture, set_title, set_relative_mouse,
                              pace};

}  // namespace

const OsWindowBackend& os_headless_window_backend() { return backend; }
