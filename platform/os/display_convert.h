// Conversion of shown frames to 32-bit 0x00RRGGBB pixels for the window.
#pragma once
#include <cstdint>

#include "os/display_output.h"

// `dest` holds frame.height rows of `dest_pitch_pixels`. Palettised frames go
// through the frame's palette; RGB channels widen by repeating their top bits,
// so full scale maps to 255. Channels of 0 bits read as 0.
void os_convert_frame_xrgb(const OsFrame& frame, uint32_t* dest, int32_t dest_pitch_pixels);
