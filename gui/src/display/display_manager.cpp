/*
 * Brings the display up and down and owns its palette, brightness, back buffer wrapper and depth
 * surface. DisplayInit selects a driver, loads the palette, sets the mode and then creates the
 * surfaces that depend on that mode. Drawing goes to the back surface, and DisplayPresent copies
 * it to the front together with the software cursor. The cursor code shares the same state
 * structure, which is how a present and a later cursor redraw agree on where the cursor is.
 */
#include <cstring>

#include "display_state.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/render_settings.h"
#include "platform/debug_trace.h"
#include "platform/nearest_colour.h"
#include "platform/runner.h"
#include "platform/screen_overlays.h"
#include "platform/text_names.h"

DisplayManagerState display_state;
uint8_t PaletteBlackIndex = 0;
uint8_t PaletteWhiteIndex = 0;
uint8_t PaletteGreenIndex = 0;
DeviceSurface* BackBufferSurface = nullptr;
DisplaySurface* DepthSurface = nullptr;
bool FullRedrawPending = false;

namespace {

DisplayManagerState& S() { return display_state; }

bool ModeSet() { return disp_current_mode() != nullptr; }

// Keeps a copy of the palette so that DisplayLoadPalette can tell whether the next one differs.
// The brightness level is selected again after each palette, once a mode is set.
void GiveToBackEnd(const uint8_t* palette) {
  if (!disp_current_driver()) return;
  disp_palette_set(palette);
  std::memcpy(S().lastGivenPalette, palette, 768);
  S().paletteGiven = true;
  if (ModeSet()) disp_brightness_select(S().brightnessLevel);
}

}  // namespace

ColorMap* DisplayColorMap() { return S().displayColorMap; }
int32_t DisplayBrightness() { return S().brightnessLevel; }

UiRect DisplayArea() {
  const DisplayMode* mode = disp_current_mode();
  if (!mode) return UiRect{0, 0, 640, 480};
  return UiRect{0, 0, static_cast<int16_t>(mode->format.width), static_cast<int16_t>(mode->format.height)};
}

bool DisplayInit(const DisplaySettings& settings) {
  DisplayManagerState& s = S();
  s.driverList = disp_driver_list_build();
  if (!s.driverList) return false;
  s.driverIndex = disp_find_driver(DISP_DRIVER_FULLSCREEN, 1, 1, 1, 1);
  // The hardware device search: our drivers list no 3D devices, so it finds none.
  for (int pass = 0; pass < 2 && !s.hardwareDeviceFound; ++pass) {
    for (int32_t d = 0; d < s.driverList->count && !s.hardwareDeviceFound; ++d) {
      // The first pass wants a non-primary hardware driver with a GUID and a device that meets the
      // strict test. The second drops the driver conditions and accepts the loose test.
      const DisplayDriverListEntry& e = s.driverList->entries[d];
      if (pass == 0 && !(e.info.hardware_3d && !e.info.primary && e.info.has_guid)) continue;
      for (int32_t i = 0; i < e.device_count; ++i) {
        const Display3DDevice& dev = e.devices[i];
        const bool loose = dev.caps[0] && dev.caps[1] && dev.caps[2] && (dev.flags_a & 2) && (dev.flags_b & 16);
        const bool strict = loose && (dev.extra_caps[0] || dev.extra_caps[1] || dev.extra_caps[2]);
        if (pass == 0 ? strict : loose) {
          s.hardwareDeviceFound = true;
          s.hardwareDeviceIndex = i;
          break;
        }
      }
    }
  }
  if (!disp_enum_drivers()) {
    DisplayCreateCursorSurfaces();
    return false;
  }
  disp_brightness_set_levels(kBrightnessLevels, disp_brightness_default_levels);
  ScreenOverlaysSetPaletteService(disp_palette_upload);
  disp_select_driver(s.driverIndex);
  // Loaded before the mode is set, because DisplaySetMode passes on the current shade map's
  // palette and would use black without one.
  DisplayLoadPalette(settings.paletteName);
  // No hardware 3D path exists: the 8-bit software path with its depth surface.
  if (!DisplaySetMode(640, 480, 8)) DebugTrace("the 640x480 8-bit mode could not be set");
  g3d_reset_settings(0);
  g3d_set_flags(g3d_get_flags() & ~0x100u);
  if (const DisplayMode* mode = disp_current_mode()) {
    DisplayMode depth = *mode;
    depth.format.bits_per_pixel = 16;
    depth.format.is_rgb = 1;
    DepthSurface = disp_surface_create(&depth, false, false, nullptr);
  }
  DisplayCreateCursorSurfaces();
  return true;
}

bool DisplaySetMode(int width, int height, int bits) {
  DisplayMode wanted{};
  wanted.format.is_rgb = bits == 8 ? 0 : 1;
  wanted.format.bits_per_pixel = bits;
  wanted.format.width = width;
  wanted.format.height = height;
  const int32_t index = disp_find_mode(&wanted, disp_modes(), disp_mode_count());
  static const uint8_t black[768] = {};
  const uint8_t* palette = g3d_current_shade_map ? g3d_current_shade_map->palette : black;
  if (disp_mode_count() == 0 || !disp_set_mode(index, palette, true)) return false;
  const DisplayMode* mode = disp_current_mode();
  const DisplayDriverInfo* driver = disp_current_driver();
  PlatformReportDisplaySize(driver ? driver->has_3d_devices : 0, mode->format.width, mode->format.height);
  disp_surface_fill(&disp_screen_back, 0, nullptr);
  disp_present();
  // The wrapper copies size and depth when it is built, so a new mode needs a new one. Pointers to
  // the old wrapper are invalid after this.
  delete BackBufferSurface;
  BackBufferSurface = new DeviceSurface(&disp_screen_back);
  return true;
}

bool DisplayLoadPalette(const char* name) {
  DisplayManagerState& s = S();
  if (s.displayColorMap && TextEqualsNoCase(s.displayColorMap->name, name)) {
    DisplayReapplyPalette();
    return true;
  }
  ColorMap* map = g3d_colormap_load(name);
  if (!map) {
    DebugTrace("%s: the display palette did not load", name ? name : "(none)");
    // A failed load keeps the earlier palette and counts as success if there is one.
    return s.displayColorMap != nullptr;
  }
  if (s.displayColorMap) g3d_colormap_free(s.displayColorMap);
  s.displayColorMap = map;
  map->palette[0] = map->palette[1] = map->palette[2] = 0;
  // The search skips entry 0 and covers entries 1 to 254, so 1 is added to turn its result into a
  // palette index: result 0 means entry 1. Entry 255 is left out.
  const uint8_t* entries = map->palette + 3;
  PaletteBlackIndex = static_cast<uint8_t>(1 + NearestPaletteColour(entries, 254, 0, 0, 0));
  PaletteWhiteIndex = static_cast<uint8_t>(1 + NearestPaletteColour(entries, 254, 255, 255, 255));
  PaletteGreenIndex = static_cast<uint8_t>(1 + NearestPaletteColour(entries, 254, 0, 255, 0));
  const bool changes = !s.paletteGiven || std::memcmp(s.lastGivenPalette + 3, map->palette + 3, 254 * 3) != 0;
  // Blanks the screen before the new palette arrives, so the old picture isn't shown in the wrong
  // colours. The first palette counts as a change.
  if (disp_current_driver() && ModeSet() && changes) {
    disp_surface_fill(&disp_screen_back, PaletteBlackIndex, nullptr);
    AddDirtyRect(DisplayArea());
    DisplayPresent();
  }
  g3d_colormap_set_current(map);
  GiveToBackEnd(map->palette);
  return true;
}

void DisplayReapplyPalette() {
  ColorMap* map = S().displayColorMap;
  if (!map) return;
  g3d_colormap_set_current(map);
  GiveToBackEnd(map->palette);
}

void DisplaySetBrightness(int32_t level) {
  if (level == S().brightnessLevel) return;
  S().brightnessLevel = level;
  disp_brightness_select(level);
}

void DisplayClear() {
  if (!BackBufferSurface || !BackBufferSurface->platformSurface) return;
  disp_surface_fill(BackBufferSurface->platformSurface, PaletteBlackIndex, nullptr);
  AddDirtyRect(DisplayArea());
}

void DisplayPresent() {
  // Nothing is shown while the back buffer is locked, and the dirty list is kept for the next
  // call.
  if (!BackBufferSurface || BackBufferSurface->lockCount != 0) return;
  const DisplayDriverInfo* driver = disp_current_driver();
  if (driver && driver->type == DISP_DRIVER_FULLSCREEN && disp_screen_front.kind == DISP_SURFACE_DEVICE) {
    const bool drawn = CursorDrawOnBackBuffer();
    S().shownCursorArea = S().drawnArea;
    S().cursorShown = drawn;
    disp_surface_blit(&disp_screen_front, &disp_screen_back, 0, 0, nullptr, 0);
    // Takes the cursor off the back surface again, so that later drawing and cursor saves start
    // from the plain picture.
    if (drawn) CursorRestoreBackBuffer();
  } else {
    disp_present();
  }
  DirtyRectsClear();
}

void DisplayShutdown() {
  DisplayManagerState& s = S();
  disp_driver_list_free(s.driverList);
  s.driverList = nullptr;
  if (s.displayColorMap) {
    // The renderer's current maps may be this same object, so those pointers are cleared before it
    // is freed.
    if (g3d_current_shade_map == s.displayColorMap) g3d_current_shade_map = nullptr;
    if (g3d_current_blend_map == s.displayColorMap) g3d_current_blend_map = nullptr;
    g3d_colormap_free(s.displayColorMap);
  }
  s.displayColorMap = nullptr;
  // Makes the next palette count as changed after a restart.
  s.paletteGiven = false;
  delete BackBufferSurface;
  BackBufferSurface = nullptr;
  disp_surface_destroy(DepthSurface);
  DepthSurface = nullptr;
  DisplayFreeCursors();
  disp_leave_mode();
  disp_deselect_driver();
  disp_restore_display_mode();
  s.brightnessLevel = 0;
  s.hardwareDeviceFound = false;
}
