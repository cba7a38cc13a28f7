// Player profiles: a folder per player in the data folder holding the profile
// file (docs/formats/profile.md) with the settings, the campaign progress, the
// unlocked part types and the current design. The current profile's name and
// folder are the file layer's ProfileName and ProfileFolderPath.
#pragma once
#include <cstdint>

#include "platform/text_string.h"

class StringList;

extern int32_t BrightnessSetting;    // 0..9
extern int32_t ScreenSizeSetting;    // percent of the 3D view, 50..100
extern int32_t MusicVolumeSetting;   // 0..100
extern int32_t SoundVolumeSetting;   // 0..100
extern uint8_t SubtitlesSetting;
extern TextString CurrentSetupName;

// A stored volume times this is the 0..1 level of the music and the sound manager.
constexpr float kVolumeFactor = 0.01f;

// DataFolderPath: the second path (else the current directory) + "profiles/",
// made when missing. False when it cannot be made.
bool BuildDataFolderPath();

// Each takes a name the player typed and touches no folder or file unless it
// is one safe path component (with the profile file's suffix).

// ProfileFolderPath of ProfileName: DataFolderPath + the name + '/', or empty
// without a name.
void UpdateProfileFolderPath();
// Makes the folder, makes the profile current and saves it; false when the
// folder cannot be made or the file not written, and then the current profile
// stays what it was.
bool CreateProfile(const char* name);
// Deletes the folder's plain files, then the folder (nothing recursive); the
// real result.
bool DeleteProfile(const char* name);
// The names of the data folder's sub-folders that hold a readable profile file
// of their own name.
void ListProfiles(StringList* names);
// Makes the profile current and reads its file: settings (clamped to their
// ranges), progress, unlocked types, missions and the design, which is
// appended to the current design (the caller empties it). The name line never
// renames the profile. False when the file does not open, a block is cut off
// by the file's end or the design does not read whole.
bool LoadProfile(const char* name);
// Writes the current profile's file through a temporary file renamed over the
// old one; false without a current profile or when the open, the write or the
// close fails, and then the old file stays.
bool SaveProfile();
