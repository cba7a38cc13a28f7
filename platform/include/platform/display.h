// The display back end: drivers and their modes, setting a mode, presenting,
// the palette and its brightness levels. Driver 0 is the built-in window
// driver, whose screen surfaces share one bitmap that each present shows;
// further drivers are full-screen devices with a primary surface and, when
// double-buffered, one back buffer. Main thread only.
#pragma once
#include <cstdint>

#include "platform/display_surface.h"

enum : int32_t {
  DISP_DRIVER_WINDOW = 0,      // type of the built-in window driver
  DISP_DRIVER_FULLSCREEN = 1,  // type of a full-screen device driver
  DISP_MAX_DRIVERS = 16,
  DISP_MAX_MODES = 64,
};

struct DisplayDriverInfo {
  char name[128];
  char description[128];
  int32_t type;            // DISP_DRIVER_WINDOW or DISP_DRIVER_FULLSCREEN
  int32_t has_guid;
  int32_t hardware_3d;
  int32_t primary;         // the primary display (a device without identifier)
  int32_t has_3d_devices;  // every full-screen driver has a 3D-device list
  uint32_t video_memory_total;
  uint32_t video_memory_free;
  uint8_t guid[16];
};

// A 3D device of a driver as the hardware search reads it: the search wants
// all three `caps` non-zero, bit 1 of `flags_a` and bit 4 of `flags_b`, and
// its strict form one of `extra_caps` non-zero as well.
struct Display3DDevice {
  char name[64];
  uint32_t caps[3];
  uint8_t flags_a;
  uint8_t flags_b;
  uint32_t extra_caps[3];
};

struct DisplayDriverListEntry {
  DisplayDriverInfo info;
  int32_t mode_count;
  DisplayMode* modes;
  int32_t device_count;
  Display3DDevice* devices;
};

// Owned by the caller of disp_driver_list_build; freed with disp_driver_list_free.
struct DisplayDriverList {
  int32_t count;
  DisplayDriverListEntry* entries;
};

// Two parameters of the brightness curve: a gamma (output = input^(1/gamma)
// over 0..1) and a black lift in palette units (0..255) added before it.
struct BrightnessLevel {
  float gamma;
  float lift;
};

// Levels 1 to 10 for the display manager to install; set 0 already brightens.
extern const BrightnessLevel disp_brightness_default_levels[10];

// Fills the driver table: entry 0 the window driver, then every full-screen
// device. False when the device enumeration failed.
bool disp_enum_drivers();
// Every driver with its sorted modes and 3D devices; null on failure.
DisplayDriverList* disp_driver_list_build();
void disp_driver_list_free(DisplayDriverList* list);

// Refused while a driver is selected or for an index beyond the table.
bool disp_select_driver(int32_t index);
void disp_deselect_driver();
void disp_restore_display_mode();

// The first driver matching all five wanted flags, else the first with the
// best score (driver 0 when nothing matches at all).
int32_t disp_find_driver(int32_t type, int32_t has_guid, int32_t hardware_3d, int32_t primary,
                         int32_t has_3d_devices);
// The best of `count` modes for the wanted RGB flag, depth, width, height and
// channel bits; 0 when there are none.
int32_t disp_find_mode(const DisplayMode* wanted, const DisplayMode* modes, int32_t count);
// The selected driver's modes (sorted: depth, width, then height).
int32_t disp_mode_count();
const DisplayMode* disp_modes();
const DisplayMode* disp_current_mode();  // null while no mode is set
const DisplayDriverInfo* disp_current_driver();  // null while none is selected

// Sets mode `index` of the selected driver with `palette` (768 bytes RGB) and
// clears the screen; `double_buffered` gives a full-screen mode a back buffer.
bool disp_set_mode(int32_t index, const uint8_t* palette, bool double_buffered);
void disp_leave_mode();

// Shows the frame: the window driver shows its bitmap; a double-buffered
// full-screen mode copies the back buffer onto the primary (the back buffer
// is left as it is); a single-buffered one has nothing to do. False when the
// primary was lost (that frame is skipped).
bool disp_present();

// Around a system message box: leave full screen, and return to it.
void disp_suspend_for_dialog();
void disp_resume_after_dialog();

// The source palette (768 bytes RGB); the shown palette is recomputed through
// the current brightness level. Nothing is uploaded.
void disp_palette_set(const uint8_t* palette);
// Shows the screen through `palette`: false in an RGB mode or without a mode.
bool disp_palette_upload(const uint8_t* palette);
// The shown palette: the source after brightness.
const uint8_t* disp_palette_get();

// Installs `count` levels (copied; at most DISP_MAX_BRIGHTNESS_LEVELS).
enum : int32_t { DISP_MAX_BRIGHTNESS_LEVELS = 16 };
void disp_brightness_set_levels(int32_t count, const BrightnessLevel* levels);
// Applies `level` to the source palette into the shown palette and uploads it;
// false (nothing uploaded) without installed levels or for a level out of range.
bool disp_brightness_select(int32_t level);
// Maps `count` RGB entries: level 0 copies, level n uses the parameters of
// installed level n - 1. Without levels, or out of range, copies and gives false.
bool disp_brightness_apply(uint8_t* dest, const uint8_t* source, int32_t count, int32_t level);
// One channel value (0..255) through the curve.
uint8_t disp_brightness_curve(uint8_t value, const BrightnessLevel& level);

// The hardware 3D path's device object: there is none.
void* disp_dd_object();
// The 3D devices of the selected full-screen driver, valid until
// disp_3d_devices_end. Our devices have none, so the hardware search finds
// nothing and the 8-bit path is taken.
bool disp_3d_devices_begin(int32_t* count, const Display3DDevice** devices);
void disp_3d_devices_end();

// Device-surface helpers of the surface operations: lock (restoring a lost
// surface once; null on failure), unlock, and a colour fill of a rectangle
// inside the surface (null: all of it).
uint8_t* disp_dd_surface_lock(DisplaySurface* surface);
bool disp_dd_surface_unlock(DisplaySurface* surface);
bool disp_dd_surface_fill(DisplaySurface* surface, uint32_t colour, const DisplayRect* rect);
