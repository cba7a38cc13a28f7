// The workshop's statistics of the current design: a title with the design's
// name, eight labelled values and a bar of the supply amount against the
// capacity. The shown amount moves towards the design's amount over time.
#pragma once
#include <cstdint>

#include "game/design_model.h"
#include "gui/font.h"
#include "gui/widget.h"

inline constexpr int32_t kStatsLines = 8;

class DesignStatsPanel : public Widget {
 public:
  DesignStats stats;
  Font* labelFont = nullptr;
  uint8_t labelColour;
  Font* valueFont = nullptr;
  uint8_t valueColour;
  const char* title;
  const char* labels[kStatsLines];
  char weightText[64] = {};
  const char* heavyText = "";
  const char* factorText = "";
  const char* normalGradeText = "";
  const char* mirroredGradeText = "";
  char speedText[64] = {};
  const char* consumptionText = "";
  char amountText[64] = {};
  int16_t shownAmount = 0;
  int16_t targetAmount = 0;
  int16_t startAmount = 0;
  float amountTime = 0.0f;

  DesignStatsPanel(const UiRect& rect, const char* label_font, uint8_t label_colour, const char* value_font,
                   uint8_t value_colour);
  ~DesignStatsPanel() override;

  void Recompute();
  // The percentage of the capacity shown, or the no-capacity text.
  void UpdateAmountText();
  // Shown speed of the statistics: 0 without weight or drag.
  static int32_t Speed(const DesignStats& stats);

  bool HandleMessage(WidgetMessage* message) override;
  void Update(float seconds) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};
