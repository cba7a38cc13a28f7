/*
 * Walks one directory and hands out, one per call, either its subfolders or the files whose names
 * fit a wildcard. DirScanFirst opens the iterator without reporting an entry, each DirScanNext
 * moves on until an entry qualifies, and DirScanClose frees the scan.
 */
#include <cctype>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "os/os_files.h"

namespace fs = std::filesystem;

struct DirScan {
  fs::directory_iterator it;
  int32_t what;
  std::string pattern;
};

bool os_wildcard_match(const char* pattern, const char* name) {
  // Greedy match with one back-track point: linear in practice, never exponential.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' ||
               (*pattern && std::tolower(static_cast<unsigned char>(*pattern)) ==
                                std::tolower(static_cast<unsigned char>(*name)))) {
      ++pattern;
      ++name;
    } else if (star) {
      // The last star swallows one more character and matching restarts behind it: "*ab" against
      // "aab" fails at the second a, restarts there and matches.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == 0;
}

DirScan* DirScanFirst(const char* directory, int32_t what, const char* pattern) {
  if (!directory || (what != kDirScanFiles && what != kDirScanFolders)) return nullptr;
  std::error_code ec;
  fs::directory_iterator it(directory[0] ? directory : ".", ec);
  if (ec) return nullptr;
  return new (std::nothrow) DirScan{std::move(it), what, pattern ? pattern : "*"};
}

int DirScanNext(DirScan* scan, DirEntry* entry) {
  if (!scan || !entry) return 0;
  std::error_code ec;
  for (; scan->it != fs::directory_iterator(); scan->it.increment(ec)) {
    if (ec) return 0;
    const fs::directory_entry& e = *scan->it;
    std::string name = e.path().filename().string();
    // A name that would not fit with its terminator is passed over, not cut short.
    if (name.empty() || name.size() >= sizeof entry->name) continue;
    bool folder = e.is_directory(ec);
    // The pattern applies to files alone; a folder scan returns every folder.
    if (scan->what == kDirScanFolders ? !folder
                                      : (folder || !os_wildcard_match(scan->pattern.c_str(), name.c_str())))
      continue;
    std::memcpy(entry->name, name.c_str(), name.size() + 1);
    entry->is_directory = folder ? 1 : 0;
    // Advance now, so the next call starts on a fresh entry. If that fails, this entry is still
    // returned and the next call answers 0.
    scan->it.increment(ec);
    if (ec) scan->it = fs::directory_iterator();
    return 1;
  }
  return 0;
}

void DirScanClose(DirScan* scan) { delete scan; }
