// The options screen: its pages, the settings, the films and leaving.
#include "game/options_screen.h"

#include <new>

#include "engine/music.h"
#include "game/credits_screen.h"
#include "game/movie_screens.h"
#include "game/profile.h"
#include "game/startup_sequence.h"
#include "game/text_crawl.h"
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "gui/list_box.h"
#include "gui/message_box.h"
#include "gui/text_entry.h"
#include "gui/widget_wrapper.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "options/options_tuning.h"
#include "platform/file_kinds.h"
#include "platform/key_value_table.h"
#include "platform/string_list.h"
#include "platform/text_names.h"

namespace {

// Runs all the options pages inside one screen and acts on their messages. HandleMessage is the
// centre: page messages go to ShowPage, which names another definition and runs Leave and Enter to
// swap the widgets; settings are written to their globals, some being applied at once; films and
// credits are handed to the scene functions. The widget pointers are valid only between Enter,
// which has the page read, and Leave, which clears them, so code using them has to allow for null.
int32_t page_in_range(int32_t page) { return page >= 0 && page < kOptionsPageCount ? page : kOptionsMainPage; }

void stop_music() {
  if (TheSoundManager) TheSoundManager->SetMusic(nullptr, true);
}

}  // namespace

// The page is checked twice because the base is constructed before currentPage is set. A page of
// -1, for example, opens the main page.
OptionsScreen::OptionsScreen(int32_t page)
    : ScreenBase(kOptionsPageFiles[page_in_range(page)], nullptr), currentPage(page_in_range(page)) {
  localStrings = new KeyValueTable();
  localStrings->Load(kOptionsStrings);
  StringList profiles;
  ListProfiles(&profiles);
  // Taken once at construction and not at each page change; CreateProfileFromEntry uses it to
  // decide where a new profile leads.
  firstProfile = profiles.Count() == 0;
}

void OptionsScreen::Enter() {
  // ShowPage comes through here as well, so a name chosen on one page does not carry over to the
  // next.
  selectedProfile.Release();
  ScreenBase::Enter();
  if (nameEntry) nameEntry->TakeFocus();
}

void OptionsScreen::Leave() {
  UpdateProfileFolderPath();
  ScreenBase::Leave();
  // The widgets behind the pointers below are given up here, so the pointers have to be cleared
  // with them.
  ClearPageWidgets();
  nameEntry = nullptr;
  profileList = nullptr;
  listSlider = nullptr;
  listButtons[0] = listButtons[1] = nullptr;
}

void OptionsScreen::ClearPageWidgets() {
  for (Widget* w : children.children) {
    // Focus is dropped first, or FocusWidget would go on pointing at a widget that is due to be
    // deleted.
    if (FocusWidget == w) FocusWidget = nullptr;
    // Deletion is put off because the message being handled may have come from one of these very
    // widgets.
    DeferWidgetDeletion(w);
  }
  children.children.clear();
  for (TooltipRegion* r : tooltipRegions) delete r;
  tooltipRegions.clear();
  // It may point at one of the regions just deleted.
  hoveredRegion = nullptr;
  tooltipShown = false;
  delete background;
  background = nullptr;
}

void OptionsScreen::ShowPage(int32_t page) {
  currentPage = page_in_range(page);
  definitionName.AssignCStr(kOptionsPageFiles[currentPage]);
  definitionName.Append(kScreenDefinitionExtension, 0);
  // Leave has to empty the old page before Enter reads the new one, or both pages' widgets would
  // end up in children.
  Leave();
  Enter();
}

bool OptionsScreen::ProfileExists(const char* name) {
  StringList profiles;
  ListProfiles(&profiles);
  for (StringListNode* p = profiles.First(); p; p = p->next) {
    const char* part = p->text.text ? p->text.text : "";
    // Moves part on to the file name, so that a listed path is compared by its last component.
    // Case is ignored, so "Ann" is taken if "ann" exists.
    FindFileNamePart(&part);
    if (TextEqualsNoCase(part, name)) return true;
  }
  return false;
}

void OptionsScreen::PlayFilm(Scene* film) {
  // The music stops even when no film could be made.
  stop_music();
  if (film) SceneGoToAndReturn(film);
}

bool OptionsScreen::HandleMessage(WidgetMessage* message) {
  // A message box asked below runs frames; the page it replaced stays whole
  // until this call is over.
  DeferredDeletionHold hold;
  const int32_t id = message->id;
  switch (id) {
    case kMsgOptionsMainPage: ShowPage(kOptionsMainPage); return true;
    case kMsgOptionsProfilesPage:
      selectedProfile.Release();
      ShowPage(kOptionsProfilesPage);
      return true;
    case kMsgOptionsNewProfilePage: ShowPage(kOptionsNewProfilePage); return true;
    case kMsgOptionsChoosePage:
      ShowPage(kOptionsChoosePage);
      // Valid only now, as ShowPage has just read the page that holds the list. With nothing to
      // choose from, the player is told so and taken to the new profile page.
      if (profileList && profileList->count == 0) {
        ShowMessageBox(kOptionsBox, kOptionsNoProfilesKey);
        ShowPage(kOptionsNewProfilePage);
      }
      return true;
    case kMsgOptionsCredits:
      if (Scene* credits = new (std::nothrow) CreditsScreen()) SceneGoToAndReturn(credits);
      return true;
    case kMsgOptionsInGamePage: ShowPage(kOptionsInGamePage); return true;
    case kMsgOptionsSettingsPage: ShowPage(kOptionsSettingsPage); return true;
    case kMsgOptionsQuit: SceneManagerQuit(); return true;
    case kMsgOptionsLeave:
      // The in-level page goes back to the level as it is: a profile made
      // from there would reset the design the level drives.
      if (ProfileName.length == 0 && currentPage != kOptionsInGamePage) {
        ShowMessageBox(kOptionsBox, kOptionsNeedProfileKey);
        ShowPage(kOptionsProfilesPage);
      } else {
        SceneRequestSwitch();
      }
      return true;
    case kMsgOptionsChoose: ChooseProfile(); return true;
    // Breaks where its neighbours return, so the message also reaches ScreenBase::HandleMessage.
    case kMsgOptionsCreate: CreateProfileFromEntry(); break;
    case kMsgOptionsSelect:
      // Here param carries a pointer to the name, while for the sliders below it carries the value
      // itself.
      selectedProfile.AssignCStr(reinterpret_cast<const char*>(message->param));
      return true;
    case kMsgOptionsSubtitles: SubtitlesSetting = !SubtitlesSetting; return true;
    case kMsgOptionsBrightness:
      BrightnessSetting = int32_t(message->param);
      DisplaySetBrightness(BrightnessSetting);
      return true;
    case kMsgOptionsMusicVolume:
      MusicVolumeSetting = int32_t(message->param);
      // The setting is a whole number, and kVolumeFactor scales it to what the music engine takes.
      music_set_master_volume(float(MusicVolumeSetting) * kVolumeFactor);
      return true;
    case kMsgOptionsSoundVolume:
      SoundVolumeSetting = int32_t(message->param);
      if (TheSoundManager) TheSoundManager->SetMasterVolume(float(SoundVolumeSetting) * kVolumeFactor);
      return true;
    case kMsgOptionsScreenSize: ScreenSizeSetting = int32_t(message->param); return true;
    case kMsgOptionsDelete: DeleteProfileFromList(); return true;
    case kMsgOptionsIntroduction: {
      stop_music();
      auto* crawl = new (std::nothrow) TextCrawlScene();
      auto* title = new (std::nothrow) VideoScreen();
      // Both scenes are needed. Deleting a null pointer does nothing, so whichever one was made is
      // freed.
      if (!crawl || !title) {
        delete crawl;
        delete title;
        return true;
      }
      // Pushed in reverse of the playing order: the title runs now, the crawl follows, and then
      // this screen comes back.
      ScenePush(this);
      ScenePush(crawl);
      SceneGoTo(title);
      return true;
    }
    case kMsgOptionsFirstFilm:
    case kMsgOptionsFirstFilm + 1:
    // The ids must be consecutive and kMsgOptionsLastFilm the first plus 2, as the table has three
    // films. The first id plus 1 gives index 1, "replay2.flc".
    case kMsgOptionsLastFilm: PlayFilm(CreateMovieScene(kReplayFilms[id - kMsgOptionsFirstFilm], nullptr)); return true;
    case kMsgOptionsRankMovie: PlayFilm(new (std::nothrow) RankMovieScreen()); return true;
    default: break;
  }
  return ScreenBase::HandleMessage(message);
}
