// The GUI's fixed constants that no file format states.
#pragma once

// Subtracted before ClipLine truncates a moved end point toward zero.
inline constexpr double kClipLineRounding = 0.001;
