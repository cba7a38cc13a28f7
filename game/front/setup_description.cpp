// Setup page description files: the placement rules, the page keywords and
// the generated controls. Fields are looked up in the open setup's table
// (the screen's local strings), then in the global table.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <strings.h>

#include "game/setup_page_words.h"
#include "game/setup_screen.h"
#include "gui/animated_selectors.h"
#include "gui/animated_text.h"
#include "gui/bar_chart_panel.h"
#include "gui/buttons.h"
#include "gui/click_area.h"
#include "gui/description_panel.h"
#include "gui/drop_down_list.h"
#include "gui/effect_widgets.h"
#include "gui/hint_popup.h"
#include "gui/hypertext_panel.h"
#include "gui/image_widgets.h"
#include "gui/radio_group.h"
#include "gui/screen_keywords.h"
#include "gui/text_label.h"
#include "media/flic_animation.h"
#include "platform/debug_trace.h"
#include "platform/key_value_table.h"
#include "platform/text_reader.h"

namespace {

constexpr int32_t kSetupHintKind = 106;
constexpr int32_t kSelectKeyMessage = 7012;

// The comparison ignores case, and a null text does not count as the word.
bool IsNone(const char* text) { return text && strcasecmp(text, kPageNoneWord) == 0; }

// Conversion stops at the first character that is not part of the number: "12abc" gives 12 and
// "abc" gives 0. Values beyond 32 bits are clamped, so "3000000000" gives 2147483647.
int32_t TextToInt(const char* text) {
  errno = 0;
  long long v = std::strtoll(text ? text : "", nullptr, 10);
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

float TextToFloat(const char* text) {
  float v = std::strtof(text ? text : "", nullptr);
  // The test v == v fails for a NaN, and the limits reject infinities, so "nan" and "1e39" both
  // give 0.
  return v == v && v < 3.0e38f && v > -3.0e38f ? v : 0.0f;
}

// The fields of one line, read from the reader's cursor.
struct Fields {
  // Both pointers are borrowed. The token readers move the shared cursor, so the order in which a
  // caller uses them is the column order of the line.
  TextReader* r;
  KeyValueTable* table;

  std::string Word() { return r->NextToken(); }
  std::string Looked() { return LookupText(r->NextToken(), table); }
  int32_t Int() {
    int32_t v = 0;
    r->ReadInt(&v);
    return v;
  }
  int32_t IntForm2() {
    int32_t v = 0;
    r->ReadIntForm2(&v);
    return v;
  }
  float Real() {
    float v = 0.0f;
    r->ReadFloat(&v);
    return v;
  }
  // The token is read as text and looked up before conversion, so a line may name a string that
  // holds the number. Int() takes only a number written in the line itself.
  int32_t LookedInt() { return TextToInt(Looked().c_str()); }
  float LookedReal() { return TextToFloat(Looked().c_str()); }
  // Keeps the low byte, so 300 becomes 44.
  uint8_t Colour() { return static_cast<uint8_t>(LookedInt() & 0xFF); }
  UiRect Rect() {
    UiRect rect{};
    r->ReadRect(&rect.left, &rect.top, &rect.right, &rect.bottom);
    return rect;
  }
  UiRect LookedRect() {
    int32_t v[4];
    for (int32_t& x : v) x = LookedInt();
    // Rectangle sides are 16 bits wide; clamping turns 40000 into 32767, where a bare cast would
    // wrap it to a negative side.
    auto clamp16 = [](int32_t x) { return static_cast<int16_t>(x < -32768 ? -32768 : x > 32767 ? 32767 : x); };
    return UiRect{clamp16(v[0]), clamp16(v[1]), clamp16(v[2]), clamp16(v[3])};
  }
  // Copies everything after the cursor without moving it, so this has to be the last field taken
  // from a line.
  std::string Rest() { return r->cursor; }
  std::string LookedRest() { return LookupText(r->cursor, table); }
};

// A count clamped into 0..max, with a diagnostic naming the line.
int32_t Clamped(TextReader* r, int32_t value, int32_t max, const char* what) {
  // With a maximum of 3, a count of 5 becomes 3 and -1 becomes 0, each with a trace. Callers rely
  // on this to keep counts within the fixed number of lines a block has.
  if (value >= 0 && value <= max) return value;
  const int32_t clamped = value < 0 ? 0 : max;
  DebugTrace("%s(%d): %s %d outside 0..%d, %d taken", r->FileName(), r->LineNumber(), what, value, max,
             clamped);
  return clamped;
}

// False means the file ended first. A count of zero or less reads nothing and succeeds.
bool SkipLines(TextReader* r, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (!r->NextLine()) return false;
  return true;
}

// The line is taken from the reader whether or not the word matches, and on a match the cursor
// stands behind the word.
bool FollowUpIs(TextReader* r, const char* word) {
  if (!r->NextLine()) return false;
  const char* first = r->NextToken();
  return strcasecmp(first, word) == 0;
}

// Lets a text list notice that the line after it belongs to another kind of control.
bool IsFollowUpWord(const char* word) {
  for (const char* w : {kPageSelectorFollowUp, kPageSpriteSetFollowUp, kPageThreeStateFollowUp})
    if (strcasecmp(word, w) == 0) return true;
  return false;
}

}  // namespace

// The flag makes repeated calls harmless: the four containers are created once and then reused,
// each covering the whole 640 by 480 display. They join the screen's children in the order listed.
void SetupScreen::MakeContainers() {
  if (containersMade_) return;
  containersMade_ = true;
  const UiRect display{0, 0, 640, 480};
  for (ContainerWidget** c : {&mainContainer, &groupContainer, &prefixedContainer, &blockContainer}) {
    *c = new ContainerWidget(display);
    children.AddChild(*c);
  }
}

// Removes the widgets but keeps the containers, so pointers to them stay valid for the next page.
// Containers not made yet are skipped.
void SetupScreen::EmptyContainers() {
  for (ContainerWidget* c : {mainContainer, groupContainer, prefixedContainer, blockContainer})
    if (c) ClearWidgetList(&c->children);
}

Widget* SetupScreen::ParsePageLine(TextReader* reader) {
  const std::string keyword = reader->NextToken();
  return ParseKeyword(keyword.c_str(), reader);
}

// Reads the file line by line and sends each widget to a container chosen by its keyword. Returns
// false only when a guarded text list stops the load; widgets added up to then stay where they
// are.
bool SetupScreen::LoadDescription(const char* file_name, ContainerWidget* main, ContainerWidget* group,
                                  ContainerWidget* prefixed) {
  TextReader reader;
  reader.Open(file_name);
  // Takes charge of the widget: it goes into the container, or is deleted when there is none. A
  // null widget is simply dropped.
  auto append = [](ContainerWidget* to, Widget* w) {
    if (w && to) to->AddChild(w);
    else delete w;
  };
  while (reader.NextLine()) {
    const std::string word = reader.NextToken();
    const char* w = word.c_str();
    if (prefixed && strcasecmp(w, kPagePrefixWord) == 0) {
      const std::string inner = LookupText(reader.NextToken(), localStrings);
      // The guard is raised when a hypertext line had no description to show. On page 4 a prefixed
      // text list then ends the load, and clearing the guard lets a later load read past this
      // point.
      if (strcasecmp(inner.c_str(), kSetupPageKeywordWords[kPageTextList]) == 0 && textListGuard && page == 4) {
        textListGuard = 0;
        Invalidate();
        return false;
      }
      append(prefixed, ParseKeyword(inner.c_str(), &reader));
      continue;
    }
    // Block words count only when their container exists; otherwise the line falls through to the
    // ordinary keywords and the main container.
    const bool two = group && strcasecmp(w, kPageTwoLineBlockWord) == 0;
    const bool five = blockContainer && strcasecmp(w, kPageFiveLineBlockWord) == 0;
    if (two || five) {
      const int32_t lines = two ? 2 : 5;
      ContainerWidget* to = two ? group : blockContainer;
      Fields f{&reader, localStrings};
      // A block always spans two or five lines, and the count says how many are used. A five-line
      // block with count 3 parses three lines and skips two, so the next keyword is found in the
      // right place.
      const int32_t n = Clamped(&reader, f.LookedInt(), lines, "block count");
      int32_t i = 0;
      for (; i < n && reader.NextLine(); ++i) append(to, ParsePageLine(&reader));
      // When the file ended inside the block, i is below n and there is nothing left to skip.
      if (i == n) SkipLines(&reader, lines - n);
      continue;
    }
    const int32_t k = FindKeyword(w, kSetupPageKeywordWords, kSetupPageKeywordCount);
    // Without a group container these keywords go to the main one like the others.
    if (group && (k == kPageDelayedGroup || k == kPageAnimation)) {
      append(group, ParseKeyword(w, &reader));
    } else if (group && k == kPageClickArea) {
      // Click areas go to the front of the group's child list, ahead of widgets made earlier; the
      // others are added through AddChild.
      if (Widget* made = ParseKeyword(w, &reader)) group->children.push_front(made);
    } else {
      append(main, ParseKeyword(w, &reader));
    }
  }
  Invalidate();
  return true;
}

Widget* SetupScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  Fields f{reader, localStrings};
  // The word is looked up again here because this method is also reached with inner keywords from
  // prefix, block and delayed lines.
  const int32_t word = FindKeyword(keyword, kSetupPageKeywordWords, kSetupPageKeywordCount);
  switch (word) {
    case kPageSelector:
    case kPageThreeState: {
      const bool three = word == kPageThreeState;
      UiRect rect = f.Rect();
      int32_t count = f.LookedInt();
      std::string name = f.Looked();
      int32_t labels = f.LookedInt();
      // The id is handed to BuildGeneratedControl through this member, so it must be set before
      // that call.
      currentControlId = f.Int();
      count = Clamped(reader, count, three ? kPageThreeStateEntriesMax : kPageSelectorEntriesMax, "entry count");
      labels = Clamped(reader, labels, kPageLabelsMax, "label count");
      // The line after the header must open with the matching follow-up word; otherwise no control
      // is made.
      if (!FollowUpIs(reader, three ? kPageThreeStateFollowUp : kPageSelectorFollowUp)) return nullptr;
      // The first argument picks the control: 0 selector, 1 sprite set, 2 text list, 3 three-state
      // animation.
      return BuildGeneratedControl(three ? 3 : 0, rect, count, name.c_str(), reader, labels, 0);
    }
    case kPageSpriteSet: {
      UiRect rect = f.Rect();
      int32_t count = Clamped(reader, f.LookedInt(), kPageSpritesMax, "sprite count");
      std::string name = f.Looked();
      currentControlId = f.Int();
      if (!FollowUpIs(reader, kPageSpriteSetFollowUp)) return nullptr;
      return BuildGeneratedControl(1, rect, count, name.c_str(), reader, 0, 0);
    }
    case kPageClickArea: {
      UiRect rect = f.Rect();
      return new ClickArea(rect, f.Int());
    }
    case kPageRadioGroup: {
      UiRect rect = f.LookedRect();
      int32_t buttons = f.Int();
      auto* group = new RadioGroup(rect);
      // Each button has its own line. If the file ends early, the group is returned with the
      // buttons read so far.
      for (int32_t i = 0; i < buttons && reader->NextLine(); ++i) {
        UiRect b = f.LookedRect();
        int32_t id = f.Int();
        // Declarators are initialised from left to right, so the four words are taken in column
        // order; as arguments of one call their order would not be fixed.
        std::string normal = f.Word(), release = f.Word(), pressed = f.Word(), press = f.Word();
        group->CreateButton(b, normal.c_str(), release.c_str(), pressed.c_str(), press.c_str(), id);
      }
      return group;
    }
    case kPageDescription: {
      UiRect rect = f.Rect();
      int32_t help = f.Int();
      std::string file = f.LookedRest();
      // The "none" word in place of a file means that the page has no description panel.
      if (IsNone(file.c_str())) return nullptr;
      return new DescriptionPanel(rect, help, file.c_str(), localStrings);
    }
    case kPageLabel:
    case kPageHeading:
    case kPageCaption: {
      std::string style = f.Word();
      UiRect rect = f.LookedRect();
      std::string font = f.Word();
      uint8_t colour = static_cast<uint8_t>(f.Int() & 0xFF);
      std::string text = f.LookedRest();
      auto* label = new TextLabel(rect, 0, font.c_str(), colour, style.c_str());
      label->SetText(text.c_str());
      return label;
    }
    case kPageBarChart: {
      UiRect rect = f.Rect();
      std::string sound = f.Looked();
      float a = f.LookedReal();
      float b = f.LookedReal();
      return new BarChartPanel(rect, a, b, sound.c_str());
    }
    case kPageHint: {
      UiRect rect = f.Rect();
      std::string animation = f.Rest();
      return new HintPopup(rect, animation.c_str(), kSetupHintKind);
    }
    case kPageAnimation: {
      UiRect rect = f.Rect();
      int32_t id = f.Int();
      std::string file = f.Word();
      FlicAnimation* a = CreateFlicAnimation(rect, file.c_str(), id, true);
      // Creation may yield null, so the animation is started only when there is one.
      if (a) a->Start(true);
      return a;
    }
    case kPageDropDown: {
      UiRect rect = f.Rect();
      std::string font = f.Word();
      uint8_t item = static_cast<uint8_t>(f.IntForm2() & 0xFF);
      int32_t id = f.Int();
      f.Int();  // kept for the file's shape; every entry's constant
      std::string w[7];
      for (std::string& s : w) s = f.Word();
      uint8_t caption = static_cast<uint8_t>(f.Int() & 0xFF);
      std::string caption_font = f.Rest();
      return new DropDownList(rect, font.c_str(), item, id, w[0].c_str(), w[1].c_str(), w[2].c_str(), w[3].c_str(),
                              w[4].c_str(), w[5].c_str(), w[6].c_str(), caption, caption_font.c_str(), false);
    }
    case kPageLabelledButton: {
      UiRect rect = f.Rect();
      int32_t a = f.Int();
      std::string font = f.Word();
      std::string link = f.Looked();
      int32_t b = f.Int();
      int32_t c = f.Int();
      std::string caption = f.Rest();
      return new LabelledButton(rect, caption.c_str(), font.c_str(), link.c_str(), static_cast<uint8_t>(b), nullptr,
                                static_cast<uint8_t>(c), nullptr, kPageLabelledHoverSound, a);
    }
    case kPageDelayed:
    case kPageDelayedGroup: {
      float show = f.Real();
      float hide = f.Real();
      std::string inner = f.Word();
      // The wrapped control's fields follow on the same line, so the parser calls itself with the
      // cursor just behind the inner keyword. Both times must be read before this. If the inner
      // line makes no widget, there is nothing to delay.
      Widget* w = ParseKeyword(inner.c_str(), reader);
      if (!w) return nullptr;
      return new DelayedAction(w, show, hide);
    }
    case kPageTextList: {
      UiRect rect = f.Rect();
      std::string name = f.Looked();
      int32_t count = f.LookedInt();
      int32_t labels = f.LookedInt();
      currentControlId = f.Int();
      count = Clamped(reader, count, kPageTextListItemsMax, "item count");
      labels = Clamped(reader, labels, kPageLabelsMax, "label count");
      if (!reader->NextLine()) return nullptr;
      std::string first = f.Looked();
      // A follow-up word here means the list's own first line is absent, and no list is made.
      if (IsFollowUpWord(first.c_str())) return nullptr;
      int32_t mode = f.LookedInt();
      // A single item with mode 0 becomes mode 1, and the list is named from the header line. In
      // the other cases it takes its name from the line just read.
      if (count == 1 && mode == 0) return BuildGeneratedControl(2, rect, 1, name.c_str(), reader, labels, 1);
      return BuildGeneratedControl(2, rect, count, first.c_str(), reader, labels, mode);
    }
    case kPageHypertext: {
      std::string a = f.Word();
      UiRect rect = f.Rect();
      std::string b = f.Word();
      int32_t p = f.Int(), q = f.Int(), r = f.Int(), s = f.Int();
      std::string text = f.Looked();
      std::string rest = f.Rest();
      // Missing text is replaced by a standard one, looked up like other strings, and the guard
      // tells LoadDescription that there was no description.
      if (IsNone(text.c_str())) {
        text = LookupText(kPageNoDescriptionText, localStrings);
        textListGuard = 1;
      }
      auto* panel = new HypertextPanel(rect, b.c_str(), static_cast<uint8_t>(p), static_cast<uint8_t>(q),
                                       static_cast<uint8_t>(r), a.c_str(), rest.c_str(), s, text.c_str());
      return panel->AsWidget();
    }
    case kPageDualCaption: {
      UiRect rect = f.Rect();
      int32_t p = f.Int();
      std::string w = f.Word();
      int32_t q = f.Int(), r = f.Int();
      std::string a = f.Looked(), b = f.Looked();
      std::string v = f.Word();
      std::string d = f.Looked();
      std::string rest = f.Rest();
      // Only the open setup's table is searched, not the global one. Without the key no button is
      // made, even though the line has been read.
      const TextString* key = localStrings ? localStrings->Find(kPageDualButtonKey) : nullptr;
      if (!key) return nullptr;
      // When the key holds the "none" word and the line carries the caption word, the button gets
      // fixed images, sound and colours. Otherwise these come from the line.
      if (IsNone(key->text) && strcasecmp(d.c_str(), kPageDualCaptionWord) == 0)
        return new DualCaptionButton(rect, a.c_str(), w.c_str(), 96, 96, 0, kPageDualFixedImage, v.c_str(),
                                     kPageDualFixedImage, kPageDualFixedSound, true);
      return new DualCaptionButton(rect, a.c_str(), w.c_str(), static_cast<uint8_t>(q), static_cast<uint8_t>(r), p,
                                   b.c_str(), v.c_str(), d.c_str(), rest.c_str(), true);
    }
    case kPageMarquee: {
      UiRect rect = f.LookedRect();
      std::string font = f.Word();
      int32_t colour = f.Int();
      float duration = f.Real();
      std::string text = f.LookedRest();
      return new MarqueeText(rect, font.c_str(), static_cast<uint8_t>(colour), duration, text.c_str());
    }
    case kPageTypewriter: {
      UiRect rect = f.Rect();
      std::string font = f.Word();
      int32_t a = f.Int(), b = f.Int();
      // Text is a single looked-up token here because the sound name takes the rest of the line.
      std::string text = f.Looked();
      std::string sound = f.Rest();
      return new TypewriterWidget(rect, font.c_str(), static_cast<uint8_t>(a), b, sound.c_str(), 0, text.c_str());
    }
    case kPageBand: {
      UiRect rect = f.LookedRect();
      int32_t colour = f.Int();
      float duration = f.Real();
      return new ScrollingBand(rect, colour, duration);
    }
    case kPageReveal: {
      UiRect rect = f.LookedRect();
      std::string font = f.Word();
      int32_t colour = f.Int();
      float duration = f.Real();
      std::string text = f.Looked();
      std::string sound = f.Rest();
      return new TimedRevealText(rect, font.c_str(), static_cast<uint8_t>(colour), duration, sound.c_str(), 0,
                                 text.c_str());
    }
    default:
      // No field has been read at this point, so the base class gets the cursor just behind the
      // keyword and can parse the line itself.
      return ScreenBase::ParseKeyword(keyword, reader);
  }
}

// Reads the lines that follow a control's header and fills the control from them. The counts must
// already be clamped, and currentControlId must hold the header's id.
Widget* SetupScreen::BuildGeneratedControl(int32_t kind, const UiRect& rect, int32_t count, const char* name,
                                           TextReader* reader, int32_t label_count, int32_t mode) {
  Fields f{reader, localStrings};
  // Label lines have the same columns for selectors and text lists, but the two take labels in
  // different forms, so the caller supplies the step that adds one.
  auto read_label = [&](auto add) {
    std::string text = f.Looked();
    int32_t x = f.LookedInt(), y = f.LookedInt(), w = f.LookedInt(), h = f.LookedInt();
    uint8_t colour = f.Colour();
    std::string font = f.LookedRest();
    add(text.c_str(), x, y, w, h, colour, font.c_str());
  };
  if (kind == 0 || kind == 3) {
    // The common pointer is used for entries and labels; the two typed ones remember which class
    // was made, so that its own ShowCurrentEntry can be called at the end.
    AnimatedSelector* selector = nullptr;
    AnimationSelector* plain = nullptr;
    TriStateAnimation* tri = nullptr;
    if (kind == 0) selector = plain = new AnimationSelector(rect, name, currentControlId);
    else selector = tri = new TriStateAnimation(rect, name, currentControlId);
    const int32_t slots = kind == 0 ? kPageSelectorEntriesMax : kPageThreeStateEntriesMax;
    bool more = true;
    // All slot lines are read, whatever the count. With count 2, two become entries and the others
    // are passed over, so that the labels start at a fixed distance from the header.
    for (int32_t i = 0; i < slots && more; ++i) {
      more = reader->NextLine();
      if (!more || i >= count) continue;
      std::string n1 = f.Looked();
      int32_t value = f.LookedInt();
      std::string n2 = f.Looked();
      std::string n3 = f.LookedRest();
      selector->AddEntry(n1.c_str(), value, 0, n2.c_str(), n3.c_str());
    }
    for (int32_t i = 0; i < label_count && more; ++i) {
      if (!(more = reader->NextLine())) break;
      read_label([&](const char* t, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t c, const char* font) {
        selector->AddTextChild(t, SelectorLabelBox{x, y, w, h}, c, font);
      });
    }
    // Runs after the entries and labels have been added, so there is something to show.
    if (plain) plain->ShowCurrentEntry();
    if (tri) tri->ShowCurrentEntry();
    return selector->AsWidget();
  }
  if (kind == 1) {
    auto* sprites = new SlotSpriteWidget(rect, name, currentControlId);
    // Sprite sets have no spare lines: just count lines are read, and the next one belongs to the
    // caller.
    for (int32_t i = 0; i < count && reader->NextLine(); ++i) {
      UiRect r{};
      int32_t v[4];
      for (int32_t& x : v) x = f.LookedInt();
      r = UiRect{static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                 static_cast<int16_t>(v[3])};
      std::string n1 = f.Looked(), n2 = f.Looked();
      uint8_t colour = f.Colour();
      int32_t key = f.LookedInt();
      int32_t slot = f.Int();
      std::string n3 = f.Looked();
      float show = f.LookedReal(), hide = f.LookedReal();
      sprites->AddEntry(r, n1.c_str(), n2.c_str(), colour, key, slot, n3.c_str(), show, hide);
    }
    // The initial selection is made last, when the entries it chooses from exist.
    sprites->SelectKey(kSelectKeyMessage);
    return sprites;
  }
  // Kind 2: the text list. Its item part is three slot lines whatever the
  // mode; a preset item stands for two of them.
  auto* list = new TextList(rect, name, currentControlId);
  bool more = true;
  constexpr int32_t kSlots = kPageTextListItemsMax;
  // Mode 1 has one preset item and no item lines of its own, so the three slot lines are skipped.
  if (mode == 1) {
    list->AddItem(name, 0);
    more = SkipLines(reader, kSlots);
  } else {
    int32_t items = count;
    int32_t lines = kSlots;
    if (mode >= 2) {
      // Count 3 with mode 5 adds the preset item, reads one more line and skips none. Count 1 is
      // raised to 2, which leaves no items to read and one line to skip.
      if (items < 2) items = 2;
      list->AddItem(name, mode);
      list->ShowImageForItem(mode);
      items -= 2;
      lines -= 2;
    }
    int32_t i = 0;
    // The limits are tested before NextLine, so no line is taken once the items are complete. The
    // assignment to more records whether the file ended.
    for (; i < items && i < lines && (more = reader->NextLine()); ++i) {
      std::string image = f.Looked();
      int32_t id = f.LookedInt();
      list->AddItem(image.c_str(), id);
    }
    // Skips unused slots: two items in mode 0 leave one line to pass over.
    if (more) more = SkipLines(reader, lines - i);
  }
  for (int32_t i = 0; i < label_count && more; ++i) {
    if (i > 0 && !(more = reader->NextLine())) break;
    read_label([&](const char* t, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t c, const char* font) {
      list->AddTextChild(t, x, y, w, h, c, font);
    });
  }
  // The starting image is chosen after the items are in the list, as with the sprite set.
  list->ShowImageForItem(kSelectKeyMessage);
  if (more) SkipLines(reader, kPageLabelsMax - label_count);
  return list;
}
