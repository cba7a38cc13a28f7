/*
 * Turns window messages into widget calls. Keys go to RootWidget; mouse moves and left button
 * events go to FocusWidget, or to RootWidget if there is none, and only while mouse input is not
 * frozen. During recording, keys and left button events are written to the journal before the
 * widget gets them, but mouse moves are not.
 */
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "gui/widget.h"
#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/window_messages.h"

int32_t GuiKeyCode(uint32_t vk) {
  if (vk == VK_PAUSE) return 1;
  // F1 to F12 become 15 to 26, so F5 gives 19.
  if (vk >= VK_F1 && vk <= VK_F12) return static_cast<int32_t>(15 + (vk - VK_F1));
  switch (vk) {
    case VK_LEFT: return 28;
    case VK_RIGHT: return 29;
    case VK_UP: return 30;
    case VK_DOWN: return 31;
    default: return -1;
  }
}

namespace {

Widget* PointerTarget() {
  // A disabled focus widget is not replaced by the root: the pointer event is dropped.
  Widget* w = FocusWidget ? FocusWidget : RootWidget;
  return w && w->enabled ? w : nullptr;
}

void Key(int32_t code, int32_t repeat) {
  if (!RootWidget || !RootWidget->enabled) return;
  if (JournalRecording()) JournalWriteEvent('K', code, repeat);
  if (RootWidget) RootWidget->OnKey(static_cast<uint8_t>(code), repeat);
}

}  // namespace

int32_t WindowMessageHook(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t lparam, int32_t* result) {
  *result = 0;
  // Both halves are read as signed 16-bit values: a high word of 0xFFFF gives y = -1, not 65535.
  const int16_t x = static_cast<int16_t>(lparam & 0xFFFF);
  const int16_t y = static_cast<int16_t>((static_cast<uint32_t>(lparam) >> 16) & 0xFFFF);
  switch (message) {
    case WM_PAINT:
      disp_present();
      break;
    case WM_KEYDOWN: {
      const int32_t code = GuiKeyCode(wparam);
      if (code >= 0) Key(code, MessageRepeatCount(lparam));
      break;
    }
    case WM_CHAR:
      Key(static_cast<int32_t>(wparam & 0xFF), MessageRepeatCount(lparam));
      break;
    case WM_MOUSEMOVE:
      if (!MouseInputFrozen) {
        PointerPosition = Point{x, y};
        if (Widget* t = PointerTarget()) t->OnMouseMove(x, y);
      }
      CursorRedraw();
      break;
    case WM_LBUTTONDOWN:
      if (JournalRecording()) JournalWriteEvent('D', x, y);
      PlatformCaptureMouse(window);
      LeftButtonDown = true;
      if (!MouseInputFrozen)
        if (Widget* t = PointerTarget()) t->OnMouseDown(x, y);
      break;
    case WM_LBUTTONUP:
      if (JournalRecording()) JournalWriteEvent('U', x, y);
      // Capture and button flag are undone even while input is frozen; otherwise a freeze between
      // press and release would leave them set.
      PlatformReleaseMouse();
      LeftButtonDown = false;
      if (!MouseInputFrozen)
        if (Widget* t = PointerTarget()) t->OnMouseUp(x, y);
      break;
    case WM_RBUTTONDOWN:
      // Shift, Ctrl and the right button together switch recording on and off.
      if (!MouseInputFrozen && (wparam & MK_SHIFT) && (wparam & MK_CONTROL)) {
        if (JournalRecording())
          JournalStopRecording();
        else
          JournalStartRecording(JournalFileName());
      }
      break;
    default:
      break;
  }
  return 0;
}
