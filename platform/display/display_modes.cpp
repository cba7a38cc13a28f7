/*
 * Fills DisplayMode records from two sources: a fixed list of built-in modes, and a device's own
 * description, whose channel masks become shifts and bit counts. Both paths zero the record first,
 * so a palettised mode leaves its RGB fields at 0. The comparison gives an order by which a table
 * of such modes can be sorted.
 */
#include "display/display_modes.h"

#include <bit>
#include <cstring>

#include "platform/runtime.h"

namespace {

DisplayMode make_mode(int32_t width, int32_t height, int32_t bits, bool rgb555) {
  DisplayMode m;
  std::memset(&m, 0, sizeof(m));
  m.aspect = width == 320 && height == 200 ? 0.75f : 1.0f;
  DisplayFormat& f = m.format;
  f.width = width;
  f.height = height;
  f.bits_per_pixel = bits;
  // Rows are packed here, without padding: 640 pixels at 16 bits give a pitch of 1280 bytes and,
  // with 480 rows, a frame of 614400.
  f.pitch_bytes = width * (bits / 8);
  f.pitch_pixels = width;
  f.frame_bytes = f.pitch_bytes * height;
  if (rgb555) {
    f.is_rgb = 1;
    f.red_bits = f.green_bits = f.blue_bits = 5;
    f.red_shift = 10;
    f.green_shift = 5;
    f.blue_shift = 0;
    f.red_drop = f.green_drop = f.blue_drop = 3;
  }
  return m;
}

}  // namespace

int32_t disp_builtin_modes(DisplayMode* out, int32_t max) {
  const DisplayMode modes[] = {
      make_mode(320, 200, 8, false),  make_mode(320, 240, 8, false),
      make_mode(400, 400, 8, false),  make_mode(512, 384, 8, false),
      make_mode(640, 480, 8, false),  make_mode(1024, 768, 8, false),
      make_mode(1280, 1024, 8, false), make_mode(320, 240, 16, true),
      make_mode(640, 480, 16, true),
  };
  int32_t count = 0;
  for (const DisplayMode& m : modes) {
    if (count == max) break;
    out[count++] = m;
  }
  return count;
}

// The dropped bits follow from how often the channel's highest value fits into 255. Mask 0x07E0
// has shift 5 and highest value 63; 255 / 63 is 4, whose log2 gives 2 dropped bits.
void disp_channel_decode(uint32_t mask, int32_t* shift, int32_t* bits, int32_t* dropped) {
  if (mask == 0) {
    *shift = 0;
    *bits = 0;
    *dropped = 8;
    return;
  }
  *shift = std::countr_zero(mask);
  *bits = std::popcount(mask);
  *dropped = sys_floor_log2(static_cast<int32_t>(255u / (mask >> *shift)));
}

bool disp_mode_decode(const OsModeDesc& desc, bool mode_x, DisplayMode* out) {
  // A palettised mode counts as 8 bits, whatever depth the device reports.
  const int32_t bits = desc.palettised ? 8 : desc.bits_per_pixel;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (desc.width <= 0 || desc.height <= 0 || desc.pitch_bytes <= 0) return false;
  std::memset(out, 0, sizeof(*out));
  out->mode_x = mode_x ? 1 : 0;
  out->aspect = desc.width == 320 && desc.height == 200 ? 0.75f : 1.0f;
  DisplayFormat& f = out->format;
  f.width = desc.width;
  f.height = desc.height;
  f.pitch_bytes = desc.pitch_bytes;
  f.bits_per_pixel = bits;
  f.pitch_pixels = desc.pitch_bytes / (bits / 8);
  // Counts visible pixels only, so with a padded pitch this is less than pitch_bytes * height.
  f.frame_bytes = bits / 8 * desc.width * desc.height;
  if (!desc.palettised) {
    f.is_rgb = 1;
    disp_channel_decode(desc.red_mask, &f.red_shift, &f.red_bits, &f.red_drop);
    disp_channel_decode(desc.green_mask, &f.green_shift, &f.green_bits, &f.green_drop);
    disp_channel_decode(desc.blue_mask, &f.blue_shift, &f.blue_bits, &f.blue_drop);
  }
  return true;
}

bool disp_mode_less(const DisplayMode& a, const DisplayMode& b) {
  if (a.format.bits_per_pixel != b.format.bits_per_pixel) {
    return a.format.bits_per_pixel < b.format.bits_per_pixel;
  }
  if (a.format.width != b.format.width) return a.format.width < b.format.width;
  if (a.mode_x != b.mode_x) return a.mode_x < b.mode_x;
  return a.format.height < b.format.height;
}
