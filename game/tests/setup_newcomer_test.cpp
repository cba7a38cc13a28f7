// A newcomer's first run (golden/setup_newcomer.jnl, recorded from the live
// program at a fake clock of 33 ms a frame and seed 1 on a user folder that
// did not exist): both setup films, the first-run question, the setup screen on
// the first demo setup, its pages, the browser with type-ahead, the chosen
// setup, back, then the workshop. Its three screenshots (page 4, the browser,
// page 5) match the checked-in hashes (golden/setup_newcomer_shots.txt) in
// every build type.
#include <cstring>
#include <fstream>

#include "game/profile.h"
#include "game/setup_file_screen.h"
#include "game/workshop_screen.h"
#include "game_fixture.h"
#include "gui/list_box.h"

namespace {

constexpr int kRunFrames = 200;
const char* const kShots[] = {"shot000.bmp", "shot001.bmp", "shot002.bmp"};

TEST_F(GameRun, TheNewcomerSeesTheFilmsTheSetupPagesAndTheBrowserThenTheWorkshop) {
  gallery = false;
  std::vector<std::string> films, pages;
  int boxes = 0;
  std::string typedAhead;  // the browser's selection when it came to rest the last time
  bool workshop = false;
  Scene* lastBox = nullptr;
  on_tick = [&] {
    if (auto* box = dynamic_cast<MessageBoxScreen*>(SceneOverlay()); box && box != lastBox) {
      ++boxes;
      lastBox = box;
    }
    // The setup flow's films (the start-up movies before them are the boot's).
    if (auto* movie = dynamic_cast<MovieScene*>(SceneCurrent()); movie && std::strstr(movie->fileName.text, "setup"))
      if (films.empty() || films.back() != movie->fileName.text) films.push_back(movie->fileName.text);
    if (auto* setup = dynamic_cast<SetupScreen*>(SceneCurrent())) {
      const std::string page = std::to_string(setup->page) + " " + CurrentSetupName.text;
      if (pages.empty() || pages.back() != page) pages.push_back(page);
    }
    if (auto* browser = dynamic_cast<SetupFileScreen*>(SceneCurrent());
        browser && browser->slideSpeed == 0.0f && browser->fileList && browser->fileList->selected) {
      if (pages.empty() || pages.back() != "browser") pages.push_back("browser");
      typedAhead = browser->fileList->selected->shownText.text;
    }
    workshop = dynamic_cast<WorkshopScreen*>(SceneCurrent()) != nullptr;
  };
  const std::string journal = std::string(WS_SOURCE_DIR) + "/game/tests/golden/setup_newcomer.jnl";
  ASSERT_EQ(Run(kRunFrames, {"--fake-clock", "33", "--seed", "1", "--journal", journal}), 0);
  EXPECT_EQ(films, (std::vector<std::string>{"setup_film2.flc", "setup_film3.flc"}));
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(pages, (std::vector<std::string>{"4 gallery_heavy.set", "2 gallery_heavy.set", "1 gallery_heavy.set",
                                             "0 gallery_heavy.set", "browser", "5 scout_fast.sub",
                                             "4 gallery_heavy.set"}));
  EXPECT_EQ(typedAhead, "Fast scout");
  EXPECT_TRUE(workshop);

  std::string actual;
  const char* const names[] = {"page4", "browser", "page5"};
  for (int i = 0; i < 3; ++i)
    actual += std::string(names[i]) + " " +
              std::to_string(BytesHash(ReadFileBytes(user + "/screenshots/" + kShots[i]))) + "\n";
  const std::string golden = ReadFileBytes(std::string(WS_SOURCE_DIR) + "/game/tests/golden/setup_newcomer_shots.txt");
  if (actual != golden) {
    const std::string written = std::string(WS_DATA_DIR) + "/../setup_newcomer_shots.txt";
    std::ofstream(written) << actual;
    ADD_FAILURE() << "the newcomer's shots differ from their golden; this run's hashes: " << written;
  }
}

}  // namespace
