/*
 * Implements the runner's window back end on SDL: the main window, its events and the frame
 * timing. The runner calls these functions through the table at the end. open comes first, pump
 * turns waiting SDL events into OsInputEvent records each frame, and pace sleeps until the next
 * frame is due. destroyed only hides the window and close frees it, which leaves time to release
 * the renderer drawing into it.
 */
#include "os/sdl/sdl_window.h"

#include <chrono>
#include <thread>

#include "os/input_event.h"
#include "os/sdl/sdl_keys.h"
#include "os/sdl/sdl_pad.h"
#include "os/sdl/sdl_scan_codes.h"
#include "os/window_backend.h"
#include "platform/window_messages.h"

namespace {

constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 480;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);  // 60 frames a second

SDL_Window* window = nullptr;
// When the next frame is due; open sets it to the current time and pace moves it on.
std::chrono::steady_clock::time_point next_frame;

uint32_t modifiers(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mod & KMOD_CTRL) ? MK_CONTROL : 0);
}

// Twice the display's size when the desktop has room for it, else its size.
void initial_size(int* width, int* height) {
  // Doubling needs 1280 by 960 usable: a 1920 by 1040 area gets a 1280 by 960 window, a 1366 by
  // 728 one gets 640 by 480. A failed query also gives the single size.
  SDL_Rect usable{};
  int scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * kDisplayWidth &&
                      usable.h >= 2 * kDisplayHeight
                  ? 2
                  : 1;
  *width = kDisplayWidth * scale;
  *height = kDisplayHeight * scale;
}

// SDL falls back to drivers that show nothing when no display answers; unless
// asked for by name (SDL_VIDEODRIVER), they count as no display at all.
bool has_display() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// Pointer positions come in window units; the renderer draws in the window's
// pixels, more of them on a high-density screen.
OsWindowSize window_size() {
  // At a density of 2, a 640 by 480 window has 1280 by 960 pixels.
  OsWindowSize size{};
  SDL_GetWindowSize(window, &size.width, &size.height);
  SDL_GetWindowSizeInPixels(window, &size.pixel_width, &size.pixel_height);
  return size;
}

bool open(const char* title, int show_command, DisplayChoice display) {
  // Each failure below gives the video subsystem back, so the runner can go on headless with
  // nothing held.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!has_display()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (display == DisplayChoice::kFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (show_command == SW_HIDE) flags |= SDL_WINDOW_HIDDEN;
  if (show_command == SW_MINIMIZE) flags |= SDL_WINDOW_MINIMIZED;
  int width = 0;
  int height = 0;
  initial_size(&width, &height);
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Text input has to be on for SDL to send the SDL_TEXTINPUT events that pump forwards.
  SDL_StartTextInput();
  sdl_pad_open();
  // Size and focus are read back from SDL, since the desktop may not grant what was asked for.
  OsWindowSize size = window_size();
  Uint32 state = SDL_GetWindowFlags(window);
  os_input_reset(size, (state & SDL_WINDOW_INPUT_FOCUS) != 0, (state & SDL_WINDOW_MOUSE_FOCUS) != 0);
  next_frame = std::chrono::steady_clock::now();
  return true;
}

void window_event(const SDL_WindowEvent& w) {
  OsInputEvent event{};
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: event.kind = OsInputKind::kClose; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      event.kind = OsInputKind::kFocus;
      event.flag = w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
      event.kind = OsInputKind::kPointerInside;
      event.flag = w.event == SDL_WINDOWEVENT_ENTER;
      break;
    case SDL_WINDOWEVENT_EXPOSED: event.kind = OsInputKind::kExpose; break;
    // SDL sends this for size changes made by the program as well as by the user. The event
    // carries no pixel size, so both sizes are queried.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      OsWindowSize size = window_size();
      event.kind = OsInputKind::kResize;
      event.x = size.width;
      event.y = size.height;
      event.pixel_width = size.pixel_width;
      event.pixel_height = size.pixel_height;
      break;
    }
    default: return;
  }
  os_input_event(event);
}

void pump(uint32_t) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (sdl_pad_event(e)) continue;
    OsInputEvent event{};
    switch (e.type) {
      case SDL_QUIT: event.kind = OsInputKind::kClose; break;
      // window_event sends its own record, so the shared call below the switch is skipped.
      case SDL_WINDOWEVENT: window_event(e.window); continue;
      case SDL_KEYDOWN:
        event.kind = OsInputKind::kKeyDown;
        // The virtual key follows the keyboard layout and the code follows the physical key. A
        // press is dropped only when neither is known.
        event.key = sdl_virtual_key(e.key.keysym.sym);
        event.code = static_cast<int32_t>(sdl_scan_code_key(e.key.keysym.scancode));
        event.auto_repeat = e.key.repeat != 0;
        event.modifiers = modifiers(e.key.keysym.mod);
        if (!event.key && !event.code) continue;
        break;
      case SDL_KEYUP:
        event.kind = OsInputKind::kKeyUp;
        event.code = static_cast<int32_t>(sdl_scan_code_key(e.key.keysym.scancode));
        if (!event.code) continue;
        break;
      case SDL_MOUSEWHEEL:
        event.kind = OsInputKind::kWheel;
        // A flipped wheel reports the opposite sign, so y = -1 is passed on as 1 and the direction
        // keeps one meaning.
        event.x = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
      case SDL_TEXTINPUT:
        event.kind = OsInputKind::kText;
        // Points into e, which the next poll overwrites; a receiver that keeps the text has to
        // copy it.
        event.text = e.text.text;
        break;
      case SDL_MOUSEMOTION:
        // One SDL motion can become two events: the relative movement first, then the pointer
        // position.
        if (e.motion.xrel || e.motion.yrel) {
          OsInputEvent motion{};
          motion.kind = OsInputKind::kMouseMotion;
          motion.x = e.motion.xrel;
          motion.y = e.motion.yrel;
          os_input_event(motion);
        }
        if (SDL_GetRelativeMouseMode()) continue;  // the pointer stays put
        event.kind = OsInputKind::kPointerMove;
        event.x = e.motion.x;
        event.y = e.motion.y;
        // SDL's mouse events carry no modifier keys, so the current state is asked for.
        event.modifiers = modifiers(SDL_GetModState());
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        event.kind = OsInputKind::kButton;
        event.button = e.button.button == SDL_BUTTON_LEFT    ? OsButton::kLeft
                       : e.button.button == SDL_BUTTON_RIGHT ? OsButton::kRight
                                                             : OsButton::kOther;
        event.flag = e.type == SDL_MOUSEBUTTONDOWN;
        event.x = e.button.x;
        event.y = e.button.y;
        event.modifiers = modifiers(SDL_GetModState());
        break;
      default: continue;
    }
    os_input_event(event);
  }
}

void show(int show_command) {
  switch (show_command) {
    case SW_HIDE: SDL_HideWindow(window); break;
    case SW_MINIMIZE: SDL_MinimizeWindow(window); break;
    case SW_RESTORE: SDL_RestoreWindow(window); break;
    case SW_SHOWNORMAL:
      SDL_ShowWindow(window);
      // Showing a window does not undo its minimised state, so a restore follows.
      SDL_RestoreWindow(window);
      break;
    default: SDL_ShowWindow(window); break;
  }
}

void destroyed() { SDL_HideWindow(window); }

void close() {
  // A null window means open failed or close already ran, so the subsystem is not released twice.
  if (!window) return;
  SDL_StopTextInput();
  sdl_pad_close();
  SDL_DestroyWindow(window);
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void set_cursor_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// While captured, the mouse is still reported outside the window, so a drag can be followed past
// its edge.
void set_capture(bool captured) { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }

void set_title(const char* title) {
  if (window) SDL_SetWindowTitle(window, title);
}

void set_relative_mouse(bool on) {
  // While this mode is on, pump sends relative movement and no pointer moves.
  if (window) SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

// Frames start on a 60 Hz grid; a frame that overran starts the grid anew.
void pace() {
  auto now = std::chrono::steady_clock::now();
  // Counting from the previous due time, not from now, keeps the average rate steady: after 5 ms
  // of work the sleep is about 11.7 ms. After a 40 ms frame the due time has passed, so the grid
  // restarts at now and no burst of short frames follows.
  next_frame += kFramePeriod;
  if (next_frame > now) std::this_thread::sleep_until(next_frame);
  else next_frame = now;
}

// The entries are matched by position to the members of OsWindowBackend. Several share a type,
// such as destroyed, close and pace, so a swapped pair would still compile.
const OsWindowBackend backend{OsBackend::kSdl, open, pump, show, destroyed, close,
                              set_cursor_visible, set_capture, set_title, set_relative_mouse,
                              pace};

}  // namespace

const OsWindowBackend& os_sdl_window_backend() { return backend; }

SDL_Window* sdl_main_window() { return window; }
