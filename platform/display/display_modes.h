// Mode tables: the window driver's built-in modes, the decoding of a device's
// mode description, and the sort order of a driver's table.
#pragma once
#include <cstdint>

#include "os/display_device.h"
#include "platform/display.h"

// The window driver's nine modes, in table order.
int32_t disp_builtin_modes(DisplayMode* out, int32_t max);

// A device's mode as a DisplayMode; false for a depth the back end cannot use.
bool disp_mode_decode(const OsModeDesc& desc, bool mode_x, DisplayMode* out);
// Shift, bit count and the bits an 8-bit channel drops, of one channel mask.
// A zero mask is a channel of no bits: shift 0, 0 bits, 8 dropped.
void disp_channel_decode(uint32_t mask, int32_t* shift, int32_t* bits, int32_t* dropped);

// Ascending by depth, then width, then height; a planar mode right after the
// normal modes of its width and depth.
bool disp_mode_less(const DisplayMode& a, const DisplayMode& b);
