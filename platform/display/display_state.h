// The back end's process-wide state, shared by the files of this folder.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/display.h"

struct OsPalette;

struct DisplayState {
  DisplayDriverInfo drivers[DISP_MAX_DRIVERS];
  int32_t driver_count;
  int32_t current_driver;  // index into drivers, valid while driver_selected
  DisplayMode modes[DISP_MAX_MODES];
  int32_t mode_count;
  int32_t current_mode;  // index into modes, valid while mode_set
  bool driver_selected;
  bool mode_set;
  bool double_buffered;
  OsPalette* screen_palette;  // the primary's palette in a palettised full-screen mode
  uint8_t source_palette[768];
  uint8_t shown_palette[768];
  int32_t brightness_level;
  BrightnessLevel levels[DISP_MAX_BRIGHTNESS_LEVELS];
  int32_t level_count;
};

extern DisplayState disp_state;

// True when the selected driver is a full-screen device.
bool disp_fullscreen_driver();

// Allocation through the runtime's host services table.
void* disp_alloc(size_t size);
void disp_free(void* block);
