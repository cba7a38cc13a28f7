/*
 * Runs the pack layer through the host table's file calls, so archive members and plain files are
 * opened, read and closed the same way the engine does it. The fixture installs the layer over a
 * fresh host table for each test and shuts it down before the table goes. Tests write their
 * archives into a scratch folder, open members as archive path, slash, member name, and check
 * results, handle limits and descriptor counts. The malformed-archive test goes below the layer
 * and calls the archive library directly. The save test forks a child to show what a writer that
 * dies before Close leaves behind.
 */
#include "files/pack_layer.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "files_fixture.h"
#include "platform/archive.h"
#include "platform/debug_trace.h"
#include "platform/string_list.h"

namespace {

using namespace files_test;

// The count includes the two dot entries and the descriptor opendir itself holds. These are the
// same on each call, so only the difference between two counts means anything.
int OpenDescriptors() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

class PackLayerTest : public HostTableTest {
 protected:
  ScratchFolder scratch;
  std::string root;

  void SetUp() override {
    HostTableTest::SetUp();
    root = scratch.path().string();
    // The layer is installed into the table the base SetUp has just prepared, so the base call
    // comes first. TearDown runs in the reverse order, because the layer must let go while the
    // table still exists.
    ASSERT_EQ(InstallPackLayer(&host), 1);
  }
  void TearDown() override {
    ShutdownPackLayer();
    HostTableTest::TearDown();
  }
  std::string MakeArchive(const std::string& name, const Members& members) {
    std::string path = root + "/" + name;
    WriteBytes(path, PackBytes(members));
    return path;
  }
  // max is the size handed to ReadLine, so it must not exceed the 1024 bytes of buffer. A failed
  // open is reported and gives an empty list: a fatal ASSERT cannot be used in a function that
  // returns a value.
  std::vector<std::string> Lines(const char* path, const char* mode, int max = 64) {
    std::vector<std::string> lines;
    HostFile f = host.Open(path, mode);
    EXPECT_NE(f, nullptr) << path;
    if (!f) return lines;
    char buffer[1024];
    while (host.ReadLine(f, buffer, max)) lines.push_back(buffer);
    host.Close(f);
    return lines;
  }
};

// Only the last folder of the path counts. "my.pak.d" merely contains the marker, "a.pak/inner"
// has it one level too high, and a folder named just ".pak" has no stem before it.
// "data/strings.pak/" still counts, with an empty member name.
TEST_F(PackLayerTest, MarkerCountsOnlyAtTheEndOfTheMembersFolder) {
  const struct {
    const char* path;
    bool pack;
  } rows[] = {{"data/strings.pak/global.str", true},  {"data\\strings.PAK\\global.str", true},
              {"strings.pak/x", true},                {"my.pak.d/file.txt", false},
              {"a.pak/inner/file.txt", false},        {"/home/me/.pak/file", false},
              {"strings.pak", false},                 {"data/strings.pak/", true}};
  for (const auto& r : rows) EXPECT_EQ(IsPackPath(r.path), r.pack) << r.path;
}

TEST_F(PackLayerTest, MemberReadsSeeksAndIsReadOnly) {
  std::string pak = MakeArchive("a.pak", {{"one.txt", "hello\nworld\n"}, {"Two.bin", std::string("\0\1\2", 3)}});
  HostFile f = host.Open((pak + "/ONE.TXT").c_str(), "rb");  // member names ignore case
  ASSERT_NE(f, nullptr);
  char buffer[16] = {};
  EXPECT_EQ(host.Read(f, buffer, 5), 5u);
  EXPECT_STREQ(buffer, "hello");
  EXPECT_EQ(host.Tell(f), 5);
  // Origin 2 is the end. The member has 12 bytes, so this lands on offset 7, and the next read
  // asks for 16 bytes but gets the 5 of "orld\n".
  EXPECT_EQ(host.Seek(f, -5, 2), 0);
  EXPECT_EQ(host.Read(f, buffer, 16), 5u);
  EXPECT_NE(host.AtEnd(f), 0);
  EXPECT_EQ(host.Seek(f, 1, 2), -1);  // past the end
  // A refused seek leaves the position where the last read put it.
  EXPECT_EQ(host.Tell(f), 12);
  EXPECT_EQ(host.Write(f, "x", 1), 0u);
  EXPECT_EQ(host.Close(f), 0);

  EXPECT_EQ(host.Open((pak + "/one.txt").c_str(), "w"), nullptr);  // no write-mode opens of members
  EXPECT_EQ(host.Open((pak + "/missing.txt").c_str(), "r"), nullptr);
  EXPECT_EQ(host.Open((root + "/absent.pak/one.txt").c_str(), "r"), nullptr);
}

// Only a CR directly before an LF is dropped. The CR that ends "last\r" has no LF after it and
// survives in text mode, and that final piece is still returned although no newline closes it.
TEST_F(PackLayerTest, TextModeTurnsCrLfIntoLfAndBinaryKeepsIt) {
  std::string pak = MakeArchive("t.pak", {{"t.txt", "a\r\n\nb\n\r\nlast\r"}});
  std::string member = pak + "/t.txt";
  EXPECT_EQ(Lines(member.c_str(), "r"), (std::vector<std::string>{"a\n", "\n", "b\n", "\n", "last\r"}));
  EXPECT_EQ(Lines(member.c_str(), "rb"), (std::vector<std::string>{"a\r\n", "\n", "b\n", "\r\n", "last\r"}));

  // A CR that fills the buffer takes its LF along: no piece keeps the CR.
  std::string long_pak = MakeArchive("l.pak", {{"l.txt", "abcdef\r\nz\n"}});
  // With room for 7 characters and the terminator, a plain cut would give "abcdef\r" and then a
  // lone "\n". Folding the pair first makes "abcdef\n" fit exactly.
  EXPECT_EQ(Lines((long_pak + "/l.txt").c_str(), "r", 8), (std::vector<std::string>{"abcdef\n", "z\n"}));
}

TEST_F(PackLayerTest, OpenBeyondTheLastHandleFailsAndLeaksNothing) {
  std::string plain = root + "/plain.txt";
  WriteBytes(plain, "x");
  std::string pak = MakeArchive("h.pak", {{"m.txt", "m"}});
  int before = OpenDescriptors();
  std::vector<HostFile> open;
  // Members and plain files alternate, which shows that both kinds draw on the same
  // kPackHandleCount handles.
  for (int i = 0; i < kPackHandleCount; ++i) {
    HostFile f = host.Open(i % 2 ? plain.c_str() : (pak + "/m.txt").c_str(), "r");
    ASSERT_NE(f, nullptr) << i;
    open.push_back(f);
  }
  int full = OpenDescriptors();
  EXPECT_EQ(host.Open(plain.c_str(), "r"), nullptr);
  EXPECT_EQ(host.Open((pak + "/m.txt").c_str(), "r"), nullptr);  // the member is closed again (leak check)
  EXPECT_EQ(OpenDescriptors(), full);  // the plain file too
  for (HostFile f : open) EXPECT_EQ(host.Close(f), 0);
  // The archive was first opened inside the loop, after before was taken, so this also requires
  // that it keeps no descriptor once its members are closed.
  EXPECT_EQ(OpenDescriptors(), before);
  HostFile again = host.Open(plain.c_str(), "r");
  EXPECT_NE(again, nullptr);
  host.Close(again);
}

// The caller may still hold a handle value after closing it. Each call must notice that and answer
// with its failure value; AtEnd answers 1, so a loop that reads until the end stops instead of
// spinning.
TEST_F(PackLayerTest, FreedHandleGivesTheFailureValues) {
  std::string plain = root + "/p.txt";
  WriteBytes(plain, "line\n");
  HostFile f = host.Open(plain.c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(host.Close(f), 0);
  char buffer[8];
  EXPECT_EQ(host.Close(f), -1);
  EXPECT_EQ(host.Read(f, buffer, 4), 0u);
  EXPECT_EQ(host.ReadLine(f, buffer, 8), nullptr);
  EXPECT_EQ(host.Write(f, "x", 1), 0u);
  EXPECT_EQ(host.AtEnd(f), 1);
  EXPECT_EQ(host.Tell(f), 0);
  EXPECT_EQ(host.Seek(f, 0, 0), -1);
  EXPECT_EQ(host.PrintF(f, "%d", 5), -1);
  EXPECT_EQ(host.ReservedFile(), 0);
}

TEST_F(PackLayerTest, ThirteenthArchiveAndCaseVariantsTakeSlots) {
  // Two spellings of one archive (a link stands in for a case-folding disk) take two slots.
  std::string first = MakeArchive("first.pak", {{"m.txt", "1"}});
  // The link points back at the folder that contains it, so root/Alias/first.pak and
  // root/first.pak are one file under two path strings.
  fs::create_directory_symlink(root, root + "/Alias");
  std::vector<std::string> paths = {first, root + "/Alias/first.pak"};
  for (int i = 0; i < 11; ++i) {
    std::string name = "a";
    name += std::to_string(i);
    paths.push_back(MakeArchive(name + ".pak", {{"m.txt", "1"}}));
  }
  // Two spellings plus eleven further archives make 13 paths. Each member is closed before the
  // next open, so a later failure shows that the archive keeps its slot after its last member is
  // closed.
  for (int i = 0; i < 13; ++i) {
    HostFile f = host.Open((paths[size_t(i)] + "/m.txt").c_str(), "r");
    EXPECT_EQ(f != nullptr, i < kArchiveSlotCount) << paths[size_t(i)];
    if (f) host.Close(f);
  }
  // A path that already has a slot is found again and needs no new one, so it opens even with the
  // table full.
  HostFile reused = host.Open((first + "/m.txt").c_str(), "r");  // an open archive stays usable
  EXPECT_NE(reused, nullptr);
  host.Close(reused);
}

// The list starts with "b.str", which matches member B.STR when case is ignored, so the earlier
// spelling stays and only a.str is added. The extension is given without its dot and also ignores
// case, so the second call adds nothing.
TEST_F(PackLayerTest, ListingTwiceAddsEachMemberOnce) {
  std::string pak = MakeArchive("s.pak", {{"a.str", "1"}, {"B.STR", "2"}, {"c.txt", "3"}, {"noext", "4"}});
  StringList list;
  list.Append("b.str");
  ListPackMembers(pak.c_str(), "str", &list);
  ListPackMembers(pak.c_str(), "STR", &list);
  std::vector<std::string> names;
  for (StringListNode* n = list.First(); n; n = n->next) names.push_back(n->text.text);
  EXPECT_EQ(names, (std::vector<std::string>{"b.str", "a.str"}));
}

TEST_F(PackLayerTest, LongFormattedLineIsWrittenWhole) {
  std::string path = root + "/long.txt";
  HostFile f = host.Open(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::string text(2000, 'q');
  // The result counts the whole text: 2000 letters, the bar, two digits and the newline make 2004.
  EXPECT_EQ(host.PrintF(f, "%s|%d\n", text.c_str(), 42), 2004);
  host.Close(f);
  EXPECT_EQ(ReadBytes(path), text + "|42\n");
}

TEST_F(PackLayerTest, MemberPathLimitIsCheckedButPlainPathsAreNot) {
  // A member path of exactly the limit opens; one byte more does not.
  std::string pak = root + "/x.pak";
  // The archive path, one slash and this name together make exactly kMemberPathLimit bytes. The
  // scratch root must be short enough to leave room for the name.
  std::string at_limit(kMemberPathLimit - pak.size() - 1, 'm');
  std::string over = std::string(150, 'o') + "/" + std::string(120, 'n');
  WriteBytes(pak, PackBytes({{at_limit, "y"}, {at_limit.substr(1), "z"}}));
  HostFile fits = host.Open((pak + "/" + at_limit).c_str(), "r");
  EXPECT_NE(fits, nullptr);
  host.Close(fits);
  // This archive path is two bytes longer and the member name one byte shorter, so the total is
  // one over the limit. The member does exist there, which leaves the length as the reason for the
  // failure.
  std::string deeper = root + "/d/x.pak";
  WriteBytes(deeper, PackBytes({{at_limit.substr(1), "z"}}));
  EXPECT_EQ(host.Open((deeper + "/" + at_limit.substr(1)).c_str(), "r"), nullptr);  // 260 bytes
  std::string member = root + "/" + over + ".pak/" + std::string(20, 'q');
  ASSERT_GE(member.size(), 300u);
  EXPECT_EQ(host.Open(member.c_str(), "r"), nullptr);

  // The length is split over two components of at most 154 bytes, since common file systems refuse
  // a single name above 255 bytes.
  std::string deep = root + "/" + std::string(150, 'd') + "/" + std::string(150, 'e') + ".txt";
  ASSERT_GE(deep.size(), 300u);
  WriteBytes(deep, "plain");
  HostFile f = host.Open(deep.c_str(), "r");
  EXPECT_NE(f, nullptr);
  host.Close(f);
}

// Each row damages one thing in a sound two-member archive or packs names that must be refused.
// The header takes 16 bytes, with the member count at offset 8 and the directory offset at 12, low
// byte first; the 5 data bytes follow, so the directory starts at 21.
TEST_F(PackLayerTest, MalformedArchivesFailWithADiagnostic) {
  std::string good = PackBytes({{"a.txt", "abc"}, {"b.txt", "de"}});
  std::string past_end = good;
  past_end[16 + 5 + 4] = 9;  // size of a.txt (entry 0 at offset 21): 9 bytes run into the directory
  std::string bad_count = good;
  bad_count[8] = 3;
  std::string huge_count = good;
  // Setting the high byte turns the count 2 into 0x7F000002. That is still positive as a signed
  // number, but multiplied by the size of an entry it no longer fits 32 bits.
  huge_count[11] = 0x7F;
  std::string dup = PackBytes({{"a.txt", "1"}, {"A.TXT", "2"}});
  std::string bad_name = PackBytes({{"a/b", "1"}});
  std::string dotdot = PackBytes({{"..", "1"}});
  std::string bad_dir = good;
  bad_dir[12] = char(0xF0);
  const struct {
    const char* what;
    std::string bytes;
  } rows[] = {{"empty", ""},
              {"truncated header", good.substr(0, 10)},
              {"truncated directory", good.substr(0, good.size() - 3)},
              {"trailing bytes", good + "zz"},
              {"member past the data", past_end},
              {"count beyond the directory", bad_count},
              {"huge count", huge_count},
              {"duplicate names", dup},
              {"separator in a name", bad_name},
              {"dot-dot member", dotdot},
              {"directory outside the file", bad_dir},
              {"bad magic", "XPAK" + good.substr(4)}};
  ArchiveLibraryInit(&host);
  bool verbose = sys_is_verbose();
  // The diagnostic goes to standard error only in verbose mode. The flag is process-wide, so the
  // old value is put back after the loop.
  sys_set_verbose(true);
  for (const auto& r : rows) {
    std::string path = root + "/bad.pak";
    WriteBytes(path, r.bytes);
    testing::internal::CaptureStderr();
    Archive* a = ArchiveOpen(path.c_str(), 64, 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a, nullptr) << r.what;
    if (a) ArchiveClose(a);
    // An empty file only has to fail; no message is demanded of it.
    if (!r.bytes.empty()) {
      EXPECT_NE(said.find("bad.pak: byte "), std::string::npos) << r.what << ": " << said;
    }
  }
  sys_set_verbose(verbose);
  // The undamaged bytes must open, or the failures above would prove nothing. Index 1 being b.txt
  // shows that members keep the order they were packed in.
  WriteBytes(root + "/good.pak", good);
  Archive* a = ArchiveOpen((root + "/good.pak").c_str(), 64, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ArchiveMemberCount(a), 2);
  EXPECT_STREQ(ArchiveMemberName(a, 1), "b.txt");
  ArchiveClose(a);
}

TEST_F(PackLayerTest, SaveReplacesTheFileOnlyWhenClosed) {
  std::string path = root + "/profile.txt";
  WriteBytes(path, "old contents\n");

  // A writer killed between the temporary file and the rename.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit on both paths, so it runs no test teardown or destructors on
  // what it shares with the parent, such as the scratch folder. Status 2 tells a failed open apart
  // from a finished write.
  if (child == 0) {
    HostFile f = host.Open(path.c_str(), kModeSave);
    if (!f) _exit(2);
    host.PrintF(f, "new contents, never finished\n");
    _exit(0);  // no Close: the rename never happens
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(path), "old contents\n");

  // Whatever the dead child left beside the target must not stop the next save of the same path.
  HostFile f = host.Open(path.c_str(), kModeSave);
  ASSERT_NE(f, nullptr);
  host.PrintF(f, "new contents\n");
  EXPECT_EQ(ReadBytes(path), "old contents\n");  // still the old file until Close
  EXPECT_EQ(host.Close(f), 0);
  EXPECT_EQ(ReadBytes(path), "new contents\n");

  // A save whose rename cannot happen reports failure and leaves the target.
  fs::create_directory(root + "/folder");
  // Opening succeeds because the target is not touched yet. A file cannot be renamed over a
  // folder, so the error first shows in the result of Close, which a saving caller therefore has
  // to check.
  HostFile into_folder = host.Open((root + "/folder").c_str(), kModeSave);
  ASSERT_NE(into_folder, nullptr);
  host.PrintF(into_folder, "x");
  EXPECT_EQ(host.Close(into_folder), -1);
  EXPECT_TRUE(fs::is_directory(root + "/folder"));
}

}  // namespace
