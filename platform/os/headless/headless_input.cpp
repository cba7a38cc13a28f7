/*
 * Holds scripted input until its frame comes, then passes it to os_input_event, the entry live
 * input uses too. The HeadlessQueue functions each build an event and push files it by frame;
 * headless_deliver drains the front of the queue. A window size change skips the queue and takes
 * effect at once. The queue and the size are globals without a lock, so calls must not overlap
 * between threads.
 */
#include <algorithm>
#include <deque>
#include <string>

#include "os/headless/headless_queue.h"
#include "os/input_event.h"
#include "platform/headless_input.h"

namespace {

struct ScriptedEvent {
  uint32_t frame;
  OsInputEvent event;
  std::string text;  // owns the text of a kText event
};

std::deque<ScriptedEvent> queue;
int window_width = 640;
int window_height = 480;

// A null text is stored as an empty string. The event's own text pointer is left unset here,
// because the string still moves with its queue element.
void push(uint32_t frame, const OsInputEvent& event, const char* text = nullptr) {
  ScriptedEvent scripted{frame, event, text ? text : ""};
  // Keep the queue ordered by frame; events of one frame stay in queued order.
  auto at = std::upper_bound(queue.begin(), queue.end(), frame,
                             [](uint32_t f, const ScriptedEvent& e) { return f < e.frame; });
  queue.insert(at, std::move(scripted));
}

OsInputEvent make(OsInputKind kind) {
  OsInputEvent event{};
  event.kind = kind;
  return event;
}

}  // namespace

void headless_deliver(uint32_t frame) {
  while (!queue.empty() && queue.front().frame <= frame) {
    // Taken out of the queue before delivery, so a handler that queues more input does not disturb
    // the event in hand. One queued for this frame or earlier still goes out in the same loop.
    ScriptedEvent scripted = std::move(queue.front());
    queue.pop_front();
    // Set after the last move, as moving a short string can change its address. The pointer holds
    // until the end of this pass.
    if (scripted.event.kind == OsInputKind::kText) scripted.event.text = scripted.text.c_str();
    os_input_event(scripted.event);
  }
}

void headless_window_size(int* width, int* height) {
  *width = window_width;
  *height = window_height;
}

void HeadlessSetWindowSize(int width, int height) {
  window_width = std::max(width, 1);
  window_height = std::max(height, 1);
  OsInputEvent event = make(OsInputKind::kResize);
  // Window units and pixels are the same here, so pointer positions need no density scaling.
  event.x = event.pixel_width = window_width;
  event.y = event.pixel_height = window_height;
  os_input_event(event);
}

void HeadlessQueueKey(uint32_t frame, uint32_t virtual_key, uint32_t modifiers, int repeat) {
  OsInputEvent event = make(OsInputKind::kKeyDown);
  // The key number stays 0 and no release is queued; HeadlessQueueKeyCode sets the number and can
  // queue releases.
  event.key = virtual_key;
  event.modifiers = modifiers;
  event.repeat = repeat;
  push(frame, event);
}

void HeadlessQueueText(uint32_t frame, const char* text) {
  push(frame, make(OsInputKind::kText), text);
}

void HeadlessQueueMouseMove(uint32_t frame, int x, int y, uint32_t modifiers) {
  OsInputEvent event = make(OsInputKind::kPointerMove);
  event.x = x;
  event.y = y;
  event.modifiers = modifiers;
  push(frame, event);
}

void HeadlessQueueButton(uint32_t frame, HeadlessButton button, bool down, int x, int y,
                         uint32_t modifiers) {
  OsInputEvent event = make(OsInputKind::kButton);
  // Whatever is not the left button counts as the right one.
  event.button = button == HeadlessButton::kLeft ? OsButton::kLeft : OsButton::kRight;
  event.flag = down;
  event.x = x;
  event.y = y;
  event.modifiers = modifiers;
  push(frame, event);
}

void HeadlessQueueFocus(uint32_t frame, bool gained) {
  OsInputEvent event = make(OsInputKind::kFocus);
  event.flag = gained;
  push(frame, event);
}

void HeadlessQueuePointerInside(uint32_t frame, bool inside) {
  OsInputEvent event = make(OsInputKind::kPointerInside);
  event.flag = inside;
  push(frame, event);
}

void HeadlessQueueExpose(uint32_t frame) { push(frame, make(OsInputKind::kExpose)); }

void HeadlessQueueClose(uint32_t frame) { push(frame, make(OsInputKind::kClose)); }

void HeadlessQueueKeyCode(uint32_t frame, int32_t code, bool down, uint32_t virtual_key) {
  OsInputEvent event = make(down ? OsInputKind::kKeyDown : OsInputKind::kKeyUp);
  event.code = code;
  // A release is identified by its code alone. A press with virtual key 0 feeds the key state but
  // posts no message.
  event.key = down ? virtual_key : 0;
  push(frame, event);
}

void HeadlessQueueMouseMotion(uint32_t frame, int dx, int dy) {
  OsInputEvent event = make(OsInputKind::kMouseMotion);
  event.x = dx;
  event.y = dy;
  push(frame, event);
}

void HeadlessQueueWheel(uint32_t frame, int notches) {
  OsInputEvent event = make(OsInputKind::kWheel);
  event.x = notches;
  push(frame, event);
}

void HeadlessQueuePadAxis(uint32_t frame, int32_t axis, float value) {
  OsInputEvent event = make(OsInputKind::kPadAxis);
  event.code = axis;
  event.value = value;
  push(frame, event);
}

void HeadlessQueuePadButton(uint32_t frame, int32_t code, bool down) {
  OsInputEvent event = make(OsInputKind::kPadButton);
  // os_input_event ignores codes below kInputFirstButton.
  event.code = code;
  event.flag = down;
  push(frame, event);
}

void HeadlessDeliverInput(uint32_t frame) { headless_deliver(frame); }

void HeadlessClearQueue() { queue.clear(); }
