// Widgets that play something over time, started and stopped by a message.
#pragma once
#include <cstdint>

#include "gui/widget.h"

// Sent without a receiver when a playable stops; param = its message id.
inline constexpr int32_t kPlayableStoppedMessage = 9000;

class PlayableWidget : public Widget {
 public:
  uint8_t playing = 0;
  int32_t messageId;  // toggles it; the param of kPlayableStoppedMessage
  uint8_t loop;

  PlayableWidget(const UiRect& rect, int32_t message_id, bool loop);

  // The widget's message id toggles it (Stop when playing, else Play). Never
  // handled, so widgets sharing an id all toggle.
  bool HandleMessage(WidgetMessage* message) override;
  virtual void Play();
  // Only when playing: stops, invalidates and posts kPlayableStoppedMessage.
  virtual void Stop();
};
