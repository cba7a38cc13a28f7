// Any bytes through the header check, the tools' reader and the RLE8 walk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpIndexedImage image;
  std::string error;
  bmp_decode_indexed(data, size, &image, &error);
  // The walk on its own, into a small image, over an exact-size copy.
  std::vector<uint8_t> block(data, data + size);
  std::vector<uint8_t> pixels(16 * 16);
  bmp_rle8_unpack(block.data(), block.size(), 16, 16, pixels.data());
  return 0;
}
