// Reading screen definition files: the screen keywords, the widget factory and
// text look-up.
#include <string>
#include <strings.h>

#include "gui/buttons.h"
#include "gui/control_builders.h"
#include "gui/display_manager.h"
#include "gui/effect_widgets.h"
#include "gui/image_file.h"
#include "gui/screen_base.h"
#include "gui/screen_hooks.h"
#include "gui/stacked_entry_list.h"
#include "media/flic_animation.h"
#include "platform/debug_trace.h"
#include "platform/key_value_table.h"
#include "definition_fields.h"
#include "platform/text_reader.h"

KeyValueTable* GlobalStringTable = nullptr;

// Matches without regard to case. A null or unknown word gives the count, one past the last valid
// index, which callers must test before using the result as an index.
int32_t FindKeyword(const char* word, const char* const* words, int32_t count) {
  if (!word) return count;
  for (int32_t i = 0; i < count; ++i)
    if (strcasecmp(word, words[i]) == 0) return i;
  return count;
}

namespace {

// The key must not be null; both callers check that first.
const char* SkipBlanks(const char* key) {
  while (*key == ' ' || *key == '\t') ++key;
  return key;
}

// The stored text of the key, or null when neither table has it.
const char* FindText(const char* key, KeyValueTable* table) {
  if (!key) return nullptr;
  key = SkipBlanks(key);
  if (!*key) return nullptr;
  // The screen's own table comes first, so it can override a global text with the same key.
  for (KeyValueTable* t : {table, GlobalStringTable}) {
    if (!t) continue;
    // A key stored without text gives an empty string, not null, so LookupText does not fall back
    // to showing the key.
    if (TextString* value = t->Find(key)) return value->text ? value->text : "";
  }
  return nullptr;
}

void Report(TextReader* reader, const char* what, const char* keyword) {
  DebugTrace("%s(%d): %s \"%s\"", reader->FileName(), reader->LineNumber(), what, keyword);
}

std::string Token(TextReader* r) { return r->NextToken(); }

// Keeps the low eight bits: 257 becomes 1 and -1 becomes 255. A failed read gives 0.
uint8_t Colour(TextReader* r) { return static_cast<uint8_t>(ReadInt(r) & 0xFF); }

// Reads the lines a line announces (its count field), as far as the file goes.
void SkipAnnounced(TextReader* reader, int32_t count) {
  // The count is tested before a line is read, so the line after the block is left for the caller.
  // A count of zero or less skips nothing.
  for (int32_t i = 0; i < count && reader->NextLine(); ++i) {
  }
}

// Builders of the widget keywords this layer makes.

Widget* BuildAnimation(TextReader* r, bool started) {
  UiRect rect = ReadRect(r);
  int32_t id = ReadInt(r);
  std::string name = Token(r);
  // The result may be null, in which case the line adds no widget.
  FlicAnimation* a = CreateFlicAnimationSlot ? CreateFlicAnimationSlot(rect, name.c_str(), id, true) : nullptr;
  if (a && started) a->Start(true);
  return a;
}

Widget* BuildPushButton(TextReader* r, bool toggle) {
  UiRect rect = ReadRect(r);
  int32_t id = ReadInt(r);
  // Each field has its own declarator because these are evaluated from left to right. Token calls
  // written straight into the argument list could run in another order and mix up the names.
  std::string normal = Token(r), release = Token(r), pressed = Token(r), press = Token(r);
  return new PushButton(rect, normal.c_str(), release.c_str(), pressed.c_str(), press.c_str(), id, toggle);
}

Widget* BuildFlashingButton(TextReader* r, KeyValueTable*) {
  UiRect rect = ReadRect(r);
  int32_t id = ReadInt(r);
  std::string normal = Token(r), release = Token(r), pressed = Token(r), press = Token(r);
  std::string blink = Token(r), blink_sound = Token(r);
  return new FlashingButton(rect, normal.c_str(), release.c_str(), pressed.c_str(), press.c_str(), blink.c_str(),
                            blink_sound.c_str(), id);
}

Widget* BuildTextButton(TextReader* r, KeyValueTable* table, bool centred) {
  UiRect rect = ReadRect(r);
  int32_t id = ReadInt(r);
  std::string font = Token(r);
  uint8_t normal = Colour(r);
  std::string release = Token(r);
  uint8_t highlight = Colour(r);
  std::string press = Token(r), hover = Token(r), key = Token(r);
  // The caption is a key looked up now, so a strings line must come earlier in the file to affect
  // it.
  return new TextButton(rect, LookupText(key.c_str(), table), font.c_str(), normal, release.c_str(), highlight,
                        press.c_str(), hover.c_str(), id, centred);
}

Widget* BuildTextLabel(TextReader* r, KeyValueTable* table) {
  // Here the style word stands before the rectangle, unlike in the button lines.
  std::string style = Token(r);
  UiRect rect = ReadRect(r);
  std::string font = Token(r);
  uint8_t colour = Colour(r);
  std::string key = Token(r);
  auto* label = new TextLabel(rect, 0, font.c_str(), colour, style.c_str());
  label->ClearText();
  label->SetText(LookupText(key.c_str(), table));
  return label;
}

// The default of CreateFlicAnimationSlot: animation lines are still read field by field but
// produce nothing.
FlicAnimation* NoFlicAnimation(const UiRect&, const char*, int32_t, bool) { return nullptr; }

}  // namespace

// Indexed by the position of the keyword in kWidgetKeywordWords, so both must keep the same order.
// A null entry makes CreateWidgetFromLine report the keyword instead of building a widget.
WidgetBuilder WidgetBuilders[kWidgetKeywordCount] = {
    [](TextReader* r, KeyValueTable*) { return BuildAnimation(r, false); },
    [](TextReader* r, KeyValueTable*) { return BuildAnimation(r, true); },
    [](TextReader* r, KeyValueTable*) { return BuildPushButton(r, false); },
    BuildFlashingButton,
    [](TextReader* r, KeyValueTable* t) { return BuildTextButton(r, t, true); },
    [](TextReader* r, KeyValueTable* t) { return BuildTextButton(r, t, false); },
    BuildClickArea,
    BuildImageWidget,
    BuildImageGauge,
    nullptr,  // design view
    BuildRadioGroup,
    BuildFrameBox,
    BuildSlider,
    nullptr,  // statistics panel
    nullptr,  // mission details panel
    nullptr,  // item text panel
    BuildTextLabel,
    [](TextReader* r, KeyValueTable*) { return BuildPushButton(r, true); },
};

// These pointers can be replaced to supply other builders or behaviour. Their callers test them
// for null, so clearing one turns its feature off.
FlicAnimation* (*CreateFlicAnimationSlot)(const UiRect&, const char*, int32_t, bool) = NoFlicAnimation;
Widget* (*ClockTextSlot)(TextReader*, KeyValueTable*) = BuildClockText;
Widget* (*DelayedActionSlot)(Widget*, float, float) = MakeDelayedAction;
Widget* (*StackedEntryListSlot)(ScreenBase*, TextReader*, KeyValueTable*) = BuildStackedEntryList;
Scene* (*NavigationSceneHook)(int32_t, Surface*) = nullptr;
void (*TypedCommandHook)(int32_t) = nullptr;

// Does not return null. A key without an entry is its own text, less leading blanks: "  Start"
// gives "Start". That result points into the key, so the key must live as long as the result is
// used.
const char* LookupText(const char* key, KeyValueTable* table) {
  if (!key) return "";
  const char* found = FindText(key, table);
  return found ? found : SkipBlanks(key);
}

Widget* CreateWidgetFromLine(const char* keyword, TextReader* reader, KeyValueTable* table) {
  int32_t index = FindKeyword(keyword, kWidgetKeywordWords, kWidgetKeywordCount);
  if (index == kWidgetKeywordCount) {
    // An empty keyword, as from a blank line, is passed over without a report.
    if (keyword && *keyword) Report(reader, "unknown keyword", keyword);
    return nullptr;
  }
  if (WidgetBuilders[index]) return WidgetBuilders[index](reader, table);
  if (index == kWidgetRadioGroup) {
    // A radio group announces further lines. With no builder these must still be consumed, or
    // LoadDefinition would take them for keywords. The rectangle is read only to reach the count
    // behind it.
    ReadRect(reader);
    SkipAnnounced(reader, ReadInt(reader));
  }
  Report(reader, "no widget is built for", keyword);
  return nullptr;
}

void ScreenBase::LoadDefinition(const char* file_name) {
  if (!file_name) return;
  TextReader reader;
  reader.Open(file_name);
  while (reader.NextLine()) {
    std::string keyword = reader.NextToken();
    // ParseKeyword is called for each line and may be overridden to add keywords. Null means that
    // the line changed a setting or built nothing.
    if (Widget* w = ParseKeyword(keyword.c_str(), &reader)) children.AddChild(w);
  }
  Invalidate();
  reader.Close();
}

// Setting keywords change the screen and return null; the others return a new widget that the
// caller takes over. Texts are looked up while parsing, so the order of lines in the file matters.
Widget* ScreenBase::ParseKeyword(const char* keyword, TextReader* reader) {
  switch (FindKeyword(keyword, kScreenKeywordWords, kScreenKeywordCount)) {
    case kScreenBackground: {
      std::string name = Token(reader);
      if (name.empty()) return nullptr;
      // The first image becomes the background and later ones are drawn onto it at the top left
      // corner. A background set before loading counts as the first.
      if (!background) {
        background = LoadImageUnpacked(name.c_str());
        return nullptr;
      }
      Surface* image = LoadImage(name.c_str());
      Canvas canvas;
      if (image && background->LockCanvas(&canvas)) {
        if (canvas.pixels) image->DrawTo(&canvas, 0, 0, nullptr);
        background->Unlock();
      }
      delete image;
      return nullptr;
    }
    case kScreenMusic:
      musicName.AssignCStr(Token(reader).c_str());
      return nullptr;
    case kScreenClock:
      if (ClockTextSlot) return ClockTextSlot(reader, localStrings);
      Report(reader, "no widget is built for", keyword);
      return nullptr;
    case kScreenPalette: {
      std::string name = Token(reader);
      if (!name.empty()) paletteName.AssignCStr(name.c_str());
      // At 2 bytes per pixel the palette is loaded at once, ahead of the lines that follow,
      // instead of waiting for Enter.
      if (paletteName.length > 0 && BackBufferSurface && BackBufferSurface->bytesPerPixel == 2)
        DisplayLoadPalette(paletteName.text);
      return nullptr;
    }
    case kScreenTooltipFont: {
      std::string name = Token(reader);
      uint8_t box = Colour(reader);
      uint8_t text = Colour(reader);
      // Without a font name the current font stays, but the colours still change.
      if (!name.empty()) {
        delete tooltipFont;
        tooltipFont = new Font(name.c_str());
      }
      tooltipBoxColour = box;
      tooltipTextColour = text;
      return nullptr;
    }
    case kScreenTooltip: {
      std::string key = Token(reader);
      std::string nested = Token(reader);
      // The rest of the line is a complete keyword line of its own, parsed by recursion. The
      // widget goes back to the caller even when no tooltip is made.
      Widget* w = ParseKeyword(nested.c_str(), reader);
      // FindText is used here, not LookupText, so a missing key gives no tooltip instead of
      // showing the key itself.
      const char* text = FindText(key.c_str(), localStrings);
      if (w && text) tooltipRegions.push_back(new TooltipRegion{w->rect, text});
      return w;
    }
    case kScreenTooltipArea: {
      std::string key = Token(reader);
      UiRect area = ReadRect(reader);
      if (const char* text = FindText(key.c_str(), localStrings))
        tooltipRegions.push_back(new TooltipRegion{area, text});
      return nullptr;
    }
    case kScreenStrings: {
      std::string name = Token(reader);
      // The first strings line wins; later ones are read but ignored.
      if (!name.empty() && !localStrings) {
        localStrings = new KeyValueTable();
        localStrings->Load(name.c_str());
      }
      return nullptr;
    }
    case kScreenDualButton: {
      UiRect rect = ReadRect(reader);
      int32_t id = ReadInt(reader);
      std::string font = Token(reader);
      uint8_t normal = Colour(reader);
      uint8_t highlight = Colour(reader);
      std::string caption = Token(reader), normal_image = Token(reader), release = Token(reader);
      std::string pressed_image = Token(reader), press = Token(reader);
      // The image names also go through the string tables, so a table can swap the pictures as
      // well as the caption.
      return new DualCaptionButton(rect, LookupText(caption.c_str(), localStrings), font.c_str(), normal,
                                   highlight, id, LookupText(normal_image.c_str(), localStrings), release.c_str(),
                                   LookupText(pressed_image.c_str(), localStrings), press.c_str(), true);
    }
    case kScreenDelayed: {
      float show = 0.0f, hide = 0.0f;
      reader->ReadFloat(&show);
      reader->ReadFloat(&hide);
      std::string nested = Token(reader);
      // The two times come before a nested keyword line, whose widget is handed to the delayed
      // action together with them.
      Widget* w = ParseKeyword(nested.c_str(), reader);
      if (!w) return nullptr;
      if (DelayedActionSlot) return DelayedActionSlot(w, show, hide);
      Report(reader, "no widget is built for", keyword);
      // Nobody has taken the nested widget over at this point, so it is deleted here.
      delete w;
      return nullptr;
    }
    case kScreenHelpOverlay: {
      std::string journal = Token(reader), music = Token(reader), animation = Token(reader);
      UiRect area = ReadRect(reader);
      helpJournalName.AssignCStr(journal.c_str());
      helpOverlayMusic.AssignCStr(music.c_str());
      // An empty animation name keeps an earlier animation, while the journal and music names are
      // replaced in either case.
      if (!animation.empty()) {
        if (helpOverlayAnimation) {
          children.children.remove(static_cast<Widget*>(helpOverlayAnimation));
          delete helpOverlayAnimation;
        }
        helpOverlayAnimation = CreateFlicAnimationSlot ? CreateFlicAnimationSlot(area, animation.c_str(), -1, true)
                                                       : nullptr;
      }
      return nullptr;
    }
    case kScreenStackedList:
      if (StackedEntryListSlot) return StackedEntryListSlot(this, reader, localStrings);
      // As with radio groups, the announced entry lines are skipped so that they are not read as
      // keywords.
      ReadRect(reader);
      SkipAnnounced(reader, ReadInt(reader));
      Report(reader, "no widget is built for", keyword);
      return nullptr;
    default:
      return CreateWidgetFromLine(keyword, reader, localStrings);
  }
}
