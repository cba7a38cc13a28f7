#include <cstring>

#include "display/display_clip.h"
#include "display/display_state.h"
#include "os/display_device.h"
#include "os/display_screen.h"

namespace {

struct Pixels {
  uint8_t* base;
  int32_t pitch;
};

// Copies rows of the clipped rectangle. Rows run bottom-up when a copy within
// one block moves downwards, so that overlapping rows are read before written.
void copy_rows(Pixels dest, Pixels source, const DisplayCopy& c, int32_t bytes, bool keyed,
               uint32_t key) {
  const size_t row_bytes = static_cast<size_t>(c.width) * bytes;
  const bool upwards = dest.base == source.base && c.dy > c.sy;
  for (int32_t i = 0; i < c.height; ++i) {
    const int32_t row = upwards ? c.height - 1 - i : i;
    const uint8_t* s = source.base + static_cast<size_t>(c.sy + row) * source.pitch +
                       static_cast<size_t>(c.sx) * bytes;
    uint8_t* d =
        dest.base + static_cast<size_t>(c.dy + row) * dest.pitch + static_cast<size_t>(c.dx) * bytes;
    if (!keyed) {
      std::memmove(d, s, row_bytes);
    } else if (bytes == 1) {
      const uint8_t k = static_cast<uint8_t>(key);
      for (int32_t x = 0; x < c.width; ++x) {
        if (s[x] != k) d[x] = s[x];
      }
    } else {
      const uint32_t mask = bytes == 2 ? 0xFFFFu : 0xFFFFFFFFu;
      for (int32_t x = 0; x < c.width; ++x) {
        uint32_t v = 0;
        std::memcpy(&v, s + x * bytes, bytes);
        if (v != (key & mask)) std::memcpy(d + x * bytes, &v, bytes);
      }
    }
  }
}

int disp_blit_mem_mem(DisplaySurface* dest, DisplaySurface* source, const DisplayCopy& c,
                      bool keyed) {
  if (!dest->pixels || !source->pixels) return 0;
  const int32_t bytes = source->format.bits_per_pixel / 8;
  copy_rows({dest->pixels, dest->format.pitch_bytes}, {source->pixels, source->format.pitch_bytes},
            c, bytes, keyed && bytes != 3, source->color_key);
  return 1;
}

// A copy between memory and a device surface: the device side is locked for the
// copy, and refused while somebody else holds it locked.
int disp_blit_device_side(DisplaySurface* dest, DisplaySurface* source, const DisplayCopy& c,
                          bool keyed) {
  const int32_t bytes = source->format.bits_per_pixel / 8;
  if (bytes == 3) return 0;
  DisplaySurface* device = dest->kind == DISP_SURFACE_DEVICE ? dest : source;
  DisplaySurface* memory = device == dest ? source : dest;
  if (device->lock_count != 0 || !memory->pixels) return 0;
  uint8_t* pixels = disp_dd_surface_lock(device);
  if (!pixels) return 0;
  Pixels device_pixels{pixels, device->device_desc.pitch_bytes};
  Pixels memory_pixels{memory->pixels, memory->format.pitch_bytes};
  if (device == dest) {
    copy_rows(device_pixels, memory_pixels, c, bytes, keyed, source->color_key);
  } else {
    copy_rows(memory_pixels, device_pixels, c, bytes, keyed, source->color_key);
  }
  disp_dd_surface_unlock(device);
  return 1;
}

int disp_blit_dd_dd(DisplaySurface* dest, DisplaySurface* source, const DisplayCopy& c,
                    bool keyed) {
  if (dest->lock_count != 0 || source->lock_count != 0) return 0;
  if (!dest->device_surface || !source->device_surface) return 0;
  const DisplayRect from{c.sx, c.sy, c.width, c.height};
  OsResult r = os_surface_blt(dest->device_surface, c.dx, c.dy, source->device_surface, &from, keyed);
  if (r == OS_SURFACE_LOST) {
    if (os_surface_restore(dest->device_surface) != OS_OK ||
        os_surface_restore(source->device_surface) != OS_OK) {
      return 0;
    }
    r = os_surface_blt(dest->device_surface, c.dx, c.dy, source->device_surface, &from, keyed);
  }
  return r == OS_OK ? 1 : 0;
}

}  // namespace

int disp_surface_blit(DisplaySurface* dest, DisplaySurface* source, int32_t x, int32_t y,
                      const DisplayRect* source_rect, uint32_t flags) {
  if (!dest || !source) return 0;
  // Rows are copied by the source's pixel size: a destination of another depth
  // would be overrun.
  if (dest->format.bits_per_pixel != source->format.bits_per_pixel) return 0;
  DisplayCopy c;
  if (!disp_clip_copy(dest->format, source->format, x, y, source_rect, &c)) return 0;
  const bool keyed = (flags & DISP_BLIT_COLOR_KEY) != 0;
  const bool to_device = dest->kind == DISP_SURFACE_DEVICE;
  int result;
  if (source->kind == DISP_SURFACE_MEMORY) {
    result = to_device ? disp_blit_device_side(dest, source, c, keyed)
                       : disp_blit_mem_mem(dest, source, c, keyed);
  } else {
    result = to_device ? disp_blit_dd_dd(dest, source, c, keyed)
                       : disp_blit_device_side(dest, source, c, keyed);
  }
  // The screen shows a copy of a whole frame onto the primary at once, so that
  // a long frame (a loading screen) still reaches the window.
  if (result && to_device && dest->device_surface &&
      dest->device_surface == os_screen_primary() && c.dx == 0 &&
      c.dy == 0 && c.width == dest->format.width && c.height == dest->format.height) {
    os_screen_show();
  }
  return result;
}
