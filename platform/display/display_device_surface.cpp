// The device side of surface operations: a lost surface is restored once and
// the call repeated; a failed restore fails the call.
#include "display/display_state.h"
#include "os/display_device.h"

uint8_t* disp_dd_surface_lock(DisplaySurface* surface) {
  OsSurface* device = surface->device_surface;
  if (!device) return nullptr;
  OsResult r = os_surface_lock(device, &surface->device_desc);
  if (r == OS_SURFACE_LOST) {
    if (os_surface_restore(device) != OS_OK) return nullptr;
    r = os_surface_lock(device, &surface->device_desc);
  }
  return r == OS_OK ? surface->device_desc.pixels : nullptr;
}

bool disp_dd_surface_unlock(DisplaySurface* surface) {
  return surface->device_surface && os_surface_unlock(surface->device_surface) == OS_OK;
}

bool disp_dd_surface_fill(DisplaySurface* surface, uint32_t colour, const DisplayRect* rect) {
  OsSurface* device = surface->device_surface;
  if (!device || (rect && (rect->width <= 0 || rect->height <= 0))) return false;
  OsResult r = os_surface_fill(device, colour, rect);
  if (r == OS_SURFACE_LOST) {
    if (os_surface_restore(device) != OS_OK) return false;
    r = os_surface_fill(device, colour, rect);
  }
  return r == OS_OK;
}
