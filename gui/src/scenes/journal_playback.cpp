/*
 * Replays recorded mouse and key events from a text file into the focus widget or, without one,
 * the root widget. JournalLoadPlayback reads the whole file, freezes the mouse input and notes the
 * start time. JournalPlaybackStep, called again and again, delivers the events that have come due
 * and moves the pointer smoothly toward the next click. After the last event it clears the
 * playback, which unfreezes the mouse.
 */
#include <vector>

#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "gui/scene.h"
#include "gui/widget.h"
#include "platform/debug_trace.h"
#include "platform/text_reader.h"

namespace {

struct Playback {
  std::vector<JournalEvent> list;  // consumed from `first`
  size_t first = 0;
  float startSeconds = 0;
  float lastTime = 0;
  Point lastPoint = {0, 0};
  float nextTime = 0;
  Point nextPoint = {0, 0};
};

Playback playback;

bool Empty() { return playback.first >= playback.list.size(); }

Widget* Receiver() { return FocusWidget ? FocusWidget : RootWidget; }

}  // namespace

size_t JournalPlaybackCount() { return playback.list.size() - playback.first; }

void JournalClearPlayback() {
  playback.list.clear();
  playback.first = 0;
  UnfreezeMouseInput();
}

void JournalLoadPlayback(const char* name) {
  DebugTrace("%s: journal playback", name ? name : "(none)");
  playback.list.clear();
  playback.first = 0;
  TextReader reader;
  reader.Open(name);
  while (reader.NextLine()) {
    JournalEvent e{0, 0, 0, 0};
    reader.ReadFloat(&e.time);
    const char* kind = reader.NextToken();
    e.kind = kind[0];
    reader.ReadInt(&e.a);
    reader.ReadInt(&e.b);
    // A line holds time, kind and two numbers: a position for D and U, a key code and repeat for
    // K. Lines of another kind are dropped.
    if (e.kind == 'D' || e.kind == 'U' || e.kind == 'K') playback.list.push_back(e);
  }
  playback.lastPoint = PointerPosition;
  playback.lastTime = 0;
  playback.nextTime = 0;
  FreezeMouseInput();
  // Taken after the file has been read, so that loading time does not make the first events late.
  playback.startSeconds = SceneClockNow();
}

void JournalPlaybackStep() {
  if (Empty()) return;
  const Point saved = PointerPosition;
  const float t = SceneClockNow() - playback.startSeconds;
  while (!Empty() && playback.list[playback.first].time <= t) {
    // A copy, so it stays valid even if the receiver's handler changes the list.
    const JournalEvent e = playback.list[playback.first];
    // Looked up again for each event, since the one before may have moved the focus. Without a
    // receiver the event is still consumed.
    Widget* receiver = Receiver();
    if (receiver) {
      const int16_t x = static_cast<int16_t>(e.a);
      const int16_t y = static_cast<int16_t>(e.b);
      if (e.kind == 'D' || e.kind == 'U') {
        playback.lastTime = e.time;
        playback.lastPoint = Point{x, y};
        PointerPosition = playback.lastPoint;
        receiver->OnMouseMove(x, y);
        if (e.kind == 'D')
          receiver->OnMouseDown(x, y);
        else
          receiver->OnMouseUp(x, y);
      } else if (e.kind == 'K') {
        receiver->OnKey(static_cast<uint8_t>(e.a), e.b);
      }
    }
    ++playback.first;
  }
  // Looks for a new target only once the last one has been reached. Key events are passed over
  // because they have no position.
  if (playback.nextTime <= playback.lastTime) {
    for (size_t i = playback.first; i < playback.list.size(); ++i) {
      const JournalEvent& e = playback.list[i];
      if (e.kind == 'D' || e.kind == 'U') {
        playback.nextTime = e.time;
        playback.nextPoint = Point{static_cast<int16_t>(e.a), static_cast<int16_t>(e.b)};
        break;
      }
    }
  }
  if (playback.nextTime > playback.lastTime && playback.nextTime >= t) {
    // The share of the way covered so far. From x 100 at 1.0 s to x 200 at 3.0 s, a time of 1.5 s
    // gives f = 0.25 and x = 125.
    const float f = (t - playback.lastTime) / (playback.nextTime - playback.lastTime);
    const Point& a = playback.lastPoint;
    const Point& b = playback.nextPoint;
    PointerPosition.x = static_cast<int16_t>(a.x + static_cast<int32_t>(static_cast<float>(b.x - a.x) * f));
    PointerPosition.y = static_cast<int16_t>(a.y + static_cast<int32_t>(static_cast<float>(b.y - a.y) * f));
    if (Widget* r = Receiver()) r->OnMouseMove(PointerPosition.x, PointerPosition.y);
  }
  if (Empty()) JournalClearPlayback();
  if (PointerPosition.x != saved.x || PointerPosition.y != saved.y) CursorRedraw();
}
