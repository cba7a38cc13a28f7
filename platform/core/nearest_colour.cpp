/*
 * Scans the palette's RGB triples for the smallest squared distance; the strict comparison lets
 * the lowest index win a tie, and an empty palette gives 0.
 */
#include "platform/nearest_colour.h"

int32_t NearestPaletteColour(const uint8_t* entries, int32_t count, float red, float green, float blue) {
  int32_t best = 0;
  float best_distance = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const float dr = float(entries[i * 3]) - red;
    const float dg = float(entries[i * 3 + 1]) - green;
    const float db = float(entries[i * 3 + 2]) - blue;
    const float d = dr * dr + dg * dg + db * db;
    if (i == 0 || d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}
