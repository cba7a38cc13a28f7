// The HUD's keywords of the game screen's definition, and the objectives
// panel's two-column lines.
#include <string>

#include "game/dialogue_boxes.h"
#include "game/game_screen.h"
#include "game/inventory_bar.h"
#include "game/missions.h"
#include "game/profile.h"
#include "g3d/render_settings.h"
#include "gui/buttons.h"
#include "gui/hint_popup.h"
#include "gui/screen_keywords.h"
#include "gui/stacked_entry_list.h"
#include "gui/text_label.h"
#include "gui/value_controls.h"
#include "play/hud_words.h"
#include "platform/key_value_table.h"
#include "platform/text_reader.h"
#include "play/play_tuning.h"

namespace {

// Builds the HUD from the screen's definition and lays out the objectives text in two columns.
// ParseKeyword finds a word in the HUD's table, reads its arguments in a fixed order and passes
// words it does not know to the base screen. A returned widget goes to the caller; null means that
// the result was kept in a field or in the hud, or that there is none. The fields set here, such
// as the gauges and the subtitle box, are what the frame code later reads, and it accepts null in
// them.
constexpr int32_t kPanelHelpId = 8003;
constexpr float kStackedListSettleSeconds = 5.0f;
constexpr int32_t kDepthBuffered = 2;

// Zeroed first, so that a read which stores nothing leaves an empty rectangle.
UiRect Rect(TextReader* r) {
  UiRect rect{};
  r->ReadRect(&rect.left, &rect.top, &rect.right, &rect.bottom);
  return rect;
}

int32_t Int(TextReader* r) {
  int32_t v = 0;
  r->ReadInt(&v);
  return v;
}

// A widget of another type gives null, and so does a null widget. That null is stored in the field
// as well, so a field never points at the wrong type.
template <typename T>
T* As(Widget* w, T** field = nullptr) {
  T* typed = dynamic_cast<T*>(w);
  if (field) *field = typed;
  return typed;
}

}  // namespace

// A '$' separates lines and belongs to neither: "a$bc" gives lengths 1 and 2, and "a$" gives "a"
// and an empty line. Null or empty text gives no lines at all. The lines point into the text
// without copying it, so it must outlive them.
void ObjectivesPanelBreakLines(const TextString* text, const Font& font, int32_t, LabelLines* lines) {
  const char* p = text->text;
  if (!p || !*p) return;
  while (true) {
    const char* end = p;
    while (*end && *end != '$') ++end;
    const int32_t length = int32_t(end - p);
    lines->push_back(LabelLine{0, 0, 0, p, length, length ? font.TextWidth(p, length) : 0, 0});
    if (!*end) return;
    p = end + 1;
  }
}

// The first word ends at the column and the rest, beginning with its space, starts there. With the
// pen at 10, a column offset of 100 and a word 30 wide, the word starts at 80 and the rest at 110.
// A word too wide for the column starts at the pen and the rest follows directly. A line without a
// space is one word and is right-aligned as a whole.
void ObjectivesPanelDrawLine(Canvas* canvas, Point* pen, const Font& font, uint8_t colour, const LabelLine* line,
                             const UiRect* clip) {
  const char* s = line->start + line->firstVisible;
  const int32_t count = line->visibleCount;
  int32_t word = 0;
  while (word < count && s[word] != ' ') ++word;
  const int32_t column = pen->x + kObjectivesColumn;
  const int32_t word_width = font.TextWidth(s, word);
  Point at{int16_t(column - word_width > pen->x ? column - word_width : pen->x), pen->y};
  for (int32_t i = 0; i < count; ++i) {
    if (i == word) at.x = int16_t(column > at.x ? column : at.x);
    if (clip)
      DrawGlyphClipped(font, canvas, &at, uint8_t(s[i]), colour, clip);
    else
      DrawGlyph(font, canvas, &at, uint8_t(s[i]), colour);
  }
  pen->x = at.x;
}

Widget* GameScreen::ParseKeyword(const char* keyword, TextReader* r) {
  const int32_t k = FindKeyword(keyword, kHudKeywordWords, kHudKeywordCount);
  // Reads the next token as a keyword of the base screen, so that a HUD word can stand in front of
  // an ordinary widget line and only mark what the widget is for.
  auto base = [&]() {
    const std::string nested = r->NextToken();
    return ScreenBase::ParseKeyword(nested.c_str(), r);
  };
  switch (k) {
    case kHudView:
      g3d_set_depth_mode(kDepthBuffered);
      fullView = Rect(r);
      return nullptr;
    case kHudScreenSizeSlider: {
      Widget* w = base();
      if (auto* slider = As<Slider>(w)) slider->SetValue(ScreenSizeSetting);
      return w;
    }
    case kHudHintPopup:
      return new HintPopup(UiRect{}, "", kHintGameHud);
    case kHudObjectivesPanel: {
      // The arguments are read into locals one by one because C++ does not fix the order in which
      // call arguments are evaluated; reads placed inside the constructor call could be swapped.
      const UiRect rect = Rect(r);
      const std::string font = r->NextToken();
      const uint8_t colour = uint8_t(Int(r) & 0xFF);
      LabelLayout layout;
      layout.lineBreaker = ObjectivesPanelBreakLines;
      layout.glyphRunDrawer = ObjectivesPanelDrawLine;
      delete objectivesPanel;
      objectivesPanel = new TextLabel(rect, kPanelHelpId, font.c_str(), colour, layout, nullptr);
      const TextString* text = localStrings ? localStrings->Find(kObjectivesKey) : nullptr;
      if (text) objectivesPanel->SetText(text->text);
      // Null keeps the panel out of the child list; kMsgShowPanels adds it when it is to be seen.
      return nullptr;
    }
    case kHudSecondPanel:
      delete secondPanel;
      secondPanel = base();
      return nullptr;
    case kHudInventoryBar: {
      const UiRect rect = Rect(r);
      const int32_t indent = Int(r);
      const std::string font = r->NextToken();
      const uint8_t colour = uint8_t(Int(r) & 0xFF);
      return new InventoryBar(rect, int16_t(indent), font.c_str(), colour);
    }
    case kHudChoiceList: {
      const UiRect rect = Rect(r);
      const std::string font = r->NextToken();
      const uint8_t text = uint8_t(Int(r) & 0xFF), highlight = uint8_t(Int(r) & 0xFF);
      // Still has to be read, or the apex would start at the wrong number.
      Int(r);  // a further integer, not used
      Point apex{};
      r->ReadPoint(&apex.x, &apex.y);
      choiceList = new DialogueChoiceList(rect, font.c_str(), text, highlight, apex);
      return choiceList;
    }
    case kHudSubtitleBox: {
      const UiRect rect = Rect(r);
      const std::string font = r->NextToken();
      const uint8_t text = uint8_t(Int(r) & 0xFF);
      Point apex{};
      r->ReadPoint(&apex.x, &apex.y);
      subtitleBox = new SubtitleBox(rect, font.c_str(), text, apex);
      return subtitleBox;
    }
    case kHudLineLabel: {
      const std::string style = r->NextToken();
      const UiRect rect = Rect(r);
      const std::string font = r->NextToken();
      const uint8_t colour = uint8_t(Int(r) & 0xFF);
      const std::string key = r->NextToken();
      lineLabel = new TextLabel(rect, kPanelHelpId, font.c_str(), colour, style.c_str());
      const TextString* text = localStrings ? localStrings->Find(key.c_str()) : nullptr;
      if (text) lineLabel->SetText(text->text);
      return lineLabel;
    }
    case kHudSpeedGauge:
    case kHudHealthGauge:
    case kHudFuelGauge: {
      Widget* w = base();
      ImageGauge** field = k == kHudSpeedGauge ? &speedGauge : k == kHudHealthGauge ? &healthGauge : &fuelGauge;
      if (As<ImageGauge>(w, field)) (*field)->SetValue(0.0f);
      return w;
    }
    case kHudSetupButton:
    case kHudSecondButton: {
      // Created with localStrings instead of through the base screen, so that the mission's own
      // texts are at hand for the button.
      Widget* w = CreateWidgetFromLine(kWidgetKeywordWords[kWidgetFlashingButton], r, localStrings);
      As<FlashingButton>(w, k == kHudSetupButton ? &setupButton : &secondButton);
      flashingButton = setupButton;
      return w;
    }
    case kHudStackedList: {
      // The base screen knows this word itself, so it gets the keyword unchanged and not the next
      // token.
      Widget* w = ScreenBase::ParseKeyword(keyword, r);
      if (auto* list = As<StackedEntryList>(w)) {
        list->SelectIndex(0);
        // Five seconds are run in one step, so that any movement caused by the selection is over
        // before the list is first drawn.
        list->Update(kStackedListSettleSeconds);
      }
      return w;
    }
    case kHudWidget:
      // The hud takes the widget, and Paint draws the hud before the screen's children.
      if (Widget* w = base()) hud.AddChild(w);
      return nullptr;
    case kHudPlayOnly:
      // The lead-in gets no such button, and its arguments stay unread here.
      if (MissionState() == kMissionLeadIn) return nullptr;
      return ScreenBase::ParseKeyword(keyword, r);
    default:
      return ScreenBase::ParseKeyword(keyword, r);
  }
}

