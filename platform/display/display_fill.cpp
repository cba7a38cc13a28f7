/*
 * Fills a clipped rectangle with one colour, either row by row in memory or through the device.
 * The waiting variant then polls the full-screen primary until its blit is finished.
 */
#include <cstring>

#include "display/display_clip.h"
#include "display/display_state.h"
#include "os/display_device.h"

namespace {

// Writes `count` pixels of `bytes` each from the low bits of `colour`, as
// 32-bit words where the pixel size allows.
void fill_row(uint8_t* p, int32_t count, int32_t bytes, uint32_t colour) {
  if (bytes == 1) {
    std::memset(p, static_cast<uint8_t>(colour), static_cast<size_t>(count));
    return;
  }
  // A 16-bit colour is doubled to cover two pixels: 0x1234 becomes 0x12341234.
  uint32_t word = bytes == 2 ? (colour & 0xFFFF) * 0x00010001u : colour;
  int32_t words = count * bytes / 4;
  for (int32_t i = 0; i < words; ++i) std::memcpy(p + i * 4, &word, 4);
  // Five 16-bit pixels are 10 bytes: two words cover four of them, and the last is written at
  // offset 8.
  if (bytes == 2 && (count & 1)) {
    uint16_t half = static_cast<uint16_t>(colour);
    std::memcpy(p + words * 4, &half, 2);
  }
}

}  // namespace

bool disp_surface_fill(DisplaySurface* surface, uint32_t colour, const DisplayRect* rect) {
  if (!surface) return false;
  DisplayRect r;
  if (!disp_clip_fill(surface->format, rect, &r)) return false;
  if (surface->kind == DISP_SURFACE_DEVICE) {
    const uint32_t planar_front = DISP_CAPS_FRONT_BUFFER | DISP_CAPS_MODE_X;
    if ((surface->device_desc.caps & planar_front) == planar_front) return false;
    // A rectangle wholly outside counts as success, whereas disp_dd_surface_fill would refuse an
    // empty one.
    if (r.width == 0) return true;
    return disp_dd_surface_fill(surface, colour, &r);
  }
  const int32_t bytes = surface->format.bits_per_pixel / 8;
  if (!surface->pixels || bytes == 3) return false;
  for (int32_t row = 0; row < r.height; ++row) {
    uint8_t* p = surface->pixels + static_cast<size_t>(r.y + row) * surface->format.pitch_bytes +
                 static_cast<size_t>(r.x) * bytes;
    fill_row(p, r.width, bytes, colour);
  }
  return true;
}

bool disp_surface_fill_wait(DisplaySurface* surface, uint32_t colour, const DisplayRect* rect) {
  if (!disp_surface_fill(surface, colour, rect)) return false;
  if (!disp_fullscreen_driver() || !disp_screen_front.device_surface) return true;
  OsSurface* primary = disp_screen_front.device_surface;
  for (;;) {
    OsResult r = os_surface_blit_status(primary);
    if (r == OS_OK) return true;
    // A lost surface is restored and polled again; any other status, including a failed restore,
    // ends the wait with false.
    if (r != OS_SURFACE_LOST || os_surface_restore(primary) != OS_OK) return false;
  }
}
