// Two workshop widgets that follow the part type pointed at or picked (2000,
// param the type, or null with data the part). The item text panel is the
// type's fact sheet: name, description, grade, further lines, weight and
// whether it counts as heavy, under captions from the global string table.
// The delayed tooltip types the type's name out within half a second and,
// after the hover delay, plays its preview animation over its small image.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/widget.h"
#include "platform/text_string.h"

class FlicAnimation;
class PartType;

inline constexpr int32_t kMsgTooltipSoundOn = 2021;
inline constexpr int32_t kMsgTooltipSoundOff = 2022;

class ItemTextPanel : public Widget {
 public:
  PartType* current = nullptr;
  Font* titleFont = nullptr;  // owned
  uint8_t titleColour;
  Font* bodyFont = nullptr;  // owned
  uint8_t bodyColour;
  const char* gradeCaption;
  const char* weightCaption;
  const char* propertyCaption;
  char weightText[20] = {};
  const char* propertyText = "";
  const char* gradeText = "";

  ItemTextPanel(const UiRect& rect, const char* title_font, uint8_t title_colour, const char* body_font,
                uint8_t body_colour);
  ~ItemTextPanel() override;

  bool HandleMessage(WidgetMessage* message) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  void Show(PartType* type);
};

class DelayedTooltip : public Widget {
 public:
  PartType* current = nullptr;
  TextString caption;  // the part of the display name typed so far
  Font* font = nullptr;  // owned
  uint8_t colour;
  FlicAnimation* preview = nullptr;  // owned
  float timer = 0.0f;  // seconds since the type changed
  uint8_t selectionSound = 0;

  DelayedTooltip(const UiRect& rect, const char* font_name, uint8_t colour);
  ~DelayedTooltip() override;

  bool HandleMessage(WidgetMessage* message) override;
  void Update(float seconds) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void MoveBy(int32_t dx, int32_t dy) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  void DropPreview();
};
