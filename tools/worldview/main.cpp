// worldview: shows a compiled world through the portal renderer, the game's
// level set-up and a chosen camera, under the platform runner (a window, or
// headless with --headless). In a window the mouse and keys fly the fixed
// camera: arrows or W/S/A/D move and turn, R/F rise and sink, left drag
// turns, Esc quits. Headless runs print the last frame's checksum.
#include <cstdio>
#include <string>
#include <vector>

#include "g3d/library.h"
#include "platform/display.h"
#include "platform/file_kinds.h"
#include "platform/host_services.h"
#include "platform/runner.h"
#include "platform/runtime.h"
#include "platform/window_messages.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"
#include "world_view.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kMoveStep = 0.25f;   // units per key press
constexpr float kTurnStep = 5.0f;    // degrees per key press
constexpr float kDragTurn = 0.3f;    // degrees per pixel dragged

// What main, the runner's callbacks and the message hook share for one run. drag_x and drag_y hold
// the last mouse point handled, and mean something only while dragging is true.
struct ViewState {
  HostServices services{};
  WorldViewOptions options;
  DisplaySurface* depth = nullptr;
  uint32_t checksum = 0;
  bool dragging = false;
  int drag_x = 0, drag_y = 0;
};

// The callbacks and the hook take no context argument, so they reach the run through this pointer.
// It points at a local of main, which sets it before PlatformRun and clears it afterwards.
ViewState* state = nullptr;

// The arguments of worldview_fly are forward, right, up, heading and pitch. It ignores the call
// unless the fixed camera is current, so with another camera these keys do nothing except for Esc.
void OnKey(uint32_t key) {
  switch (key) {
    case VK_UP: case 'W': worldview_fly(kMoveStep, 0, 0, 0, 0); break;
    case VK_DOWN: case 'S': worldview_fly(-kMoveStep, 0, 0, 0, 0); break;
    case VK_LEFT: worldview_fly(0, 0, 0, kTurnStep, 0); break;
    case VK_RIGHT: worldview_fly(0, 0, 0, -kTurnStep, 0); break;
    case 'A': worldview_fly(0, -kMoveStep, 0, 0, 0); break;
    case 'D': worldview_fly(0, kMoveStep, 0, 0, 0); break;
    case 'R': worldview_fly(0, 0, kMoveStep, 0, 0); break;
    case 'F': worldview_fly(0, 0, -kMoveStep, 0, 0); break;
    case VK_ESCAPE: PlatformDestroyWindow(MainWindow()); break;
    default: break;
  }
}

int32_t OnMessage(PlatformWindow, uint32_t message, uint32_t wparam, int32_t lparam, int32_t*) {
  const int x = MessagePointX(lparam), y = MessagePointY(lparam);
  switch (message) {
    case WM_KEYDOWN: OnKey(wparam); break;
    case WM_LBUTTONDOWN:
      state->dragging = true;
      state->drag_x = x;
      state->drag_y = y;
      break;
    case WM_LBUTTONUP: state->dragging = false; break;
    case WM_MOUSEMOVE:
      if (state->dragging) {
        // The drag origin moves to the current point after each message, so a message turns by the
        // pixels since the last one. Ten pixels to the right give a heading change of -3 degrees,
        // the same direction as the right arrow.
        worldview_fly(0, 0, 0, -(x - state->drag_x) * kDragTurn, -(y - state->drag_y) * kDragTurn);
        state->drag_x = x;
        state->drag_y = y;
      }
      break;
    default: break;
  }
  return 0;
}

// Index of the palettised mode of the window's size in the current driver's list, or -1 when it
// has none. A driver must be selected first.
int32_t FindMode() {
  const DisplayMode* modes = disp_modes();
  for (int32_t i = 0; i < disp_mode_count(); ++i) {
    const DisplayFormat& f = modes[i].format;
    if (!f.is_rgb && f.bits_per_pixel == 8 && f.width == kWidth && f.height == kHeight) return i;
  }
  return -1;
}

// Returns 1 when the view is ready and 0 at the first step that fails, leaving the undoing to
// InitOrRelease. The services and the 3D library come up before the level is loaded.
int Init() {
  sys_services_fill_defaults(&state->services);
  state->services.ReportMessage = SilentTextOutput;  // shown with --verbose
  if (!sys_startup(&state->services) || !g3d_init(&state->services)) return 0;
  FileLayerOptions layer;
  layer.program = "worldview";
  FileLayerSetOptions(layer);
  InstallFileLayer(&state->services);
  g3d_invalidate_settings();
  g3d_reset_settings(0);
  std::string error;
  if (!worldview_start(state->options, &error)) {
    std::fprintf(stderr, "worldview: %s\n", error.c_str());
    return 0;
  }
  int32_t mode = -1;
  if (disp_enum_drivers() && disp_select_driver(0)) mode = FindMode();
  // The palette comes from the loaded world's first colormap, so the mode is set after
  // worldview_start. The test for a negative mode comes first and keeps -1 from reaching
  // disp_set_mode.
  if (mode < 0 || !disp_set_mode(mode, worldview_palette(), false)) {
    std::fprintf(stderr, "worldview: no %dx%d 8-bit display mode\n", kWidth, kHeight);
    return 0;
  }
  // The depth surface copies the screen mode, so both have the same width and height, with one
  // 16-bit word per pixel.
  DisplayMode depth_mode = disp_modes()[mode];
  depth_mode.format.bits_per_pixel = 16;
  state->depth = disp_surface_create(&depth_mode, false, false, nullptr);
  if (!state->depth) {
    std::fprintf(stderr, "worldview: no memory for the depth surface\n");
    return 0;
  }
  AddMessageHook(OnMessage);
  return 1;
}

void Frame() {
  if (PlatformQuitRequested()) {
    PlatformDestroyWindow(MainWindow());
    return;
  }
  DisplaySurface* screen = &disp_screen_back;
  // When the lock fails the frame is skipped, and the checksum stays that of the last frame drawn.
  if (!disp_surface_lock(screen)) return;
  const DisplayRect rect{0, 0, screen->format.width, screen->format.height};
  worldview_frame(screen, state->depth, rect);
  // Taken before the unlock, since it reads the surface's pixels.
  state->checksum = worldview_checksum(*screen, rect);
  disp_surface_unlock(screen);
  disp_present();
}

void Shutdown() {
  RemoveMessageHook(OnMessage);
  worldview_stop();
  disp_surface_destroy(state->depth);
  state->depth = nullptr;
  disp_leave_mode();
  disp_deselect_driver();
  RemoveFileLayer();
  sys_shutdown();
}

// Gives the runner a start that either succeeds or has been taken down again before the 0 is
// returned.
int InitOrRelease() {
  if (Init()) return 1;
  Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ViewState run;
  state = &run;
  std::vector<std::string> rest;
  std::string error;
  if (!worldview_parse(argc - 1, argv + 1, &run.options, &rest, &error)) {
    std::fprintf(stderr, "worldview: %s\n%s", error.c_str(), worldview_usage());
    return 2;
  }
  // The back ends are registered before PlatformRun, so they are in place when Init starts the 3D
  // library and asks for drivers.
  rast_direct_register();
  sbuf_register();
  rast_depth_register();
  g3d_install_startup_hook();
  std::vector<const char*> args;
  // These pointers refer to the strings in rest, which must stay unchanged until PlatformRun
  // returns.
  for (const std::string& r : rest) args.push_back(r.c_str());
  const PlatformApp app{InitOrRelease, Frame, Shutdown};
  int code = PlatformRun(nullptr, nullptr, {int(args.size()), args.data()}, SW_SHOWNORMAL, "worldview", app);
  if (code == 0) std::printf("checksum 0x%08x\n", run.checksum);
  state = nullptr;
  return code;
}
