/*
 * Opens a file by bare name by trying the folders its extension's kind lists, under one base path
 * after another, until an open succeeds. OpenByFileKindEntry sends names with a path straight to
 * file_open_guarded and the rest to OpenByFileKind, which picks the bases and leaves the folder
 * walk to OpenInKindFolders.
 */
#include <cstring>

#include "files/file_layer_private.h"
#include "files/pack_layer.h"
#include "platform/file_kinds.h"
#include "platform/text_names.h"

HostFile OpenByFileKindEntry(const char* name, const char* mode) {
  if (!name) return nullptr;
  if (std::strpbrk(name, "/\\:")) return file_open_guarded(name, mode);
  TextString work;
  return OpenByFileKind(name, mode, &work);
}

// On success work holds the path that opened; after a failed walk, the last one tried. An archive
// folder needs no special case: "textures/walls.pak" plus "/" and "brick.tex" already forms a
// member path.
HostFile OpenInKindFolders(const char* name, const char* base, const char* mode, int32_t kind, TextString* work) {
  if (kind < 0 || kind >= kFileKindCount) return nullptr;
  const char* cursor = FileKindTable[kind].folders;
  const char* folder;
  size_t length;
  while (file_next_folder(&cursor, &folder, &length)) {
    work->Release();
    file_append_path(work, base);
    work->Append(folder, int32_t(length));
    work->Append("/", 1);
    file_append_data_name(work, name);
    if (HostFile file = file_open_guarded(work->text, mode)) return file;
  }
  return nullptr;
}

HostFile OpenByFileKind(const char* name, const char* mode, TextString* work) {
  work->Release();
  if (!name || !*name || !mode) return nullptr;
  const char* ext = name;
  FindExtension(&ext);
  int32_t kind = *ext == '.' ? FindFileKind(ext + 1) : kFileKindCount;
  if (kind == kFileKindCount) {
    work->Assign(ProfileFolderPath);
    file_append_data_name(work, name);
    return file_open_guarded(work->text, mode);
  }
  if (SecondPath.length > 0)
    if (HostFile f = OpenInKindFolders(name, SecondPath.text, mode, kind, work)) return f;
  if (CurrentDirPath.length > 0)
    if (HostFile f = OpenInKindFolders(name, CurrentDirPath.text, mode, kind, work)) return f;
  // Modes starting with 'w' or 'a' stop before the install path; "r+" gets this far and is refused
  // by file_open_guarded.
  if (mode[0] == 'r' && InstallPath.length > 0)
    if (HostFile f = OpenInKindFolders(name, InstallPath.text, mode, kind, work)) return f;
  return nullptr;
}

bool FileCanBeOpened(const char* name) {
  HostFile file = OpenByFileKindEntry(name, kModeRead);
  if (!file) return false;
  file_close_kept(file);
  return true;
}
