#include "game/front_screen_slots.h"

#include "game/design_stats_panel.h"
#include "game/design_views.h"
#include "game/game_screen_voice.h"
#include "game/progress_flags.h"
#include "game/random_design.h"
#include "gui/control_hooks.h"
#include "gui/screen_hooks.h"
#include "platform/text_reader.h"
#include "platform/text_string.h"

uint32_t ProgressFlags = 0;
GameScreenVoice* CurrentGameScreen = nullptr;

namespace {

UiRect ReadRect(TextReader* reader) {
  UiRect rect{};
  reader->ReadRect(&rect.left, &rect.top, &rect.right, &rect.bottom);
  return rect;
}

// design_view rect
Widget* BuildDesignView(TextReader* reader, KeyValueTable*) { return new DesignView(ReadRect(reader)); }

// stats_panel rect label-font label-colour value-font value-colour
Widget* BuildStatsPanel(TextReader* reader, KeyValueTable*) {
  const UiRect rect = ReadRect(reader);
  TextString label_font, value_font;
  int32_t label_colour = 0, value_colour = 0;
  reader->NextTokenInto(label_font);
  reader->ReadInt(&label_colour);
  reader->NextTokenInto(value_font);
  reader->ReadInt(&value_colour);
  return new DesignStatsPanel(rect, label_font.text, uint8_t(label_colour), value_font.text, uint8_t(value_colour));
}

}  // namespace

void FrontInstallScreenSlots() {
  WidgetBuilders[kWidgetDesignView] = BuildDesignView;
  WidgetBuilders[kWidgetStatsPanel] = BuildStatsPanel;
  RandomDesignHooks.designIsEmpty = [] { return gDesign.list.Count() == 0; };
  RandomDesignHooks.makeRandomDesign = [](int32_t kind) { RandomDesign(kind, &gDesign.list); };
  SetProgressBitsHook = [](uint32_t bits) { ProgressFlags |= bits; };
  HintVoiceHooks.gameScreenExists = [] { return CurrentGameScreen != nullptr; };
  HintVoiceHooks.speakLine = [](int32_t line, const char* sound_name, int32_t priority) {
    if (CurrentGameScreen) CurrentGameScreen->SpeakLine(line, sound_name, priority);
  };
  HintVoiceHooks.stopVoiceAndText = [] {
    if (CurrentGameScreen) CurrentGameScreen->StopVoiceAndText();
  };
}
