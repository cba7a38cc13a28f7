// The options pages' keywords: the profile list and its controls, the
// settings controls, the name entry and widgets shown only after given
// progress.
#include <cstdint>

#include "front/keyword_lines.h"
#include "front/list_lines.h"
#include "game/options_screen.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "gui/buttons.h"
#include "gui/list_box.h"
#include "gui/screen_keywords.h"
#include "gui/text_entry.h"
#include "gui/value_controls.h"
#include "platform/string_list.h"
#include "platform/text_reader.h"

namespace {

// Turns the words of a page's definition into widgets. ParseKeyword looks a word up in the
// options' own table, builds the widget here, or hands the word to ScreenBase. Widgets that the
// rest of the screen works with later (the profile list, its buttons and slider, the name entry)
// are also kept in members. A page has to name its profile list before the buttons and slider that
// scroll it, because those are handed whatever profileList holds when they are read.
enum OptionsKeyword : int32_t {
  kOptionsProfileList,
  kOptionsSubtitlesToggle,
  kOptionsBrightnessSlider,
  kOptionsScreenSizeSlider,
  kOptionsMusicSlider,
  kOptionsSoundSlider,
  kOptionsNameEntry,
  kOptionsListButtonUp,
  kOptionsListButtonDown,
  kOptionsListSlider,
  kOptionsConditional,
  kOptionsKeywordCount
};

// Kept in the order of OptionsKeyword: the index found here is used directly as the enum value.
const char* const kOptionsKeywords[kOptionsKeywordCount] = {
    "profile_list",     "subtitles_toggle", "brightness_slider", "screen_size_slider", "music_slider", "sound_slider",
    "name_entry",       "list_button_up",   "list_button_down",  "list_slider",        "conditional",
};

// Every keyword but the first three gives the sound volume, so callers may pass only the four
// setting sliders.
int32_t* setting_of(int32_t keyword) {
  switch (keyword) {
    case kOptionsBrightnessSlider: return &BrightnessSetting;
    case kOptionsScreenSizeSlider: return &ScreenSizeSetting;
    case kOptionsMusicSlider: return &MusicVolumeSetting;
    default: return &SoundVolumeSetting;
  }
}

}  // namespace

Widget* OptionsScreen::MakeProfileList(TextReader* reader) {
  profileList = ReadListBox(*reader);
  StringList names;
  ListProfiles(&names);
  // The name is passed for both strings of the item; the profile actions read it back as the
  // item's key.
  for (StringListNode* n = names.First(); n; n = n->next) profileList->AddItem(n->text.text, n->text.text);
  return profileList;
}

Widget* OptionsScreen::MakeListButton(int32_t which, TextReader* reader) {
  listButtons[which] = ReadListScrollButton(*reader, profileList);
  return listButtons[which];
}

Widget* OptionsScreen::MakeListSlider(TextReader* reader) {
  listSlider = ReadListScrollBar(*reader, profileList);
  return listSlider;
}

Widget* OptionsScreen::MakeSettingSlider(int32_t keyword, TextReader* reader) {
  Widget* w = ScreenBase::ParseKeyword(kWidgetKeywordWords[kWidgetSlider], reader);
  auto* slider = dynamic_cast<Slider*>(w);
  // The cast also gives null when the base parser made no widget, so a null w is passed on as it
  // is.
  if (!slider) return w;
  // Shown at the setting without posting it: nothing has changed.
  const int32_t low = slider->minimum < slider->maximum ? slider->minimum : slider->maximum;
  // A slider may run backwards, so the limits are sorted first. With minimum 100 and maximum 0,
  // low is 0 and high is 100, and a setting of 130 is shown at 100 while the setting itself stays
  // 130.
  const int32_t high = slider->minimum < slider->maximum ? slider->maximum : slider->minimum;
  const int32_t v = *setting_of(keyword);
  slider->value = v < low ? low : v > high ? high : v;
  return slider;
}

Widget* OptionsScreen::ParseKeyword(const char* keyword, TextReader* reader) {
  const int32_t word = FindKeyword(keyword, kOptionsKeywords, kOptionsKeywordCount);
  switch (word) {
    case kOptionsProfileList: return MakeProfileList(reader);
    case kOptionsSubtitlesToggle: {
      Widget* w = ScreenBase::ParseKeyword(kWidgetKeywordWords[kWidgetToggleButton], reader);
      // Shows on without flipping the setting again.
      if (auto* toggle = dynamic_cast<PushButton*>(w); toggle && SubtitlesSetting) toggle->pressedLook = true;
      return w;
    }
    case kOptionsBrightnessSlider:
    case kOptionsScreenSizeSlider:
    case kOptionsMusicSlider:
    case kOptionsSoundSlider: return MakeSettingSlider(word, reader);
    case kOptionsNameEntry: {
      TextFieldHead head;
      ReadTextFieldHead(*reader, &head);
      const int32_t commit_id = ReadIntField(*reader);
      // The entry is given the address of typedName, which CreateProfileFromEntry reads, so the
      // string has to outlive the widget.
      nameEntry = new TextEntry(head.rect, head.font.text, head.textColour, head.selectionColour, &typedName, 0, 0,
                                commit_id);
      return nameEntry;
    }
    case kOptionsListButtonUp:
    // Up gives index 0 and down index 1, which holds only while the two enumerators stay next to
    // each other.
    case kOptionsListButtonDown: return MakeListButton(word - kOptionsListButtonUp, reader);
    case kOptionsListSlider: return MakeListSlider(reader);
    case kOptionsConditional: {
      int32_t mask = 0;
      reader->ReadIntForm2(&mask);
      // One shared bit is enough: mask 6 with progress 2 leaves 2 and goes on, with progress 1 it
      // leaves 0 and makes no widget.
      if ((ProgressFlags & uint32_t(mask)) == 0) return nullptr;
      const char* nested = reader->NextToken();
      // The qualified call skips this override, so a nested word is not looked up among the
      // options' own keywords.
      return ScreenBase::ParseKeyword(nested, reader);
    }
    default: return ScreenBase::ParseKeyword(keyword, reader);
  }
}
