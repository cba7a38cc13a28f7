/*
 * Runs the demonstration through three callbacks handed to the platform runner. Starting up builds
 * the palette, selects a driver, asks for an 8-bit mode, makes the tiles and hooks the keyboard. A
 * frame paints the back surface, with tile positions computed from the frame counter alone, and
 * then presents it. The state is one static struct, which lets the clean-up undo a start that
 * stopped halfway.
 */
#include "display_demo_scene.h"

#include <cmath>

#include "platform/display.h"
#include "platform/rounding.h"
#include "platform/window_messages.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;
constexpr int32_t kRampHeight = 48;
constexpr int kTiles = 6;

struct Tile {
  DisplaySurface* surface;
  int32_t x0, y0, dx, dy;  // position at frame 0 and pixels per frame
};

struct Demo {
  DisplayDriverList* drivers = nullptr;
  uint8_t palette[768];
  Tile tiles[kTiles] = {};
  int32_t brightness = 0;
  uint32_t frames = 0;
} demo;

// A colour wheel over entries 1..255; entry 0 is black.
void build_palette(uint8_t* p) {
  p[0] = p[1] = p[2] = 0;
  for (int i = 1; i < 256; ++i) {
    double hue = (i - 1) * 6.0 / 255.0;
    for (int c = 0; c < 3; ++c) {
      // Distance on the six-unit wheel, with the channels two units apart. Entry 1 has hue 0: red
      // gets d = 3 and v = 1, green and blue get d = 1 and v = 0, which makes (255, 40, 40).
      double d = std::fabs(std::fmod(hue + c * 2.0, 6.0) - 3.0);  // 0..3
      double v = d < 1.0 ? 0.0 : d > 2.0 ? 1.0 : d - 1.0;
      p[i * 3 + c] = static_cast<uint8_t>(rnd_nearest(40.0 + 215.0 * v));
    }
  }
}

// Wraps a moving coordinate so that a tile leaves one edge and comes back at
// the other, spending frames partly outside: the copies clip it.
int32_t wrap(int64_t position, int32_t size, int32_t extent) {
  // The result lies in [-size, extent + size). For size 64 and extent 640 the span is 768:
  // position 0 gives -64, just off the left edge, and 704 gives 640, just off the right.
  int64_t span = int64_t{extent} + 2 * size;
  int64_t p = position % span;
  // The remainder takes the sign of the position, which is negative for tiles moving up.
  if (p < 0) p += span;
  return static_cast<int32_t>(p - size);
}

bool make_tiles() {
  const DisplayMode* mode = disp_current_mode();
  for (int i = 0; i < kTiles; ++i) {
    DisplayMode m = *mode;
    m.format.width = 64 + 24 * i;
    m.format.height = 40 + 12 * i;
    DisplaySurface* s = disp_surface_create(&m, true, true, demo.palette);
    // Tiles made so far stay in demo.tiles, where the shutdown call in init finds them.
    if (!s) return false;
    if (s->kind == DISP_SURFACE_MEMORY) disp_surface_unlock(s);
    // A coloured frame around a hole of the colour key.
    const uint32_t colour = 1 + static_cast<uint32_t>(i) * 42;
    disp_surface_fill(s, colour, nullptr);
    DisplayRect hole{8, 8, m.format.width - 16, m.format.height - 16};
    disp_surface_fill(s, 0, &hole);
    disp_surface_set_color_key(s, 0);
    // Odd tiles move down and even ones up: dy runs -1, 2, -2, 4, -3, 6.
    demo.tiles[i] = {s, 37 * i, kRampHeight + 50 * i, 3 + i, (i % 2 ? 2 : -1) * (1 + i / 2)};
  }
  return true;
}

void present() {
  const DisplayDriverInfo* driver = disp_current_driver();
  if (driver->type == DISP_DRIVER_FULLSCREEN) {
    // A whole-frame copy onto the primary also shows the screen, so no further call is needed.
    disp_surface_blit(&disp_screen_front, &disp_screen_back, 0, 0, nullptr, 0);
  } else {
    disp_present();
  }
}

void draw(uint32_t frame) {
  DisplaySurface* back = &disp_screen_back;
  disp_surface_fill(back, 0, nullptr);
  for (int32_t i = 0; i < 256; ++i) {
    int32_t x = i * kWidth / 256;
    // Each bar ends where the next begins, so the uneven 2.5-pixel step leaves no gaps: bar 0
    // covers 0 to 2, bar 1 covers 2 to 5.
    DisplayRect bar{x, 0, (i + 1) * kWidth / 256 - x, kRampHeight};
    disp_surface_fill(back, static_cast<uint32_t>(i), &bar);
  }
  for (const Tile& t : demo.tiles) {
    const DisplayFormat& f = t.surface->format;
    int32_t x = wrap(int64_t{t.x0} + int64_t{t.dx} * frame, f.width, kWidth);
    int32_t y = wrap(int64_t{t.y0} + int64_t{t.dy} * frame, f.height, kHeight);
    disp_surface_blit(back, t.surface, x, y, nullptr, DISP_BLIT_COLOR_KEY);
  }
  present();
}

int32_t on_message(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t, int32_t* result) {
  *result = 0;
  if (message != WM_KEYDOWN) return 0;
  if (wparam == VK_ESCAPE) PlatformDestroyWindow(window);
  if (wparam == VK_F11) {  // the next of the ten brightness steps
    demo.brightness = (demo.brightness + 1) % 10;
    disp_brightness_select(demo.brightness);
  }
  return 0;
}

void shutdown() {
  RemoveMessageHook(on_message);
  // A failed init also comes here, so tiles may still be null.
  for (Tile& t : demo.tiles) {
    disp_surface_destroy(t.surface);
    t.surface = nullptr;
  }
  disp_driver_list_free(demo.drivers);
  demo.drivers = nullptr;
  disp_leave_mode();
  disp_deselect_driver();
  disp_restore_display_mode();
}

int init() {
  demo.frames = 0;
  demo.brightness = 0;
  build_palette(demo.palette);
  // Building the list selects and deselects each driver in turn, so it has to come before this
  // program's own selection.
  demo.drivers = disp_driver_list_build();
  if (!demo.drivers) return 0;
  const int32_t driver = disp_find_driver(1, 1, 1, 1, 1);
  DisplayMode wanted{};
  wanted.format.width = kWidth;
  wanted.format.height = kHeight;
  wanted.format.bits_per_pixel = 8;
  if (!disp_enum_drivers() || !disp_select_driver(driver) ||
      !disp_set_mode(disp_find_mode(&wanted, disp_modes(), disp_mode_count()), demo.palette, true)) {
    shutdown();
    return 0;
  }
  disp_brightness_set_levels(10, disp_brightness_default_levels);
  disp_brightness_select(0);
  PlatformReportDisplaySize(disp_current_driver()->has_3d_devices, kWidth, kHeight);
  if (!make_tiles()) {
    shutdown();
    return 0;
  }
  AddMessageHook(on_message);
  return 1;
}

void frame() {
  if (PlatformQuitRequested()) {
    if (MainWindow()) PlatformDestroyWindow(MainWindow());
    return;
  }
  // The first frame is drawn as number 0, with the tiles at their starting positions.
  draw(demo.frames++);
}

const PlatformApp kApp{init, frame, shutdown};

}  // namespace

const PlatformApp& DisplayDemoApp() { return kApp; }
uint32_t DisplayDemoFrames() { return demo.frames; }
