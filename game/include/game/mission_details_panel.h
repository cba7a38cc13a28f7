// The current mission's objectives for the level being played, each with a
// mark that fills once it is met; a screen definition's mission panel.
#pragma once
#include <cstdint>

#include "gui/font.h"
#include "gui/widget.h"

class KeyValueTable;
class MissionRecord;
class TextReader;

// Shows the mission given as the parameter (null: shows nothing).
inline constexpr int32_t kMsgMissionSelected = 3004;

class MissionDetailsPanel : public Widget {
 public:
  MissionRecord* mission = nullptr;
  Font* firstFont = nullptr;  // owned
  uint8_t firstColour;
  Font* secondFont = nullptr;  // owned
  uint8_t secondColour;
  uint8_t levelColours[3] = {};
  const char* texts[5] = {};  // second-column header, title, three level names

  // Starts coloured for the current mission.
  MissionDetailsPanel(const UiRect& rect, const char* first_font, uint8_t first_colour, const char* second_font,
                      uint8_t second_colour);
  ~MissionDetailsPanel() override;
  bool HandleMessage(WidgetMessage* message) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// The mission_panel keyword: rect first-font first-colour second-font second-colour.
Widget* BuildMissionDetailsPanel(TextReader* reader, KeyValueTable* table);
