// The nearest-colour search of the palette users (display manager, tools).
#pragma once
#include <cstdint>

// Index (from 0) among `count` RGB entries of the one of least squared distance
// to (red, green, blue); the lowest index wins a tie. 0 when count < 1.
int32_t NearestPaletteColour(const uint8_t* entries, int32_t count, float red, float green, float blue);
