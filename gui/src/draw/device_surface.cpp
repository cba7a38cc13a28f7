/*
 * Wraps a platform display surface so that it can be locked and drawn on like other surfaces. A
 * wrapper destroys its platform surface only if it owns it, as a converted copy does. Lock and
 * Unlock mirror the platform's lock count, which DisplayPresent checks before showing the back
 * buffer.
 */
#include "gui/surface.h"
#include "platform/display.h"
#include "platform/display_surface.h"

DeviceSurface::DeviceSurface(DisplaySurface* surface) : platformSurface(surface) {
  if (!surface) return;
  width = static_cast<uint16_t>(surface->format.width);
  height = static_cast<uint16_t>(surface->format.height);
  bytesPerPixel = static_cast<unsigned>(surface->format.bits_per_pixel / 8) & 31u;
}

// The caller owns the result, which is returned even when no platform surface could be made;
// locking it then fails. Depths above 8 are marked as RGB.
DeviceSurface* DeviceSurface::InitConvertedCopy(Surface* source, int bits_per_pixel) {
  DeviceSurface* copy = new DeviceSurface();
  copy->width = source->width;
  copy->height = source->height;
  copy->bytesPerPixel = static_cast<unsigned>(bits_per_pixel / 8) & 31u;
  copy->ownsPlatformSurface = true;
  DisplayMode mode{};
  if (const DisplayMode* current = disp_current_mode()) mode = *current;
  mode.format = disp_screen_front.format;
  mode.format.width = source->width;
  mode.format.height = source->height;
  mode.format.bits_per_pixel = bits_per_pixel;
  mode.format.is_rgb = bits_per_pixel > 8;
  copy->platformSurface = disp_surface_create(&mode, true, true, nullptr);
  if (!copy->platformSurface) return copy;
  // Undoes a lock left by the creation, so the lock and unlock below end at a count of zero.
  if (copy->platformSurface->lock_count > 0) disp_surface_unlock(copy->platformSurface);
  Canvas canvas;
  if (copy->LockCanvas(&canvas)) {
    if (canvas.pixels) source->DrawTo(&canvas, 0, 0, nullptr);
    copy->Unlock();
  }
  return copy;
}

DeviceSurface::~DeviceSurface() {
  if (ownsPlatformSurface) disp_surface_destroy(platformSurface);
}

bool DeviceSurface::Lock(uint8_t** out_pixels, int32_t* out_pitch) {
  if (!platformSurface) {
    *out_pixels = nullptr;
    *out_pitch = 0;
    return false;
  }
  const bool locked = disp_surface_lock(platformSurface);
  lockCount = platformSurface->lock_count;
  *out_pixels = lockCount ? platformSurface->pixels : nullptr;
  *out_pitch = lockCount ? platformSurface->format.pitch_bytes : 0;
  return locked;
}

bool DeviceSurface::Unlock() {
  if (!platformSurface) return false;
  const bool unlocked = disp_surface_unlock(platformSurface);
  lockCount = platformSurface->lock_count;
  return unlocked;
}
