// Light levels are shade-table rows 0..63. Shade rows start on 256-byte boundaries,
// so a row address with its low byte replaced by a colour addresses that colour.
#pragma once
#include <cstdint>

#include "platform/rounding.h"

// A flat level (a float in rows, the caller keeps it in [0, 64)) to its row.
inline int32_t rast_flat_row(float level) { return rnd_floor(level); }

// The byte offset of the row of a 16.16 Gouraud intensity: 256 * ((I >> 16) mod 64).
// Nothing clamps I: an intensity just below 0 lands on row 63.
inline int32_t rast_gouraud_row(int32_t intensity) { return (intensity >> 8) & 0x3F00; }

// A span's intensity step that falls by less than 0.02 of a row per pixel
// (-1310 < dI < 0) is treated as flat.
inline int32_t rast_clamp_slope(int32_t d_intensity) {
  return (d_intensity < 0 && d_intensity > -1310) ? 0 : d_intensity;
}
