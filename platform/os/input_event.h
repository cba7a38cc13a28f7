// Input as the back ends receive it from the system, and its translation into
// window messages. Both back ends feed the same translation, so scripted input
// produces exactly the messages live input does.
#pragma once
#include <cstdint>

#include "os/letterbox.h"

enum class OsInputKind {
  kKeyDown,        // key (virtual key, 0: none), code (key number), modifiers, repeat, auto_repeat
  kKeyUp,          // code: a key released
  kText,           // text: UTF-8, one WM_CHAR per character below 256
  kPointerMove,    // x, y in window pixels, modifiers
  kButton,         // button, down, x, y, modifiers
  kFocus,          // flag: focus gained
  kPointerInside,  // flag: the pointer entered the window
  kExpose,         // the window must be shown again
  kClose,          // the user closed the window
  kResize,         // x, y: the window's new size in window units; pixel_width, pixel_height
  kMouseMotion,    // x, y: relative pointer motion in window pixels
  kWheel,          // x: wheel notches, away from the user positive
  kPadAxis,        // code: axis 0..5, value -1..1
  kPadButton,      // code: button 256..279, flag down
  kPadPresent,     // flag: the game pad was plugged in or pulled out
};

enum class OsButton { kLeft, kRight, kOther };

struct OsInputEvent {
  OsInputKind kind;
  uint32_t key = 0;
  uint32_t modifiers = 0;  // MK_SHIFT, MK_CONTROL
  int repeat = 1;
  bool auto_repeat = false;  // a key held down repeating: no press of its own
  int32_t code = 0;          // kKeyDown, kKeyUp: key number; pad axis or button
  float value = 0.0f;        // kPadAxis
  int x = 0;
  int y = 0;
  OsButton button = OsButton::kLeft;
  bool flag = false;       // button down, focus gained, pointer inside
  const char* text = nullptr;
  int pixel_width = 0;     // kResize: the new size in the renderer's pixels
  int pixel_height = 0;
  bool replayed = false;   // from the input journal: positions are display pixels
};

// The window's state when it opens.
void os_input_reset(const OsWindowSize& size, bool focus, bool pointer_inside);
void os_input_event(const OsInputEvent& event);
