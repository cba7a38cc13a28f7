#include <cstring>

#include "render_fixture.h"

namespace {

const char* kMaterials =
    "colormap demo.cmp\n"
    "material paint paints.tex draw=solid frame=1 shading=flat\n";

// Four rooms in a ring (a 2 x 2 grid whose doorways take whole walls).
std::string Ring(const char* door = "4") {
  return std::string(kMaterials) + "grid r rows=2 columns=2 size=4 height=3 door=" + door +
         " floormat=paint ceilmat=paint wallmat=paint\n";
}

// A row of 1 x 1 rooms along +X, each open into the next through its whole east wall.
std::string Chain(int rooms) {
  std::string text = kMaterials;
  for (int i = 0; i < rooms; ++i) {
    text += "sector c" + std::to_string(i) + "\n corners " + std::to_string(i) + " 0 " +
            std::to_string(i + 1) + " 0 " + std::to_string(i + 1) + " 1 " + std::to_string(i) +
            " 1\n heights 0 1\n walls paint\nend\n";
    if (i > 0) text += "portal c" + std::to_string(i - 1) + " 1 c" + std::to_string(i) + " 3\n";
  }
  return text;
}

class PortalWalkTest : public RenderTest {};

int sector_events = 0;
void count_first_sight(Sector*, GameObject*, int32_t event) {
  if (event == kEventFirstSeen) ++sector_events;
}

TEST_F(PortalWalkTest, RingListsEachSectorOnceAndAReMetSectorTakesTheWholeScreen) {
  ASSERT_TRUE(Level(Ring()));
  Aim({1, 1, 1.5f}, {6, 6, 1.5f}, 0);
  Draw();
  std::vector<int> listed = Listed();
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0], 0);
  EXPECT_EQ(listed[2], 3);  // depth first: the far corner through the first doorway
  EXPECT_EQ(std::set<int>(listed.begin(), listed.end()).size(), 4u);
  EXPECT_EQ(portal_counters.sectors_drawn, 4);
  // Met again through the second doorway: the whole view volume.
  EXPECT_EQ(SectorAt(3)->view_volume, g3d_current_camera->frustum);
  EXPECT_EQ(SectorAt(0)->view_volume, &portal_view_volumes[0]);
  EXPECT_EQ(SectorAt(listed[1])->view_volume, &portal_view_volumes[1]);
  EXPECT_EQ(SectorAt(listed[3])->view_volume, &portal_view_volumes[3]);
  EXPECT_NE(std::memcmp(&portal_view_volumes[1], &portal_view_volumes[0], sizeof(Frustum)), 0);
  for (int s : listed) EXPECT_GT(PolygonsOf(s), 0) << "sector " << s;
  // Every recorded polygon of a doorway's sector lies in that doorway's rectangle
  // (the room behind each side doorway is seen only through it).
  for (const RecordedPolygon& p : g3d_recording.polygons) {
    if (p.record.tag != listed[1]) continue;
    const Frustum& v = portal_view_volumes[1];
    for (uint32_t i = 0; i < p.vertex_count; ++i) {
      float x = (p.xyz[i].x - viewport.centre_x) / g3d_current_camera->focal;
      EXPECT_GE(x, -v.left_slope - 0.01f);
      EXPECT_LE(x, v.right_slope + 0.01f);
    }
  }
}

TEST_F(PortalWalkTest, EdgeOnPortalIsFollowedOnlyFromTheCameraSector) {
  ASSERT_TRUE(Level(Ring()));
  // On the plane of the doorway between rooms 0 and 1 (x = 4), looking north.
  Aim({4, 1, 1.5f}, {4, 6, 1.5f}, 0);
  Draw();
  std::vector<int> from_own = Listed();
  EXPECT_NE(std::find(from_own.begin(), from_own.end(), 1), from_own.end());
  // The same plane seen from room 2 (through the doorway 0 -> 2): the doorway
  // 2 -> 3 at x = 4 is edge-on and not followed from there; room 3 is reached
  // through room 1 only.
  Aim({4, 1, 1.5f}, {4, 6, 1.5f}, 1);
  Draw();
  std::vector<int> listed = Listed();
  EXPECT_EQ(listed[0], 1);
}

TEST_F(PortalWalkTest, NearPlaneThroughAClosedPortalWalksOnWithTheParentVolume) {
  ASSERT_TRUE(Level(Ring()));
  for (int i = 0; i < world_current->link_count; ++i) world_current->links[i].link_flags &= ~LINK_OPEN;
  Aim({4 - 0.005f, 2, 1.5f}, {8, 2, 1.5f}, 0);
  Draw();
  std::vector<int> listed = Listed();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1], 1);
  EXPECT_EQ(std::memcmp(&portal_view_volumes[1], g3d_current_camera->frustum, sizeof(Frustum)), 0);
  // Far from the closed doorway nothing is walked.
  Aim({1, 2, 1.5f}, {8, 2, 1.5f}, 0);
  Draw();
  EXPECT_EQ(Listed(), std::vector<int>{0});
}

TEST_F(PortalWalkTest, DrawLimitZeroDrawsNothing) {
  ASSERT_TRUE(Level(Ring()));
  Aim({1, 1, 1.5f}, {6, 6, 1.5f}, 0);
  portal_set_detail(0);
  Draw();
  EXPECT_TRUE(g3d_recording.polygons.empty());
  EXPECT_EQ(g3d_recording.renders, 0u);
  EXPECT_EQ(SectorAt(0)->frame_stamp, 0u);
}

TEST_F(PortalWalkTest, NoCameraSectorDrawsNothing) {
  ASSERT_TRUE(Level(Ring()));
  Aim({1, 1, 1.5f}, {6, 6, 1.5f}, 0);
  slot->sector = nullptr;
  Draw();
  EXPECT_TRUE(g3d_recording.polygons.empty());
  slot->type = CAM_CHASE;  // the chase camera without a target
  slot->sector = SectorAt(0);
  Draw();
  EXPECT_TRUE(g3d_recording.polygons.empty());
}

TEST_F(PortalWalkTest, ChainOfTwoHundredRoomsListsAHundredAndTwentyEight) {
  ASSERT_TRUE(Level(Chain(200)));
  Aim({0.5f, 0.5f, 0.5f}, {300, 0.5f, 0.5f}, 0);
  Draw();
  std::vector<int> listed = Listed();
  ASSERT_EQ(listed.size(), size_t(PORTAL_MAX_VISIBLE));
  for (int i = 0; i < PORTAL_MAX_VISIBLE; ++i) EXPECT_EQ(listed[i], i);
  EXPECT_EQ(SectorAt(128)->frame_stamp, eng_frame_stamp);  // met, neither drawn nor walked
  EXPECT_NE(SectorAt(129)->frame_stamp, eng_frame_stamp);
  EXPECT_EQ(PolygonsOf(128), 0);
}

TEST_F(PortalWalkTest, FirstSightEventOncePerLevel) {
  ScriptHooks hooks{};
  hooks.sector_event = count_first_sight;
  script_hooks_install(hooks);
  sector_events = 0;
  std::string text = Ring();
  text.replace(text.find("grid r"), 6, "sector h\n corners 0 -4 4 -4 4 0 0 0\n heights 0 3\n flags hooked\n"
                                       " walls paint\nend\nportal h 2 r_0_0 0\ngrid r");
  ASSERT_TRUE(Level(text));
  Aim({2, 2, 1.5f}, {2, -4, 1.5f}, 1);
  Draw();
  Draw();
  EXPECT_EQ(sector_events, 1);
  EXPECT_TRUE(SectorAt(0)->sector_flags & SECTOR_SEEN);
}

TEST_F(PortalWalkTest, DenselyLinkedGridStopsAtTheTraversalCap) {
  ASSERT_TRUE(Level(std::string(kMaterials) + "grid g rows=64 columns=64 size=0.25 height=1 door=0.25\n"));
  // An 8 x 6 viewport, where all but the nearest rooms are narrower than a
  // pixel: the rectangles' rounding lets the walk branch at every corner of the
  // diagonal, and the paths double with every room.
  g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 7, 5, 6);
  g3d_camera_set_viewport(&slot->camera, &viewport);
  Aim({0.125f, 0.125f, 0.5f}, {16, 16, 0.5f}, 0);
  Draw();
  EXPECT_EQ(portal_counters.traversals, PORTAL_MAX_TRAVERSALS);
  EXPECT_GT(portal_counters.traversal_cuts, 0);
  EXPECT_LE(portal_visible_count, PORTAL_MAX_VISIBLE);
}

}  // namespace
