/*
 * Moves Bmp8 images to and from files: the platform codec encodes and decodes, and this code adds
 * file access, the conversion of the palette to and from 768 flat bytes, and the path in front of
 * an error.
 */
#include "tools/bmp8.h"

#include <fstream>
#include <iterator>

#include "platform/bmp.h"
#include "tools/le_writer.h"

bool WriteBmp8(const std::string& path, const Bmp8& image, std::string* error, bool rle8) {
  uint8_t palette[768];
  image.palette.ToBytes(palette);
  // Only a pointer to the pixels is passed on, so the vector must hold width x height bytes.
  BmpIndexedSource source{image.width, image.height, image.pixels.data(), image.width, palette, 256};
  return WriteFileBytes(path.c_str(), bmp_encode_indexed(source, rle8), error);
}

bool ReadBmp8(const std::string& path, Bmp8* image, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = path + ": cannot open";
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  BmpIndexedImage decoded;
  std::string why;
  if (!bmp_decode_indexed(bytes.data(), bytes.size(), &decoded, &why)) {
    *error = path + ": " + why;
    return false;
  }
  // Filled in only after decoding succeeds, so a failed read leaves the caller's image as it was.
  image->width = decoded.width;
  image->height = decoded.height;
  image->pixels = std::move(decoded.pixels);
  image->palette.FromBytes(decoded.palette);
  return true;
}
