/*
 * Shows the totals of the current design as lines of label and value above a fill bar. Recompute
 * rebuilds the totals and texts when a part is added or removed, and Update then moves the shown
 * amount step by step to the new target. While a level runs, the shown amount follows the player's
 * supply instead. Paint draws the stored texts and reads only the design's name directly from
 * gDesign.
 */
#include "game/design_stats_panel.h"

#include <algorithm>

#include "front/front_tuning.h"
#include "game/design_views.h"
#include "game/game_screen.h"
#include "engine/items.h"
#include "engine/world.h"
#include "platform/rounding.h"
#include "game/value_format.h"
#include "gui/draw2d.h"
#include "gui/screen_base.h"

namespace {

constexpr int32_t kSupplyItem = 20;

// The order must match the values array in Paint, which pairs labels and values by index.
constexpr const char* kLabelKeys[kStatsLines] = {"stats_weight",      "stats_heavy", "stats_factor",
                                                  "stats_grade",       "stats_mirrored_grade",
                                                  "stats_speed",       "stats_consumption", "stats_amount"};
constexpr const char* kFactorKeys[] = {"factor_0", "factor_1", "factor_2", "factor_3", "factor_4"};
constexpr const char* kGradeKeys[4] = {"grade_0", "grade_1", "grade_2", "grade_3"};
constexpr const char* kConsumptionKeys[5] = {"consumption_0", "consumption_1", "consumption_2", "consumption_3",
                                             "consumption_4"};
constexpr int32_t kMsgDesignName = 2028;

const char* T(const char* key) { return LookupText(key, nullptr); }

int32_t IntegerPart(float x) { return int32_t(x - kRoundingOffset); }

// Groups grades by threes: 0 gives the first text, 1 to 3 the second, 4 to 6 the third and 7 or
// more the last.
const char* GradeText(uint8_t grade) { return T(kGradeKeys[std::min((grade + 2) / 3, 3)]); }

}  // namespace

DesignStatsPanel::DesignStatsPanel(const UiRect& r, const char* label_font, uint8_t label_colour,
                                   const char* value_font, uint8_t value_colour)
    : Widget(r), labelColour(label_colour), valueColour(value_colour) {
  if (label_font && *label_font) labelFont = new Font(label_font);
  if (value_font && *value_font) valueFont = new Font(value_font);
  title = T("stats_title");
  for (int32_t i = 0; i < kStatsLines; ++i) labels[i] = T(kLabelKeys[i]);
  Recompute();
}

DesignStatsPanel::~DesignStatsPanel() {
  delete labelFont;
  delete valueFont;
}

int32_t DesignStatsPanel::Speed(const DesignStats& s) {
  // Both values are divisors below. The negated comparisons also catch NaN, which would pass a
  // plain test for zero or less.
  if (!(s.weight > 0.0f) || !(s.drag > 0.0f)) return 0;
  const float f = (s.power / s.weight) * kPowerScale / s.drag;
  const float shown = f * kSpeedScale - kRoundingOffset;
  if (!(shown > 0.0f)) return 0;
  // Converting a float beyond the range of int32_t is undefined, so large results are capped
  // first.
  return shown >= 1.0e9f ? 1000000000 : int32_t(shown);
}

void DesignStatsPanel::UpdateAmountText() {
  // A capacity of zero must be caught before the division and gets a text of its own.
  if (stats.capacity == 0) {
    std::snprintf(amountText, sizeof amountText, "%s", T("stats_no_capacity"));
    return;
  }
  // An amount of 30 with a capacity of 120 gives 25; 150 would give 125 and is held at 100.
  int32_t percent = int32_t(shownAmount) * 100 / stats.capacity;
  if (percent > 100 || percent < 0) percent = 100;
  FormatIntValue(amountText, sizeof amountText, T("stats_percent_format"), percent);
}

void DesignStatsPanel::Recompute() {
  stats.Reset();
  // The list is walked directly, so recursion stays off; following the sockets as well would count
  // attached parts from the list again.
  for (Part* part : gDesign.list.parts) stats.AddPart(part, false);
  FormatRealValue(weightText, sizeof weightText, T("stats_weight_format"), 1, stats.weight);
  heavyText = T(stats.flags & 0x10 ? "stats_heavy_yes" : "stats_heavy_no");
  constexpr int32_t factor_count = int32_t(sizeof kFactorKeys / sizeof kFactorKeys[0]);
  // The average picks a text, so it is held within the table whatever the types' factors are.
  const int32_t factor = std::clamp(IntegerPart(stats.factorAverage), 0, factor_count - 1);
  factorText = T(kFactorKeys[factor]);
  normalGradeText = GradeText(stats.normalGrade);
  mirroredGradeText = GradeText(stats.mirroredGrade);
  FormatIntValue(speedText, sizeof speedText, T("stats_speed_format"), Speed(stats));
  // Index 0 is kept for designs that consume nothing. Above that the thresholds separate 1 to 4; a
  // value equal to the first or second falls into the higher class, one equal to the third into
  // the lower.
  int32_t consumption = 0;
  if (stats.consumption > 0.0f) {
    consumption = 4;
    if (stats.consumption < kConsumptionThresholds[0])
      consumption = 1;
    else if (stats.consumption < kConsumptionThresholds[1])
      consumption = 2;
    else if (stats.consumption <= kConsumptionThresholds[2])
      consumption = 3;
  }
  consumptionText = T(kConsumptionKeys[consumption]);
  // A lost capacity cuts the shown amount at once. What is left becomes the start of a new run
  // towards the target, with the time set back to zero.
  shownAmount = int16_t(std::min<int32_t>(shownAmount, stats.capacity));
  UpdateAmountText();
  startAmount = shownAmount;
  // The sum is unsigned and may exceed what the signed 16-bit target can hold.
  targetAmount = int16_t(std::min<int32_t>(stats.amount, 32767));
  amountTime = 0.0f;
}

bool DesignStatsPanel::HandleMessage(WidgetMessage* message) {
  if (message->id == kMsgPartAdded || message->id == kMsgPartRemoved) {
    Recompute();
    Invalidate();
  } else if (message->id == kMsgDesignName) {
    // Paint reads the name itself, so a new name needs a repaint but no new totals.
    Invalidate();
  }
  return false;
}

void DesignStatsPanel::Update(float seconds) {
  // During a level the amount is the player's supply (item 20).
  if (CurrentGameScreen && world_current && world_current->player) {
    const int32_t amount = rnd_nearest(double(attr_get(world_current->player, kSupplyItem)));
    if (amount != shownAmount) {
      shownAmount = int16_t(std::clamp(amount, int32_t(INT16_MIN), int32_t(INT16_MAX)));
      UpdateAmountText();
      Invalidate();
    }
    // Leaves before the fill animation, which would otherwise pull the amount towards the design's
    // own value.
    return;
  }
  if (shownAmount == targetAmount) return;
  amountTime += seconds;
  // The step is taken from the whole time since the start, so rounding does not add up over
  // frames. From 100 towards 120, a step of 30 gives 130 and is held at 120.
  const int32_t step = std::max(0, IntegerPart(amountTime * kAmountFillRate));
  if (targetAmount > startAmount)
    shownAmount = int16_t(std::min<int32_t>(startAmount + step, targetAmount));
  else
    shownAmount = int16_t(std::max<int32_t>(startAmount - step, targetAmount));
  UpdateAmountText();
  Invalidate();
}

bool DesignStatsPanel::OnHelpClick(int16_t, int16_t) {
  WidgetMessage help = {30001, 31002, nullptr, nullptr};
  help.Send();
  return true;
}

void DesignStatsPanel::Paint(Canvas* canvas, const UiRect* clip) {
  // Without both fonts nothing is drawn, not even the bar, whose height comes from the label font.
  if (!labelFont || !valueFont || labelFont->Empty() || valueFont->Empty()) return;
  const UiRect inner = {int16_t(rect.left + 2), int16_t(rect.top + 2), int16_t(rect.right - 2),
                        int16_t(rect.bottom - 2)};
  const int32_t line = labelFont->LineHeight();
  const UiRect bar = {inner.left, int16_t(inner.bottom - line), inner.right, inner.bottom};
  DrawFrameRect(canvas, bar, labelColour, clip);
  if (stats.capacity != 0) {
    const UiRect fill_area = {int16_t(bar.left + 2), int16_t(bar.top + 2), int16_t(bar.right - 2),
                              int16_t(bar.bottom - 2)};
    // The amount counts supplies the capacity does not: the fill stops at the bar's end.
    const int32_t shown = std::clamp<int32_t>(shownAmount, 0, stats.capacity);
    // With 80 pixels available, an amount of 30 out of 120 fills 20. The multiplication comes
    // first, as the integer quotient alone would be 0.
    const int32_t width = std::max(0, fill_area.Width()) * shown / stats.capacity;
    FillRect(canvas, UiRect{fill_area.left, fill_area.top, int16_t(fill_area.left + width), fill_area.bottom},
             valueColour, clip);
  }
  DrawLine(canvas, {inner.left, int16_t(bar.top - 3)}, {int16_t(inner.right - 1), int16_t(bar.top - 3)},
           labelColour, clip);
  // One rectangle is moved down the panel for all rows; the title and the design's name share the
  // first.
  UiRect row = {inner.left, inner.top, inner.right, int16_t(inner.top + line)};
  DrawTextAligned(canvas, *labelFont, &row, title, labelColour, clip, 0);
  DrawTextAligned(canvas, *valueFont, &row, gDesign.name.text ? gDesign.name.text : "", valueColour, clip, 2);
  // The two extra pixels make room for the line drawn just above the row.
  row.top = int16_t(row.top + line + 2);
  row.bottom = int16_t(row.top + line);
  DrawLine(canvas, {inner.left, int16_t(row.top - 1)}, {int16_t(inner.right - 1), int16_t(row.top - 1)},
           labelColour, clip);
  const char* values[kStatsLines] = {weightText, heavyText,  factorText,      normalGradeText,
                                     mirroredGradeText, speedText, consumptionText, amountText};
  for (int32_t i = 0; i < kStatsLines; ++i) {
    DrawTextAligned(canvas, *labelFont, &row, labels[i], labelColour, clip, 0);
    DrawTextAligned(canvas, *valueFont, &row, values[i], valueColour, clip, 2);
    row.top = int16_t(row.top + line);
    row.bottom = int16_t(row.top + line);
  }
}
