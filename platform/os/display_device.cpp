/*
 * Implements surfaces and palettes as heap memory, with one primary surface registered with the
 * screen. Fills, blits and unlocks that touch the primary mark the screen changed, and a later
 * refresh presents it; new entries in a shown palette present at once. A primary and its back
 * buffer form a chain whose lost state lives on the primary, so lock, fill, blit and restore look
 * there first. Lock counts belong to the single surface and block fills and blits while they are
 * above zero.
 */
#include "os/display_device.h"

#include <cstdlib>
#include <cstring>

#include "os/display_screen.h"

namespace {

// The one full-screen device: the primary display, no identifier, no 3D
// hardware. Video memory is a nominal figure; surfaces never run out of it.
constexpr uint32_t kVideoMemory = 16u * 1024u * 1024u;

const OsModeDesc kModes[] = {
    {640, 480, 640, 8, 1, 0, 0, 0},
    {320, 240, 320, 8, 1, 0, 0, 0},
    {640, 480, 1280, 16, 0, 0xF800, 0x07E0, 0x001F},
    {640, 480, 1280, 16, 0, 0x7C00, 0x03E0, 0x001F},
};

// Loss and restore state is kept on the primary alone; a surface with no primary pointer is its
// own head.
OsSurface* chain_head(OsSurface* surface) { return surface->primary ? surface->primary : surface; }

// Subtracts the size from the surface instead of adding it to the position, so a large x or y
// cannot overflow. On a 640-wide surface x 600 fits a width of 40 but not 41.
bool rect_inside(const OsSurface* s, const DisplayRect& r) {
  return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x <= s->width - r.width &&
         r.y <= s->height - r.height;
}

OsSurface* new_surface(int32_t width, int32_t height, int32_t bits, uint32_t caps) {
  if (width <= 0 || height <= 0 || (bits != 8 && bits != 16 && bits != 32)) return nullptr;
  // Zeroed memory gives a surface that is unlocked, not lost, without palette or links, and with
  // colour key 0.
  auto* s = static_cast<OsSurface*>(std::calloc(1, sizeof(OsSurface)));
  if (!s) return nullptr;
  s->width = width;
  s->height = height;
  s->bits_per_pixel = bits;
  s->pitch_bytes = width * (bits / 8);
  s->caps = caps;
  s->pixels = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(s->pitch_bytes) * height, 1));
  if (!s->pixels) {
    std::free(s);
    return nullptr;
  }
  return s;
}

void free_surface(OsSurface* s) {
  std::free(s->pixels);
  std::free(s);
}

// Drawing to a back buffer or offscreen surface leaves the screen's changed flag alone.
void written(OsSurface* s) {
  if (s == os_screen_primary()) os_screen_mark_changed();
}

}  // namespace

int32_t os_display_device_count() { return os_screen_fullscreen_allowed() ? 1 : 0; }

bool os_display_device_info(int32_t device, OsDisplayDeviceInfo* info) {
  if (device < 0 || device >= os_display_device_count()) return false;
  std::memset(info, 0, sizeof(*info));
  std::strcpy(info->name, "display");
  std::strcpy(info->description, "Full-screen display");
  info->video_memory_total = kVideoMemory;
  info->video_memory_free = kVideoMemory;
  return true;
}

// False means only that the device index is out of range; a visitor that stops early still gives
// true.
bool os_display_device_modes(int32_t device, bool mode_x,
                             bool (*visit)(const OsModeDesc* mode, void* context), void* context) {
  if (device < 0 || device >= os_display_device_count()) return false;
  if (mode_x) return true;  // no planar modes
  for (const OsModeDesc& mode : kModes) {
    if (!visit(&mode, context)) break;
  }
  return true;
}

OsSurface* os_surface_create(int32_t width, int32_t height, int32_t bits_per_pixel, uint32_t caps,
                             bool back_buffer) {
  if (caps & DISP_CAPS_PRIMARY) {
    if (os_screen_primary()) return nullptr;  // one primary at a time
    OsSurface* front = new_surface(width, height, bits_per_pixel,
                                   DISP_CAPS_PRIMARY | DISP_CAPS_FRONT_BUFFER | DISP_CAPS_VIDEO_MEMORY);
    if (!front) return nullptr;
    if (back_buffer) {
      front->back_buffer =
          new_surface(width, height, bits_per_pixel, DISP_CAPS_BACK_BUFFER | DISP_CAPS_VIDEO_MEMORY);
      if (!front->back_buffer) {
        free_surface(front);
        return nullptr;
      }
      front->back_buffer->primary = front;
    }
    // Registered only after the buffers exist, so a failed allocation leaves the screen as it was.
    os_screen_set_primary(front);
    return front;
  }
  if (!(caps & DISP_CAPS_SYSTEM_MEMORY)) caps |= DISP_CAPS_VIDEO_MEMORY;
  return new_surface(width, height, bits_per_pixel, caps | DISP_CAPS_OFFSCREEN);
}

void os_surface_release(OsSurface* surface) {
  if (!surface) return;
  if (surface->primary) {  // a back buffer goes with its primary
    // Unlinks the back buffer so that releasing the primary later does not free it a second time.
    surface->primary->back_buffer = nullptr;
  }
  // The screen must drop its pointer before the pixels are freed, since showing reads them.
  if (surface == os_screen_primary()) os_screen_set_primary(nullptr);
  if (surface->palette && surface->palette->shown_by == surface) surface->palette->shown_by = nullptr;
  if (surface->back_buffer) free_surface(surface->back_buffer);
  free_surface(surface);
}

// Locks nest: each success raises the count and needs its own unlock. A lost surface fails without
// raising it.
OsResult os_surface_lock(OsSurface* surface, DisplayDeviceDesc* desc) {
  if (chain_head(surface)->lost) return OS_SURFACE_LOST;
  surface->lock_count++;
  desc->caps = surface->caps;
  desc->pitch_bytes = surface->pitch_bytes;
  desc->pixels = surface->pixels;
  return OS_OK;
}

OsResult os_surface_unlock(OsSurface* surface) {
  if (surface->lock_count == 0) return OS_FAILED;
  surface->lock_count--;
  written(surface);
  return OS_OK;
}

OsResult os_surface_restore(OsSurface* surface) {
  OsSurface* head = chain_head(surface);
  if (!head->lost) return OS_OK;
  // With restore_fails at 2, two calls return OS_FAILED and the third clears the loss.
  if (head->restore_fails > 0) {
    head->restore_fails--;
    return OS_FAILED;
  }
  head->lost = 0;
  return OS_OK;
}

void os_surface_simulate_loss(OsSurface* surface, int32_t failing_restores) {
  OsSurface* head = chain_head(surface);
  head->lost = 1;
  head->restore_fails = failing_restores;
}

OsResult os_surface_fill(OsSurface* surface, uint32_t colour, const DisplayRect* rect) {
  if (chain_head(surface)->lost) return OS_SURFACE_LOST;
  DisplayRect r = rect ? *rect : DisplayRect{0, 0, surface->width, surface->height};
  if (surface->lock_count != 0 || !rect_inside(surface, r)) return OS_SURFACE_BUSY;
  for (int32_t row = 0; row < r.height; ++row) {
    uint8_t* p = surface->pixels + static_cast<size_t>(r.y + row) * surface->pitch_bytes;
    for (int32_t col = r.x; col < r.x + r.width; ++col) {
      // The colour is cut to the pixel size: 0x12345678 writes 0x78 at 8 bits and 0x5678 at 16.
      switch (surface->bits_per_pixel) {
        case 8: p[col] = static_cast<uint8_t>(colour); break;
        case 16: { uint16_t v = static_cast<uint16_t>(colour); std::memcpy(p + col * 2, &v, 2); } break;
        default: std::memcpy(p + col * 4, &colour, 4); break;
      }
    }
  }
  written(surface);
  return OS_OK;
}

OsResult os_surface_blt(OsSurface* dest, int32_t x, int32_t y, OsSurface* source,
                        const DisplayRect* rect, bool keyed) {
  if (chain_head(dest)->lost || chain_head(source)->lost) return OS_SURFACE_LOST;
  if (dest->lock_count != 0 || source->lock_count != 0) return OS_SURFACE_BUSY;
  if (dest->bits_per_pixel != source->bits_per_pixel) return OS_FAILED;
  DisplayRect to{x, y, rect->width, rect->height};
  if (!rect_inside(source, *rect) || !rect_inside(dest, to)) return OS_SURFACE_BUSY;
  const int32_t bytes = source->bits_per_pixel / 8;
  const size_t row_bytes = static_cast<size_t>(rect->width) * bytes;
  const bool use_key = keyed;
  for (int32_t row = 0; row < rect->height; ++row) {
    const uint8_t* s =
        source->pixels + static_cast<size_t>(rect->y + row) * source->pitch_bytes + rect->x * bytes;
    uint8_t* d = dest->pixels + static_cast<size_t>(y + row) * dest->pitch_bytes + x * bytes;
    if (!use_key) {
      std::memmove(d, s, row_bytes);
      continue;
    }
    for (int32_t col = 0; col < rect->width; ++col) {
      uint32_t v = 0;
      std::memcpy(&v, s + col * bytes, bytes);
      // The key is masked to the pixel size, 0xFFFF for 2 bytes, so stray upper bits do not stop a
      // match. Four bytes are handled apart because shifting a 32-bit value by 32 is undefined.
      if (v != (source->color_key & (bytes == 4 ? 0xFFFFFFFFu : (1u << (bytes * 8)) - 1u))) {
        std::memcpy(d + col * bytes, &v, bytes);
      }
    }
  }
  written(dest);
  return OS_OK;
}

OsResult os_surface_blit_status(OsSurface* surface) {
  return chain_head(surface)->lost ? OS_SURFACE_LOST : OS_OK;
}

void os_surface_set_color_key(OsSurface* surface, uint32_t key) { surface->color_key = key; }

void os_surface_attach_palette(OsSurface* surface, OsPalette* palette) {
  surface->palette = palette;
  // Only a palette attached while the surface is the primary gets shown_by, which makes later
  // entry changes present at once.
  if (palette && surface == os_screen_primary()) palette->shown_by = surface;
}

OsPalette* os_palette_create(const uint8_t* rgb, const uint8_t* flags) {
  auto* p = static_cast<OsPalette*>(std::calloc(1, sizeof(OsPalette)));
  if (!p) return nullptr;
  if (rgb) std::memcpy(p->rgb, rgb, sizeof(p->rgb));
  if (flags) std::memcpy(p->flags, flags, sizeof(p->flags));
  return p;
}

void os_palette_release(OsPalette* palette) {
  // Clears the link only while the surface still uses this palette, so one attached since stays in
  // place.
  if (palette && palette->shown_by && palette->shown_by->palette == palette) {
    palette->shown_by->palette = nullptr;
  }
  std::free(palette);
}

void os_palette_set_entries(OsPalette* palette, int32_t first, int32_t count, const uint8_t* rgb) {
  // A range that overruns is rejected whole, not clipped: first 250 takes a count of 6 but not 7.
  // Writing the test as a subtraction avoids overflow.
  if (first < 0 || count <= 0 || first > 256 - count) return;
  std::memcpy(palette->rgb + first * 3, rgb, static_cast<size_t>(count) * 3);
  if (palette->shown_by) os_screen_show();
}
