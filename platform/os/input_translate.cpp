/*
 * Turns input events into window messages, device state and quit or repaint requests.
 * os_input_event is the single way in: it drops what the journal blocks, maps pointer positions to
 * display pixels, records the event and then acts on its kind. The shared state holds the window
 * and display sizes needed for mapping, plus focus and pointer presence; os_input_reset sets all
 * but the display size, and later events and PlatformReportDisplaySize keep it current.
 */
#include <algorithm>

#include "os/display_screen.h"
#include "os/input_event.h"
#include "os/input_journal.h"
#include "os/letterbox.h"
#include "os/runner_internal.h"
#include "platform/cursor.h"
#include "platform/input_devices.h"
#include "platform/runner.h"
#include "platform/window_messages.h"

namespace {

// The letterbox code divides by these sizes, so both ways of changing them keep them positive:
// set_window_size raises low values to 1, PlatformReportDisplaySize refuses them.
struct PointerState {
  OsWindowSize window{640, 480, 640, 480};
  int display_width = 640;
  int display_height = 480;
  bool focus = true;
  bool inside = true;
};

PointerState state;

int32_t map_point(int x, int y, bool display_pixels = false) {
  // Replayed positions were mapped when recorded; mapping them again would shift them.
  if (display_pixels) return MessagePoint(x, y);
  int dx = 0;
  int dy = 0;
  os_letterbox_map_pointer(state.window, state.display_width, state.display_height, x, y, &dx, &dy);
  return MessagePoint(dx, dy);
}

// The control characters that arrive as keys, not as text.
int control_character(uint32_t key, uint32_t modifiers) {
  switch (key) {
    case VK_BACK: return 8;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    // C gives a character here only with Control held, as code 3; plain letters arrive through
    // kText.
    case 'C': return (modifiers & MK_CONTROL) ? 3 : -1;
    default: return -1;
  }
}

// Decodes one UTF-8 sequence at `p`; answers the code point, or -1 for a malformed
// sequence (one byte is then skipped), and advances `p`.
int32_t next_code_point(const unsigned char*& p) {
  unsigned char lead = *p++;
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return -1;
  // For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives 233.
  int32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // p has moved past the lead byte alone, so decoding resumes at the next one. A terminating
    // zero also ends up here, which stops reads beyond the text.
    if ((p[i] & 0xC0) != 0x80) return -1;
    code = code << 6 | (p[i] & 0x3F);
  }
  p += extra;
  return code;
}

void post_text(const char* text) {
  if (!text) return;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    int32_t code = next_code_point(p);
    // Control characters are left out because kKeyDown posts those it supports; a return in the
    // text would otherwise arrive twice. Code 233 is posted, 0x20AC is not.
    if (code >= 32 && code < 256 && code != 127) os_post_message(WM_CHAR, code, 1);
  }
}

// Sizes of 0 or less count as 1, so the mapping never divides by 0.
void set_window_size(int width, int height, int pixel_width, int pixel_height) {
  state.window = {std::max(width, 1), std::max(height, 1), std::max(pixel_width, 1),
                  std::max(pixel_height, 1)};
}

}  // namespace

void os_input_reset(const OsWindowSize& size, bool focus, bool pointer_inside) {
  set_window_size(size.width, size.height, size.pixel_width, size.pixel_height);
  state.focus = focus;
  state.inside = pointer_inside;
}

void os_input_event(const OsInputEvent& event) {
  // A blocked event changes no state and is not recorded.
  if (os_journal_blocks(event)) return;
  const bool pointer = event.kind == OsInputKind::kPointerMove || event.kind == OsInputKind::kButton;
  const int32_t point = pointer ? map_point(event.x, event.y, event.replayed) : 0;
  // Recorded after mapping, so the journal does not depend on the window size of the recording
  // run.
  os_journal_record(event, MessagePointX(point), MessagePointY(point));
  switch (event.kind) {
    case OsInputKind::kKeyDown: {
      // Comes before the key test, so a key without a virtual key still reaches the device state.
      input_dev_feed_key(event.code, true, event.auto_repeat);
      if (!event.key) break;
      // A repeat count of 0 or less is posted as 1.
      int32_t repeat = std::clamp(event.repeat, 1, 0xFFFF);
      os_post_message(WM_KEYDOWN, event.key, repeat);
      int character = control_character(event.key, event.modifiers);
      if (character >= 0) os_post_message(WM_CHAR, character, repeat);
      break;
    }
    case OsInputKind::kKeyUp:
      input_dev_feed_key(event.code, false, false);
      break;
    case OsInputKind::kMouseMotion:
      input_dev_feed_mouse(static_cast<float>(event.x), static_cast<float>(event.y));
      break;
    case OsInputKind::kWheel:
      input_dev_feed_wheel(event.x);
      break;
    case OsInputKind::kPadAxis:
      input_dev_feed_axis(event.code, event.value);
      break;
    case OsInputKind::kPadButton:
      if (event.code >= kInputFirstButton) input_dev_feed_key(event.code, event.flag, false);
      break;
    case OsInputKind::kPadPresent:
      input_dev_feed_pad(event.flag);
      break;
    case OsInputKind::kText:
      post_text(event.text);
      break;
    case OsInputKind::kPointerMove:
      os_post_message(WM_MOUSEMOVE, event.modifiers & (MK_SHIFT | MK_CONTROL), point);
      break;
    case OsInputKind::kButton: {
      // Stays 0, and nothing is posted, for a right release and for other buttons.
      uint32_t message = 0;
      if (event.button == OsButton::kLeft) message = event.flag ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      if (event.button == OsButton::kRight && event.flag) message = WM_RBUTTONDOWN;
      if (message)
        os_post_message(message, event.modifiers & (MK_SHIFT | MK_CONTROL), point);
      break;
    }
    case OsInputKind::kFocus:
      // Posted on a change only; repeated reports of the same focus are silent.
      if (event.flag != state.focus) os_post_message(WM_ACTIVATEAPP, event.flag ? 1 : 0, 0);
      state.focus = event.flag;
      break;
    case OsInputKind::kPointerInside:
      // Posts no message; the flag just decides whether PlatformCursorDrawing holds.
      state.inside = event.flag;
      break;
    case OsInputKind::kExpose:
      os_screen_repaint();
      os_post_message(WM_PAINT, 0, 0);
      break;
    case OsInputKind::kClose:
      os_request_quit();
      break;
    case OsInputKind::kResize:
      set_window_size(event.x, event.y, event.pixel_width, event.pixel_height);
      os_screen_repaint();
      break;
  }
}

void PlatformReportDisplaySize(int /*has_device_list*/, int width, int height) {
  // An unusable size leaves the last good one in force.
  if (width <= 0 || height <= 0) return;
  state.display_width = width;
  state.display_height = height;
}

bool PlatformCursorDrawing() { return MainWindow() && state.focus && state.inside; }
