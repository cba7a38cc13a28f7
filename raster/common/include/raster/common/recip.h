// Reciprocal tables shared by every rasteriser back end. Filled once at library
// start-up by rast_init_reciprocals and read-only afterwards.
#pragma once
#include <cstdint>

constexpr int kRastRecipSize = 2048;  // a span or run length indexes the tables

// Entry i (1..2047): 1/i rounded to single precision. Entry 0 stands for 1/0:
// 3.4e38 (bits 0x7F7FC99E).
extern float rast_recip_float[kRastRecipSize];

// Entry i (1..2047): 65536/i truncated toward zero, 1/i in 16.16. Entry 0 is
// 0x7FFFFFFF.
extern int32_t rast_recip_fixed[kRastRecipSize];

void rast_init_reciprocals();
