/*
 * Sets up and tears down the front and back screen surfaces, and presents frames. With the window
 * driver both surfaces share one memory bitmap, so presenting just shows it; in full screen they
 * wrap device surfaces, and presenting copies back to front. Setting a mode needs a selected
 * driver and an index into its mode table. The mode_set flag guards presenting, leaving and
 * suspending, which do nothing without a mode.
 */
#include <cstring>

#include "display/display_state.h"
#include "os/display_device.h"
#include "os/display_screen.h"

namespace {

void clear_screen_surfaces() {
  std::memset(&disp_screen_front, 0, sizeof(disp_screen_front));
  std::memset(&disp_screen_back, 0, sizeof(disp_screen_back));
}

void window_surface(DisplaySurface* s, const DisplayFormat& format, uint8_t* pixels) {
  std::memset(s, 0, sizeof(*s));
  s->kind = DISP_SURFACE_MEMORY;
  s->lock_count = 1;
  s->format = format;
  s->palette_source = disp_state.source_palette;
  s->pixels = pixels;
}

bool set_window_mode(const DisplayMode& mode, const uint8_t* palette) {
  uint8_t* pixels = os_screen_bitmap_create(mode.format, palette);
  if (!pixels) return false;
  window_surface(&disp_screen_front, mode.format, pixels);
  // The same pixels as the front, so what is drawn to the back needs no copy.
  window_surface(&disp_screen_back, mode.format, pixels);
  return true;
}

void device_surface(DisplaySurface* s, const DisplayFormat& format, OsSurface* device,
                    OsPalette* palette) {
  std::memset(s, 0, sizeof(*s));
  s->kind = DISP_SURFACE_DEVICE;
  s->format = format;
  s->format.pitch_bytes = device->pitch_bytes;
  // The pitch comes from the device and may exceed the visible width. A pitch of 1280 bytes at 16
  // bits gives 640 pixels.
  s->format.pitch_pixels = device->pitch_bytes / (format.bits_per_pixel / 8);
  s->palette_source = disp_state.source_palette;
  s->device_surface = device;
  s->device_palette = palette;
  s->device_desc.caps = device->caps;
  s->device_desc.pitch_bytes = device->pitch_bytes;
  s->in_video_memory = (device->caps & DISP_CAPS_VIDEO_MEMORY) != 0;
}

bool set_fullscreen_mode(const DisplayMode& mode, const uint8_t* palette, bool double_buffered) {
  const DisplayFormat& f = mode.format;
  OsSurface* primary = os_surface_create(f.width, f.height, f.bits_per_pixel, DISP_CAPS_PRIMARY,
                                         double_buffered);
  if (!primary) return false;
  os_screen_set_primary_format(f);
  OsPalette* shown = nullptr;
  if (!f.is_rgb) {
    uint8_t flags[256];
    std::memset(flags, 1, sizeof(flags));
    shown = os_palette_create(palette, flags);
    if (!shown) {
      // The screen surfaces do not refer to the primary yet, so it has to be released here.
      os_surface_release(primary);
      return false;
    }
    os_surface_attach_palette(primary, shown);
    if (primary->back_buffer) os_surface_attach_palette(primary->back_buffer, shown);
  }
  disp_state.screen_palette = shown;
  device_surface(&disp_screen_front, f, primary, shown);
  if (primary->back_buffer) {
    device_surface(&disp_screen_back, f, primary->back_buffer, shown);
  } else {
    disp_screen_back = disp_screen_front;  // single-buffered: drawing goes to the primary
  }
  return true;
}

}  // namespace

bool disp_set_mode(int32_t index, const uint8_t* palette, bool double_buffered) {
  DisplayState& s = disp_state;
  // Checked before the old mode is left, so a bad index or a null palette leaves the current mode
  // running.
  if (!s.driver_selected || index < 0 || index >= s.mode_count || !palette) return false;
  if (s.mode_set) disp_leave_mode();
  // Stored after the old mode is left, because disp_leave_mode reads the previous value to decide
  // whether the back surface needs its own release.
  s.double_buffered = double_buffered;
  s.current_mode = index;
  const DisplayMode& mode = s.modes[index];
  const bool ok = disp_fullscreen_driver() ? set_fullscreen_mode(mode, palette, double_buffered)
                                           : set_window_mode(mode, palette);
  if (!ok) {
    clear_screen_surfaces();
    return false;
  }
  // Has to precede disp_present, which returns false while no mode is set.
  s.mode_set = true;
  disp_surface_fill(&disp_screen_back, 0, nullptr);
  disp_present();
  if (double_buffered) disp_surface_fill(&disp_screen_back, 0, nullptr);
  disp_palette_set(palette);
  return true;
}

void disp_leave_mode() {
  DisplayState& s = disp_state;
  if (!s.mode_set) return;
  if (disp_fullscreen_driver()) {
    if (s.double_buffered) {
      disp_screen_back.device_palette = nullptr;  // shared with the primary
      disp_surface_release(&disp_screen_back);
    }
    disp_surface_release(&disp_screen_front);
    s.screen_palette = nullptr;
  } else {
    // Both pointers refer to the one screen bitmap, so they are dropped together and the bitmap is
    // released once.
    disp_screen_front.pixels = nullptr;
    disp_screen_back.pixels = nullptr;
    os_screen_bitmap_release();
  }
  clear_screen_surfaces();
  // Makes a repeated call return at once, as when disp_deselect_driver follows an explicit
  // disp_leave_mode.
  s.mode_set = false;
}

bool disp_present() {
  DisplayState& s = disp_state;
  if (!s.mode_set) return false;
  if (!disp_fullscreen_driver()) {
    os_screen_show();
    return true;
  }
  // Drawing already went to the primary, so there is nothing to copy.
  if (!s.double_buffered) return true;
  OsSurface* primary = disp_screen_front.device_surface;
  OsSurface* back = disp_screen_back.device_surface;
  const DisplayRect all{0, 0, primary->width, primary->height};
  OsResult r = os_surface_blt(primary, 0, 0, back, &all, false);
  // The primary is restored but the copy is not repeated: this frame is dropped, and the caller
  // has to present again.
  if (r == OS_SURFACE_LOST) {
    os_surface_restore(primary);
    return false;
  }
  if (r != OS_OK) return false;
  os_screen_show();
  return true;
}

void disp_suspend_for_dialog() {
  DisplayState& s = disp_state;
  if (!s.mode_set || !disp_fullscreen_driver()) return;
  // Blanks the visible frame before full screen is suspended, so the last picture has to be
  // redrawn afterwards.
  disp_surface_fill(&disp_screen_back, 0, nullptr);
  disp_present();
  if (s.double_buffered) disp_surface_fill(&disp_screen_back, 0, nullptr);
  os_screen_suspend_fullscreen();
}

void disp_resume_after_dialog() {
  if (disp_fullscreen_driver()) os_screen_resume_fullscreen();
}
