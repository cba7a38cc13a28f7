// The options and profile screen: one screen showing one of six pages, each a
// definition file of its own (options_page0..5.scr), where the player makes,
// chooses and deletes profiles, sets brightness, screen size, volumes and
// subtitles, replays the introduction and the films, sees the credits or
// quits. The flow scene plays a film before it; ResetToNewProfile gives the
// campaign state of a new player whenever the profile changes.
#pragma once
#include <cstdint>

#include "gui/screen_base.h"
#include "platform/text_string.h"

class EventButton;
class ListBox;
class Slider;
class TextEntry;

enum OptionsPage : int32_t {
  kOptionsMainPage = 0,        // profiles, settings, films, credits, leave, quit
  kOptionsInGamePage = 1,      // the settings while a level runs: no profile pages
  kOptionsProfilesPage = 2,    // new or existing profile
  kOptionsNewProfilePage = 3,  // the name entry
  kOptionsChoosePage = 4,      // the profile list: choose or delete
  kOptionsSettingsPage = 5,
  kOptionsPageCount = 6,
};

// The flow scene's modes: the page it shows, and where the options were reached.
inline constexpr int32_t kOptionsFromNavigation = 0;  // navigation 106 of a menu screen
inline constexpr int32_t kOptionsFromGameScreen = 1;  // the game screen's 106

// Message ids of the options (their buttons and controls send them).
enum OptionsMessage : int32_t {
  kMsgOptionsMainPage = 6000,
  kMsgOptionsProfilesPage = 6001,
  kMsgOptionsNewProfilePage = 6002,
  kMsgOptionsChoosePage = 6003,
  kMsgOptionsCredits = 6004,
  kMsgOptionsInGamePage = 6005,
  kMsgOptionsSettingsPage = 6006,
  kMsgOptionsQuit = 6010,
  kMsgOptionsLeave = 6011,
  kMsgOptionsChoose = 6012,
  kMsgOptionsCreate = 6013,
  kMsgOptionsSelect = 6016,  // param: the selected profile's name
  kMsgOptionsSubtitles = 6017,
  kMsgOptionsBrightness = 6019,
  kMsgOptionsMusicVolume = 6020,
  kMsgOptionsSoundVolume = 6021,
  kMsgOptionsScreenSize = 6024,
  kMsgOptionsDelete = 6025,
  kMsgOptionsIntroduction = 6026,
  kMsgOptionsFirstFilm = 6027,  // 6027..6029
  kMsgOptionsLastFilm = 6029,
  kMsgOptionsRankMovie = 6030,
};

class OptionsScreen : public ScreenBase {
 public:
  // The current page's widgets (null when the page has none).
  TextEntry* nameEntry = nullptr;
  ListBox* profileList = nullptr;
  Slider* listSlider = nullptr;
  EventButton* listButtons[2] = {};
  TextString typedName;
  uint8_t firstProfile = 0;  // no profile existed when the screen was made
  int32_t currentPage = 0;
  TextString selectedProfile;

  // Pages outside 0..5 show page 0.
  explicit OptionsScreen(int32_t page);

  void Enter() override;
  void Leave() override;
  bool HandleMessage(WidgetMessage* message) override;
  Widget* ParseKeyword(const char* keyword, TextReader* reader) override;

  // The page's widgets leave the screen at once and are deleted after the
  // frame, so the control whose message changed the page outlives its call.
  void ShowPage(int32_t page);
  bool ProfileExists(const char* name);

 private:
  void ClearPageWidgets();
  void CreateProfileFromEntry();
  void ChooseProfile();
  void DeleteProfileFromList();
  // The selected profile, else the list's selected item; null for neither.
  const char* ProfileToActOn();
  void PlayFilm(Scene* film);
  Widget* MakeProfileList(TextReader* reader);
  Widget* MakeListButton(int32_t which, TextReader* reader);
  Widget* MakeListSlider(TextReader* reader);
  Widget* MakeSettingSlider(int32_t setting, TextReader* reader);
};

// Plays the options music and a film, then shows the options at page = mode.
class OptionsFlowScene : public Scene {
 public:
  int32_t mode;
  int32_t step = 0;

  explicit OptionsFlowScene(int32_t flow_mode) : mode(flow_mode) {}
  void Enter() override;
};

// The campaign state of a new player: the default profile and design names
// (keys of the global string table), no progress, an empty design, every
// mission unseen at level 0 (campaign missions listed, the first the current
// one) and every part type unlocked unless locked at start.
void ResetToNewProfile();
