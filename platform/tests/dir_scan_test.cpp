/*
 * Checks the wildcard matcher by itself and then directory scans over a scratch folder, where
 * files and folders must be listed apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "os/os_files.h"

namespace {

using namespace files_test;

TEST(DirScan, WildcardsMatchIgnoringCase) {
  // A star may match nothing, a question mark needs exactly one character, and "*.*" needs a real
  // dot, so "noext" does not match.
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } rows[] = {{"*.wld", "level1.WLD", true}, {"*.wld", "level1.wldx", false}, {"level?.wld", "Level7.wld", true},
              {"level?.wld", "level10.wld", false}, {"*", "", true},         {"*a*b*c", "xxaxxbxxcxxc", true},
              {"*a*b*c", "xxaxxbxx", false},      {"a*", "b", false},        {"*.*", "noext", false},
              {"?", "", false},                   {"**x", "abx", true}};
  for (const auto& r : rows) EXPECT_EQ(os_wildcard_match(r.pattern, r.name), r.match) << r.pattern << " " << r.name;
}

TEST(DirScan, FilesByPatternAndFoldersApart) {
  ScratchFolder scratch;
  WriteBytes(scratch.path() / "a.txt", "");
  WriteBytes(scratch.path() / "B.TXT", "");
  WriteBytes(scratch.path() / "c.dat", "");
  // The folder's name fits the file pattern, so only its kind can keep it out of the file scan.
  fs::create_directories(scratch.path() / "sub.txt");
  auto scan = [&](int32_t what, const char* pattern) {
    std::vector<std::string> names;
    DirScan* s = DirScanFirst(scratch.path().c_str(), what, pattern);
    EXPECT_NE(s, nullptr);
    DirEntry e;
    while (s && DirScanNext(s, &e)) names.push_back(e.name);
    DirScanClose(s);
    // Makes the comparison independent of the order of the scan; capitals sort first, so "B.TXT"
    // comes before "a.txt".
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(scan(kDirScanFiles, "*.txt"), (std::vector<std::string>{"B.TXT", "a.txt"}));
  EXPECT_EQ(scan(kDirScanFolders, nullptr), (std::vector<std::string>{"sub.txt"}));
  // A missing folder gives null, whereas a scan that was opened must be closed.
  EXPECT_EQ(DirScanFirst((scratch.path() / "missing").c_str(), kDirScanFiles, "*"), nullptr);
}

}  // namespace
