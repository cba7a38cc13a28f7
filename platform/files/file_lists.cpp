/*
 * Fills a caller's StringList with file or folder names. Requests by pattern or extension end in
 * ListFilesOfKind, which looks the extension up in FileKindTable and walks the kind's folders
 * under up to three base paths, sending archives to ListPackMembers and plain folders to
 * ListDirectory. Both skip names already listed, ignoring case, so one list can gather the results
 * of several calls.
 */
#include <cstdio>
#include <cstring>

#include "files/file_layer_private.h"
#include "files/pack_layer.h"
#include "os/os_files.h"
#include "platform/file_kinds.h"
#include "platform/string_list.h"
#include "platform/text_names.h"

void ListDirectory(const char* directory, const char* pattern, StringList* list) {
  if (!directory || !list) return;
  TextString dir;
  file_append_path(&dir, directory);
  DirScan* scan = DirScanFirst(dir.text ? dir.text : "", kDirScanFiles, pattern);
  if (!scan) return;
  DirEntry entry;
  while (DirScanNext(scan, &entry))
    if (entry.name[0] && !list->ContainsNoCase(entry.name)) list->Append(entry.name);
  DirScanClose(scan);
}

void ListFilesOfKind(const char* pattern, StringList* list) {
  if (!pattern || !list) return;
  const char* ext = pattern;
  FindExtension(&ext);
  if (*ext == '.') ++ext;
  int32_t kind = FindFileKind(ext);
  if (kind == kFileKindCount) {
    if (ProfileName.length > 0) ListDirectory(ProfileFolderPath.text, pattern, list);
    return;
  }
  // Bases are tried in this order for every folder, and the first spelling found of a name is the
  // one kept. Each non-empty base must already end in a separator, because the folder is appended
  // straight to it.
  const TextString* bases[3] = {&SecondPath, &CurrentDirPath, &InstallPath};
  const char* cursor = FileKindTable[kind].folders;
  const char* folder;
  size_t length;
  while (file_next_folder(&cursor, &folder, &length)) {
    bool archive = file_folder_is_archive(folder, length);
    for (const TextString* base : bases) {
      if (base->length == 0) continue;
      TextString path;
      path.Assign(*base);
      path.Append(folder, int32_t(length));
      if (archive) {
        // An archive path takes no trailing separator, since PackFindArchive opens this exact
        // text.
        ListPackMembers(path.text, ext, list);
      } else {
        path.Append("/", 1);
        ListDirectory(path.text, pattern, list);
      }
    }
  }
}

void ListFilesMatching(const char* pattern_or_extension, StringList* list) {
  if (!pattern_or_extension || !list) return;
  if (std::strpbrk(pattern_or_extension, "*?")) {
    ListFilesOfKind(pattern_or_extension, list);
    return;
  }
  const char* ext = pattern_or_extension;
  if (*ext == '.') ++ext;
  // Room for "*.", nine extension characters and the terminator: 2 + 9 + 1 = 12. ".tex" gives
  // "*.tex".
  char pattern[12];
  std::snprintf(pattern, sizeof pattern, "*.%.9s", ext);
  ListFilesOfKind(pattern, list);
}

void ListSubdirectories(const char* extension, StringList* list) {
  if (!list) return;
  int32_t kind = file_kind_of(extension);
  TextString path;
  if (kind == kFileKindCount) {
    file_append_path(&path, DataFolderPath.text);
  } else {
    const char* folder;
    size_t length;
    if (!file_first_plain_folder(kind, &folder, &length)) return;
    // Only one base is scanned here: SecondPath, or CurrentDirPath when that is empty.
    file_append_path(&path, SecondPath.length ? SecondPath.text : CurrentDirPath.text);
    path.Append(folder, int32_t(length));
  }
  DirScan* scan = DirScanFirst(path.text ? path.text : "", kDirScanFolders, nullptr);
  if (!scan) return;
  DirEntry entry;
  while (DirScanNext(scan, &entry)) {
    if (!entry.is_directory || !entry.name[0]) continue;
    if (std::strcmp(entry.name, ".") == 0 || std::strcmp(entry.name, "..") == 0) continue;
    list->Append(entry.name);
  }
  DirScanClose(scan);
}
