// The display device: full-screen surfaces and palettes in memory behind our own
// layer, with lock counts, colour keys and surfaces that can be lost and must be
// restored before use. The primary surface is what the screen shows.
#pragma once
#include <cstdint>

#include "platform/display_surface.h"

enum OsResult : int32_t {
  OS_OK = 0,
  OS_FAILED = 1,
  OS_SURFACE_LOST = 2,
  OS_SURFACE_BUSY = 3,  // locked, or a rectangle outside the surface
};

struct OsPalette {
  uint8_t rgb[768];
  uint8_t flags[256];
  OsSurface* shown_by;  // the primary surface it is attached to, or null
};

struct OsSurface {
  int32_t width;
  int32_t height;
  int32_t bits_per_pixel;
  int32_t pitch_bytes;
  uint32_t caps;  // DISP_CAPS_*
  uint8_t* pixels;
  int32_t lock_count;
  int32_t lost;
  int32_t restore_fails;  // test hook: restores left to fail
  uint32_t color_key;  // source key of keyed copies, 0 until set
  OsPalette* palette;
  OsSurface* back_buffer;  // a flipping primary's attached back buffer
  OsSurface* primary;      // the primary a back buffer belongs to
};

// The device's description of itself, as its enumeration reports it.
struct OsDisplayDeviceInfo {
  int32_t has_guid;
  uint8_t guid[16];
  char name[128];
  char description[128];
  int32_t hardware_3d;
  uint32_t video_memory_total;
  uint32_t video_memory_free;
};

// One mode as the device lists it: channel masks, not shifts.
struct OsModeDesc {
  int32_t width;
  int32_t height;
  int32_t pitch_bytes;
  int32_t bits_per_pixel;
  int32_t palettised;
  uint32_t red_mask;
  uint32_t green_mask;
  uint32_t blue_mask;
};

// Full-screen devices offered: none when only the window may be used.
int32_t os_display_device_count();
bool os_display_device_info(int32_t device, OsDisplayDeviceInfo* info);
// Calls `visit` for each mode of the device, planar (mode-X) ones when asked,
// until it returns false.
bool os_display_device_modes(int32_t device, bool mode_x,
                             bool (*visit)(const OsModeDesc* mode, void* context), void* context);

// A new surface. Caps: DISP_CAPS_OFFSCREEN (video memory unless
// DISP_CAPS_SYSTEM_MEMORY), or DISP_CAPS_PRIMARY, which takes the screen and,
// with `back_buffer`, gets one attached back buffer. Null on failure.
OsSurface* os_surface_create(int32_t width, int32_t height, int32_t bits_per_pixel, uint32_t caps,
                             bool back_buffer);
// Releases a surface made by os_surface_create, with its back buffer; a
// primary gives the screen back. An attached palette stays with its owner.
void os_surface_release(OsSurface* surface);
OsResult os_surface_lock(OsSurface* surface, DisplayDeviceDesc* desc);
OsResult os_surface_unlock(OsSurface* surface);
// Restores a lost surface; a back buffer is restored through its primary.
OsResult os_surface_restore(OsSurface* surface);
OsResult os_surface_fill(OsSurface* surface, uint32_t colour, const DisplayRect* rect);
// Copies `rect` of the source to (x, y); both rectangles must lie inside their
// surfaces and the surfaces share a pixel size.
OsResult os_surface_blt(OsSurface* dest, int32_t x, int32_t y, OsSurface* source,
                        const DisplayRect* rect, bool keyed);
OsResult os_surface_blit_status(OsSurface* surface);  // OS_OK once blits are done
void os_surface_set_color_key(OsSurface* surface, uint32_t key);
void os_surface_attach_palette(OsSurface* surface, OsPalette* palette);

// Test hook: the surface (and the chain it belongs to) is lost until restored;
// the next `failing_restores` restores fail.
void os_surface_simulate_loss(OsSurface* surface, int32_t failing_restores);

OsPalette* os_palette_create(const uint8_t* rgb, const uint8_t* flags);
void os_palette_release(OsPalette* palette);
// Sets entries [first, first + count); a palette on the primary shows at once.
void os_palette_set_entries(OsPalette* palette, int32_t first, int32_t count, const uint8_t* rgb);
