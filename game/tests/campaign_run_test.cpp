// The campaign played headless from its commented journals in the data tree
// (data/journals/, re-recordable with --record) under a fake clock of 33 ms a
// frame and seed 1, from a fresh user folder. Run 1 (campaign_first.jnl): the
// boot, the workshop, the demo scout loaded in the design files, the campaign's
// opening film and mission map, the map left through the closing film, quit.
// Every run ends with exit code 0, its F12 shots match the checked-in hashes
// (golden/campaign_shots.txt: one "run name hash" a shot, in shot order) in
// every build type, and the install path is left as it was.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fixture.h"

namespace {

constexpr int kFrameCap = 20000;

struct Shot {
  std::string run, name;
  uint64_t hash = 0;
};

class CampaignRun : public GameRun {
 protected:
  std::vector<Shot> golden;
  std::vector<Shot> taken;

  void SetUp() override {
    GameRun::SetUp();
    gallery = false;
    std::istringstream lines(ReadFileBytes(std::string(WS_SOURCE_DIR) + "/game/tests/golden/campaign_shots.txt"));
    Shot s;
    while (lines >> s.run >> s.name >> s.hash) golden.push_back(s);
  }

  // Plays the run's journal; the shots it saved are hashed in order and taken
  // away, so that the next run numbers its own from 0.
  int Play(const std::string& run) {
    const std::string journal = std::string(WS_SOURCE_DIR) + "/data/journals/" + run + ".jnl";
    const int code = Run(kFrameCap, {"--fake-clock", "33", "--seed", "1", "--journal", journal});
    const std::string folder = user + "/screenshots";
    for (int n = 0;; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "/shot%03d.bmp", n);
      const std::string bytes = ReadFileBytes(folder + name);
      if (bytes.empty()) break;
      taken.push_back(Shot{run, "", BytesHash(bytes)});
    }
    std::filesystem::remove_all(folder);
    return code;
  }

  // The shots against the golden; on a difference this run's hashes are written
  // beside the data folder for re-recording.
  void ExpectGoldenShots() {
    std::string actual;
    bool same = taken.size() == golden.size();
    for (size_t i = 0; i < taken.size(); ++i) {
      const bool named = i < golden.size() && golden[i].run == taken[i].run;
      same = same && named && golden[i].hash == taken[i].hash;
      actual += taken[i].run + " " + (named ? golden[i].name : "shot" + std::to_string(i)) + " " +
                std::to_string(taken[i].hash) + "\n";
    }
    if (same) return;
    const std::string written = std::string(WS_DATA_DIR) + "/../campaign_shots.txt";
    std::ofstream(written) << actual;
    ADD_FAILURE() << "the campaign's shots differ from golden/campaign_shots.txt; this run's: " << written << "\n"
                  << actual;
  }
};

TEST_F(CampaignRun, TheJournalPlaysTheCampaignAndLeavesTheInstallAlone) {
  ASSERT_FALSE(golden.empty());
  const auto install = FolderSnapshot(WS_DATA_DIR);
  EXPECT_EQ(Play("campaign_first"), 0);
  ExpectGoldenShots();
  EXPECT_EQ(FolderSnapshot(WS_DATA_DIR), install);
}

}  // namespace
