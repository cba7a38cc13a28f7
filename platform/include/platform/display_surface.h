// Display surfaces: the one drawing surface of the system (screen, 3D target,
// depth buffer, images, fonts, cursors), in plain memory or on the display
// device, with locks, colour fills and rectangle copies between them.
#pragma once
#include <cstdint>

struct OsSurface;  // a device surface of the display layer (platform/os)
struct OsPalette;  // a device palette of the display layer

// The pixel layout shared by modes and surfaces; a surface's format is a copy of
// its mode's from the width on. Channel shifts count from bit 0; `*_drop` is the
// number of low bits an 8-bit channel loses to fit (3 for a 5-bit channel).
struct DisplayFormat {
  int32_t width;
  int32_t height;
  int32_t frame_bytes;     // pitch_bytes x height
  int32_t pitch_bytes;     // from one row to the next
  int32_t pitch_pixels;    // pitch_bytes / bytes per pixel
  int32_t is_rgb;          // 0 palettised, 1 RGB
  int32_t bits_per_pixel;  // 8, 16, 24 or 32
  int32_t red_bits;
  int32_t green_bits;
  int32_t blue_bits;
  int32_t red_shift;
  int32_t green_shift;
  int32_t blue_shift;
  int32_t red_drop;
  int32_t green_drop;
  int32_t blue_drop;
  int32_t spare[3];
};

struct DisplayMode {
  int32_t mode_x;  // 1 for a planar (mode-X) mode
  float aspect;    // pixel aspect: 0.75 for 320x200, else 1.0
  DisplayFormat format;
};

// A rectangle for fills and copies; a null rectangle means the whole surface.
struct DisplayRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

enum : int32_t {
  DISP_SURFACE_MEMORY = 0,
  DISP_SURFACE_DEVICE = 1,
};

// Capability bits of a device surface, kept in `device_desc.caps`.
enum : uint32_t {
  DISP_CAPS_OFFSCREEN = 0x1,
  DISP_CAPS_SYSTEM_MEMORY = 0x2,
  DISP_CAPS_VIDEO_MEMORY = 0x4,
  DISP_CAPS_PRIMARY = 0x8,
  DISP_CAPS_FRONT_BUFFER = 0x10,
  DISP_CAPS_BACK_BUFFER = 0x20,
  DISP_CAPS_MODE_X = 0x40,
};

// What the device reports about one of its surfaces.
struct DisplayDeviceDesc {
  uint32_t caps;
  int32_t pitch_bytes;
  uint8_t* pixels;  // valid while the device surface is locked
};

struct DisplaySurface {
  int32_t kind;             // DISP_SURFACE_MEMORY or DISP_SURFACE_DEVICE
  int32_t lock_count;       // a memory surface starts at 1
  int32_t in_video_memory;  // device surfaces only
  DisplayFormat format;
  const uint8_t* palette_source;  // the 768-byte RGB palette given at creation, or null
  uint8_t* pixels;  // memory kind: owned block of frame_bytes; device kind: from the last lock
  uint32_t color_key;          // source key for keyed copies
  OsSurface* device_surface;   // device kind only
  OsPalette* device_palette;   // device kind with a palette only
  DisplayDeviceDesc device_desc;
};

// The two screen surfaces, filled when a mode is set.
extern DisplaySurface disp_screen_front;
extern DisplaySurface disp_screen_back;

// Flag of disp_surface_blit: skip source pixels equal to the source's colour key.
enum : uint32_t { DISP_BLIT_COLOR_KEY = 1 };

// A new surface of the mode's format and size (pitch recomputed from the width).
// A device surface is made when one is wanted, the selected driver is the
// full-screen one and the depth is 8, 16 or 32 bits; otherwise a memory
// surface, which comes back locked once. Null on failure or a bad format.
DisplaySurface* disp_surface_create(const DisplayMode* format, bool want_device,
                                    bool allow_video_memory, const uint8_t* palette);
// disp_surface_release, then frees the record. Null is allowed.
void disp_surface_destroy(DisplaySurface* surface);
// Frees the pixels or the device objects; the record stays.
void disp_surface_release(DisplaySurface* surface);
// True when the pixels may be used; they and the pitch are then in the record.
bool disp_surface_lock(DisplaySurface* surface);
bool disp_surface_unlock(DisplaySurface* surface);
// Fills the rectangle (clipped to the surface) with the colour's low 8, 16 or
// 32 bits. 24-bit memory surfaces are not filled.
bool disp_surface_fill(DisplaySurface* surface, uint32_t colour, const DisplayRect* rect);
// The same, then waits until the device reports the fill done.
bool disp_surface_fill_wait(DisplaySurface* surface, uint32_t colour, const DisplayRect* rect);
// Copies the source rectangle (null: the whole source) to (x, y) of the
// destination, both rectangles clipped to their surfaces. 1 when the copy ran
// (possibly clipped to nothing), 0 when it was refused or lies wholly outside.
int disp_surface_blit(DisplaySurface* dest, DisplaySurface* source, int32_t x, int32_t y,
                      const DisplayRect* source_rect, uint32_t flags);
int disp_surface_set_color_key(DisplaySurface* surface, uint32_t key);
