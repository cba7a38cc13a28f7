// The screens' spoken help: a small presenter animation that speaks a voice
// line chosen by the screen's kind and the event asking for help, animating
// only while it speaks. Lines and their sounds: docs/formats/hint-lines.md.
#pragma once
#include <cstdint>

#include "media/flic_animation.h"
#include "platform/text_string.h"

// The screens that have a popup of their own.
enum HintKind : int32_t {
  kHintWorkshop = 100,
  kHintMissionMap = 102,
  kHintDesignFiles = 104,
  kHintSetup = 106,
  kHintGameHud = 107,
  kHintMissionResult = 108,
};

// Sent by a line's sound when it ends.
inline constexpr int32_t kHintLineEndedMessage = 9001;

class HintPopup : public FlicAnimation {
 public:
  int32_t kind;
  uint8_t spokenBefore = 0;
  float countdown = -1.0f;  // seconds until the reminder; -1 off
  TextString currentLine;   // the sound name being spoken; empty when silent
  int32_t savedFrame = 0;   // where the last line was cut; the next resumes there

  // Looping, at 15 frames per second; a null or empty name animates nothing.
  HintPopup(const UiRect& rect, const char* animation_name, int32_t kind);

  // Event 0 is the opening line (extra non-zero: the reminder). Some events
  // act instead (close, set a progress bit, post a message) and speak nothing.
  // True when a line was started.
  bool Speak(int32_t event, intptr_t extra);
  void Close();

  bool HandleMessage(WidgetMessage* message) override;
  // Esc closes the line; never handled.
  bool OnKey(uint8_t code, int32_t repeat) override;
  // Asks the popup itself: {30001, 30001}.
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Update(float seconds) override;
};
