// The screen: what is shown, the palette it is shown through, and when.
// The shown pixels are either the window's bitmap or the device's primary
// surface; frames go to the display output chosen at start-up.
#pragma once
#include <cstdint>
#include <memory>

#include "os/display_output.h"
#include "platform/display_surface.h"

// Chosen once at start-up by the runner; without a call frames go to memory.
void os_screen_set_output(std::unique_ptr<DisplayOutput> output);
// Whether the full-screen device is offered (false under --windowed).
void os_screen_set_fullscreen_allowed(bool allowed);
bool os_screen_fullscreen_allowed();

// The window's bitmap: `format` pixels owned by the screen, shown by
// os_screen_show through `palette` (the bitmap's colour table).
uint8_t* os_screen_bitmap_create(const DisplayFormat& format, const uint8_t* palette);
void os_screen_bitmap_release();
void os_screen_bitmap_set_colors(const uint8_t* palette);

// The device's primary surface becomes what is shown (null: nothing), in desktop
// full screen while it is attached.
void os_screen_set_primary(OsSurface* primary);
OsSurface* os_screen_primary();
// The channel layout of an RGB primary (the mode's).
void os_screen_set_primary_format(const DisplayFormat& format);
// The primary's pixels changed; shown by the next os_screen_refresh.
void os_screen_mark_changed();

// Converts what is shown through its palette and presents it now.
void os_screen_show();
// Shows the primary when it changed since it was last shown (after each frame).
void os_screen_refresh();
// The window was exposed: show the last frame again.
void os_screen_repaint();

// Leaves desktop full screen while a system dialog shows, and returns to it.
void os_screen_suspend_fullscreen();
void os_screen_resume_fullscreen();

// Every shown frame is handed to the observer (tests, capture); null removes it.
void os_screen_set_observer(void (*observer)(const OsFrame& frame, void* context), void* context);
// The last shown frame (its own copy), or null before the first.
const OsFrame* os_screen_last_frame();
// Writes the last shown frame as an uncompressed BMP: 8-bit with its palette,
// or 24-bit for an RGB frame. False when nothing was shown or the file failed.
bool os_screen_save_bmp(const char* path);
