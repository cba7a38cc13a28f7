/*
 * Makes and removes folders and deletes files for callers that name them by file kind or by path.
 * A folder name is checked first, then joined to the base folder of its kind. Each finished path
 * is tested against the install folder, and only a path outside it reaches the system call.
 */
#include <cstring>

#include "files/file_layer_private.h"
#include "os/os_files.h"
#include "platform/debug_trace.h"
#include "platform/file_kinds.h"

namespace {

constexpr int32_t kFileNameLimit = 255;  // bytes of one path component

// The folder `name` of the kind, or of the data folder for no kind; false when
// the kind has no plain folder or the result lies in the install folder.
bool kind_folder_path(const char* extension, const char* name, TextString* path) {
  if (!NameIsSafePathComponent(name, 0)) {
    DebugTrace("\"%.64s\": not a usable folder name", name ? name : "");
    return false;
  }
  // A null or unknown extension gives kFileKindCount, which selects the data folder.
  int32_t kind = file_kind_of(extension);
  if (kind == kFileKindCount) {
    file_append_path(path, DataFolderPath.text);
  } else {
    const char* folder;
    size_t length;
    if (!file_first_plain_folder(kind, &folder, &length)) return false;
    // Without a user folder the current directory serves as the base.
    file_append_path(path, SecondPath.length ? SecondPath.text : CurrentDirPath.text);
    // The folder points into the kind's list and has no terminator of its own, so its length must
    // be passed.
    path->Append(folder, int32_t(length));
    path->Append("/", 1);
  }
  path->Append(name, 0);
  if (!path->text || PathIsUnderInstall(path->text)) {
    DebugTrace("%s: not changed, it lies in the install folder", path->text ? path->text : "");
    return false;
  }
  return true;
}

}  // namespace

bool NameIsSafePathComponent(const char* name, int32_t suffix_length) {
  if (!name || !*name) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  size_t n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p, ++n)
    if (*p < 0x20 || *p == 0x7F || *p == '/' || *p == '\\' || *p == ':') return false;
  // Counts bytes, not characters, and includes a suffix to be added later: 251 bytes with a suffix
  // of 4 just fit, 252 do not.
  return int64_t(n) + (suffix_length > 0 ? suffix_length : 0) <= kFileNameLimit;
}

bool MakeFolderOfKind(const char* extension, const char* name) {
  TextString path;
  return kind_folder_path(extension, name, &path) && MakeFolderPath(path.text) != 0;
}

bool RemoveFolderOfKind(const char* extension, const char* name) {
  TextString path;
  return kind_folder_path(extension, name, &path) && RemoveFolderPath(path.text) != 0;
}

bool DeleteFileByPath(const char* path) {
  TextString normal;
  // Backslashes become slashes before the install test, so the path tested is the same one that is
  // deleted.
  file_append_path(&normal, path);
  if (!normal.text) return false;
  if (PathIsUnderInstall(normal.text)) {
    DebugTrace("%s: not deleted, it lies in the install folder", normal.text);
    return false;
  }
  return DeleteFilePath(normal.text) != 0;
}

// Refuses a path in the install folder like the delete above, but without a trace message.
bool MakeDirectory(const char* path) {
  TextString normal;
  file_append_path(&normal, path);
  if (!normal.text || PathIsUnderInstall(normal.text)) return false;
  return MakeFolderPath(normal.text) != 0;
}
