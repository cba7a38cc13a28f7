// The input device layer: keyboard, mouse and the first game pad gathered into
// one state table that both back ends feed (live events under SDL, scripted
// input headless), read once a frame by the engine's input actions.
//
// Codes: keys 1..255 in scan-code numbering (extended keys + 0x80, see
// input_scan_codes.h), pad buttons 256..279 (256 A, 257 B, 258 X, 259 Y,
// 260/261 shoulders, 262 back, 263 start, 264..267 d-pad left, down, right, up,
// then the rest). Controls: 0..5 pad axes (left x, left y, right x, right y,
// left and right trigger; dead zone applied), 12 and 13 relative mouse x and y
// (up positive) while acquired, 14 wheel notches. Main thread only.
#pragma once
#include <cstdint>

#include "platform/runner.h"

inline constexpr int32_t kInputCodeCount = 280;      // keys 0..255, buttons 256..279
inline constexpr int32_t kInputFirstButton = 256;
inline constexpr int32_t kInputControlCount = 15;    // controls 0..14
inline constexpr int32_t kInputMouseX = 12;
inline constexpr int32_t kInputMouseY = 13;
inline constexpr int32_t kInputWheel = 14;

// How the layer describes one device control.
struct InputControlInfo {
  bool present;
  bool exclusive;  // one action at a time may hold it
  bool relative;   // its value is a change since the last poll
};

// Opens the layer (true; true again when open) and closes it.
bool input_dev_open();
void input_dev_close();
// Acquire: the mouse is captured and its motion counts; release ends both.
// Release answers false when the layer was not acquired.
bool input_dev_acquire();
bool input_dev_release();
bool input_dev_acquired();
// Forgets every held key, count, axis and motion and the controls' relative marks.
void input_dev_clear();

// The description of control n (absent for numbers outside 0..14).
InputControlInfo input_dev_control_info(int32_t control);
// Accepts a present control for binding; `relative` marks it relative.
bool input_dev_accept_control(int32_t control, bool relative);

// Takes what arrived since the last poll: press counts, mouse and wheel motion,
// and whether any input came at all.
void input_dev_poll();
// A control's value: an absolute control's position (-1..1, triggers 0..1), a
// relative control's change over the last poll. 0 for an unknown control.
float input_dev_control_value(int32_t control);
float input_dev_control_change(int32_t control);
// 1 while the key or button is down (or was pressed within the last poll), else 0.
float input_dev_key_value(int32_t code);
// Whether the code is down or was pressed within the last poll; adds the presses
// of the last poll into *count (when not null). Repeats are no presses.
bool input_dev_pressed(int32_t code, int32_t* count);
// True when nothing arrived over the last poll and nothing is held.
bool input_dev_no_input();

// The resets of the GUI and the game screen: InputDevicesReset forgets held keys,
// counts, axes and motion; InputMouseReset forgets the mouse motion and wheel.
void InputDevicesReset();
void InputMouseReset();

// The input layer's window hook (added while a level runs): focus loss clears
// the held keys and buttons, whose releases go elsewhere.
int32_t InputDevicesWindowHook(PlatformWindow window, uint32_t message, uint32_t wparam,
                               int32_t lparam, int32_t* result);

// Feeding the table; the back ends call these as input arrives. Key and button
// codes outside the table, and controls other than 0..5, are ignored.
void input_dev_feed_key(int32_t code, bool down, bool auto_repeat);
void input_dev_feed_mouse(float dx, float dy);  // window pixels, y down
void input_dev_feed_wheel(int32_t notches);
void input_dev_feed_axis(int32_t axis, float value);
void input_dev_feed_pad(bool present);
