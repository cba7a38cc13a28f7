// Little-endian output, field by field, for the binary formats the tools write.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class LeWriter {
 public:
  std::vector<uint8_t> bytes;

  void U16(uint32_t v) {
    for (int i = 0; i < 2; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  }
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void Raw(const void* data, size_t count) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < count; ++i) bytes.push_back(p[i]);
  }
  void Zeros(size_t count) { bytes.insert(bytes.end(), count, 0); }
};

// Writes the whole buffer; false with a message when the file cannot be written.
bool WriteFileBytes(const char* path, const std::vector<uint8_t>& bytes, std::string* error);
