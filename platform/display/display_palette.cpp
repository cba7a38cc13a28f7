#include <cmath>
#include <cstring>

#include "display/display_state.h"
#include "os/display_device.h"
#include "os/display_screen.h"
#include "platform/rounding.h"

// Gamma from 1.1 to 2.0 with a growing black lift: every level brightens,
// the first one gently.
const BrightnessLevel disp_brightness_default_levels[10] = {
    {1.1f, 0.0f}, {1.2f, 2.0f},  {1.3f, 4.0f},  {1.4f, 6.0f},  {1.5f, 8.0f},
    {1.6f, 10.0f}, {1.7f, 12.0f}, {1.8f, 14.0f}, {1.9f, 16.0f}, {2.0f, 18.0f},
};

void disp_palette_set(const uint8_t* palette) {
  DisplayState& s = disp_state;
  if (!palette) return;
  std::memmove(s.source_palette, palette, sizeof(s.source_palette));
  disp_brightness_apply(s.shown_palette, s.source_palette, 256, s.brightness_level);
}

bool disp_palette_upload(const uint8_t* palette) {
  DisplayState& s = disp_state;
  if (!palette || !s.mode_set || s.modes[s.current_mode].format.is_rgb) return false;
  if (!disp_fullscreen_driver()) {
    os_screen_bitmap_set_colors(palette);
    os_screen_show();
    return true;
  }
  if (!s.screen_palette) return false;
  os_palette_set_entries(s.screen_palette, 0, 256, palette);
  return true;
}

const uint8_t* disp_palette_get() { return disp_state.shown_palette; }

void disp_brightness_set_levels(int32_t count, const BrightnessLevel* levels) {
  DisplayState& s = disp_state;
  if (count < 0 || !levels) count = 0;
  if (count > DISP_MAX_BRIGHTNESS_LEVELS) count = DISP_MAX_BRIGHTNESS_LEVELS;
  if (count > 0) std::memcpy(s.levels, levels, sizeof(BrightnessLevel) * count);
  s.level_count = count;
}

bool disp_brightness_select(int32_t level) {
  DisplayState& s = disp_state;
  // A level out of range leaves the shown palette as it is.
  if (s.level_count > 0 && (level < 0 || level > s.level_count)) return false;
  if (!disp_brightness_apply(s.shown_palette, s.source_palette, 256, level)) return false;
  disp_palette_upload(s.shown_palette);
  s.brightness_level = level;
  return true;
}

bool disp_brightness_apply(uint8_t* dest, const uint8_t* source, int32_t count, int32_t level) {
  const DisplayState& s = disp_state;
  if (count <= 0) return false;
  const size_t bytes = static_cast<size_t>(count) * 3;
  // A level beyond the installed ones would read past the table: it copies.
  if (s.level_count == 0 || level < 0 || level > s.level_count) {
    std::memmove(dest, source, bytes);
    return false;
  }
  if (level == 0) {
    std::memmove(dest, source, bytes);
    return true;
  }
  uint8_t table[256];
  for (int v = 0; v < 256; ++v) {
    table[v] = disp_brightness_curve(static_cast<uint8_t>(v), s.levels[level - 1]);
  }
  for (size_t i = 0; i < bytes; ++i) dest[i] = table[source[i]];
  return true;
}

// The lift raises black to `lift` and keeps white; the gamma then bends the
// range upwards. Rounded to nearest; a gamma of 0 or less counts as 1.
uint8_t disp_brightness_curve(uint8_t value, const BrightnessLevel& level) {
  const double gamma = level.gamma > 0.0f ? level.gamma : 1.0;
  double lift = level.lift < 0.0f ? 0.0 : level.lift > 255.0f ? 255.0 : level.lift;
  double x = (lift + value * (255.0 - lift) / 255.0) / 255.0;
  int32_t out = rnd_nearest(255.0 * std::pow(x, 1.0 / gamma));
  return static_cast<uint8_t>(out < 0 ? 0 : out > 255 ? 255 : out);
}
