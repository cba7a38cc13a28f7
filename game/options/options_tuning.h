// The options screen's fixed names: page files, its string table, the message
// boxes' keys, the default profile and design keys, films and music.
#pragma once
#include <cstdint>

// Page n reads options_page<n>.scr.
inline constexpr const char* kOptionsPageFiles[6] = {
    "options_page0", "options_page1", "options_page2", "options_page3", "options_page4", "options_page5",
};
inline constexpr const char* kOptionsStrings = "options.str";
inline constexpr const char* kOptionsBox = "options_box";

// Texts of the message boxes (keys of the options' string table).
inline constexpr const char* kOptionsNoProfilesKey = "options_no_profiles";
inline constexpr const char* kOptionsNeedProfileKey = "options_need_profile";
inline constexpr const char* kOptionsNameNeededKey = "options_name_needed";
inline constexpr const char* kOptionsReplaceKey = "options_replace_profile";
inline constexpr const char* kOptionsCreateFailedKey = "options_create_failed";
inline constexpr const char* kOptionsLoadFailedKey = "options_load_failed";
inline constexpr const char* kOptionsDeleteCurrentKey = "options_delete_current";
inline constexpr const char* kOptionsDeleteKey = "options_delete_profile";
inline constexpr const char* kOptionsDeleteFailedKey = "options_delete_failed";

// Keys of the global string table a new player's names come from.
inline constexpr const char* kDefaultProfileKey = "default_profile";
inline constexpr const char* kDefaultDesignKey = "default_design";

// Music (quick changes) and films.
inline constexpr const char* kMenuMusic = "menu.wav";
inline constexpr const char* kOptionsMusic = "options.wav";
inline constexpr const char* kOptionsFlowFilm = "options_flow.flc";         // every mode but 2 and 3
inline constexpr const char* kOptionsFlowEndFilm = "options_flow_end.flc";  // modes 2 and 3
inline constexpr const char* kProfileChosenFilm = "profile_chosen.flc";
inline constexpr const char* kReplayFilms[3] = {"replay1.flc", "replay2.flc", "replay3.flc"};
