// The last shown frame as a BMP file: 8-bit frames with their palette, deeper
// ones as 24-bit colour.
#include <vector>

#include "os/display_convert.h"
#include "os/display_screen.h"
#include "platform/bmp.h"

bool os_screen_save_bmp(const char* path) {
  const OsFrame* frame = os_screen_last_frame();
  if (!frame || !path) return false;
  std::vector<uint8_t> bytes;
  if (frame->bits_per_pixel == 8) {
    BmpIndexedSource source{frame->width, frame->height, frame->pixels, frame->pitch_bytes, frame->palette, 256};
    bytes = bmp_encode_indexed(source, false);
  } else {
    std::vector<uint32_t> rgb(static_cast<size_t>(frame->width) * frame->height);
    os_convert_frame_xrgb(*frame, rgb.data(), frame->width);
    bytes = bmp_encode_rgb(frame->width, frame->height, rgb.data(), frame->width);
  }
  return bmp_save_file(path, bytes);
}
