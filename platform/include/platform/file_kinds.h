// Where a bare data file name lives. Its extension gives a file kind, each kind
// has a list of folders, and those folders are searched under up to three base
// paths: the second (user) path, the current directory and the install path,
// in that order; writes never reach the install path. Names with a directory
// part are used as they are; names of no kind live in the current profile's
// folder. Archives named like "strings.pak" stand in for a folder.
//
// Paths reach the operating system with '/' separators ('\' is accepted
// everywhere); the file-name part of a name found by kind is lower-cased, folder
// parts keep their case, extensions compare ignoring case. Nothing is ever
// written, deleted or made under the install path.
#pragma once
#include <cstdint>

#include "platform/host_services.h"
#include "platform/text_string.h"

class StringList;

struct FileKindEntry {
  const char* extension;  // without the dot
  const char* folders;    // relative to a base path, blank-separated, no trailing '/'
};

inline constexpr int32_t kFileKindCount = 31;  // entry 31 closes the table: no kind
extern const FileKindEntry FileKindTable[kFileKindCount + 1];

// Base paths, each empty or ending in '/'.
extern TextString CurrentDirPath;  // empty when it is the install folder
extern TextString InstallPath;     // read only
extern TextString SecondPath;      // empty when it is the current directory
// Set by the front end; this layer reads them and frees the paths at the end.
extern TextString DataFolderPath;     // holds the player profiles
extern TextString ProfileName;        // empty when no profile is chosen
extern TextString ProfileFolderPath;  // DataFolderPath + ProfileName + '/'

// Where InstallFileLayer takes its base paths from. A null field takes the run's
// --data or --user (platform_settings), and without those the defaults: the
// install path from the settings file, else the built content folder; the
// second path from the settings file, else $XDG_DATA_HOME/<program>.
struct FileLayerOptions {
  const char* install_path = nullptr;
  const char* user_path = nullptr;
  const char* program = "workshop";    // folder name under the XDG folders
};
void FileLayerSetOptions(const FileLayerOptions& options);

// Installs the pack-file layer, keeps its Open and Close, points the table's
// Open at OpenByFileKindEntry, reads the base paths and creates the second path
// with its plain kind folders. Always true.
bool InstallFileLayer(HostServices* table);
// Frees the paths and shuts the pack-file layer down; the table's Open stays.
void RemoveFileLayer();

// The settings file (install paths, later the game's settings):
// $XDG_CONFIG_HOME/<program>/settings.txt, a key-value text file with the keys
// install_path and user_path. Valid after InstallFileLayer.
const char* SettingsFilePath();

// On return `work` holds the full path of the last attempt (after a success,
// the file that was opened).
HostFile OpenByFileKind(const char* name, const char* mode, TextString* work);
// Opens through OpenByFileKindEntry in text-read mode and closes at once; no
// prompt is ever shown.
bool FileCanBeOpened(const char* name);

// Listings append names not yet in the list (compared ignoring case), in scan
// order. A pattern's '*' and '?' match ignoring case.
void ListFilesOfKind(const char* pattern, StringList* list);
void ListDirectory(const char* directory, const char* pattern, StringList* list);
// A pattern (anything with '*' or '?') is used as it stands; a bare extension,
// with or without its dot, becomes "*.<extension>" (at most 11 characters).
void ListFilesMatching(const char* pattern_or_extension, StringList* list);
// Sub-folders of the kind's first plain folder (of DataFolderPath for no kind).
void ListSubdirectories(const char* extension, StringList* list);

// The folder `name` inside the kind's first plain folder under the second path
// (the current directory when there is none), or inside DataFolderPath for no
// kind. False for a name that is not a safe path component or a path under the
// install path.
bool MakeFolderOfKind(const char* extension, const char* name);
bool RemoveFolderOfKind(const char* extension, const char* name);
// False for a path under the install path.
bool DeleteFileByPath(const char* path);
// An existing folder is no error; false for a path under the install path.
bool MakeDirectory(const char* path);

// True when the path lies in the install folder (symbolic links resolved).
bool PathIsUnderInstall(const char* path);

// A name typed by the player (profile, design) that becomes one path component
// with `suffix_length` more bytes appended (an extension): not empty, not "." or
// "..", no '/', '\' or ':', no control characters, and short enough for a file
// name. Names from data files are not checked.
bool NameIsSafePathComponent(const char* name, int32_t suffix_length);
