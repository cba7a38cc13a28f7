/*
 * Plugs the game's own widgets and state into tables and hooks that other code calls through.
 * FrontInstallScreenSlots fills three widget builder slots and the hook pointers; nothing is built
 * until a definition line asks for it. Each builder then takes its fields from the reader's cursor
 * in file order and returns a new widget. The hook lambdas capture nothing and look at gDesign,
 * CurrentGameScreen and ProgressFlags when called, so they follow later changes to them.
 */
#include "game/front_screen_slots.h"

#include "game/design_stats_panel.h"
#include "game/design_views.h"
#include "game/item_text_panel.h"
#include "game/game_screen.h"
#include "game/play_hooks.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "game/random_design.h"
#include "gui/control_hooks.h"
#include "gui/screen_hooks.h"
#include "front/keyword_lines.h"
#include "media/movie_scene.h"
#include "platform/text_reader.h"
#include "platform/text_string.h"

uint32_t ProgressFlags = 0;

namespace {

// design_view rect
Widget* BuildDesignView(TextReader* reader, KeyValueTable*) { return new DesignView(ReadRectField(*reader)); }

// The panels' lines: rect first-font first-colour second-font second-colour.
struct PanelLine {
  UiRect rect;
  TextString firstFont, secondFont;
  int32_t firstColour = 0, secondColour = 0;
};

// Each read moves the cursor on, so the order of these calls is the column order of the line;
// swapping two of them would misread both panels' definitions.
PanelLine ReadPanelLine(TextReader* reader) {
  PanelLine line;
  line.rect = ReadRectField(*reader);
  reader->NextTokenInto(line.firstFont);
  reader->ReadInt(&line.firstColour);
  reader->NextTokenInto(line.secondFont);
  reader->ReadInt(&line.secondColour);
  return line;
}

// stats_panel: label font and colour, value font and colour.
Widget* BuildStatsPanel(TextReader* reader, KeyValueTable*) {
  // Colours are read as full integers and narrowed to a byte below, so 256 would become 0.
  const PanelLine l = ReadPanelLine(reader);
  return new DesignStatsPanel(l.rect, l.firstFont.text, uint8_t(l.firstColour), l.secondFont.text,
                              uint8_t(l.secondColour));
}

// item_panel: title font and colour, body font and colour.
Widget* BuildItemPanel(TextReader* reader, KeyValueTable*) {
  const PanelLine l = ReadPanelLine(reader);
  return new ItemTextPanel(l.rect, l.firstFont.text, uint8_t(l.firstColour), l.secondFont.text,
                           uint8_t(l.secondColour));
}

}  // namespace

void FrontInstallScreenSlots() {
  WidgetBuilders[kWidgetDesignView] = BuildDesignView;
  WidgetBuilders[kWidgetStatsPanel] = BuildStatsPanel;
  WidgetBuilders[kWidgetItemPanel] = BuildItemPanel;
  RandomDesignHooks.designIsEmpty = [] { return gDesign.list.Count() == 0; };
  RandomDesignHooks.makeRandomDesign = [](int32_t kind) { RandomDesign(kind, &gDesign.list); };
  // Bits accumulate: setting 1 and then 4 leaves 5, and nothing in this hook clears one.
  SetProgressBitsHook = [](uint32_t bits) { ProgressFlags |= bits; };
  HintVoiceHooks.gameScreenExists = [] { return CurrentGameScreen != nullptr; };
  HintVoiceHooks.speakLine = [](int32_t line, const char* sound_name, int32_t priority) {
    // Tested on each call because a hint may come due while no game screen is up.
    if (CurrentGameScreen)
      CurrentGameScreen->SpeakLine(line, sound_name, priority, false);
  };
  HintVoiceHooks.stopVoiceAndText = [] {
    if (CurrentGameScreen) CurrentGameScreen->StopVoiceAndText();
  };
  TypedCommandHook = RunTypedCommand;
  NavigationSceneHook = FrontNavigationScene;
  MovieSoundVolumeHook = [] { return SoundVolumeSetting; };
  PlayInstallHooks();
}
