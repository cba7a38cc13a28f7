// Profile folders and the profile file.
#include "game/profile.h"

#include <cctype>
#include <cstring>

#include "engine/music.h"
#include "game/design_file.h"
#include "game/missions.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/progress_flags.h"
#include "gui/display_manager.h"
#include "front/keyword_lines.h"
#include "media/sound_manager.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "platform/string_list.h"
#include "platform/text_reader.h"
#include "campaign/profile_words.h"

// The four numeric settings hold these values until a profile line replaces them; the loader
// clamps each one to the ranges below, and format_profile writes it back.
int32_t BrightnessSetting = 0;
int32_t ScreenSizeSetting = 100;
int32_t MusicVolumeSetting = 100;
int32_t SoundVolumeSetting = 100;
uint8_t SubtitlesSetting = 0;
TextString CurrentSetupName;

namespace {

constexpr int32_t kBrightnessMax = 9;
constexpr int32_t kScreenSizeMin = 50;
constexpr int32_t kScreenSizeMax = 100;
constexpr int32_t kVolumeMax = 100;

int32_t clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

// Gate for names that become both a folder and a file name. The suffix length goes along because
// the file is the name plus kProfileSuffix. A null name is reported as an empty one, and the
// report shows at most 64 characters.
bool safe_name(const char* name) {
  if (NameIsSafePathComponent(name, kProfileSuffixLength)) return true;
  SYS_REPORT("profile \"%.64s\": not a usable name", name ? name : "");
  return false;
}

// The profile file's name inside its folder, as the file layer opens it.
void profile_file_name(const char* name, TextString* out) {
  out->AssignCStr(name);
  out->Append(kProfileSuffix, 0);
}

// Needs BuildDataFolderPath to have run, because DataFolderPath must already end in a slash. With
// ".../profiles/" and the name "Ann" this gives ".../profiles/Ann/".
void folder_path(const char* name, TextString* out) {
  out->Assign(DataFolderPath);
  out->Append(name, 0);
  out->Append("/", 1);
}

// The name and its folder path change together, so files opened through the current profile match
// the name it carries.
void make_current(const char* name) {
  ProfileName.AssignCStr(name);
  folder_path(name, &ProfileFolderPath);
}

// Reads the lines of a block up to a line whose first token is empty or the
// end word, handing each token to `take`; false when the file ends first.
template <typename Take>
bool read_block(TextReader& reader, const char* block, Take take) {
  while (reader.NextLine()) {
    // Only the first token is taken here. The callback may read the rest of the same line from the
    // reader, as read_missions does for its numbers. An empty token closes the block just as the
    // end word does.
    const char* token = reader.NextToken();
    if (!*token || ProfileKeywordIndex(token) == kProfileWordEnd) return true;
    take(token);
  }
  SYS_REPORT("%s(%d): the %s block is cut off by the end of the file", reader.FileName(), reader.LineNumber(), block);
  return false;
}

bool read_unlocked(TextReader& reader) {
  // Everything is locked first, so the file's list alone decides what is unlocked and nothing
  // carries over from the profile loaded before. A name with no part type is reported and skipped
  // without failing the block.
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) gPartCatalogue.types[i]->unlocked = 0;
  return read_block(reader, kProfileKeywords[kProfileWordParts], [&](const char* name) {
    if (PartType* type = FindPartType(name))
      type->unlocked = 1;
    else
      SYS_REPORT("%s(%d): no part type %s to unlock", reader.FileName(), reader.LineNumber(), name);
  });
}

bool read_missions(TextReader& reader) {
  // Missions the file does not mention keep these reset values: no level, briefing not seen, and
  // listed only when their state is kMissionCampaign. Other missions become listed only by having
  // a line in the block.
  for (MissionRecord* m : gMissionList.missions) {
    m->briefingSeen = 0;
    m->level = 0;
    m->listed = m->state == kMissionCampaign;
  }
  return read_block(reader, kProfileKeywords[kProfileWordMissions], [&](const char* name) {
    MissionRecord* m = gMissionList.Find(name);
    if (!m) return;
    int32_t level = 0, seen = 0;
    reader.ReadInt(&level);
    reader.ReadInt(&seen);
    m->listed = 1;
    // The clamp must come before the narrowing: a level of 300 cast straight to uint8_t would wrap
    // to 44, while here it becomes kMissionLevelDone, and a negative one becomes 0.
    m->level = uint8_t(clamp(level, 0, kMissionLevelDone));
    m->briefingSeen = seen != 0;
  });
}

int32_t read_clamped(TextReader& reader, int32_t low, int32_t high) {
  int32_t v = 0;
  reader.ReadInt(&v);
  return clamp(v, low, high);
}

// Writes the lines LoadProfile reads back, using the same keyword table. The parts, missions and
// design blocks each need their closing end word, or the loader runs on into the lines that
// follow.
void format_profile(TextString* out) {
  const char* const* w = kProfileKeywords;
  AppendFormat(out, "%s %s\n\n%s %d\n%s %d\n%s %d\n%s %d\n\n", w[kProfileWordTitle], ProfileName.text,
               w[kProfileWordBrightness], BrightnessSetting, w[kProfileWordScreenSize], ScreenSizeSetting,
               w[kProfileWordMusicVolume], MusicVolumeSetting, w[kProfileWordSoundVolume], SoundVolumeSetting);
  // The bare word is the whole setting: its presence means on, and no line is written for off.
  if (SubtitlesSetting) AppendFormat(out, "%s\n", w[kProfileWordSubtitles]);
  AppendFormat(out, "%s 0x%08X\n%s \"%s\"\n%s\n", w[kProfileWordProgress], unsigned(ProgressFlags),
               w[kProfileWordSetup], CurrentSetupName.text ? CurrentSetupName.text : "", w[kProfileWordParts]);
  for (int32_t i = 0; i < gPartCatalogue.count; ++i)
    if (gPartCatalogue.types[i]->unlocked) AppendFormat(out, "\"%s\"\n", gPartCatalogue.types[i]->name.text);
  AppendFormat(out, "%s\n%s\n", w[kProfileWordEnd], w[kProfileWordMissions]);
  // The level goes before the briefing flag because read_missions reads the two numbers in that
  // order.
  for (const MissionRecord* m : gMissionList.missions)
    if (m->listed) AppendFormat(out, "\"%s\" %u %u\n", m->name.text, unsigned(m->level), unsigned(m->briefingSeen));
  AppendFormat(out, "%s\n%s\n", w[kProfileWordEnd], w[kProfileWordDesign]);
  FormatDesign(out, gDesign.name.text, gDesign.list);
  AppendFormat(out, "%s\n", w[kProfileWordEnd]);
}

}  // namespace

bool BuildDataFolderPath() {
  // SecondPath wins when it is set; otherwise the profiles folder lies under the current
  // directory.
  DataFolderPath.Assign(SecondPath.length ? SecondPath : CurrentDirPath);
  DataFolderPath.Append(kProfilesFolder, 0);
  // The directory is made while the path has no trailing slash. The slash is added whether or not
  // that worked, since folder_path relies on it.
  const bool made = MakeDirectory(DataFolderPath.text);
  DataFolderPath.Append("/", 1);
  return made;
}

// With no current profile the path is released, so it cannot go on pointing into the folder of an
// earlier one.
void UpdateProfileFolderPath() {
  if (ProfileName.length > 0)
    folder_path(ProfileName.text, &ProfileFolderPath);
  else
    ProfileFolderPath.Release();
}

// The folder must exist before the save, and the new name must be current because SaveProfile
// writes under ProfileName. The new file therefore starts with the settings, parts, missions and
// design in memory at this moment. If the save fails, the previous name and folder path are put
// back.
bool CreateProfile(const char* name) {
  if (!safe_name(name) || !MakeFolderOfKind(nullptr, name)) return false;
  // These are full copies because make_current overwrites both strings.
  TextString old_name, old_folder;
  old_name.Assign(ProfileName);
  old_folder.Assign(ProfileFolderPath);
  make_current(name);
  if (SaveProfile()) return true;
  ProfileName.Assign(old_name);
  ProfileFolderPath.Assign(old_folder);
  return false;
}

// Empties the folder file by file and then removes it. One failed deletion does not stop the rest,
// but it makes the result false.
bool DeleteProfile(const char* name) {
  if (!safe_name(name)) return false;
  TextString folder;
  folder_path(name, &folder);
  StringList files;
  ListDirectory(folder.text, nullptr, &files);
  bool ok = true;
  for (StringListNode* f = files.First(); f; f = f->next) {
    TextString path;
    path.Assign(folder);
    path.Append(f->text.text, 0);
    // The deletion stands left of the && so that it still runs after an earlier failure; with ok
    // first, the short circuit would leave the remaining files untouched. The return below follows
    // the same order.
    ok = DeleteFileByPath(path.text) && ok;
  }
  return RemoveFolderOfKind(nullptr, name) && ok;
}

// A folder counts as a profile only when its name passes the same test as safe_name, here without
// a report, and the profile file inside it opens. The name handed back keeps the folder's own
// spelling.
void ListProfiles(StringList* names) {
  StringList folders;
  ListSubdirectories(nullptr, &folders);
  for (StringListNode* f = folders.First(); f; f = f->next) {
    const char* name = f->text.text;
    if (!NameIsSafePathComponent(name, kProfileSuffixLength)) continue;
    TextString path, file;
    folder_path(name, &path);
    profile_file_name(name, &file);
    // Only the file part is lowered, so the folder "Ann" is probed as "Ann/ann.prf". The cast to
    // unsigned char is needed because std::tolower is undefined for negative values other than
    // EOF.
    for (int32_t i = 0; i < file.length; ++i) file.text[i] = char(std::tolower(static_cast<unsigned char>(file.text[i])));
    path.Append(file.text, 0);
    if (FileCanBeOpened(path.text)) names->Append(name);
  }
}

// Makes the profile current, then goes through its file line by line, choosing by the first word.
// Lines may come in any order and unknown words are ignored. The result is false for a bad name, a
// file that does not open, or a block that fails; a wrong title line or an unknown part is only
// reported.
bool LoadProfile(const char* name) {
  if (!safe_name(name)) return false;
  // This comes before the open because the file is opened by its bare name, without the folder.
  make_current(name);
  TextString file;
  profile_file_name(name, &file);
  TextReader reader;
  reader.Open(file.text);
  if (!reader.handle) {
    SYS_REPORT("profile %s: the file does not open", name);
    return false;
  }
  bool ok = true;
  while (reader.NextLine()) {
    switch (ProfileKeywordIndex(reader.NextToken())) {
      case kProfileWordTitle: {
        TextString line_name;
        ReadRestOfLine(reader, &line_name);
        if (!line_name.text || std::strcmp(line_name.text, name) != 0)
          SYS_REPORT("%s(%d): the profile's name line says \"%s\"; it keeps its folder's name %s", reader.FileName(),
                     reader.LineNumber(), line_name.text ? line_name.text : "", name);
        break;
      }
      case kProfileWordBrightness:
        BrightnessSetting = read_clamped(reader, 0, kBrightnessMax);
        // Brightness and both volumes take effect as soon as they are read; the screen size is
        // only stored here.
        DisplaySetBrightness(BrightnessSetting);
        break;
      case kProfileWordScreenSize: ScreenSizeSetting = read_clamped(reader, kScreenSizeMin, kScreenSizeMax); break;
      case kProfileWordMusicVolume:
        MusicVolumeSetting = read_clamped(reader, 0, kVolumeMax);
        music_set_master_volume(float(MusicVolumeSetting) * kVolumeFactor);
        break;
      case kProfileWordSoundVolume:
        SoundVolumeSetting = read_clamped(reader, 0, kVolumeMax);
        if (TheSoundManager) TheSoundManager->SetMasterVolume(float(SoundVolumeSetting) * kVolumeFactor);
        break;
      case kProfileWordSubtitles: SubtitlesSetting = 1; break;
      case kProfileWordProgress: {
        int32_t flags = 0;
        reader.ReadIntForm2(&flags);
        // The bits pass through a signed integer and are cast back, so a mask with the top bit set
        // keeps its pattern.
        ProgressFlags = uint32_t(flags);
        break;
      }
      case kProfileWordSetup: reader.NextTokenInto(CurrentSetupName); break;
      // The block is read before ok is tested. If an earlier failure skipped the read, the block's
      // own lines would reach this switch as if they were keywords.
      case kProfileWordParts: ok = read_unlocked(reader) && ok; break;
      case kProfileWordMissions: ok = read_missions(reader) && ok; break;
      case kProfileWordDesign: {
        // ReadDesign tells through this flag whether it reached the end of the block, apart from
        // its own result; either failure makes the load fail.
        bool ended = false;
        ok = ReadDesign(reader, &gDesign.name, &gDesign.list, &ended) && ok;
        if (!ended) {
          SYS_REPORT("%s(%d): the design block is cut off", reader.FileName(), reader.LineNumber());
          ok = false;
        }
        break;
      }
      default: break;
    }
  }
  reader.Close();
  return ok;
}

// The whole text is built in memory before the file is opened, so the file is not touched until
// there is something to write. With no current profile it returns false without a report.
bool SaveProfile() {
  if (ProfileName.length == 0) return false;
  TextString text, file;
  format_profile(&text);
  profile_file_name(ProfileName.text, &file);
  HostServices* host = sys_services();
  HostFile out = host->Open(file.text, "ws");
  if (!out) {
    SYS_REPORT("profile %s: the file does not open for writing", ProfileName.text);
    return false;
  }
  const bool written = text.length > 0 && host->Write(out, text.text, size_t(text.length)) == size_t(text.length);
  // The file is closed even after a short write, and a failed close counts as a failed save.
  const bool closed = host->Close(out) == 0;
  if (!written || !closed) SYS_REPORT("profile %s: the save failed; the old file stays", ProfileName.text);
  return written && closed;
}
