/*
 * Draws a chart with one reference bar and, beside it, a bar for each entry found in the setup
 * files. The constructor loads the entries and then builds name labels and pictures from them as
 * child widgets. Messages 7010 and 7011 choose which of the two values of the entries and of the
 * reference is drawn. Update grows revealBox from the bottom left corner, and Paint clips the bars
 * and the children to it.
 */
#include "gui/bar_chart_panel.h"

#include <cmath>

#include "gui/draw2d.h"
#include "gui/font.h"
#include "gui/gui_tuning.h"
#include "gui/image_widgets.h"
#include "gui/setup_keywords.h"
#include "gui/text_label.h"
#include "platform/file_kinds.h"
#include "platform/text_names.h"
#include "platform/text_reader.h"
#include "opening.h"

namespace {

constexpr int32_t kBarAreaMargin = 120;  // below the bars: the name rows
constexpr int32_t kBarPitch = 21;
constexpr int32_t kBarWidth = 15;
constexpr uint8_t kReferenceColour = 2;
// Indexed by the entry number modulo 3, both for the bars and for the labels, so a bar and its
// name share a colour.
constexpr uint8_t kRowColours[3] = {229, 193, 32};
constexpr int16_t kRowY[3] = {340, 360, 380};
constexpr int16_t kPictureRaise[3] = {0, 4, 14};

}  // namespace

// The result is how far a bar's top lies below the top of the chart, so a smaller result is a
// taller bar. For height 200 and value 4, mode 0 gives 200 / 4 = 50 and the other mode gives 150.
// Above the large-value threshold hundreds are counted instead: 450 becomes 4 and gives 50. Zero
// returns first, and the other branches replace a zero divisor before dividing.
int32_t BarChartReduction(float value, int32_t height, int32_t mode, bool referenceBar) {
  if (value == 0.0f) return 0;
  const bool oneCase = mode == 0 || !referenceBar;
  if (oneCase && value == 1.0f) return 10;
  int32_t whole = TruncateToInt32Clamped(value);
  if (mode == 0) return whole == 0 ? 10 : height / whole;
  if (value > kChartLargeValueThreshold) {
    int32_t scaled = whole / 100;
    return scaled == 0 ? 10 : height / scaled;
  }
  // A fraction such as 0.5 truncates to 0 and cannot be a divisor. An entry's bar gets the fixed
  // 10, while the reference bar divides by 1 and gets height + 100.
  if (whole == 0) {
    if (!referenceBar) return 10;
    whole = 1;
  }
  return height / whole + 100;
}

BarChartPanel::BarChartPanel(const UiRect& rect, float referenceA, float referenceB, const char* soundName)
    : ContainerWidget(rect), referenceA(referenceA), referenceB(referenceB) {
  this->soundName.AssignCStr(soundName);
  // The box starts with no area in the bottom left corner, so nothing shows before the first
  // growing update.
  revealBox = UiRect{rect.left, rect.bottom, rect.left, rect.bottom};
  // The entries must be loaded before the two Create calls, which loop over them.
  LoadEntries();
  mode = 0;
  CreateNameLabels();
  CreateDecorations();
}

void BarChartPanel::AddEntry(const char* name, float valueA, float valueB) {
  // count must rise together with entries, because the loops that index entries run up to count.
  entries.push_back(ChartEntry{TextString(name, 0), valueA, valueB});
  ++count;
}

void BarChartPanel::LoadEntries() {
  ListFilesOfKind(kSetupFilePattern, &setupFiles);
  ListFilesOfKind(kSubSetupFilePattern, &subSetupFiles);
  // The order of the two lists, and of the files in each, is the order of the bars from left to
  // right.
  LoadList(setupFiles);
  LoadList(subSetupFiles);
}

void BarChartPanel::LoadList(const StringList& files) {
  for (StringListNode* node = files.First(); node; node = node->next) {
    TextReader reader;
    reader.Open(node->text.text);
    while (reader.NextLine()) {
      // Only a line that starts with the chart keyword and carries a nonzero number adds its file
      // to the chart.
      if (!TextEqualsNoCase(reader.NextToken(), kSetupChartKeyword)) continue;
      int32_t chart = 0;
      reader.ReadInt(&chart);
      // ReadEntry opens the file again with a reader of its own, so this reader keeps its place in
      // the line loop.
      if (chart != 0) ReadEntry(node->text.text);
    }
  }
}

// Lines may come in any order, and a repeated keyword overwrites the earlier value. Whatever the
// file leaves out stays an empty name or 0.
void BarChartPanel::ReadEntry(const char* fileName) {
  TextString name;
  float a = 0, b = 0;
  TextReader reader;
  reader.Open(fileName);
  while (reader.NextLine()) {
    const char* keyword = reader.NextToken();
    if (TextEqualsNoCase(keyword, kSetupNameKeyword))
      name.AssignCStr(reader.cursor);
    else if (TextEqualsNoCase(keyword, kSetupValueAKeyword))
      reader.ReadFloat(&a);
    else if (TextEqualsNoCase(keyword, kSetupValueBKeyword))
      reader.ReadFloat(&b);
  }
  AddEntry(name.text ? name.text : "", a, b);
}

void BarChartPanel::CreateNameLabels() {
  Font font(kChartLabelFont);
  Point pen{int16_t(rect.left + 36), kRowY[0]};
  for (int32_t i = 0; i < count; ++i) {
    const char* name = entries[size_t(i)].name.text ? entries[size_t(i)].name.text : "";
    const int32_t n = entries[size_t(i)].name.length;
    const int32_t w = font.Empty() ? 0 : font.TextWidth(name, 0);
    const int32_t phase = i % 3;
    // Centres the text around the pen, moved right by one pixel per character: pen 100 with a
    // 5-character name 40 pixels wide gives 100 + 5 - 20 = 85.
    int32_t x = pen.x + n - w / 2;
    // These exceptions match exact pen positions. With rect.left at 18 the pen is at 54 + 21 * i,
    // so 243, 306 and 369 are entries 9, 12 and 15. Changing the left edge or the pitch moves the
    // pen to other values and can switch them off.
    if (phase == 0) {
      if (pen.x == 243) x = 243 - w / 2 - n;
      else if (pen.x == 306) x = 308 - w / 2;
      else if (pen.x == 369) x = 374 - w / 2;
    } else if (phase == 1) {
      x -= 14;
      if (pen.x == 264) x = 278 - w / 2;
      else if (pen.x == 327) x = 329 + n - w / 2;
    }
    const int16_t y = kRowY[phase];
    TextLabel* label = new TextLabel(UiRect{int16_t(x), y, int16_t(x + n + w), int16_t(y + 60)}, 0, kChartLabelFont,
                                     kRowColours[phase], kChartLabelStyle);
    label->SetText(name);
    children.push_front(label);
    pen.x = int16_t(pen.x + kBarPitch);
    pen.y = kRowY[(phase + 1) % 3];
  }
}

void BarChartPanel::CreateDecorations() {
  UiRect box{178, int16_t(rect.bottom - 135), 208, int16_t(rect.bottom - 35)};
  for (int32_t i = 0; i < count; ++i) {
    const int32_t phase = i % 3;
    const int16_t raise = kPictureRaise[phase];
    UiRect at{box.left, int16_t(box.top - raise), box.right, int16_t(box.bottom - raise)};
    children.push_front(new TextList(at, kChartPictureNames[phase], 0));
    box.left = int16_t(box.left + kBarPitch);
    // left has already moved on by the pitch, so each picture after the first is 35 wide and
    // overlaps the next one by 14.
    box.right = int16_t(box.left + 35);
  }
}

bool BarChartPanel::HandleMessage(WidgetMessage* message) {
  if (message->id != 7010 && message->id != 7011) return false;
  mode = message->id == 7010 ? 0 : 1;
  // Only the box is reset and revealTimer keeps running. Once it has passed one second, Update(0)
  // on an enabled panel brings the box straight back to full size, without a second slow opening.
  revealBox = UiRect{rect.left, rect.bottom, rect.left, rect.bottom};
  Update(0);
  Invalidate();
  return true;
}

void BarChartPanel::Update(float seconds) {
  if (enabled) {
    revealTimer += seconds;
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (revealBox.right - revealBox.left < width || revealBox.bottom - revealBox.top < height) {
      const int32_t w = OpeningExtent(revealTimer, width);
      const int32_t h = OpeningExtent(revealTimer, height);
      // The bottom left corner stays fixed. After half a second a panel of 300 by 200 shows its
      // lower left 150 by 100.
      revealBox = UiRect{rect.left, int16_t(rect.bottom - h), int16_t(rect.left + w), rect.bottom};
      StepOpeningSound(soundName, w == width && h == height);
      Invalidate();
    }
  }
  ContainerWidget::Update(seconds);
}

void BarChartPanel::Paint(Canvas* canvas, const UiRect* clip) {
  UiRect shown = revealBox;
  if (clip) shown.Intersect(*clip);
  const int32_t barBottom = rect.bottom - kBarAreaMargin;
  const int32_t height = barBottom - rect.top;
  auto bar = [&](int32_t left, int32_t width, float value, bool reference, uint8_t colour) {
    // y grows downward, so min keeps the top from passing below the bottom. A reduction of height
    // + 100 therefore ends as a bar of no height.
    const int32_t top = std::min(rect.top + BarChartReduction(value, height, mode, reference), barBottom);
    FillRect(canvas, UiRect{int16_t(left), int16_t(top), int16_t(left + width), int16_t(barBottom)}, colour, &shown);
  };
  bar(rect.left + 10, 20, mode == 0 ? referenceA : referenceB, true, kReferenceColour);
  int32_t left = rect.left + 36;
  for (int32_t i = 0; i < count; ++i) {
    const ChartEntry& e = entries[size_t(i)];
    bar(left, kBarWidth, mode == 0 ? e.valueA : e.valueB, false, kRowColours[i % 3]);
    left += kBarPitch;
  }
  for (Widget* child : children) child->Draw(canvas, &shown);
}
