/*
 * Creates, deletes and checks paths through std::filesystem with error codes, so that file system
 * errors come back as 0 or false instead of exceptions.
 */
#include <filesystem>
#include <system_error>

#include "os/os_files.h"

namespace fs = std::filesystem;

int MakeFolderPath(const char* path) { return os_make_directories(path) ? 1 : 0; }

int DeleteFilePath(const char* path) {
  if (!path || !*path) return 0;
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is deleted like a file, leaving
  // its target.
  if (fs::is_directory(fs::symlink_status(path, ec))) return 0;
  return fs::remove(path, ec) && !ec ? 1 : 0;
}

int RemoveFolderPath(const char* path) {
  if (!path || !*path) return 0;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(path, ec))) return 0;
  return fs::remove(path, ec) && !ec ? 1 : 0;  // fails on a folder that is not empty
}

bool os_make_directories(const char* path) {
  if (!path || !*path) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  // The result tests the final state, so a folder that already exists succeeds.
  return fs::is_directory(path, ec);
}

bool os_is_file(const char* path) {
  std::error_code ec;
  return path && *path && fs::is_regular_file(path, ec);
}

std::string os_canonical_path(const char* path) {
  std::error_code ec;
  // Resolves links in the part that exists and only normalises the rest, so the path need not
  // exist.
  fs::path p = fs::weakly_canonical(fs::absolute(path ? path : "", ec), ec);
  if (ec) p = fs::absolute(path ? path : "", ec).lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}
