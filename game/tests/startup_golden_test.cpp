// The returning player's start-up, played by its journal
// (golden/returning_startup.jnl) at a fake clock of 33 ms a frame and seed 1:
// the question answered Yes, the first start-up movie, the workshop; then the
// workshop's start-up navigation replays the sequence from its title: the
// title held, the crawl over its movie. F12 shots of the
// question, the movie, the title and the crawl match the checked-in hashes
// (golden/startup_shots.txt) in every build type. Beside it, the demo files
// the sequence names fit their scenes.
#include <fstream>
#include <sstream>

#include "front/front_tuning.h"
#include "game/progress_flags.h"
#include "game/startup_sequence.h"
#include "game/text_crawl.h"
#include "game/workshop_screen.h"
#include "game_fixture.h"
#include "gui/scene.h"
#include "gui/widget.h"

namespace {

// The frame at which the workshop is sent the start-up navigation (it shows by
// then), which replays the sequence from its title; the run ends when the
// crawl has been shot.
constexpr int kReplayFrame = 260;
constexpr int32_t kNavigateStartup = 101;
constexpr int kRunFrames = 1080;

uint32_t Little16(const std::string& bytes, size_t at) {
  return at + 1 < bytes.size() ? uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 : 0;
}

class StartupGolden : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    gallery = false;
    // A returning player: one profile in the user folder.
    std::filesystem::create_directories(user + "/profiles/ada");
    std::ofstream(user + "/profiles/ada/ada.prf") << "title ada\nprogress 0x00000000\n";
  }
};

TEST_F(StartupGolden, TheReturningPlayersStartUpAndTheTitleAndCrawlShowTheirShots) {
  std::vector<std::pair<std::string, uint64_t>> golden;
  {
    std::istringstream lines(ReadFileBytes(std::string(WS_SOURCE_DIR) + "/game/tests/golden/startup_shots.txt"));
    std::string name;
    uint64_t hash;
    while (lines >> name >> hash) golden.push_back({name, hash});
  }
  ASSERT_EQ(golden.size(), 4u);
  int frame = 0;
  bool workshop_before_replay = false, title_shown = false, crawl_shown = false;
  uint32_t flags_at_workshop = 0;
  on_tick = [&] {
    ++frame;
    Scene* current = SceneCurrent();
    if (frame == kReplayFrame) {
      workshop_before_replay = dynamic_cast<WorkshopScreen*>(current) != nullptr;
      flags_at_workshop = ProgressFlags;
      WidgetMessage startup{kNavigateStartup, 0, nullptr, nullptr};
      startup.Send();
    }
    title_shown |= dynamic_cast<VideoScreen*>(current) != nullptr;
    crawl_shown |= dynamic_cast<TextCrawlScene*>(current) != nullptr;
  };
  const std::string journal = std::string(WS_SOURCE_DIR) + "/game/tests/golden/returning_startup.jnl";
  ASSERT_EQ(Run(kRunFrames, {"--fake-clock", "33", "--seed", "1", "--journal", journal}), 0);
  EXPECT_TRUE(workshop_before_replay);
  // Yes: the workshop opened its help on the way in, trading the answer's bit
  // for its own first-visit bit.
  EXPECT_EQ(flags_at_workshop & (kProgressStartupAnswered | 0x80000000u), 0x80000000u);
  EXPECT_TRUE(title_shown);
  EXPECT_TRUE(crawl_shown);

  std::string actual;
  bool differs = false;
  for (size_t i = 0; i < golden.size(); ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "/screenshots/shot%03zu.bmp", i);
    const std::string shot = ReadFileBytes(user + file);
    EXPECT_FALSE(shot.empty()) << golden[i].first;
    actual += golden[i].first + " " + std::to_string(BytesHash(shot)) + "\n";
    differs |= BytesHash(shot) != golden[i].second;
  }
  if (differs) {
    const std::string written = std::string(WS_DATA_DIR) + "/../startup_shots.txt";
    std::ofstream(written) << actual;
    ADD_FAILURE() << "the start-up's shots differ from their golden hashes; this run's: " << written << "\n" << actual;
  }
}

// The crawl file uses every layout code; the crawl's movie runs past the
// crawl's last frame; the start-up movies are full-screen FLICs.
TEST(StartupContent, TheDemoFilesFitTheirScenes) {
  const std::string data = WS_DATA_DIR;
  std::istringstream crawl(ReadFileBytes(data + "/movies/" + kCrawlText));
  std::string line;
  std::getline(crawl, line);
  EXPECT_EQ(line, "title");
  bool centred = false, blank = false, justified = false, left = false;
  while (std::getline(crawl, line)) {
    ASSERT_FALSE(line.empty());
    centred |= line[0] == '!';
    blank |= line[0] == '$';
    justified |= line[0] == '*';
    left |= line[0] != '!' && line[0] != '$' && line[0] != '*';
  }
  EXPECT_TRUE(centred && blank && justified && left);
  // The movie's header record: its frame count, then the palette and the rate.
  const std::string movie = ReadFileBytes(data + "/movies/" + kCrawlMovie);
  ASSERT_GT(movie.size(), 800u);
  EXPECT_EQ(movie.substr(8, 4), "AHDR");
  EXPECT_GT(Little16(movie, 18), uint32_t(kCrawlLastFrame));
  EXPECT_EQ(Little16(movie, 16 + 774), 20u);
  for (const char* name : {kStartupFirstMovie, kStartupSecondMovie}) {
    const std::string flic = ReadFileBytes(data + "/movies/" + name);
    EXPECT_EQ(Little16(flic, 4), 0xAF12u) << name;
    EXPECT_EQ(Little16(flic, 8), 640u) << name;
    EXPECT_EQ(Little16(flic, 10), 480u) << name;
  }
}

}  // namespace
