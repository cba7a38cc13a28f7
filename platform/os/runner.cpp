/*
 * Runs the application's main loop over one window back end, SDL or headless. PlatformRun parses
 * the command line, opens the window, calls app.init, repeats RunPlatformFrame until the main
 * window is destroyed, then calls app.shutdown and releases everything through end_run. In a
 * frame, input and the journal come first, queued messages then go to the hooks, and the
 * application's frame runs last. The state lives in globals of this file, so a second run is
 * refused while one is active.
 */
#include "platform/runner.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <string>

#include "os/display_screen.h"
#include "os/message_hooks.h"
#include "os/runner_internal.h"
#include "os/window_backend.h"
#include "platform/clock.h"
#include "platform/input_journal.h"
#include "os/input_journal.h"
#include "platform/command_line.h"
#include "platform/cursor.h"
#include "platform/headless_input.h"

struct PlatformWindowRecord {
  bool alive = false;
};

namespace {

struct QueuedMessage {
  uint32_t message;
  uint32_t wparam;
  int32_t lparam;
};

struct RunnerState {
  bool running = false;
  const PlatformApp* app = nullptr;
  // Never null: it starts at the headless table and end_run puts that back, so queries outside a
  // run work and report headless.
  const OsWindowBackend* backend = &os_headless_window_backend();
  std::deque<QueuedMessage> queue;
  uint32_t frames_started = 0;  // every RunPlatformFrame, nested ones included
  uint32_t frames_worked = 0;   // frames whose app.frame ran without a quit request
  std::string title;
  int show_command = 1;  // SW_SHOWNORMAL
};

RunnerState runner;
PlatformWindowRecord main_window;
std::atomic<int> quit_requested{0};

// Turns a reached frame limit into a quit request. With a limit of 3, the third counted frame
// raises the request, and a fourth lets the application see it before the loop destroys the
// window.
void check_frame_limit() {
  const PlatformSettings& settings = platform_settings();
  if (settings.has_frame_limit && runner.frames_worked >= settings.frame_limit) os_request_quit();
}

bool open_window(int show, const char* title, const PlatformSettings& settings) {
  runner.show_command = show;
  runner.backend = &os_headless_window_backend();
  if (!settings.headless) {
    // The SDL table becomes current only after its window has opened; otherwise the headless table
    // set above stays and its open decides the result.
    const OsWindowBackend& sdl = os_sdl_window_backend();
    if (sdl.open(title, show, settings.display)) {
      runner.backend = &sdl;
      if (auto window = display_output_open_window()) os_screen_set_output(std::move(window));
      return true;
    }
    std::fputs("No display could be opened; running headless.\n", stderr);
  }
  return runner.backend->open(title, show, settings.display);
}

// Serves the normal end as well as a failed window or a failed init, so it can run with no window
// open. The back end pointer is reset only after close has been called through it.
void end_run() {
  InputJournalClose();
  os_screen_set_output(display_output_open_memory());  // before its window goes
  runner.backend->close();
  runner.backend = &os_headless_window_backend();
  runner.running = false;
  runner.app = nullptr;
  runner.queue.clear();
  main_window.alive = false;
  HeadlessClearQueue();
}

}  // namespace

const OsWindowBackend& os_window_backend() { return *runner.backend; }
OsBackend os_backend() { return runner.backend->kind; }

// Input delivered outside a run (tools feeding the devices) posts nothing.
void os_post_message(uint32_t message, uint32_t wparam, int32_t lparam) {
  if (!runner.running) return;
  runner.queue.push_back({message, wparam, lparam});
}

// Only raises a flag. Nothing is queued and no window is touched; PlatformRun acts on it between
// frames.
void os_request_quit() { quit_requested = 1; }

int PlatformQuitRequested() { return quit_requested.load(); }

int PlatformRun(void*, void*, PlatformCommandLine command_line, int show, const char* title,
                const PlatformApp& app) {
  PlatformSettings settings;
  std::string error;
  switch (cmdline_parse(command_line.count, command_line.args, &settings, &error)) {
    case CommandLineResult::kError:
      std::fprintf(stderr, "%s\n\n%s", error.c_str(), cmdline_usage());
      return 2;
    case CommandLineResult::kHelp:
      std::fputs(cmdline_usage(), stdout);
      return 0;
    case CommandLineResult::kRun:
      break;
  }
  if (runner.running) {
    std::fputs("The platform runner is already running.\n", stderr);
    return 1;
  }
  // Applied only after the check above, so a refused second run leaves the settings of the active
  // one alone.
  cmdline_apply(settings);
  os_screen_set_fullscreen_allowed(settings.display != DisplayChoice::kWindowed);

  quit_requested = 0;
  runner.frames_started = 0;
  runner.frames_worked = 0;
  runner.queue.clear();
  runner.title = title ? title : "";
  if (!open_window(show, runner.title.c_str(), settings)) {
    std::fputs("The main window could not be created.\n", stderr);
    end_run();
    return 1;
  }
  main_window.alive = true;
  // Set before app.init, because os_post_message and RunPlatformFrame do nothing until the runner
  // is running.
  runner.running = true;
  runner.app = &app;
  runner.backend->set_cursor_visible(os_cursor_visible());

  if (!settings.record.empty()) InputJournalOpenRecord(settings.record.c_str());
  if (!settings.journal.empty()) InputJournalOpenPlayback(settings.journal.c_str());
  if (!app.init()) {
    // app.shutdown is not called after a failed init.
    end_run();
    return 1;
  }
  check_frame_limit();
  while (main_window.alive) {
    // Sampled before the frame, so a request raised during a frame leaves the application one more
    // full frame to answer it.
    bool quit_before = PlatformQuitRequested() != 0;
    RunPlatformFrame();
    // An application that does not answer the request still ends.
    if (quit_before) PlatformDestroyWindow(&main_window);
  }
  app.shutdown();
  end_run();
  // The screen keeps the last frame it showed after the display has closed.
  if (!settings.screenshot.empty() && !os_screen_save_bmp(settings.screenshot.c_str())) {
    std::fprintf(stderr, "The screenshot could not be saved to %s.\n", settings.screenshot.c_str());
    return 1;
  }
  return 0;
}

void RunPlatformFrame() {
  if (!runner.running) return;
  ++runner.frames_started;
  PlatformClockAdvanceFrame();
  runner.backend->pump(runner.frames_started);
  os_journal_feed();
  while (!runner.queue.empty() && main_window.alive) {
    // Copied and popped before dispatch, since a hook may post more messages or run a nested frame
    // that drains this same queue.
    QueuedMessage m = runner.queue.front();
    runner.queue.pop_front();
    os_dispatch_message(&main_window, m.message, m.wparam, m.lparam);
  }
  // Once the window is gone the leftover messages are dropped, and the application's frame and the
  // pacing are skipped.
  if (!main_window.alive) {
    runner.queue.clear();
    return;
  }
  bool quit_before = PlatformQuitRequested() != 0;
  runner.app->frame();
  os_screen_refresh();  // a full-screen front drawn to during the frame
  // Frames that began with a quit request pending do not count towards the limit.
  if (!quit_before) {
    ++runner.frames_worked;
    check_frame_limit();
  }
  runner.backend->pace();
}

PlatformWindow MainWindow() { return main_window.alive ? &main_window : nullptr; }

void PlatformDestroyWindow(PlatformWindow window) {
  // A repeated call does nothing, because MainWindow returns null once the window is no longer
  // alive.
  if (!window || window != MainWindow()) return;
  PlatformReleaseMouse();
  main_window.alive = false;
  runner.backend->destroyed();
}

void PlatformShowWindow(PlatformWindow window, int show_command) {
  // With no live window a null handle passes this test: the command is stored but not sent to the
  // back end.
  if (window != MainWindow()) return;
  runner.show_command = show_command;
  if (window) runner.backend->show(show_command);
}

int PlatformWindowShowCommand() { return runner.show_command; }

void PlatformSetWindowTitle(const char* title) {
  runner.title = title ? title : "";
  // Outside a run the title is only stored, and the next PlatformRun replaces it with its own
  // argument.
  if (runner.running) runner.backend->set_title(runner.title.c_str());
}

const char* PlatformWindowTitle() { return runner.title.c_str(); }

bool PlatformIsHeadless() { return runner.backend->kind == OsBackend::kHeadless; }
