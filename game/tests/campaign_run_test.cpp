// The whole campaign played headless from its commented journals in the data
// tree (data/journals/, re-recordable with --record) under a fake clock of 33
// ms a frame and seed 1, from a fresh user folder, in two runs.
// Run 1 (campaign_first.jnl): the setup flow, the demo scout loaded, training;
// the first profile made in the options, the scout loaded again; the campaign:
// the den first left and lost, tried again and won by driving onto its crystal;
// the others won by the item debug word; the map left once; the final mission,
// the rank film, the credits, the options' quit. Run 2 (campaign_return.jnl): the returning player's
// start-up, the profile chosen in the options, the introduction replayed (F12 on
// the title and the crawl), quit. Run 1's shots: the map before the final mission
// and the rank film's caption.
// Both runs end with exit code 0; after run 1 the profile holds every mission's
// level, the milestone bits, the rewards and the design, and run 2 saves it
// unchanged; the F12 shots match the checked-in hashes (golden/
// campaign_shots.txt: one "run name hash" a shot, in shot order) in every build
// type; the install path is left as it was.
#include <filesystem>
#include <fstream>
#include <set>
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

// What run 1 leaves in the profile: the missions' levels reached (the campaign
// missions once, the others done), the milestones (campaign opened 0x1, bonus
// done 0x4, gate won 0x8, campaign won 0x10), the three campaign rewards
// unlocked and the scout as the design.
const char* const kProfileLines[] = {
    "title Ada",          "progress 0x0000001D", "\"wheel_spiked\"",      "\"arm_drill\"",
    "\"hull_armoured\"",  "\"level1\" 1 0",        "\"level2\" 1 0",        "\"level3\" 1 0",
    "\"crystal_run\" 3 1", "\"gate_pass\" 3 1",     "\"final_run\" 3 1",     "title Scout",
    "parts 5",
};

TEST_F(CampaignRun, TwoRunsPlayTheWholeCampaignAndTheReturningPlayersStart) {
  ASSERT_FALSE(golden.empty());
  const auto install = FolderSnapshot(WS_DATA_DIR);
  EXPECT_EQ(Play("campaign_first"), 0);
  const std::string profile = user + "/profiles/Ada/ada.prf";
  const std::string saved = ReadFileBytes(profile);
  ASSERT_FALSE(saved.empty()) << profile;
  std::istringstream lines(saved);
  std::set<std::string> held;
  for (std::string line; std::getline(lines, line);) held.insert(line);
  for (const char* line : kProfileLines) EXPECT_TRUE(held.count(line)) << line << " is not in\n" << saved;

  EXPECT_EQ(Play("campaign_return"), 0);
  EXPECT_EQ(ReadFileBytes(profile), saved);
  ExpectGoldenShots();
  EXPECT_EQ(FolderSnapshot(WS_DATA_DIR), install);
}

}  // namespace
