// Copies and fills with arbitrary rectangles, positions and surface sizes, on
// memory and device surfaces: the sanitizers catch any pixel written or read
// outside its surface.
#include <cstdint>
#include <cstring>

#include "platform/display.h"

namespace {

// Advances data and size together, so successive calls walk the input. With fewer than four bytes
// left, the missing ones stay zero; with none left the result is 0.
int32_t take(const uint8_t*& data, size_t& size) {
  int32_t v = 0;
  size_t n = size < 4 ? size : 4;
  std::memcpy(&v, data, n);
  data += n;
  size -= n;
  return v;
}

DisplayMode mode(int32_t w, int32_t h, int32_t bits) {
  DisplayMode m{};
  m.format.width = w;
  m.format.height = h;
  m.format.bits_per_pixel = bits;
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    disp_enum_drivers();
    return disp_select_driver(1);  // device surfaces need the full-screen driver
  }();
  if (!ready || size < 2) return 0;
  const int32_t bits = (data[0] & 3) == 0 ? 8 : (data[0] & 3) == 1 ? 16 : (data[0] & 3) == 2 ? 32 : 24;
  const bool source_device = data[0] & 4, dest_device = data[0] & 8, keyed = data[0] & 16;
  const bool whole = data[0] & 32;
  const int32_t sizes = data[1];
  data += 2;
  size -= 2;
  // One byte yields both sizes: 100 gives an 11x9 source (100 % 7 = 2, 14 % 6 = 2) and a 19x13
  // destination (100 / 42 = 2). Both stay small, so rectangles often cross the edges.
  DisplayMode sm = mode(1 + sizes % 7 * 5, 1 + sizes / 7 % 6 * 4, bits);
  DisplayMode dm = mode(1 + sizes / 42 % 6 * 9, 13, bits);
  DisplaySurface* src = disp_surface_create(&sm, source_device, true, nullptr);
  DisplaySurface* dst = disp_surface_create(&dm, dest_device, true, nullptr);
  if (src && dst) {
    // A memory surface comes back from creation locked once; this drops that lock before the
    // copies start.
    if (src->kind == DISP_SURFACE_MEMORY) disp_surface_unlock(src);
    if (dst->kind == DISP_SURFACE_MEMORY) disp_surface_unlock(dst);
    while (size >= 24) {
      // Braces evaluate left to right, so the bytes fill x, y, width and height in that order. The
      // 24 bytes required cover all six takes.
      DisplayRect r{take(data, size), take(data, size), take(data, size), take(data, size)};
      int32_t x = take(data, size), y = take(data, size);
      disp_surface_fill(dst, static_cast<uint32_t>(x), &r);
      disp_surface_blit(dst, src, x, y, whole ? nullptr : &r, keyed ? DISP_BLIT_COLOR_KEY : 0);
    }
  }
  disp_surface_destroy(src);
  disp_surface_destroy(dst);
  return 0;
}
