// Folder scans, folder and file removal, renames, read-only file maps and save
// streams over the operating system. Paths arrive with '/' separators and are used
// exactly as given (no case folding here).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One entry of a folder scan. Names longer than 259 bytes are skipped by the scan.
struct DirEntry {
  char name[260];
  int32_t is_directory;
};

struct DirScan;

enum : int32_t {
  kDirScanFolders = 2,  // sub-folders, no pattern
  kDirScanFiles = 4,    // files whose names match the pattern
};

// Starts a scan of `directory`; null when it cannot be read. The pattern's '*' and
// '?' match any run and any one character, letters compared ignoring case.
DirScan* DirScanFirst(const char* directory, int32_t what, const char* pattern);
// Non-zero while an entry was produced into `entry`.
int DirScanNext(DirScan* scan, DirEntry* entry);
void DirScanClose(DirScan* scan);

// Non-zero on success. MakeFolderPath also succeeds when the folder exists;
// RemoveFolderPath removes only an empty folder.
int MakeFolderPath(const char* path);
int DeleteFilePath(const char* path);
int RemoveFolderPath(const char* path);

// True when `name` matches `pattern` ('*', '?', letters ignoring case).
bool os_wildcard_match(const char* pattern, const char* name);

// Makes the folder and every missing parent; true when it exists afterwards.
bool os_make_directories(const char* path);
bool os_is_file(const char* path);  // a regular file, or a link to one
// The absolute form of `path` with symbolic links of its existing part resolved,
// '.' and '..' removed; relative paths start at the current directory.
std::string os_canonical_path(const char* path);

// The process's current directory, without a trailing separator.
std::string os_current_dir();
// $XDG_CONFIG_HOME and $XDG_DATA_HOME with their standard fallbacks under $HOME;
// empty when neither the variable nor $HOME is set.
std::string os_config_home();
std::string os_data_home();

// A whole file mapped read-only; null for a missing, unreadable or empty file.
const uint8_t* os_map_file(const char* path, size_t* size);
void os_unmap_file(const uint8_t* data, size_t size);

// A save stream writes to a temporary file beside its target; committing it
// flushes the data to the disk and renames it over the target, so the target is
// always either the old file or the complete new one.
struct SaveFile;
// Null when no save slot is free or the temporary file cannot be created.
SaveFile* os_save_open(const char* target);
size_t os_save_write(SaveFile* file, const void* data, size_t count);
long os_save_tell(SaveFile* file);
int os_save_seek(SaveFile* file, long offset, int whence);  // 0 on success
// 0 when every write, the flush and the rename succeeded; otherwise -1, the
// temporary file removed and the target untouched. The stream is gone afterwards.
int os_save_commit(SaveFile* file);
