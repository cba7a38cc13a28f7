// The pixel rules of the span-record fillers.
#pragma once
#include <cstdint>

#include "raster/common/shading.h"
#include "raster/spanbuf/records.h"

enum SbufLight { kSbufUnlit, kSbufRemap, kSbufGouraud };

// Texel at 16.16 level-L coordinates; kShift is the row shift of a width member,
// or 0 for the general member's 16 - level log2 width. Both wrap by the masks.
template <int kShift>
inline uint8_t sbuf_texel(const SbufSpanState& s, uint32_t u, uint32_t v) {
  const int shift = kShift ? kShift : s.row_shift;
  return s.texels[((v >> shift) & s.v_mask) + ((u & s.u_mask) >> 16)];
}

// The lit value of texel t: unlit t, remap the flat row's entry, Gouraud the entry
// of the row of intensity i.
template <SbufLight L>
inline uint8_t sbuf_lit(const SbufSpanState& s, uint8_t t, int32_t i) {
  if constexpr (L == kSbufUnlit) return t;
  else if constexpr (L == kSbufRemap) return s.shade_row[t];
  else return s.shade_row[rast_gouraud_row(i) + t];
}

// The family members from one template: F<0> general, F<13> .. F<8> w8 .. w256.
#define SBUF_FAMILY_DEFINE(name, tmpl, light)                                   \
  void name(SbufSpan* s) { tmpl<light, 0>(s); }                                  \
  void name##_w8(SbufSpan* s) { tmpl<light, 13>(s); }                            \
  void name##_w16(SbufSpan* s) { tmpl<light, 12>(s); }                           \
  void name##_w32(SbufSpan* s) { tmpl<light, 11>(s); }                           \
  void name##_w64(SbufSpan* s) { tmpl<light, 10>(s); }                           \
  void name##_w128(SbufSpan* s) { tmpl<light, 9>(s); }                           \
  void name##_w256(SbufSpan* s) { tmpl<light, 8>(s); }
#define SBUF_FAMILY_TABLE(table, name)                                          \
  const SbufFillFn table[kRastMemberCount] = {name,        name##_w8,  name##_w16, \
                                              name##_w32,  name##_w64, name##_w128, \
                                              name##_w256};
