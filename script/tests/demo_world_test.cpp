// The demo rooms as the build makes them: the door script bound by the
// world's instance line to the hall's switch face.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/defs_texset.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/services.h"
#include "platform/runtime.h"
#include "script/events.h"
#include "script/system.h"
#include "system_fixture.h"

namespace {

HostFile (*plain_open)(const char*, const char*) = nullptr;

// Bare names of the demo content open from the generated data folder.
HostFile open_data(const char* name, const char* mode) {
  std::string n = name;
  if (n.find('/') == std::string::npos && n.size() > 4) {
    std::string ext = n.substr(n.size() - 4);
    if (ext == ".tex") n = std::string(WS_DATA_DIR) + "/textures/" + n;
    if (ext == ".cmp") n = std::string(WS_DATA_DIR) + "/palettes/" + n;
    if (ext == ".scp") n = std::string(WS_DATA_DIR) + "/scripts/" + n;
  }
  return plain_open(n.c_str(), mode);
}

class DemoWorldTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    plain_open = sys_services()->Open;
    sys_services()->Open = open_data;
    saved_g3d = g3d_services;
    g3d_services = sys_services();
    ASSERT_EQ(defs_texset_init(), 1);
  }
  void TearDown() override {
    SystemTest::TearDown();
    defs_texset_shutdown();
    g3d_services = saved_g3d;
    sys_services()->Open = plain_open;
  }
  HostServices* saved_g3d = nullptr;
};

TEST_F(DemoWorldTest, TheSwitchWorksTheDoor) {
  World* world = world_alloc();
  std::string path = std::string(WS_DATA_DIR) + "/worlds/rooms.wld";
  ASSERT_EQ(world_load(world, path.c_str()), 1) << (diagnostics.empty() ? "" : diagnostics[0]);
  world_current = world;
  ASSERT_EQ(world->instance_count, 1);
  lines.clear();
  script_level_start();
  script_broadcast(kEventLevelStarted, 0, 0, 0, 0);
  EXPECT_EQ(lines, std::vector<std::string>{"door opens"});
  // The instance line gives the switch's face index; the hook marks that face.
  ScriptInstance* door = &world->instances[0];
  int32_t face = std::atoi(door->texts[0]);
  ASSERT_TRUE(face > 0 && face < world->face_count);
  Face* hooked = &world->faces[face];
  EXPECT_TRUE(hooked->face_flags & FACE_HOOKED);
  script_face_event(hooked, nullptr, kEventUse);  // still open: nothing
  frames(47);
  EXPECT_EQ(door->state, kStateIdle);
  script_face_event(hooked, nullptr, kEventUse);
  EXPECT_EQ(lines, (std::vector<std::string>{"door opens", "door closes", "door shut", "door opens"}));
}

}  // namespace
