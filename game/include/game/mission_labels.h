// The labels that follow the selected mission (message 3004, its param the
// mission record): the reward's name, and the title or description typed out
// letter by letter with a typing sound.
#pragma once
#include <cstdint>

#include "gui/text_label.h"
#include "platform/text_string.h"

class MissionRecord;
class PartType;

inline constexpr int32_t kMissionSelectedMessage = 3004;

// Shows a part type's display name; on 3004 the reward of the mission's
// current difficulty, or nothing when there is no mission or no such type.
// Never handles the message.
class ObjectNameLabel : public TextLabel {
 public:
  ObjectNameLabel(const UiRect& rect, int32_t userValue, const char* fontName, uint8_t colour, const char* style,
                  PartType* type);
  bool HandleMessage(WidgetMessage* message) override;
  void ShowName(const char* name);
};

// A reveal that keeps the typing sound looping while letters are still hidden.
class TypingSoundEffect : public LabelRevealEffect {
 public:
  TypingSoundEffect();
  // Fades the typing sound out at once.
  ~TypingSoundEffect() override;
  void Step(TextLabel* label, float seconds, LabelLines* lines) override;
};

// Mode 'N': the mission's title; 'B': its description, typed out with the
// typing sound. Follows 3004 without handling it; null shows nothing.
class TypewriterText : public TextLabel {
 public:
  TextString mode;

  TypewriterText(const UiRect& rect, int32_t userValue, const char* fontName, uint8_t colour, const char* style,
                 const char* mode, MissionRecord* mission);
  bool HandleMessage(WidgetMessage* message) override;
  void ShowMission(const MissionRecord* mission);
};
