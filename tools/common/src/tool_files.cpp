/*
 * File and text helpers that report trouble through their return value; only Fail prints.
 */
#include "tools/tool_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace tools {

int Fail(const char* tool, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", tool, message.c_str());
  return 1;
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Replaces what bytes held; an empty file gives an empty string and still counts as read.
  bytes->assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Names are added to what the list already holds, and the sort covers all of it. After a false
// return the list may hold names found before the sub-folder.
bool ListPlainFiles(const std::string& folder, std::vector<std::string>* names, std::string* error) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    *error = folder + ": cannot be read";
    return false;
  }
  for (const fs::directory_entry& e : it) {
    std::string name = e.path().filename().string();
    if (e.is_directory(ec)) {
      *error = folder + "/" + name + ": sub-folders are not supported";
      return false;
    }
    if (e.is_regular_file(ec)) names->push_back(name);
  }
  // Directory iteration has no set order, so sorting makes results repeatable.
  std::sort(names->begin(), names->end());
  return true;
}

// Touches only A to Z, whatever the locale, so the bytes of UTF-8 letters pass through unchanged.
std::string LowerCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

}  // namespace tools
