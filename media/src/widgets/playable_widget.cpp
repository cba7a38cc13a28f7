/*
 * Switches a widget between playing and stopped when a message with its id arrives, and passes the
 * message on so that widgets sharing an id all react.
 */
#include "media/playable_widget.h"

PlayableWidget::PlayableWidget(const UiRect& rect, int32_t message_id, bool loop_flag)
    : Widget(rect), messageId(message_id), loop(loop_flag ? 1 : 0) {}

bool PlayableWidget::HandleMessage(WidgetMessage* message) {
  if (message->id == messageId) {
    if (playing)
      Stop();
    else
      Play();
  }
  return false;
}

void PlayableWidget::Play() {
  playing = 1;
  Invalidate();
}

// The flag is cleared before the message goes out, so a handler that calls Stop again sends
// nothing more.
void PlayableWidget::Stop() {
  if (!playing) return;
  playing = 0;
  Invalidate();
  WidgetMessage stopped{kPlayableStoppedMessage, messageId, nullptr, nullptr};
  stopped.Send();
}
