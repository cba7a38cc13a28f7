// The platform runner: the main window, its message loop and the per-frame call
// into the application. Everything here runs on the main thread.
#pragma once
#include <cstdint>

struct PlatformWindowRecord;
using PlatformWindow = PlatformWindowRecord*;

// Called for every message of the main window, before the runner's own handling,
// in the order the hooks were added. The return value is ignored: every hook of
// the system returns 0.
using PlatformMessageHook = int32_t (*)(PlatformWindow window, uint32_t message, uint32_t wparam,
                                        int32_t lparam, int32_t* result);

// The application's lifecycle, registered by the program's entry point so that
// the platform never links to the layers above it. `init` answers 0 on failure.
struct PlatformApp {
  int (*init)();
  void (*frame)();
  void (*shutdown)();
};

// The program's arguments after its own name.
struct PlatformCommandLine {
  int count;
  const char* const* args;
};

// Parses the command line (usage on error or --help), chooses the back end
// (headless with --headless or when no display opens), creates the main window
// with `title` and the show command, then calls app.init once, app.frame once per
// frame until the main window is destroyed, then app.shutdown. A failed init ends
// the run at once: no frame and no shutdown. The instance handles are unused.
// Answers the process exit code: 0 after a run or --help, 1 when init failed
// or the --screenshot file could not be written,
// 2 for a bad command line.
int PlatformRun(void* instance, void* previous_instance, PlatformCommandLine command_line,
                int show, const char* title, const PlatformApp& app);

// One frame: advances a fake clock, gathers input, dispatches every pending
// message to the hooks, then calls app.frame while the main window lives.
// Re-entrant: a hook or a frame may call it (modal loops); nested frames take
// messages from the same queue and count towards --frames. Outside PlatformRun it
// does nothing.
void RunPlatformFrame();

// Non-zero once the application must end: the window was closed, or --frames N
// frames have run. The application answers it by destroying the main window;
// one that does not gets its window destroyed after its next frame.
int PlatformQuitRequested();

// Adding a hook already present, or removing one that is not, does nothing. The
// list may change while a message is being dispatched: a removed hook is not
// called again, an added one sees the next message.
void AddMessageHook(PlatformMessageHook hook);
void RemoveMessageHook(PlatformMessageHook hook);
inline void AddWindowMessageHook(PlatformMessageHook hook) { AddMessageHook(hook); }
inline void RemoveWindowMessageHook(PlatformMessageHook hook) { RemoveMessageHook(hook); }

// The main window, or null before it is created and once it is destroyed.
PlatformWindow MainWindow();
inline PlatformWindow MainWindowHandle() { return MainWindow(); }

// Destroying the main window ends the runner's loop after the current frame;
// messages still pending are dropped. Null or a destroyed window does nothing.
void PlatformDestroyWindow(PlatformWindow window);
// SW_HIDE, SW_SHOWNORMAL, SW_SHOW, SW_MINIMIZE or SW_RESTORE.
void PlatformShowWindow(PlatformWindow window, int show_command);
// The last show command given to the main window (or, while there is none,
// to the null window that MainWindow answers); the run's show command at first.
int PlatformWindowShowCommand();

// The main window's title bar text; the title given to PlatformRun until set.
void PlatformSetWindowTitle(const char* title);
const char* PlatformWindowTitle();

// True when the run has no display (chosen by --headless or for want of one),
// and outside a run.
bool PlatformIsHeadless();

// The display manager reports the display's size after every mode set; pointer
// positions are mapped into that size (640x480 until the first report). The
// device-list flag does not matter here: every mode is shown letterboxed in the
// one window.
void PlatformReportDisplaySize(int has_device_list, int width, int height);
