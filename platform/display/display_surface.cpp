/*
 * Creates, locks and frees pixel surfaces of two kinds: plain memory, whose pixels have an address
 * from the start, and device surfaces, whose pixels get one through a lock. A request for a device
 * surface still ends in memory when no full-screen driver is selected or the depth is 24 bits.
 * Locks and unlocks are paired through lock_count. Destroying a surface first releases its pixels
 * or device objects, then the record itself.
 */
#include <climits>
#include <cstring>

#include "display/display_state.h"
#include "os/display_device.h"

DisplaySurface disp_screen_front;
DisplaySurface disp_screen_back;

namespace {

bool valid_size(const DisplayFormat& f) {
  if (f.width <= 0 || f.height <= 0) return false;
  if (f.bits_per_pixel != 8 && f.bits_per_pixel != 16 && f.bits_per_pixel != 24 &&
      f.bits_per_pixel != 32) {
    return false;
  }
  // The limit exists because the frame size is later kept in an int32 field; 640 x 480 at 16 bits
  // needs 614400 bytes.
  return static_cast<int64_t>(f.width) * (f.bits_per_pixel / 8) * f.height <= INT32_MAX;
}

// The device palette of an 8-bit device surface: entries 0 and 255 stay the
// device's own (black and white, read only), 1..254 come from `rgb`.
OsPalette* surface_palette(const uint8_t* rgb) {
  uint8_t colours[768] = {};
  uint8_t flags[256];
  // Copies bytes 3 to 764, which are entries 1 to 254; entry 0 stays black from the zero fill
  // above.
  std::memcpy(colours + 3, rgb + 3, 254 * 3);
  colours[765] = colours[766] = colours[767] = 255;
  std::memset(flags, 1, sizeof(flags));
  flags[0] = flags[255] = 0x40;
  return os_palette_create(colours, flags);
}

// A false return can leave the surface half built, with a device surface but no palette; the
// caller has to destroy it.
bool create_device(DisplaySurface* s, bool allow_video_memory) {
  uint32_t caps = DISP_CAPS_OFFSCREEN | (allow_video_memory ? 0u : uint32_t{DISP_CAPS_SYSTEM_MEMORY});
  s->device_surface =
      os_surface_create(s->format.width, s->format.height, s->format.bits_per_pixel, caps, false);
  if (!s->device_surface) return false;
  s->device_desc.caps = s->device_surface->caps;
  s->device_desc.pitch_bytes = s->device_surface->pitch_bytes;
  s->in_video_memory = (s->device_desc.caps & DISP_CAPS_VIDEO_MEMORY) != 0;
  // The device picks its own row pitch, which can be wider than the packed one, so both pitches
  // are taken again from the surface it made.
  s->format.pitch_bytes = s->device_desc.pitch_bytes;
  s->format.pitch_pixels = s->format.pitch_bytes / (s->format.bits_per_pixel / 8);
  if (s->palette_source) {
    s->device_palette = surface_palette(s->palette_source);
    if (!s->device_palette) return false;
    os_surface_attach_palette(s->device_surface, s->device_palette);
  }
  return true;
}

}  // namespace

DisplaySurface* disp_surface_create(const DisplayMode* format, bool want_device,
                                    bool allow_video_memory, const uint8_t* palette) {
  if (!format || !valid_size(format->format)) return nullptr;
  auto* s = static_cast<DisplaySurface*>(disp_alloc(sizeof(DisplaySurface)));
  if (!s) return nullptr;
  // Zeroing gives a device surface a lock count of 0 and leaves null handles for whatever a failed
  // create_device did not get to.
  std::memset(s, 0, sizeof(*s));
  s->format = format->format;
  // Only the pointer is kept here; the colours are not copied into the record.
  s->palette_source = palette;
  s->format.pitch_bytes = s->format.width * (s->format.bits_per_pixel / 8);
  s->format.pitch_pixels = s->format.width;
  s->format.frame_bytes = s->format.pitch_bytes * s->format.height;
  if (want_device && disp_fullscreen_driver() && s->format.bits_per_pixel != 24) {
    // Set before create_device, because the destroy after a failure picks what to release by the
    // kind.
    s->kind = DISP_SURFACE_DEVICE;
    if (!create_device(s, allow_video_memory)) {
      disp_surface_destroy(s);
      return nullptr;
    }
    return s;
  }
  s->kind = DISP_SURFACE_MEMORY;
  s->pixels = static_cast<uint8_t*>(disp_alloc(static_cast<size_t>(s->format.frame_bytes)));
  if (!s->pixels) {
    disp_free(s);
    return nullptr;
  }
  // Memory pixels can be used without a lock call, so the surface starts with one lock counted.
  s->lock_count = 1;
  return s;
}

void disp_surface_destroy(DisplaySurface* surface) {
  if (!surface) return;
  disp_surface_release(surface);
  disp_free(surface);
}

void disp_surface_release(DisplaySurface* surface) {
  if (!surface) return;
  if (surface->kind == DISP_SURFACE_MEMORY) {
    disp_free(surface->pixels);
    surface->pixels = nullptr;
    return;
  }
  os_surface_release(surface->device_surface);
  os_palette_release(surface->device_palette);
  surface->device_surface = nullptr;
  surface->device_palette = nullptr;
  surface->pixels = nullptr;
}

bool disp_surface_lock(DisplaySurface* surface) {
  if (!surface) return false;
  if (surface->kind == DISP_SURFACE_MEMORY) {
    surface->lock_count++;
    return true;
  }
  const uint32_t planar_front = DISP_CAPS_FRONT_BUFFER | DISP_CAPS_MODE_X;
  // Both bits must be present for a refusal; a planar surface that is not the front buffer goes on
  // to the device lock.
  if ((surface->device_desc.caps & planar_front) == planar_front) return false;
  uint8_t* pixels = disp_dd_surface_lock(surface);
  if (!pixels) return false;
  surface->pixels = pixels;
  surface->lock_count++;
  return true;
}

bool disp_surface_unlock(DisplaySurface* surface) {
  if (!surface) return false;
  if (surface->kind == DISP_SURFACE_MEMORY) {
    if (surface->lock_count > 0) surface->lock_count--;
    return true;
  }
  // An unlock without a lock counts as success and never reaches the device.
  if (surface->lock_count == 0) return true;
  if (!disp_dd_surface_unlock(surface)) return false;
  // Lowered only after the device has unlocked, so a failed unlock leaves the lock counted.
  surface->lock_count--;
  return true;
}

int disp_surface_set_color_key(DisplaySurface* surface, uint32_t key) {
  if (!surface) return 0;
  surface->color_key = key;
  // The key stays in the record for both kinds; a live device surface is told as well.
  if (surface->kind == DISP_SURFACE_DEVICE && surface->device_surface) {
    os_surface_set_color_key(surface->device_surface, key);
  }
  return 1;
}
