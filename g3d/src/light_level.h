// Light levels: reals from 0 (dark) to 1 on the way in, shade-table rows on the way
// out to the drivers.
#pragma once

// The range every level is clamped to. The lowest level keeps half a row above 0,
// so Gouraud stepping in fixed point never reads a level just below 0 (row 63).
constexpr float G3D_LEVEL_LOWEST = 1.0f / 128.0f;
constexpr float G3D_LEVEL_HIGHEST = 1.0f;
// Rows per unit of level: the highest level becomes 63.5, integer part 63.
constexpr float G3D_LEVEL_ROW_SCALE = 63.5f;
constexpr float G3D_LEVEL_ROWS_MIN = G3D_LEVEL_LOWEST * G3D_LEVEL_ROW_SCALE;

// v clamped to [G3D_LEVEL_LOWEST, G3D_LEVEL_HIGHEST]; NaN gives the lowest level.
float g3d_clamp_level(float v);

// The final level in shade rows of value v over a floor (the polygon's ambient level
// or 0): v clamped to the range, raised to the floor, clamped again and scaled. The
// result lies in [G3D_LEVEL_ROWS_MIN, 63.5]; NaN gives the lowest level.
float g3d_final_level(float v, float floor);
