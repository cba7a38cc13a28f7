/*
 * Tells from the first twelve bytes of a set's file whether its faces carry texture coordinates.
 */
#include "texset_coordinates.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "tools/tool_files.h"

namespace worldc {

namespace {

constexpr uint32_t kSetFlagCoordinates = 2;

// Reads a little-endian word whatever the host's byte order.
uint32_t Word(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

TexsetCoordinates TexsetCoordinatesIn(const std::string& folder) {
  // The folder is captured by copy, so the function can outlive the argument.
  return [folder](const std::string& texset) {
    std::ifstream in(folder + "/" + tools::LowerCase(texset), std::ios::binary);
    unsigned char header[12];
    // A file shorter than the header fails the read and gives -1.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "WTEX", 4) != 0) return -1;
    return (Word(header + 8) & kSetFlagCoordinates) ? 1 : 0;
  };
}

}  // namespace worldc
