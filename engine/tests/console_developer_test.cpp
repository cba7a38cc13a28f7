// The developer commands, registered in developer mode, on a level and without one.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/player.h"
#include "engine/world.h"
#include "level_fixture.h"
#include "platform/file_kinds.h"
#include "platform/heap_counters.h"

namespace {

// Sends both console hooks into one list, so printed lines and status texts can be checked alike.
// The list and Print are static because the hooks are plain function pointers with no place for an
// object. Since the list outlives a test, SetUp clears it.
class DeveloperCommands : public LevelTest {
 protected:
  static inline std::vector<std::string> lines;
  static int Print(const char* text) {
    lines.push_back(text);
    return 0;
  }

  void SetUp() override {
    LevelTest::SetUp();
    lines.clear();
    ASSERT_TRUE(eng_init(&host));
    // The mode bit must be set before con_init, which registers the commands that fit the mode,
    // and the hooks must follow con_init, which clears them.
    eng_option_word |= ENG_OPTION_DEVELOPER;
    con_init(64);
    con_set_hooks(Print, Print);
  }

  // Loads and begins the level, then drops whatever that printed so a test sees its own commands'
  // lines. Gives null when the level does not load, which callers assert against first.
  GameObject* Player() {
    if (!eng_load_level(Level().c_str())) return nullptr;
    eng_level_begin();
    lines.clear();
    return world_current->player;
  }
};

TEST_F(DeveloperCommands, TwentyFourAreListedInColumnsOfFifteenFiveToALine) {
  EXPECT_EQ(con_command_count, 24);
  EXPECT_EQ(con_execute("commands"), 1);
  // One heading and five rows: 24 names at five to a row fill four rows and leave 4 for the last,
  // lines[5].
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "24 commands:");
  EXPECT_EQ(lines[1], "where          report_faces   commands       no_ai          no_notice      ");
  EXPECT_EQ(lines[5], "teleport       use            slow_clock     goto_start     ");
  // A normal start registers only the two.
  con_shutdown();
  // The mode counts at registration, so the table has to be shut down and built again for a change
  // to show.
  eng_option_word = 0;
  con_init(64);
  EXPECT_EQ(con_command_count, 2);
}

TEST_F(DeveloperCommands, WithoutALevelTheyPrintTheNoLevelTextAndGiveZero) {
  for (const char* line : {"where", "immune on", "fly", "memory", "texsets", "teleport 1 2 3", "use 3",
                           "goto_start 1"}) {
    lines.clear();
    EXPECT_EQ(con_execute(line), 0) << line;
    ASSERT_EQ(lines.size(), 1u) << line;
    EXPECT_EQ(lines[0], CON_NO_LEVEL) << line;
  }
}

TEST_F(DeveloperCommands, TeleportNeedsThreeNumbersAndTakesAnglesOnlyWithSix) {
  GameObject* player = Player();
  ASSERT_NE(player, nullptr) << AllReports();
  const Vec3 start = player->position;
  EXPECT_EQ(con_execute("teleport 1.5 0.5"), 0);
  EXPECT_EQ(player->position.x, start.x);
  // Six numbers are a position and then angles. A heading of 90 degrees gives x_row.y = sin 90 =
  // 1, compared with a tolerance because the rotation is rounded.
  EXPECT_EQ(con_execute("teleport 0.25 0.5 0.5 0 90 0"), 1);
  EXPECT_EQ(player->sector, &world_current->sectors[0]);
  EXPECT_NEAR(player->orientation.x_row.y, 1.0f, 1e-5f);  // turned by the heading
  EXPECT_EQ(con_execute("teleport 1.75 0.5 0.5"), 1);
  EXPECT_EQ(player->position.x, 1.75f);
  EXPECT_EQ(player->sector, &world_current->sectors[1]);
  EXPECT_EQ(player->orientation.x_row.x, 1.0f);  // the default orientation
  EXPECT_EQ(con_execute("teleport 9 9 9"), 0);  // in no sector
  EXPECT_EQ(con_execute("teleport"), 0);
  // Still the x of the last accepted teleport: the refused calls moved nothing.
  EXPECT_EQ(player->position.x, 1.75f);
  // Player starts count from 1: 0 is refused, 1 goes back to the start.
  EXPECT_EQ(con_execute("goto_start 0"), 0);
  EXPECT_EQ(con_execute("goto_start 1"), 1);
  EXPECT_EQ(player->position.x, start.x);
}

TEST_F(DeveloperCommands, FlySwapsGravityForTurningVelocity) {
  GameObject* player = Player();
  ASSERT_NE(player, nullptr) << AllReports();
  // Set to gravity alone so the exact comparisons show the two flags replacing each other, not
  // adding up.
  player->phys.physics_flags = PHYS_GRAVITY;
  EXPECT_EQ(con_execute("fly"), 1);
  EXPECT_EQ(player->phys.physics_flags, PHYS_VELOCITY_TURNS);
  EXPECT_EQ(con_execute("fly"), 1);
  EXPECT_EQ(player->phys.physics_flags, PHYS_GRAVITY);
  EXPECT_EQ(lines.back(), "walking");
}

TEST_F(DeveloperCommands, ReportsListMemoryAndTextureSetsLargestLast) {
  ASSERT_NE(Player(), nullptr) << AllReports();
  EXPECT_EQ(con_execute("memory"), 1);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[1].find("texture sets"), std::string::npos);
  EXPECT_EQ(lines.back(), "end of memory report");
  EXPECT_NE(lines[lines.size() - 2].find("total"), std::string::npos);
  lines.clear();
  EXPECT_EQ(con_execute("texsets"), 1);
  ASSERT_EQ(lines.size(), 2u);  // the two sets of the rooms, both on faces
  int a = 0, b = 0;
  // %* reads a field without storing it, so a and b receive just the number after "bytes".
  std::sscanf(lines[0].c_str(), "%*s %*d faces %*d bytes %d", &a);
  std::sscanf(lines[1].c_str(), "%*s %*d faces %*d bytes %d", &b);
  EXPECT_LE(a, b);
}

TEST_F(DeveloperCommands, TheCountersFileHoldsAKnownAllocationPattern) {
  // Other blocks may already be live at this point, so the checks use differences from this
  // reading.
  const HeapCounters before = HeapCountersRead();
  std::vector<void*> blocks;
  for (int i = 0; i < 3; ++i) blocks.push_back(heap(1000));  // the default heap under the counting one
  const HeapCounters during = HeapCountersRead();
  EXPECT_EQ(during.live - before.live, 3);
  EXPECT_GE(during.bytes - before.bytes, 3000);
  EXPECT_EQ(during.classes[9].live - before.classes[9].live, 3);  // 512 to 1023 bytes
  SecondPath.AssignCStr(folder.string().c_str());
  ASSERT_EQ(con_execute("save_counters"), 1);
  std::ifstream in(folder / CON_COUNTERS_FILE);
  std::stringstream text;
  text << in.rdbuf();
  long long live = 0, class_live = 0;
  ASSERT_EQ(std::sscanf(text.str().c_str(), "blocks %lld", &live), 1) << text.str();
  // At least, not equal, because blocks may have been taken between the reading and the save.
  EXPECT_GE(live, during.live);
  size_t at = text.str().find("class 9 live ");
  ASSERT_NE(at, std::string::npos) << text.str();
  std::sscanf(text.str().c_str() + at, "class 9 live %lld", &class_live);
  EXPECT_GE(class_live, 3);
  // Once the three blocks are freed, class 9 must fall back to exactly the first reading.
  for (void* b : blocks) host.Free(b);
  EXPECT_EQ(HeapCountersRead().classes[9].live, before.classes[9].live);
  SecondPath.AssignCStr("");
  EXPECT_EQ(con_execute("counters"), 1);
}

}  // namespace
