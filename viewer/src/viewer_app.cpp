/*
 * Runs the viewer as three callbacks handed to PlatformRun: one brings up the services, the 3D
 * library, the scene and the display, one advances and draws a frame, and one takes everything
 * down. Keys and mouse reach the scene through a message hook that is added once all else is
 * ready. The callbacks carry no context of their own, so they share one ViewerState, which lives
 * on RunViewer's stack and is reached through a file-wide pointer.
 */
#include "viewer/viewer_app.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "g3d/library.h"
#include "platform/bmp.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runner.h"
#include "platform/runtime.h"
#include "platform/window_messages.h"
#include "viewer/back_ends.h"
#include "viewer/viewer_scene.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr uint32_t kTitleIntervalMs = 500;
// One key press is 20 zoom steps of 1.01, which scales the distance by about 1.22.
constexpr int kZoomKeyStep = 20;  // pixels of drag per Page Up / Page Down

struct ViewerState {
  HostServices services{};
  std::unique_ptr<ViewerScene> scene;
  DisplaySurface* depth = nullptr;
  uint32_t last_ticks = 0;
  // The mean drawing time over the frames since the title was last set.
  double draw_ms_sum = 0.0;
  uint32_t draw_frames = 0;
  uint32_t title_ticks = 0;
  std::string described;  // the modes the title shows
  float spin = 0.0f;       // --spin: degrees a frame
  std::string frame_dir;   // --frame-dir: where frames are written
  int32_t frames_written = 0;
  bool dragging = false;
  int drag_x = 0, drag_y = 0;
};

// Points at RunViewer's local, so it is non-null only from just before PlatformRun until it
// returns.
ViewerState* state = nullptr;

void UpdateTitle(const std::string& described, double mean_ms) {
  char text[160];
  std::snprintf(text, sizeof(text), "Workshop viewer: %s, %.2f ms", described.c_str(), mean_ms);
  PlatformSetWindowTitle(text);
}

void OnKey(uint32_t key) {
  ViewerScene& scene = *state->scene;
  switch (key) {
    case '1':
      scene.SetBackEnd(BackEnd::kDirect);
      break;
    case '2':
      scene.SetBackEnd(BackEnd::kSpanBuffer);
      break;
    case '3':
      scene.SetBackEnd(BackEnd::kDepth);
      break;
    case 'S':
      scene.CycleShading();
      break;
    case 'T':
      scene.CycleTexture();
      break;
    case 'L':
      scene.CycleDetail();
      break;
    case VK_PRIOR:
      scene.orbit().Zoom(-kZoomKeyStep);
      break;
    case VK_NEXT:
      scene.orbit().Zoom(kZoomKeyStep);
      break;
    case VK_ESCAPE:
      PlatformDestroyWindow(MainWindow());
      return;
    default:
      return;
  }
}

int32_t OnMessage(PlatformWindow, uint32_t message, uint32_t wparam, int32_t lparam, int32_t*) {
  if (!state || !state->scene) return 0;
  // Decoded before the message is known; the values are used as a point only in the mouse cases.
  const int x = MessagePointX(lparam), y = MessagePointY(lparam);
  switch (message) {
    case WM_KEYDOWN:
      OnKey(wparam);
      break;
    case WM_LBUTTONDOWN:
      state->dragging = true;
      state->drag_x = x;
      state->drag_y = y;
      break;
    case WM_LBUTTONUP:
      state->dragging = false;
      break;
    case WM_MOUSEMOVE:
      if (state->dragging) {
        if (wparam & (MK_SHIFT | MK_CONTROL))
          state->scene->orbit().Zoom(y - state->drag_y);
        else
          state->scene->orbit().Turn(x - state->drag_x, y - state->drag_y);
        // The origin moves with each message, so the camera gets only the new part of the drag: a
        // press at x 100 followed by moves to 104 and 110 turns by 4 and then 6 pixels, not 4 and
        // then 10.
        state->drag_x = x;
        state->drag_y = y;
      }
      break;
    default:
      break;
  }
  return 0;
}

// The window driver's 640x480 palettised mode, or -1.
int32_t FindMode() {
  const DisplayMode* modes = disp_modes();
  for (int32_t i = 0; i < disp_mode_count(); ++i) {
    const DisplayFormat& f = modes[i].format;
    if (!f.is_rgb && f.bits_per_pixel == 8 && f.width == kWidth && f.height == kHeight) return i;
  }
  return -1;
}

// Returns 1 on success and 0 at the first step that fails, leaving the earlier steps in place for
// InitOrRelease to undo.
int Init() {
  sys_services_fill_defaults(&state->services);
  state->services.ReportMessage = SilentTextOutput;  // shown with --verbose
  // A static initialiser runs once in the process, so a second RunViewer call would not register
  // the back ends again. It stands before g3d_init because registration has to come first.
  static const bool registered = [] {
    RegisterBackEnds();
    g3d_install_startup_hook();
    return true;
  }();
  (void)registered;
  if (!sys_startup(&state->services) || !g3d_init(&state->services)) return 0;
  FileLayerSetOptions(FileLayerOptions{});  // the paths of the command line
  InstallFileLayer(&state->services);
  g3d_invalidate_settings();
  g3d_reset_settings(0);

  state->scene = std::make_unique<ViewerScene>();
  std::string error;
  if (!state->scene->Load(&error)) {
    std::fprintf(stderr, "viewer: %s (data folder %s)\n", error.c_str(), InstallPath.length ? InstallPath.text : "");
    return 0;
  }
  // Stays -1 if no driver can be enumerated or selected, so the one test below covers those
  // failures as well as a missing mode. The scene is loaded by now because its palette goes into
  // the mode set.
  int32_t mode = -1;
  if (disp_enum_drivers() && disp_select_driver(0)) mode = FindMode();
  if (mode < 0 || !disp_set_mode(mode, state->scene->palette(), false)) {
    std::fprintf(stderr, "viewer: no %dx%d 8-bit display mode\n", kWidth, kHeight);
    return 0;
  }
  // Copies the screen's mode and changes only the pixel depth, which keeps the depth surface the
  // same width and height as the frame.
  DisplayMode depth_mode = disp_modes()[mode];
  depth_mode.format.bits_per_pixel = 16;
  state->depth = disp_surface_create(&depth_mode, false, false, nullptr);
  if (!state->depth) {
    std::fprintf(stderr, "viewer: no memory for the depth surface\n");
    return 0;
  }
  AddMessageHook(OnMessage);
  // Set after loading, so the first frame does not advance the animation by the time the set-up
  // took.
  state->last_ticks = state->title_ticks = PlatformTicks();
  return 1;
}

// The locked back buffer as DIR/frame_NNNN.bmp.
void WriteFrame(const DisplaySurface* screen) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%04d.bmp", state->frames_written++);
  const std::string path = state->frame_dir + name;
  const BmpIndexedSource source{screen->format.width, screen->format.height, screen->pixels,
                                screen->format.pitch_bytes, state->scene->palette(), 256};
  if (!bmp_save_file(path.c_str(), bmp_encode_indexed(source, false)))
    std::fprintf(stderr, "viewer: cannot write %s\n", path.c_str());
}

void Frame() {
  if (PlatformQuitRequested()) {
    PlatformDestroyWindow(MainWindow());
    return;
  }
  if (state->spin != 0.0f) state->scene->orbit().Spin(state->spin);
  const uint32_t now = PlatformTicks();
  // Unsigned subtraction gives the right step even when the tick count wraps: from 0xFFFFFFF0 to
  // 0x10 is 32 ms.
  state->scene->Advance(now - state->last_ticks);
  state->last_ticks = now;

  DisplaySurface* screen = &disp_screen_back;
  // A frame that cannot be locked is neither drawn nor counted in the mean, but its time has
  // already gone into the animation.
  if (!disp_surface_lock(screen)) return;
  const auto start = std::chrono::steady_clock::now();
  state->scene->Render(screen, state->depth, DisplayRect{0, 0, screen->format.width, screen->format.height});
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  // Comes after the timing has stopped, so writing files does not inflate the mean, and before the
  // unlock, while the pixels can still be read.
  if (!state->frame_dir.empty()) WriteFrame(screen);
  disp_surface_unlock(screen);
  disp_present();

  state->draw_ms_sum += took.count();
  ++state->draw_frames;
  std::string described = state->scene->Describe();
  // Sets the title at once when the modes change, otherwise every 500 ms. The divisor is at least
  // 1 because this frame has just been counted; 30 frames totalling 60 ms show as 2.00 ms.
  if (described != state->described || now - state->title_ticks >= kTitleIntervalMs) {
    UpdateTitle(described, state->draw_ms_sum / state->draw_frames);
    state->described = std::move(described);
    state->draw_ms_sum = 0.0;
    state->draw_frames = 0;
    state->title_ticks = now;
  }
}

// Serves both a normal exit and a failed Init. The hook goes first so that no message meets a
// scene being destroyed, and the services go last because the steps before still belong to modules
// started on them.
void Shutdown() {
  RemoveMessageHook(OnMessage);
  state->scene.reset();
  disp_surface_destroy(state->depth);
  state->depth = nullptr;
  disp_leave_mode();
  disp_deselect_driver();
  RemoveFileLayer();
  sys_shutdown();
}

// A failed init gets no shutdown from the runner: what it built goes here.
int InitOrRelease() {
  if (Init()) return 1;
  Shutdown();
  return 0;
}

}  // namespace

int RunViewer(int argc, const char* const* argv) {
  ViewerState run;
  // The viewer's own flags come out before the runner sees the rest.
  std::vector<const char*> rest;
  for (int i = 0; i < argc; ++i) {
    // Each flag takes the next argument as its value, and the extra step of i keeps that value out
    // of `rest`: "--spin 2 --headless" sets spin to 2 and passes on only "--headless".
    const bool spin = std::strcmp(argv[i], "--spin") == 0, dir = std::strcmp(argv[i], "--frame-dir") == 0;
    if (!spin && !dir) {
      rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "viewer: %s wants a value\n", argv[i]);
      return 2;
    }
    // Text that is not a number gives 0, which Frame treats as no turntable.
    if (spin) run.spin = std::strtof(argv[++i], nullptr);
    else run.frame_dir = argv[++i];
  }
  state = &run;
  const PlatformApp app{InitOrRelease, Frame, Shutdown};
  int code = PlatformRun(nullptr, nullptr, {int(rest.size()), rest.data()}, SW_SHOWNORMAL, "Workshop viewer", app);
  // Cleared before `run` goes out of scope, so the pointer never outlives what it points at.
  state = nullptr;
  return code;
}
