// Tests of files in the player's folders: the file layer over a scratch
// second path (user/) and current directory (cwd/), with the generated data
// folder as the read-only install path, and the data folder built under the
// second path. The demo catalogue and missions are at hand.
#pragma once
#include <stdlib.h>

#include "game/missions.h"
#include "game/profile.h"
#include "game/progress_flags.h"
#include "part_fixture.h"
#include "platform/command_line.h"
#include "platform/file_kinds.h"

class DataFolderTest : public PartTest {
 protected:
  std::filesystem::path user, saved_cwd;

  void SetUp() override {
    PartTest::SetUp();
    user = std::filesystem::path(scratch) / "user";
    std::filesystem::create_directories(std::filesystem::path(scratch) / "cwd");
    saved_cwd = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(scratch) / "cwd");
    cmdline_apply(PlatformSettings{});
    setenv("XDG_CONFIG_HOME", (std::filesystem::path(scratch) / "config").c_str(), 1);
    FileLayerOptions o;
    const std::string u = user.string();
    o.install_path = WS_DATA_DIR;
    o.user_path = u.c_str();
    FileLayerSetOptions(o);
    ASSERT_TRUE(InstallFileLayer(&host));
    ASSERT_TRUE(BuildDataFolderPath());
    ResetSettings();
  }
  void TearDown() override {
    gDesign.list.Clear();
    gDesign.name.Release();
    MissionListFree();
    ResetSettings();
    RemoveFileLayer();
    FileLayerSetOptions(FileLayerOptions{});
    std::filesystem::current_path(saved_cwd);
    PartTest::TearDown();
  }
  static void ResetSettings() {
    BrightnessSetting = 0;
    ScreenSizeSetting = 100;
    MusicVolumeSetting = SoundVolumeSetting = 100;
    SubtitlesSetting = 0;
    CurrentSetupName.Release();
    ProgressFlags = 0;
  }
  // The demo catalogue and missions.
  static void LoadCampaign() {
    LoadDemo();
    ASSERT_GT(MissionListLoad(nullptr), 0);
  }
  std::filesystem::path Profiles() const { return user / "profiles"; }
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
};
