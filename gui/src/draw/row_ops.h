// Row operations of the blitters and the RLE drawer: words of four bytes with
// a byte tail.
#pragma once
#include <cstdint>
#include <cstring>

inline void RowCopy(uint8_t* dest, const uint8_t* source, int32_t n) {
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) std::memcpy(dest + i, source + i, 4);
  for (; i < n; ++i) dest[i] = source[i];
}

// The multiplication repeats the byte, 0x5A becoming 0x5A5A5A5A, so byte order does not matter.
// For n of 7, one word and three single bytes are written.
inline void RowFill(uint8_t* dest, uint8_t value, int32_t n) {
  const uint32_t word = value * 0x01010101u;
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) std::memcpy(dest + i, &word, 4);
  for (; i < n; ++i) dest[i] = value;
}

// The destination pixel picks the table row, the source pixel the column; a source of 0 is looked
// up too.
inline void RowBlend(uint8_t* dest, const uint8_t* source, int32_t n, const uint8_t* blend) {
  for (int32_t i = 0; i < n; ++i) dest[i] = blend[dest[i] * 256 + source[i]];
}

inline void RowBlendValue(uint8_t* dest, uint8_t value, int32_t n, const uint8_t* blend) {
  for (int32_t i = 0; i < n; ++i) dest[i] = blend[dest[i] * 256 + value];
}

// Source pixels of 0 leave the destination as it is.
inline void RowKeyed(uint8_t* dest, const uint8_t* source, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (source[i]) dest[i] = source[i];
}
