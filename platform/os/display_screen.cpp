/*
 * Holds the one record of what is on screen and passes frames to the output. os_screen_show picks
 * the source, the bitmap if active and otherwise the primary, copies its pixels and palette, then
 * presents that copy and hands it to the observer. Refresh and repaint call it only when a primary
 * is attached and marked changed. Full screen follows the primary, except while it is suspended.
 */
#include "os/display_screen.h"

#include <cstring>
#include <vector>

#include "os/display_device.h"

namespace {

struct Screen {
  std::unique_ptr<DisplayOutput> output;
  bool fullscreen_allowed = true;

  bool bitmap_active = false;
  DisplayFormat bitmap_format{};
  std::vector<uint8_t> bitmap;
  uint8_t bitmap_colors[768] = {};

  OsSurface* primary = nullptr;
  DisplayFormat primary_format{};
  // Set by attaching a primary or marking a change, cleared by a show that has a source.
  bool changed = false;
  bool suspended = false;

  std::vector<uint8_t> last_pixels;
  uint8_t last_palette[768] = {};
  OsFrame last{};
  bool have_last = false;

  void (*observer)(const OsFrame&, void*) = nullptr;
  void* observer_context = nullptr;
};

Screen& screen() {
  static Screen s;
  return s;
}

DisplayOutput& output() {
  Screen& s = screen();
  // Opens the memory output on first use, or again after a null output was set.
  if (!s.output) s.output = display_output_open_memory();
  return *s.output;
}

OsFrame frame_of(const DisplayFormat& f, const uint8_t* pixels, int32_t pitch, int32_t bits,
                 const uint8_t* palette) {
  OsFrame frame{};
  frame.pixels = pixels;
  frame.width = f.width;
  frame.height = f.height;
  frame.pitch_bytes = pitch;
  frame.bits_per_pixel = bits;
  frame.red_bits = f.red_bits;
  frame.green_bits = f.green_bits;
  frame.blue_bits = f.blue_bits;
  frame.red_shift = f.red_shift;
  frame.green_shift = f.green_shift;
  frame.blue_shift = f.blue_shift;
  frame.palette = palette;
  return frame;
}

}  // namespace

void os_screen_set_output(std::unique_ptr<DisplayOutput> out) {
  Screen& s = screen();
  s.output = std::move(out);
  if (s.primary && !s.suspended) output().SetFullscreen(true);
}

void os_screen_set_fullscreen_allowed(bool allowed) { screen().fullscreen_allowed = allowed; }
bool os_screen_fullscreen_allowed() { return screen().fullscreen_allowed; }

uint8_t* os_screen_bitmap_create(const DisplayFormat& format, const uint8_t* palette) {
  Screen& s = screen();
  if (format.frame_bytes <= 0) return nullptr;
  // The buffer starts zeroed, and the returned pointer holds until the bitmap is released or
  // created again.
  s.bitmap.assign(static_cast<size_t>(format.frame_bytes), 0);
  s.bitmap_format = format;
  s.bitmap_active = true;
  os_screen_bitmap_set_colors(palette);
  return s.bitmap.data();
}

void os_screen_bitmap_release() {
  Screen& s = screen();
  s.bitmap_active = false;
  s.bitmap.clear();
  s.bitmap.shrink_to_fit();
}

void os_screen_bitmap_set_colors(const uint8_t* palette) {
  Screen& s = screen();
  if (palette) std::memcpy(s.bitmap_colors, palette, sizeof(s.bitmap_colors));
  else std::memset(s.bitmap_colors, 0, sizeof(s.bitmap_colors));
}

void os_screen_set_primary(OsSurface* primary) {
  Screen& s = screen();
  s.primary = primary;
  // A new primary counts as changed, so the next refresh shows it even if nothing was drawn.
  s.changed = primary != nullptr;
  // While suspended only the pointer is stored; resuming reads it and enters full screen then.
  if (!s.suspended) output().SetFullscreen(primary != nullptr);
}

OsSurface* os_screen_primary() { return screen().primary; }

void os_screen_set_primary_format(const DisplayFormat& format) { screen().primary_format = format; }

void os_screen_mark_changed() { screen().changed = true; }

void os_screen_show() {
  Screen& s = screen();
  OsFrame frame{};
  // Stands in for a missing palette, because 768 palette bytes are copied below whatever the
  // depth.
  static const uint8_t kBlack[768] = {};
  if (s.bitmap_active) {
    frame = frame_of(s.bitmap_format, s.bitmap.data(), s.bitmap_format.pitch_bytes,
                     s.bitmap_format.bits_per_pixel, s.bitmap_colors);
  } else if (s.primary) {
    DisplayFormat f = s.primary_format;
    // Size, pitch and depth come from the surface itself; the stored format supplies only the
    // channel bits and shifts.
    f.width = s.primary->width;
    f.height = s.primary->height;
    frame = frame_of(f, s.primary->pixels, s.primary->pitch_bytes, s.primary->bits_per_pixel,
                     s.primary->palette ? s.primary->palette->rgb : kBlack);
  } else {
    return;
  }
  s.changed = false;
  // The shown frame is kept: a later repaint, capture or screenshot reads it
  // even after the surfaces are drawn over or released.
  const int32_t row_bytes = frame.width * (frame.bits_per_pixel / 8);
  // Rows are packed without padding: 318 pixels at 8 bits with a pitch of 320 are kept as 318
  // bytes each.
  s.last_pixels.resize(static_cast<size_t>(row_bytes) * frame.height);
  for (int32_t y = 0; y < frame.height; ++y) {
    std::memcpy(s.last_pixels.data() + static_cast<size_t>(y) * row_bytes,
                frame.pixels + static_cast<size_t>(y) * frame.pitch_bytes, row_bytes);
  }
  std::memcpy(s.last_palette, frame.palette, sizeof(s.last_palette));
  s.last = frame;
  // The copied frame still points at the source, so its pointers and pitch are redirected to the
  // kept copy.
  s.last.pixels = s.last_pixels.data();
  s.last.pitch_bytes = row_bytes;
  s.last.palette = s.last_palette;
  s.have_last = true;
  output().Present(s.last);
  if (s.observer) s.observer(s.last, s.observer_context);
}

void os_screen_refresh() {
  Screen& s = screen();
  if (s.primary && s.changed) os_screen_show();
}

void os_screen_repaint() {
  Screen& s = screen();
  // A primary with pending changes is copied and presented anew instead of repeating an outdated
  // frame.
  if (s.primary && s.changed) {
    os_screen_show();
  } else {
    output().Repaint();
  }
}

void os_screen_suspend_fullscreen() {
  Screen& s = screen();
  s.suspended = true;
  output().SetFullscreen(false);
}

void os_screen_resume_fullscreen() {
  Screen& s = screen();
  s.suspended = false;
  if (s.primary) output().SetFullscreen(true);
}

void os_screen_set_observer(void (*observer)(const OsFrame&, void*), void* context) {
  Screen& s = screen();
  s.observer = observer;
  s.observer_context = context;
}

// The pointer stays the same across calls, but the next show overwrites the frame and its pixels.
const OsFrame* os_screen_last_frame() {
  Screen& s = screen();
  return s.have_last ? &s.last : nullptr;
}
