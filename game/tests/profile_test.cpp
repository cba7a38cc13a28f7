/*
 * Checks that a player's profile (settings, progress, unlocked parts, missions and the current
 * design) survives saving and loading, and that bad names, cut-off files and failed writes do no
 * damage. Tests either fill the global state, save, scramble and load it, or write profile text by
 * hand and look at what the loader makes of it. Parts and missions have to be loaded first, since
 * a profile refers to them by name. A profile is a folder holding a file of the same name in lower
 * case.
 */
#include <signal.h>
#include <sys/resource.h>

#include "data_folder_fixture.h"
#include "game/design_file.h"
#include "platform/string_list.h"

namespace {

using ProfileTest = DataFolderTest;

// Copies the texts into a vector, so that a test can sort and compare them without relying on the
// order of the list.
std::vector<std::string> Names(const StringList& list) {
  std::vector<std::string> out;
  for (StringListNode* n = list.First(); n; n = n->next) out.push_back(n->text.text);
  return out;
}

TEST_F(ProfileTest, SettingsProgressUnlocksMissionsAndTheDesignRoundTrip) {
  LoadCampaign();
  // The part and the mission below have blanks in their names, to show that the profile file
  // quotes them. The reward line makes the part locked at the start.
  Put(user / "parts" / "spaced.prt", "part long arm\nmodel arm_long.mdl\ncategory arm\nreward\nend\n");
  PartCatalogueReadFile("spaced.prt");
  // The hash is built again after the extra file is read, so that FindPartType finds the new part.
  PartCatalogueHash();
  Put(user / "missions" / "spaced.msn", "mission \"far away\"\nbonus\nend\n");
  MissionListReadFile("spaced.msn");

  ASSERT_TRUE(CreateProfile("Ada Lovelace"));
  // Both values have the top bit set, which a signed 32-bit read would clip or refuse.
  for (uint32_t flags : {0x80000000u, 0xFFFFFFFFu}) {
    BrightnessSetting = 4;
    ScreenSizeSetting = 70;
    MusicVolumeSetting = 40;
    SoundVolumeSetting = 0;
    SubtitlesSetting = 1;
    ProgressFlags = flags;
    CurrentSetupName.AssignCStr("my setup");
    // Both are set against their starting state, so a load that merely restored the defaults would
    // fail the checks below.
    FindPartType("long arm")->unlocked = 1;
    FindPartType("hull_scout")->unlocked = 0;
    MissionRecord* far = gMissionList.Find("far away");
    far->listed = 1;
    far->level = 3;
    far->briefingSeen = 1;
    gMissionList.missions[0]->level = 2;
    gDesign.name.AssignCStr("Long reach");
    gDesign.list.Append(FindPartType("hull_strider")->CreatePart());
    gDesign.list.Append(FindPartType("long arm")->CreatePart());
    Part* arm = gDesign.list.parts[1];
    // The socket is chosen by the arm's own category, as a plug and its socket must match.
    ASSERT_TRUE(arm->Attach(gDesign.list.parts[0], SocketFor(gDesign.list.parts[0], arm->Category())));
    ASSERT_TRUE(SaveProfile());
    const std::string saved = Slurp(Profiles() / "Ada Lovelace" / "ada lovelace.prf");
    EXPECT_NE(saved.find("\"long arm\""), std::string::npos);

    // Scramble, then load.
    ResetSettings();
    // Everything is unlocked here, so each 0 found after the load was put there by the loader.
    for (int32_t i = 0; i < gPartCatalogue.count; ++i) gPartCatalogue.types[i]->unlocked = 1;
    for (MissionRecord* m : gMissionList.missions) m->level = 1;
    gDesign.list.Clear();
    gDesign.name.Release();
    ASSERT_TRUE(LoadProfile("Ada Lovelace"));
    EXPECT_STREQ(ProfileName.text, "Ada Lovelace");
    EXPECT_EQ(BrightnessSetting, 4);
    EXPECT_EQ(ScreenSizeSetting, 70);
    EXPECT_EQ(MusicVolumeSetting, 40);
    EXPECT_EQ(SoundVolumeSetting, 0);
    EXPECT_EQ(SubtitlesSetting, 1);
    EXPECT_EQ(ProgressFlags, flags);
    EXPECT_STREQ(CurrentSetupName.text, "my setup");
    EXPECT_EQ(FindPartType("long arm")->unlocked, 1);
    EXPECT_EQ(FindPartType("hull_scout")->unlocked, 0);
    EXPECT_EQ(FindPartType("cabin_glass")->unlocked, 0);  // locked at the start
    // far was fetched before the load and is still used here: loading changes the mission records
    // in place.
    EXPECT_EQ(far->listed, 1);
    EXPECT_EQ(far->level, 3);
    EXPECT_EQ(far->briefingSeen, 1);
    EXPECT_EQ(gMissionList.missions[0]->level, 2);
    EXPECT_EQ(gMissionList.Find("gate_pass")->listed, 0);
    ASSERT_EQ(gDesign.list.Count(), 2);
    EXPECT_STREQ(gDesign.name.text, "Long reach");
    EXPECT_EQ(gDesign.list.parts[1]->plug.attached, gDesign.list.parts[0]);
    ASSERT_TRUE(SaveProfile());
    // Saving the loaded state gives the same bytes, which also covers fields that are not checked
    // one by one.
    EXPECT_EQ(Slurp(Profiles() / "Ada Lovelace" / "ada lovelace.prf"), saved);
    // The second round appends its own two parts and expects a count of 2, so the list has to be
    // empty again.
    gDesign.list.Clear();
  }
}

TEST_F(ProfileTest, LoadedValuesAreClampedAndUnknownMissionsSkipped) {
  LoadCampaign();
  // Set beforehand so that the reset by the load can be seen.
  gMissionList.Find("crystal_run")->listed = 1;
  // Each number lies outside its range and should land on the nearest limit: brightness 99 becomes
  // 9, screen size 10 becomes 50, and level 9 becomes 3. The mission "gone" does not exist and
  // must not make the load fail.
  Put(Profiles() / "clamp" / "clamp.prf",
      "title clamp\nbrightness 99\nscreen_size 10\nmusic_volume -5\nsound_volume 500\n"
      "missions\n\"level2\" 9 1\n\"gone\" 2 1\n\"level1\" -3 0\nend\n");
  ASSERT_TRUE(LoadProfile("clamp"));
  EXPECT_EQ(BrightnessSetting, 9);
  EXPECT_EQ(ScreenSizeSetting, 50);
  EXPECT_EQ(MusicVolumeSetting, 0);
  EXPECT_EQ(SoundVolumeSetting, 100);
  EXPECT_EQ(gMissionList.Find("level2")->level, 3);
  EXPECT_EQ(gMissionList.Find("level1")->level, 0);
  EXPECT_EQ(gMissionList.Find("level3")->listed, 1);       // a campaign mission
  EXPECT_EQ(gMissionList.Find("crystal_run")->listed, 0);  // reset, not named
  // A later profile without a subtitles line leaves them on.
  SubtitlesSetting = 1;
  Put(Profiles() / "quiet" / "quiet.prf", "title quiet\n");
  ASSERT_TRUE(LoadProfile("quiet"));
  EXPECT_EQ(SubtitlesSetting, 1);
}

TEST_F(ProfileTest, TheFolderNamesTheProfileAndBlocksCutOffFail) {
  LoadCampaign();
  Put(Profiles() / "ada" / "ada.prf", "title Someone Else\nprogress 0x10\n");
  ASSERT_TRUE(LoadProfile("ada"));
  EXPECT_STREQ(ProfileName.text, "ada");
  // Progress is read as hexadecimal when it has the 0x prefix.
  EXPECT_EQ(ProgressFlags, 0x10u);
  EXPECT_EQ(Reported("it keeps its folder's name ada"), 1);

  // Four ways to break off: parts, missions and design without their end line, and a design that
  // announces two parts but lists one.
  for (const char* cut : {"parts\n\"hull_scout\"\n", "missions\n\"level1\" 1 1\n",
                          "design\nmachine\nparts 1\n\"hull_scout\" 0 0 0 0\n", "design\nparts 2\n\"hull_scout\" 0 0 0 0\nend\n"}) {
    // Reports and design are cleared on each pass, so that nothing left by the last broken file
    // counts for this one.
    reports.clear();
    gDesign.list.Clear();
    Put(Profiles() / "cut" / "cut.prf", std::string("title cut\n") + cut);
    EXPECT_FALSE(LoadProfile("cut")) << cut;
    EXPECT_GE(Reported("cut.prf("), 1) << cut;
  }
  EXPECT_FALSE(LoadProfile("nobody"));  // no file
}

TEST_F(ProfileTest, ListingKeepsFoldersWithTheirOwnProfileFile) {
  Put(Profiles() / "ada" / "ada.prf", "title ada\n");
  Put(Profiles() / "Bob" / "bob.prf", "title Bob\n");
  Put(Profiles() / "carl" / "dora.prf", "title dora\n");  // named differently
  std::filesystem::create_directories(Profiles() / "empty");
  StringList names;
  ListProfiles(&names);
  std::vector<std::string> got = Names(names);
  // The sort goes by byte value, which puts the capital B before the small a.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"Bob", "ada"}));
}

TEST_F(ProfileTest, UnsafeNamesTouchNothing) {
  // A well-formed profile outside the profiles folder, there to be found if a name could climb
  // out. Its progress of 7 would show in ProgressFlags.
  Put(user / "x" / "x.prf", "title x\nprogress 7\n");
  // Common file systems allow 255 bytes in a name, so 300 is too long.
  const std::string long_name(300, 'a');
  for (const char* name : {"../x", "a/b", "", "..", "c:d", long_name.c_str()}) {
    EXPECT_FALSE(CreateProfile(name)) << name;
    EXPECT_FALSE(LoadProfile(name)) << name;
    EXPECT_FALSE(DeleteProfile(name)) << name;
  }
  EXPECT_EQ(ProgressFlags, 0u);
  EXPECT_EQ(ProfileName.length, 0);
  EXPECT_TRUE(std::filesystem::exists(user / "x" / "x.prf"));
  EXPECT_FALSE(std::filesystem::exists(user / "a"));
  EXPECT_TRUE(std::filesystem::is_empty(Profiles()));
}

TEST_F(ProfileTest, DeleteRemovesThePlainFilesThenTheFolder) {
  ASSERT_TRUE(CreateProfile("ada"));
  // A file that the profile code did not write goes as well, since the folder must be empty before
  // it can be removed.
  Put(Profiles() / "ada" / "notes.txt", "x");
  EXPECT_TRUE(DeleteProfile("ada"));
  EXPECT_FALSE(std::filesystem::exists(Profiles() / "ada"));
  EXPECT_FALSE(DeleteProfile("ada"));  // gone
  // A folder below is never entered, and then the delete fails.
  ASSERT_TRUE(CreateProfile("bob"));
  Put(Profiles() / "bob" / "keep" / "deep.txt", "x");
  EXPECT_FALSE(DeleteProfile("bob"));
  EXPECT_TRUE(std::filesystem::exists(Profiles() / "bob" / "keep" / "deep.txt"));
}

TEST_F(ProfileTest, AFailedSaveReturnsFalseAndKeepsTheOldFile) {
  LoadCampaign();
  EXPECT_FALSE(SaveProfile());  // no profile: nothing written
  ASSERT_TRUE(CreateProfile("ada"));
  const std::filesystem::path file = Profiles() / "ada" / "ada.prf";
  const std::string old = Slurp(file);
  // The file has to be well above the 64 bytes allowed below, or the limited save would fit and
  // succeed.
  ASSERT_GT(old.size(), 200u);
  ProgressFlags = 0x1F;
  // The disk takes only 64 bytes of the new file.
  signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
  // process.
  rlimit saved_limit;
  getrlimit(RLIMIT_FSIZE, &saved_limit);
  rlimit small = saved_limit;
  // Lowering just the soft limit lets the process raise it again afterwards without special
  // rights.
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = SaveProfile();
  // The limit is lifted before the checks, as it applies to any file the process writes, test
  // output included.
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  EXPECT_FALSE(saved);
  // The old file is whole, so a failed save must not have written over it.
  EXPECT_EQ(Slurp(file), old);
  // A new profile whose file cannot be written is not made current.
  setrlimit(RLIMIT_FSIZE, &small);
  const bool created = CreateProfile("bob");
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  EXPECT_FALSE(created);
  EXPECT_STREQ(ProfileName.text, "ada");
  // An open that fails: the folder is gone.
  std::filesystem::remove_all(Profiles() / "ada");
  EXPECT_FALSE(SaveProfile());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ProfileTest, DesignFilesSaveThroughTheSecondPathOnly) {
  LoadDemo();
  gDesign.list.Append(FindPartType("hull_scout")->CreatePart());
  ASSERT_TRUE(SaveDesignFile("scout.dsn", "Scout", gDesign.list));
  EXPECT_TRUE(std::filesystem::exists(user / "designs" / "scout.dsn"));
  // The file is read into a separate list, so the count cannot come from the part already in
  // gDesign.
  PartList back;
  TextString name;
  ASSERT_TRUE(LoadDesignFile("scout.dsn", &name, &back));
  EXPECT_STREQ(name.text, "Scout");
  EXPECT_EQ(back.Count(), 1);
  std::filesystem::remove_all(user / "designs");
  EXPECT_FALSE(SaveDesignFile("scout.dsn", "Scout", gDesign.list));  // the folder is gone: the open fails
}

}  // namespace
