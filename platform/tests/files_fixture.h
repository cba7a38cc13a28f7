// Scratch folders, whole-file helpers and a builder of pack archive bytes (also
// malformed ones) for the file-layer tests.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host_table.h"

namespace files_test {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutU16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8 & 0xFF);
}
inline void PutU32(std::string& s, uint32_t v) {
  PutU16(s, v & 0xFFFF);
  PutU16(s, v >> 16);
}

using Members = std::vector<std::pair<std::string, std::string>>;

// The archive layout: header, member data in order, directory at the end.
inline std::string PackBytes(const Members& members) {
  std::string data;
  std::vector<uint32_t> offsets;
  for (const auto& m : members) {
    offsets.push_back(16 + uint32_t(data.size()));
    data += m.second;
  }
  std::string out = "WPAK";
  PutU16(out, 1);
  PutU16(out, 0);
  PutU32(out, uint32_t(members.size()));
  PutU32(out, 16 + uint32_t(data.size()));
  out += data;
  for (size_t i = 0; i < members.size(); ++i) {
    PutU32(out, offsets[i]);
    PutU32(out, uint32_t(members[i].second.size()));
    PutU16(out, uint32_t(members[i].first.size()));
    out += members[i].first;
  }
  return out;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "ws-files-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace files_test
