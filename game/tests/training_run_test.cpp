// A newcomer's first training run (golden/training_run.jnl, recorded from the
// live program at a fake clock of 33 ms a frame and seed 1 on a user folder
// that did not exist): the boot, the workshop, the demo Scout loaded in the
// design files, the training mission from the workshop's button and a drive
// along the court. Its three screenshots (the workshop with the Scout, the
// level's start, after the drive) match the checked-in hashes
// (golden/training_run_shots.txt) in every build type; the user folder then
// holds only its kind folders, an empty profile folder and the shots, and the
// install folder is as it was.
#include <filesystem>
#include <fstream>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/game_screen.h"
#include "game/part.h"
#include "game_fixture.h"
#include "platform/file_kinds.h"

namespace {

constexpr int kRunFrames = 392;
const char* const kShots[] = {"shot000.bmp", "shot001.bmp", "shot002.bmp"};

// The folders the file layer makes under the user path.
std::set<std::string> KindFolders() {
  std::set<std::string> names;
  for (int32_t k = 0; k < kFileKindCount; ++k) {
    std::istringstream words(FileKindTable[k].folders);
    std::string folder;
    while (words >> folder) names.insert(folder.substr(0, folder.find('/')));
  }
  return names;
}

TEST_F(GameRun, TheTrainingRunShowsTheCheckedInShotsAndLeavesOnlyThemBehind) {
  gallery = false;
  std::filesystem::remove_all(user);  // a user folder the run makes
  const auto install = FolderSnapshot(WS_DATA_DIR);
  Vec3 start{}, end{};
  bool playing = false;
  int frame = 0;
  on_tick = [&] {
    ++frame;
    GameObject* player = CurrentGameScreen && world_current ? world_current->player : nullptr;
    if (player && !playing) start = player->position;
    playing = player != nullptr;
    if (player) end = player->position;
  };
  const std::string journal = std::string(WS_SOURCE_DIR) + "/game/tests/golden/training_run.jnl";
  ASSERT_EQ(Run(kRunFrames, {"--fake-clock", "33", "--seed", "1", "--journal", journal}), 0);
  EXPECT_EQ(frame, kRunFrames);
  EXPECT_TRUE(playing);  // the level still runs at the end
  EXPECT_GT(std::fabs(end.x - start.x) + std::fabs(end.y - start.y), 2.0f);

  std::string actual;
  const char* const names[] = {"workshop", "level_start", "driven"};
  for (int i = 0; i < 3; ++i)
    actual += std::string(names[i]) + " " +
              std::to_string(BytesHash(ReadFileBytes(user + "/screenshots/" + kShots[i]))) + "\n";
  const std::string golden = ReadFileBytes(std::string(WS_SOURCE_DIR) + "/game/tests/golden/training_run_shots.txt");
  if (actual != golden) {
    const std::string written = std::string(WS_DATA_DIR) + "/../training_run_shots.txt";
    std::ofstream(written) << actual;
    ADD_FAILURE() << "the training run's shots differ from their golden; this run's hashes: " << written;
  }

  std::set<std::string> folders = KindFolders();
  folders.insert("profiles");     // the profile folder, empty without a profile
  folders.insert("screenshots");  // the shots' folder
  for (const auto& e : std::filesystem::directory_iterator(user)) {
    const std::string name = e.path().filename().string();
    ASSERT_TRUE(e.is_directory()) << name;
    EXPECT_TRUE(folders.count(name)) << name;
    std::set<std::string> inside;
    for (const auto& f : std::filesystem::recursive_directory_iterator(e.path()))
      inside.insert(f.path().filename().string());
    EXPECT_EQ(inside, name == "screenshots" ? std::set<std::string>(std::begin(kShots), std::end(kShots))
                                            : std::set<std::string>{})
        << name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(user + "/profiles"));
  EXPECT_EQ(FolderSnapshot(WS_DATA_DIR), install);
}

}  // namespace
