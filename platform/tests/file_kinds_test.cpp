/*
 * Checks how a file name is turned into a path: its extension selects a kind, the kind selects a
 * folder, and that folder is looked for under the user, current and install base paths. The tests
 * lay out a scratch tree, install the layer into the fixture's services table, and then work
 * through host.Open, the listing and folder calls, or the global path strings. The layer, its
 * options and the command-line settings are shared by the whole process, so they are reset around
 * each layer test. A layer still installed has to be removed before a test sets it up again.
 */
#include "platform/file_kinds.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/file_layer_private.h"
#include "files/pack_layer.h"
#include "files_fixture.h"
#include "platform/command_line.h"
#include "platform/key_value_table.h"
#include "platform/string_list.h"
#include "platform/text_names.h"

namespace {

using namespace files_test;

// Keeps the list's own order, so a test that expects several names sorts the result before
// comparing.
std::vector<std::string> Names(const StringList& list) {
  std::vector<std::string> out;
  for (StringListNode* n = list.First(); n; n = n->next) out.push_back(n->text.text);
  return out;
}

// Three base paths under one scratch folder: install/, user/ and the current
// directory cwd/ (or the install folder itself).
class FileLayerTest : public HostTableTest {
 protected:
  ScratchFolder scratch;
  // The current directory belongs to the process, so saved_cwd is kept to restore it after each
  // test.
  fs::path install, user, cwd, saved_cwd;

  void SetUp() override {
    HostTableTest::SetUp();
    install = scratch.path() / "install";
    user = scratch.path() / "user";
    cwd = scratch.path() / "cwd";
    fs::create_directories(install);
    // user is not created here: a test either writes files into it or leaves it to the layer,
    // which makes it at start-up.
    fs::create_directories(cwd);
    saved_cwd = fs::current_path();
    cmdline_apply(PlatformSettings{});  // no --data or --user of an earlier test
    // Both variables point into the scratch folder, so the settings file and the default user path
    // are found there and not in the home of whoever runs the tests.
    setenv("XDG_CONFIG_HOME", (scratch.path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch.path() / "xdg-data").c_str(), 1);
  }
  void TearDown() override {
    // The layer goes first, while the runtime is still up, because the base TearDown shuts it
    // down. The current directory is restored before the scratch member is destroyed, which
    // deletes the folder the process would otherwise still be standing in.
    RemoveFileLayer();
    FileLayerSetOptions(FileLayerOptions{});
    fs::current_path(saved_cwd);
    HostTableTest::TearDown();
  }
  void Start(const fs::path& current, bool with_user = true) {
    sys_services_fill_defaults(&host);  // the layers patch the table they are given
    fs::current_path(current);
    FileLayerOptions o;
    // These strings own the text behind the raw pointers in o, which are valid only until Start
    // returns.
    std::string i = install.string(), u = user.string();
    o.install_path = i.c_str();
    o.user_path = with_user ? u.c_str() : nullptr;
    FileLayerSetOptions(o);
    ASSERT_TRUE(InstallFileLayer(&host));
  }
  std::string Read(const char* name) {
    HostFile f = host.Open(name, "r");
    // A failed open gets a text of its own, so a missing file cannot be mistaken for an empty one,
    // which reads as "".
    if (!f) return "<none>";
    // The buffer is zeroed and one byte is held back from the read, so up to 255 bytes of content
    // always end in a terminator.
    char buffer[256] = {};
    host.Read(f, buffer, sizeof buffer - 1);
    host.Close(f);
    return buffer;
  }
};

TEST(FileKindTable, IsSortedAndEveryKindIsFound) {
  for (int32_t i = 0; i < kFileKindCount; ++i) {
    // The last pass compares with row kFileKindCount, so the table needs a closing row that sorts
    // after every kind. Strictly less also rules out two rows with the same extension.
    EXPECT_LT(TextCompareNoCase(FileKindTable[i].extension, FileKindTable[i + 1].extension), 0) << i;
    EXPECT_EQ(FindFileKind(FileKindTable[i].extension), i);
    std::string upper = FileKindTable[i].extension;
    for (char& c : upper) c = char(toupper(c));
    EXPECT_EQ(FindFileKind(upper.c_str()), i);
  }
  // kFileKindCount is the answer for "no such kind", for null as well. prf belongs here although
  // such files have a folder of their own, as the profile test shows.
  for (const char* none : {"", "prf", "zzz", "a", "~", "jrn"}) EXPECT_EQ(FindFileKind(none), kFileKindCount) << none;
  EXPECT_EQ(FindFileKind(nullptr), kFileKindCount);
}

TEST_F(FileLayerTest, ReadsSearchSecondCurrentThenInstall) {
  WriteBytes(user / "worlds/a.wld", "user");
  WriteBytes(cwd / "worlds/a.wld", "current");
  WriteBytes(install / "worlds/a.wld", "install");
  Start(cwd);
  EXPECT_EQ(Read("a.wld"), "user");
  EXPECT_EQ(Read("A.WLD"), "user");  // the file-name part is looked up in lower case
  // The layer is not restarted between the removals, so a lookup has to notice files that vanished
  // after start-up and move on to the next base path.
  fs::remove(user / "worlds/a.wld");
  EXPECT_EQ(Read("a.wld"), "current");
  fs::remove(cwd / "worlds/a.wld");
  EXPECT_EQ(Read("a.wld"), "install");

  // work receives the full path that was opened, not the short name that was asked for.
  TextString work;
  HostFile f = OpenByFileKind("a.wld", "r", &work);
  ASSERT_NE(f, nullptr);
  host.Close(f);
  EXPECT_EQ(std::string(work.text), (install / "worlds/a.wld").string());
  EXPECT_TRUE(FileCanBeOpened("a.wld"));
  EXPECT_FALSE(FileCanBeOpened("missing.wld"));
  // Names with a directory part go as they are, either separator.
  EXPECT_EQ(Read((install.string() + "\\worlds\\a.wld").c_str()), "install");
}

TEST_F(FileLayerTest, WritesNeverLandUnderTheInstallPath) {
  Start(cwd);
  EXPECT_TRUE(fs::is_directory(user / "worlds"));  // kind folders made at start-up
  EXPECT_TRUE(fs::is_directory(user / "strings"));
  EXPECT_FALSE(fs::exists(user / "strings.pak"));  // an archive is never made as a folder
  HostFile f = host.Open("new.wld", "w");
  ASSERT_NE(f, nullptr);
  host.Close(f);
  EXPECT_TRUE(fs::exists(user / "worlds/new.wld"));
  HostFile save = host.Open("Saved.DSN", kModeSave);  // a save by kind lands in the user folder
  ASSERT_NE(save, nullptr);
  host.PrintF(save, "design\n");
  EXPECT_EQ(host.Close(save), 0);
  // Both the folder and the stored name come from the typed name: .DSN selects designs, and
  // Saved.DSN is written in lower case as saved.dsn.
  EXPECT_EQ(ReadBytes(user / "designs/saved.dsn"), "design\n");

  // Direct paths into the install folder are refused for writing, deleting, making.
  std::string inside = (install / "worlds/x.wld").string();
  EXPECT_EQ(host.Open(inside.c_str(), "w"), nullptr);
  EXPECT_EQ(host.Open(inside.c_str(), "a"), nullptr);
  // This path steps out of the install folder and back in, so it still names a file inside it and
  // is refused like the plain form.
  EXPECT_EQ(host.Open((install.string() + "/../install/y.wld").c_str(), "ws"), nullptr);
  EXPECT_FALSE(MakeDirectory((install / "made").c_str()));
  // A refusal must also leave no trace, so the disk is checked besides the return values.
  EXPECT_FALSE(fs::exists(install / "worlds/x.wld"));
  EXPECT_FALSE(fs::exists(install / "made"));
}

TEST_F(FileLayerTest, CurrentFolderThatIsTheInstallFolderIsNoBasePath) {
  // The folder exists, so a failing write below cannot be put down to a missing install/worlds.
  fs::create_directories(install / "worlds");
  Start(install);
  EXPECT_EQ(CurrentDirPath.length, 0);
  // With no current base path and no user folder for the kind, the only place left is the install
  // folder. The open must then fail instead of falling back to it.
  fs::remove_all(user / "worlds");  // the user kind folder is missing
  EXPECT_EQ(host.Open("lost.wld", "w"), nullptr);
  EXPECT_FALSE(fs::exists(install / "worlds/lost.wld"));
  EXPECT_EQ(host.Open("relative/lost.txt", "w"), nullptr);  // relative to the install folder
}

TEST_F(FileLayerTest, DeletingAFileOnlyUnderTheInstallPathFails) {
  WriteBytes(install / "designs/old.dsn", "x");
  WriteBytes(user / "designs/mine.dsn", "y");
  Start(cwd);
  // work carries the path from the lookup to the deletion, so the two deletions differ only in the
  // base path under which the file was found.
  TextString work;
  HostFile f = OpenByFileKind("old.dsn", "r", &work);
  ASSERT_NE(f, nullptr);
  host.Close(f);
  EXPECT_FALSE(DeleteFileByPath(work.text));
  EXPECT_TRUE(fs::exists(install / "designs/old.dsn"));
  f = OpenByFileKind("mine.dsn", "r", &work);
  ASSERT_NE(f, nullptr);
  host.Close(f);
  EXPECT_TRUE(DeleteFileByPath(work.text));
  EXPECT_FALSE(fs::exists(user / "designs/mine.dsn"));
}

TEST_F(FileLayerTest, ArchiveStandsInForAFolderAndListingsGiveEachNameOnce) {
  // The archive lies where install/strings would be, and its members are opened by their plain
  // names. extra.str is also a loose user file, so it serves both the precedence check and the
  // check for repeated names.
  WriteBytes(install / "strings.pak", PackBytes({{"global.str", "title Workshop\n"}, {"extra.str", "a b\n"}}));
  WriteBytes(user / "strings/extra.str", "user copy\n");
  WriteBytes(user / "worlds/one.wld", "");
  WriteBytes(install / "worlds/one.wld", "");
  WriteBytes(install / "worlds/Two.WLD", "");
  WriteBytes(install / "worlds/skip.txt", "");
  Start(cwd);
  EXPECT_EQ(Read("global.str"), "title Workshop\n");
  EXPECT_EQ(Read("extra.str"), "user copy\n");  // a plain file of the second path wins

  StringList worlds;
  ListFilesMatching("wld", &worlds);
  // The second call adds to the same list with the other spelling of the extension. one.wld can be
  // met four times, in two base paths by two calls, and must still be listed once.
  ListFilesMatching(".wld", &worlds);
  std::vector<std::string> w = Names(worlds);
  std::sort(w.begin(), w.end());
  // Listed names keep their case on disk, and capitals sort before small letters, so Two.WLD comes
  // first.
  EXPECT_EQ(w, (std::vector<std::string>{"Two.WLD", "one.wld"}));

  StringList strings;
  ListFilesMatching("*.str", &strings);
  std::vector<std::string> s = Names(strings);
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, (std::vector<std::string>{"extra.str", "global.str"}));
}

TEST_F(FileLayerTest, NoKindNamesLiveInTheProfileFolder) {
  Start(cwd);
  // These globals are not part of FileLayerOptions, so the test assigns them itself.
  // MakeFolderOfKind puts a prf name under DataFolderPath, here giving user/profiles/Ada.
  DataFolderPath.AssignCStr((user.string() + "/profiles/").c_str());
  ProfileName.AssignCStr("Ada");
  ProfileFolderPath.AssignCStr((user.string() + "/profiles/Ada/").c_str());
  EXPECT_TRUE(MakeFolderOfKind("prf", "Ada"));
  EXPECT_TRUE(fs::is_directory(user / "profiles/Ada"));  // the folder keeps the typed case

  HostFile f = host.Open("Settings.PRF", "w");
  ASSERT_NE(f, nullptr);
  host.PrintF(f, "level 3\n");
  host.Close(f);
  EXPECT_EQ(ReadBytes(user / "profiles/Ada/settings.prf"), "level 3\n");
  EXPECT_EQ(Read("settings.prf"), "level 3\n");
  StringList in_profile;
  ListFilesMatching("prf", &in_profile);
  EXPECT_EQ(Names(in_profile), (std::vector<std::string>{"settings.prf"}));

  StringList profiles;
  DataFolderPath.AssignCStr((user.string() + "\\profiles\\").c_str());  // either separator
  // For the same extension this gives the folders under DataFolderPath, one for each profile,
  // where ListFilesMatching gave the files inside the current profile.
  ListSubdirectories(".prf", &profiles);
  EXPECT_EQ(Names(profiles), (std::vector<std::string>{"Ada"}));
  EXPECT_FALSE(RemoveFolderOfKind("prf", "Ada"));  // not empty
  fs::remove(user / "profiles/Ada/settings.prf");
  EXPECT_TRUE(RemoveFolderOfKind("prf", "Ada"));
}

TEST_F(FileLayerTest, PlayerNamesMustBeOneSafeComponent) {
  Start(cwd);
  DataFolderPath.AssignCStr((user.string() + "/profiles/").c_str());
  const struct {
    const char* name;
    bool ok;
  } rows[] = {{"..", false}, {".", false},    {"", false},       {"a/b", false}, {"a\\b", false},
              {"c:", false}, {"tab\there", false}, {"a..b", true}, {"Ada Lovelace", true}, {".hidden", true}};
  for (const auto& r : rows) {
    EXPECT_EQ(NameIsSafePathComponent(r.name, 4), r.ok) << r.name;
    // Making the folder must agree with the name check, so a rejected name is never turned into a
    // path. Two dots are refused only as the whole name: ".." fails and "a..b" passes.
    EXPECT_EQ(MakeFolderOfKind("prf", r.name), r.ok) << r.name;
  }
  EXPECT_TRUE(fs::is_directory(user / "profiles/a..b"));
  EXPECT_FALSE(fs::exists(user / "b"));
  // The second argument is length reserved after the name: 251 + 4 = 255 still fits, 252 + 4 = 256
  // does not.
  EXPECT_FALSE(NameIsSafePathComponent(std::string(252, 'n').c_str(), 4));
  EXPECT_TRUE(NameIsSafePathComponent(std::string(251, 'n').c_str(), 4));
  EXPECT_FALSE(MakeFolderOfKind("dsn", ".."));
}

TEST_F(FileLayerTest, BasePathsFromTheSettingsFileAndTheDefaults) {
  fs::path other = scratch.path() / "other-install";
  WriteBytes(other / "worlds/s.wld", "settings");
  WriteBytes(scratch.path() / "config/workshop/settings.txt", "install_path " + other.string() + "\n");
  fs::current_path(cwd);
  // With empty options the install path has to come from the settings file and the user path from
  // XDG_DATA_HOME.
  FileLayerSetOptions(FileLayerOptions{});
  ASSERT_TRUE(InstallFileLayer(&host));
  EXPECT_EQ(std::string(InstallPath.text), other.string() + "/");
  EXPECT_EQ(std::string(SecondPath.text), (scratch.path() / "xdg-data/workshop/").string());
  EXPECT_TRUE(fs::is_directory(scratch.path() / "xdg-data/workshop/worlds"));
  EXPECT_EQ(Read("s.wld"), "settings");
  EXPECT_EQ(std::string(SettingsFilePath()), (scratch.path() / "config/workshop/settings.txt").string());
  // Start below installs the layer again, so the first installation is taken out first.
  RemoveFileLayer();

  // A second path that is the current directory is dropped.
  fs::create_directories(user);
  Start(user);
  // The folder stays in use as the current directory, so it is searched once and not twice. When
  // the current directory equals the install folder, it is the current path that is dropped
  // instead.
  EXPECT_EQ(SecondPath.length, 0);
  EXPECT_EQ(std::string(CurrentDirPath.text), user.string() + "/");
}

TEST_F(FileLayerTest, CommandLineChoosesTheBasePaths) {
  PlatformSettings run;
  run.data_dir = install.string();
  // The trailing backslash must become the single "/" that a stored base path ends in, not stay in
  // front of an added one.
  run.user_dir = user.string() + "\\";  // either separator ends a base path
  cmdline_apply(run);
  fs::current_path(cwd);
  ASSERT_TRUE(InstallFileLayer(&host));
  EXPECT_EQ(std::string(InstallPath.text), install.string() + "/");
  EXPECT_EQ(std::string(SecondPath.text), user.string() + "/");
  // SetUp clears these settings only for this fixture, so they are put back for tests of other
  // fixtures in the same process.
  cmdline_apply(PlatformSettings{});
}

TEST_F(FileLayerTest, GeneratedStringTableLoadsFromItsArchive) {
  fs::current_path(cwd);
  FileLayerOptions o;
  std::string u = user.string();
  o.user_path = u.c_str();  // the install path stays the built content
  FileLayerSetOptions(o);
  ASSERT_TRUE(InstallFileLayer(&host));
  EXPECT_EQ(std::string(InstallPath.text), std::string(WS_DATA_DIR) + "/");
  KeyValueTable strings;
  strings.Load("global.str");
  ASSERT_NE(strings.Find("title"), nullptr);
  EXPECT_STREQ(strings.Find("title")->text, "Workshop");
  // "missing file" is a key of the table, with a space in it: the check is that it is found.
  ASSERT_NE(strings.Find("missing file"), nullptr);
}

}  // namespace
