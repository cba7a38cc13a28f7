// Window message numbers, virtual-key codes and parameter layouts of the runner's
// messages. Hooks switch on these values; the back ends produce them.
#pragma once
#include <cstdint>

inline constexpr uint32_t WM_PAINT = 0x000F;        // show the current frame again
inline constexpr uint32_t WM_ACTIVATEAPP = 0x001C;  // wParam 1: focus gained, 0: lost
inline constexpr uint32_t WM_KEYDOWN = 0x0100;      // wParam virtual key, lParam repeat count
inline constexpr uint32_t WM_CHAR = 0x0102;         // wParam character code, lParam repeat count
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;    // wParam modifier bits, lParam point
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;

// Modifier bits in the wParam of pointer messages.
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;

// Virtual keys. Letters and digits are their upper-case ASCII codes ('A'..'Z', '0'..'9').
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_SHIFT = 0x10;
inline constexpr uint32_t VK_CONTROL = 0x11;
inline constexpr uint32_t VK_PAUSE = 0x13;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_SPACE = 0x20;
inline constexpr uint32_t VK_PRIOR = 0x21;  // page up
inline constexpr uint32_t VK_NEXT = 0x22;   // page down
inline constexpr uint32_t VK_END = 0x23;
inline constexpr uint32_t VK_HOME = 0x24;
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
inline constexpr uint32_t VK_INSERT = 0x2D;
inline constexpr uint32_t VK_DELETE = 0x2E;
inline constexpr uint32_t VK_F1 = 0x70;  // F1..F12 are VK_F1 + 0..11
inline constexpr uint32_t VK_F11 = 0x7A;
inline constexpr uint32_t VK_F12 = 0x7B;

// Window show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// A point in display coordinates travels as x in the low and y in the high 16 bits.
inline constexpr int32_t MessagePoint(int x, int y) {
  return static_cast<int32_t>((static_cast<uint32_t>(y) & 0xFFFFu) << 16 |
                              (static_cast<uint32_t>(x) & 0xFFFFu));
}
inline constexpr int MessagePointX(int32_t lparam) { return static_cast<int16_t>(lparam & 0xFFFF); }
inline constexpr int MessagePointY(int32_t lparam) {
  return static_cast<int16_t>((static_cast<uint32_t>(lparam) >> 16) & 0xFFFF);
}
// The repeat count of a key or character message.
inline constexpr int MessageRepeatCount(int32_t lparam) { return lparam & 0xFFFF; }
