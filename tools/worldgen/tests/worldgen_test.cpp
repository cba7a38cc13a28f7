// worldgen's layouts compile with worldc and pass world_dump's check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "layout.h"

namespace {

namespace fs = std::filesystem;

// Builds each layout twice to show that equal options give equal text, then passes it through a
// file to worldc and the compiled world to world_dump, judging both by exit status. The room count
// names the working directory, so the cases need different counts.
TEST(WorldGen, LayoutsCompileAndPassTheCheck) {
  struct Case {
    worldgen::Shape shape;
    int rooms;
    uint32_t seed;
  } cases[] = {{worldgen::Shape::kChain, 12, 1}, {worldgen::Shape::kMaze, 30, 2}, {worldgen::Shape::kMaze, 47, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rooms);
    std::string text = worldgen::make_layout({c.shape, c.rooms, c.seed, -1});
    EXPECT_EQ(text, worldgen::make_layout({c.shape, c.rooms, c.seed, -1}));
    fs::path dir = fs::temp_directory_path() / ("worldgen_" + std::to_string(c.rooms));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before worldc reads it.
    std::ofstream(dir / "w.wdl") << text;
    std::string compile = std::string(WS_WORLDC) + " " + (dir / "w.wdl").string() + " -o " + (dir / "w.wld").string();
    ASSERT_EQ(std::system(compile.c_str()), 0) << text;
    std::string check = std::string(WS_WORLD_DUMP) + " --data " + WS_DATA_DIR + " --check " + (dir / "w.wld").string() +
                        " > " + (dir / "out.txt").string();
    EXPECT_EQ(std::system(check.c_str()), 0);
    fs::remove_all(dir);
  }
}

// Looks for the words in a single text, so it relies on seed 7 drawing each feature within 200
// rooms; a change to the generator's random draws can call for another seed.
TEST(WorldGen, MazesHaveEveryKindOfDoorwayAndRoom) {
  std::string text = worldgen::make_layout({worldgen::Shape::kMaze, 200, 7, -1});
  for (const char* word : {" closed\n", " playerwall\n", "material=glass", "material=grille", "flags liquid",
                           "object ramp", "wall 1 wall_ew"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_NE(text, worldgen::make_layout({worldgen::Shape::kMaze, 200, 8, -1}));
}

}  // namespace
