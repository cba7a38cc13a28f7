// The options' profile actions: create from the typed name, choose and delete
// from the list. Each runs with the page's widgets disabled and enables them
// again; the campaign is reset only once the profile's files say so.
#include <new>

#include "campaign/profile_words.h"
#include "front/keyword_lines.h"
#include "game/options_screen.h"
#include "game/profile.h"
#include "game/setup_screen.h"
#include "gui/list_box.h"
#include "gui/message_box.h"
#include "gui/text_entry.h"
#include "gui/value_controls.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "options/options_tuning.h"
#include "platform/file_kinds.h"
#include "platform/text_names.h"

namespace {

// Carries out the three profile actions that OptionsScreen::HandleMessage asks for. Creating and
// choosing save the current profile, reset the campaign and then set up the new profile; if that
// fails, the current name and folder are released so that no profile counts as current. Success
// asks for another scene, while deleting stays in the options and ends by sending a message for
// the page to show next.
void forget_current_profile() {
  ProfileName.Release();
  ProfileFolderPath.Release();
}

void start_menu_music() {
  if (TheSoundManager) TheSoundManager->SetMusic(kMenuMusic, true);
}

}  // namespace

// A name chosen by message wins over the list's highlighted item, and null means there is neither.
// The pointer belongs to selectedProfile or to the list item, so it is good only while that stays
// unchanged.
const char* OptionsScreen::ProfileToActOn() {
  if (selectedProfile.length > 0) return selectedProfile.text;
  if (profileList && profileList->selected && profileList->selected->key.length > 0)
    return profileList->selected->key.text;
  return nullptr;
}

void OptionsScreen::CreateProfileFromEntry() {
  children.Disable();
  TextString name;
  name.Assign(typedName);
  TrimBlanks(&name);
  const bool usable = name.length > 0 && NameIsSafePathComponent(name.text, kProfileSuffixLength);
  if (!usable) {
    ShowMessageBox(kOptionsBox, kOptionsNameNeededKey);
    if (nameEntry) nameEntry->TakeFocus();
  } else if (ProfileExists(name.text) && ShowMessageBox(kOptionsBox, kOptionsReplaceKey) != kMessageBoxOk) {
    if (nameEntry) nameEntry->TakeFocus();
  } else {
    // The result is ignored, since a new name has nothing to delete; CreateProfile below decides
    // whether the action worked.
    DeleteProfile(name.text);
    SaveProfile();
    ResetToNewProfile();
    if (!CreateProfile(name.text)) {
      forget_current_profile();
      ShowMessageBox(kOptionsBox, kOptionsCreateFailedKey);
    } else if (firstProfile) {
      // The first profile leaves the options with the menu music; later ones go through
      // SetupFlowScene instead.
      start_menu_music();
      SceneRequestSwitch();
    } else if (Scene* flow = new (std::nothrow) SetupFlowScene()) {
      SceneGoTo(flow);
    }
  }
  children.Enable();
}

void OptionsScreen::ChooseProfile() {
  TextString name;
  name.AssignCStr(ProfileToActOn());
  if (name.length == 0) return;
  children.Disable();
  // Saving has to come before the reset, which would otherwise replace the state to be saved.
  SaveProfile();
  ResetToNewProfile();
  if (!LoadProfile(name.text)) {
    // What was read is dropped, and no profile is current, so nothing is
    // saved over the file that failed.
    ResetToNewProfile();
    forget_current_profile();
    ShowMessageBox(kOptionsBox, kOptionsLoadFailedKey);
    children.Enable();
    return;
  }
  start_menu_music();
  Scene* film = CreateMovieScene(kProfileChosenFilm, nullptr);
  if (film)
    SceneGoTo(film);
  else
    SceneRequestSwitch();
  children.Enable();
}

void OptionsScreen::DeleteProfileFromList() {
  TextString name;
  name.AssignCStr(ProfileToActOn());
  if (name.length == 0 || !profileList) return;
  children.Disable();
  // Settled before anything is deleted, because it picks the question and later decides whether
  // the campaign is reset.
  const bool current = TextEqualsNoCase(name.text, ProfileName.text);
  if (ShowMessageBox(kOptionsBox, current ? kOptionsDeleteCurrentKey : kOptionsDeleteKey) == kMessageBoxOk) {
    if (!DeleteProfile(name.text)) {
      ShowMessageBox(kOptionsBox, kOptionsDeleteFailedKey);
    } else {
      // The name may come from selectedProfile and not from the highlight, so the highlight is
      // moved to the matching item before RemoveSelected acts on it.
      for (ListBoxItem& item : profileList->items)
        if (TextEqualsNoCase(item.key.text, name.text)) profileList->selected = &item;
      profileList->RemoveSelected();
      if (listSlider) {
        // The slider runs over item indices: five items left give a maximum of 4, one or none
        // gives 0.
        listSlider->maximum = profileList->count > 0 ? profileList->count - 1 : 0;
        listSlider->SetValue(0);
      }
      if (current) {
        ResetToNewProfile();
        forget_current_profile();
      }
    }
  }
  // Reached after a refusal or a failed delete too. The count is read before sending, since
  // showing a page clears profileList.
  WidgetMessage next = {profileList->count == 0 ? kMsgOptionsNewProfilePage : kMsgOptionsChoosePage, 0, nullptr,
                        nullptr};
  children.Enable();
  next.Send();
}
