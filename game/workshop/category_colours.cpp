#include "game/category_colours.h"

uint8_t CategoryColours[kPartCategories] = {};

void InitCategoryColours() {
  // Categories 1, 3, 7 and 8 share one colour and 2 and 4 another; 10
  // (supplies) and 11 (none) take two of the palette's greys.
  static const uint8_t kColours[kPartCategories] = {31, 5, 44, 5, 44, 83, 18, 5, 5, 57, 8, 15};
  for (int32_t c = 0; c < kPartCategories; ++c) CategoryColours[c] = kColours[c];
}
