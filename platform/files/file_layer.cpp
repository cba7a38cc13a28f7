/*
 * Sets up the base folders from which files are found and written, and puts the kind-aware open
 * function into the host's service table. Each base path comes from an option, a settings file or
 * a default. The host's own open function is kept, and guarded opens go through it after refusing
 * writes below the install folder. The path helpers here bring names to one form and walk the
 * folder lists of the kind table.
 */
#include <cctype>
#include <cstring>
#include <string>

#include "files/file_layer_private.h"
#include "files/pack_layer.h"
#include "os/os_files.h"
#include "platform/command_line.h"
#include "platform/debug_trace.h"
#include "platform/file_kinds.h"
#include "platform/key_value_table.h"

#ifndef WS_DEFAULT_INSTALL_DIR
#define WS_DEFAULT_INSTALL_DIR ""
#endif

TextString CurrentDirPath;
TextString InstallPath;
TextString SecondPath;
TextString DataFolderPath;
TextString ProfileName;
TextString ProfileFolderPath;

namespace {

// The table's open function from before the replacement; null until InstallFileLayer has run.
HostFile (*kept_open)(const char*, const char*) = nullptr;
int (*kept_close)(HostFile) = nullptr;
// Read by InstallFileLayer, so options set after it have no effect on the paths already chosen.
FileLayerOptions options;
std::string install_canonical;  // empty when there is no install path
std::string settings_path;

// An empty path stays empty, as other code takes a length of 0 to mean that there is no such
// folder.
void end_with_separator(TextString* path) {
  if (path->length > 0 && !file_is_separator(path->text[path->length - 1])) path->Append("/", 1);
}

// Compares canonical forms, so two spellings of one folder match; an empty path matches nothing.
bool same_folder(const TextString& a, const TextString& b) {
  return a.length > 0 && b.length > 0 && os_canonical_path(a.text) == os_canonical_path(b.text);
}

// --flag, then the settings file's key, then the default.
void choose_path(TextString* out, const char* flag, const KeyValueTable& settings, const char* key,
                 const std::string& fallback) {
  out->Release();
  if (flag && *flag)
    file_append_path(out, flag);
  else if (const TextString* v = settings.Find(key))
    file_append_path(out, v->text);
  else
    file_append_path(out, fallback.c_str());
  end_with_separator(out);
}

void make_second_path() {
  // No user folder is left when it was the same as the current directory.
  if (SecondPath.length == 0) return;
  if (PathIsUnderInstall(SecondPath.text)) {
    DebugTrace("%s: the user folder lies in the install folder; nothing is written there", SecondPath.text);
    return;
  }
  if (!os_make_directories(SecondPath.text)) {
    DebugTrace("%s: the user folder cannot be made", SecondPath.text);
    return;
  }
  for (int32_t kind = 0; kind < kFileKindCount; ++kind) {
    const char* cursor = FileKindTable[kind].folders;
    const char* folder;
    size_t length;
    // Several kinds share a folder, such as "movies", so the same directory can be requested more
    // than once.
    while (file_next_folder(&cursor, &folder, &length)) {
      if (file_folder_is_archive(folder, length)) continue;  // archives are never made as folders
      TextString path;
      path.Assign(SecondPath);
      path.Append(folder, int32_t(length));
      os_make_directories(path.text);
    }
  }
}

}  // namespace

bool file_is_separator(char c) { return c == '/' || c == '\\'; }

void file_append_path(TextString* out, const char* text) {
  if (!text) return;
  // Only the newly added part is rewritten; what the string held before stays untouched.
  int32_t from = out->length;
  out->Append(text, 0);
  for (int32_t i = from; i < out->length; ++i)
    if (out->text[i] == '\\') out->text[i] = '/';
}

// Lowers the case of the last component only: "Data\Maps\HERO.BMP" is added as
// "Data/Maps/hero.bmp". A colon ends a component as well.
void file_append_data_name(TextString* out, const char* name) {
  int32_t from = out->length;
  file_append_path(out, name);
  int32_t name_start = from;
  for (int32_t i = from; i < out->length; ++i)
    if (out->text[i] == '/' || out->text[i] == ':') name_start = i + 1;
  for (int32_t i = name_start; i < out->length; ++i)
    out->text[i] = char(std::tolower(static_cast<unsigned char>(out->text[i])));
}

// Each call yields one word and leaves the cursor just behind it. The word points into the list
// without a terminator: "strings.pak strings" gives 11 characters, then 7, then false.
bool file_next_folder(const char** cursor, const char** folder, size_t* length) {
  const char* p = *cursor;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (!*p) return false;
  const char* start = p;
  while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  *folder = start;
  *length = size_t(p - start);
  *cursor = p;
  return true;
}

bool file_folder_is_archive(const char* folder, size_t length) {
  const size_t marker = sizeof kArchiveMarker - 1;
  // A name made of nothing but the marker is not an archive.
  if (length <= marker) return false;
  for (size_t k = 0; k < marker; ++k)
    if (std::tolower(static_cast<unsigned char>(folder[length - marker + k])) != kArchiveMarker[k]) return false;
  return true;
}

// The outputs mean something only when this returns true; after a false they may still describe an
// archive that was passed over.
bool file_first_plain_folder(int32_t kind, const char** folder, size_t* length) {
  if (kind < 0 || kind >= kFileKindCount) return false;
  const char* cursor = FileKindTable[kind].folders;
  while (file_next_folder(&cursor, folder, length))
    if (!file_folder_is_archive(*folder, *length)) return true;
  return false;
}

int32_t file_kind_of(const char* extension) {
  // Accepts the extension with or without its leading dot.
  if (extension && *extension == '.') ++extension;
  return FindFileKind(extension);
}

HostFile file_open_guarded(const char* path, const char* mode) {
  if (!kept_open || !path || !mode) return nullptr;
  TextString normal;
  file_append_path(&normal, path);
  if (!normal.text) return nullptr;
  // Only writing modes are refused; reading from the install folder is allowed.
  if (PackModeIsWrite(mode) && PathIsUnderInstall(normal.text)) {
    DebugTrace("%s: not written, it lies in the install folder", normal.text);
    return nullptr;
  }
  return kept_open(normal.text, mode);
}

int file_close_kept(HostFile file) { return kept_close ? kept_close(file) : -1; }

// Without an install path nothing counts as being under it, so no write is refused.
bool PathIsUnderInstall(const char* path) {
  if (install_canonical.empty() || !path || !*path) return false;
  std::string p = os_canonical_path(path);
  const std::string& root = install_canonical;
  if (p.compare(0, root.size(), root) != 0) return false;
  // The prefix must end at a component boundary: with root "/opt/game", "/opt/game/a" is inside
  // but "/opt/game2" is not. The root "/" already ends in its separator and needs its own case.
  return p.size() == root.size() || p[root.size()] == '/' || root == "/";
}

void FileLayerSetOptions(const FileLayerOptions& chosen) { options = chosen; }

const char* SettingsFilePath() { return settings_path.c_str(); }

bool InstallFileLayer(HostServices* table) {
  InstallPackLayer(table);
  // Taken after InstallPackLayer has had the table and before Open is replaced; kept any later, it
  // would be the replacement itself and guarded opens would come back to it.
  kept_open = table->Open;
  kept_close = table->Close;
  table->Open = OpenByFileKindEntry;

  const char* program = options.program && *options.program ? options.program : "workshop";
  CurrentDirPath.Release();
  file_append_path(&CurrentDirPath, os_current_dir().c_str());
  end_with_separator(&CurrentDirPath);

  // The settings file may name both base paths.
  std::string config = os_config_home();
  // Without a config folder the path stays empty and no settings are loaded.
  settings_path = config.empty() ? std::string() : config + "/" + program + "/settings.txt";
  KeyValueTable settings;
  if (!settings_path.empty() && os_is_file(settings_path.c_str()))
    settings.Load(settings_path.c_str());

  std::string data_home = os_data_home();
  const PlatformSettings& run = platform_settings();
  // A null option falls back to the platform settings; an empty one does not, and leaves the
  // choice to the settings file or the default.
  const char* install = options.install_path ? options.install_path : run.data_dir.c_str();
  const char* user = options.user_path ? options.user_path : run.user_dir.c_str();
  choose_path(&InstallPath, install, settings, "install_path", WS_DEFAULT_INSTALL_DIR);
  choose_path(&SecondPath, user, settings, "user_path",
              data_home.empty() ? std::string() : data_home + "/" + program);
  // Has to be ready before make_second_path, which asks whether the user folder lies under the
  // install folder.
  install_canonical = InstallPath.length ? os_canonical_path(InstallPath.text) : std::string();

  // Drops base folders that repeat another. The order matters: if all three are the same, the user
  // path goes first while the current path is still there to compare with, then the current path
  // goes and the install path remains.
  if (same_folder(SecondPath, CurrentDirPath)) SecondPath.Release();
  if (same_folder(CurrentDirPath, InstallPath)) CurrentDirPath.Release();
  make_second_path();
  return true;
}

void RemoveFileLayer() {
  CurrentDirPath.Release();
  SecondPath.Release();
  InstallPath.Release();
  DataFolderPath.Release();
  ProfileName.Release();
  ProfileFolderPath.Release();
  // From here on PathIsUnderInstall returns false for any path.
  install_canonical.clear();
  ShutdownPackLayer();
}
