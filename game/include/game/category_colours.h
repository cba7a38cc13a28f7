// The palette index of each part category (0..11; 11 is "no category"): the
// solid colour of a type's model materials and of connection markers.
#pragma once
#include <cstdint>

constexpr int32_t kPartCategories = 12;

extern uint8_t CategoryColours[kPartCategories];

void InitCategoryColours();
