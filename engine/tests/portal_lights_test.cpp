/*
 * Places lamps in two rooms joined by a doorway, draws one frame and reads back what the renderer
 * registered: the frame's lights, the light added to vertices, the wobble of a liquid view and the
 * tint sent to the player's overlay. The camera looks away from the doorway, so room 1 is a
 * neighbour that is not seen itself. Objects are linked by hand into the sector lists which the
 * renderer walks.
 */
#include <cmath>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "platform/screen_overlays.h"
#include "render_fixture.h"

namespace {

// Room 0 with an open doorway into room 1 behind the camera.
const char* kTwoRooms =
    "colormap demo.cmp\n"
    "material paint paints.tex draw=solid frame=1\n"
    "grid r rows=1 columns=2 size=4 height=3 door=2 floormat=paint ceilmat=paint wallmat=paint\n";

class PortalLightsTest : public RenderTest {
 protected:
  // Owns the lamp objects. The sector lists hold pointers into it, so it must not reallocate while
  // they are linked.
  std::vector<GameObject> objects;

  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Level(kTwoRooms));
    Aim({3, 2, 1.5f}, {0, 2, 1.5f}, 0);  // looking west, away from the doorway
    // Above the 33 objects that the largest test adds, so emplace_back does not move earlier ones.
    objects.reserve(64);
  }

  // A lamp object in the sector: flags, light radius and position.
  GameObject* Put(int sector, uint32_t flags, float radius, Vec3 at = {2, 2, 1.5f}) {
    objects.emplace_back();
    GameObject* o = &objects.back();
    *o = GameObject{};
    o->flags = flags;
    o->light_radius = radius;
    o->position = at;
    o->orientation = g3d_matrix_identity;
    o->sector = SectorAt(sector);
    // Linked in at the front, so the object put last is the first one met in the list.
    o->sector_next = SectorAt(sector)->first_object;
    SectorAt(sector)->first_object = o;
    return o;
  }
};

TEST_F(PortalLightsTest, ThirtyThreeLampsRegisterThirtyTwo) {
  for (int i = 0; i < 33; ++i) Put(0, OBJ_LIGHT, 0.5f);
  Draw();
  EXPECT_EQ(portal_frame_light_count, PORTAL_MAX_LIGHTS);
  // The camera gets the same capped number as the frame's own list.
  EXPECT_EQ(g3d_current_camera->light_count, uint32_t(PORTAL_MAX_LIGHTS));
}

TEST_F(PortalLightsTest, WhichObjectsGiveLight) {
  // Being marked as not drawn silences a lamp in the viewed room but not in the neighbour, while
  // hidden silences it there too. A creature gives its own light plus its lamps: three with actor
  // flag 4 set, two without.
  struct Case {
    const char* name;
    int sector;
    uint32_t flags;
    int32_t klass;
    uint32_t actor_flags;
    int lights;
  } cases[] = {
      {"visible lamp", 0, OBJ_LIGHT, OBJ_CLASS_PROP, 0, 1},
      {"no light flag", 0, 0, OBJ_CLASS_PROP, 0, 0},
      {"visible, not drawn", 0, OBJ_LIGHT | OBJ_NOT_DRAWN, OBJ_CLASS_PROP, 0, 0},
      {"neighbour, not drawn", 1, OBJ_LIGHT | OBJ_NOT_DRAWN, OBJ_CLASS_PROP, 0, 1},
      {"neighbour, hidden", 1, OBJ_LIGHT | OBJ_HIDDEN, OBJ_CLASS_PROP, 0, 0},
      {"creature with lamps on", 0, OBJ_LIGHT, OBJ_CLASS_CREATURE, 4, 3},
      {"creature with lamps off", 0, OBJ_LIGHT, OBJ_CLASS_CREATURE, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are emptied before the objects are destroyed, or they would point at dead
    // elements during the next draw.
    SectorAt(0)->first_object = SectorAt(1)->first_object = nullptr;
    objects.clear();
    GameObject* o = Put(c.sector, c.flags, 0.5f, c.sector == 0 ? Vec3{2, 2, 1.5f} : Vec3{6, 2, 1.5f});
    o->klass = c.klass;
    o->actor.actor_flags = c.actor_flags;
    o->actor.lamp_offset = {0, 1, 0};
    o->actor.lamp_intensity = 0.7f;
    o->actor.lamp2_point = {1, 1, 1};
    o->actor.lamp2_intensity = 0.3f;
    Draw();
    ASSERT_EQ(portal_frame_light_count, c.lights);
    if (c.lights == 3) {
      const Vec3& lamp = g3d_current_camera->light_positions[1];
      // Position 2 plus offset 1 under the identity orientation gives 3.
      EXPECT_FLOAT_EQ(lamp.y, 3.0f);  // the lamp offset turned by the orientation, from the position
      EXPECT_FLOAT_EQ(portal_frame_lights[1].intensity, 0.7f);
    }
  }
}

TEST_F(PortalLightsTest, VertexStopsTakingLightAtFullLevelAndIsLitOnceAFrame) {
  portal_render_flags = PORTAL_VERTEX_LIGHTS;
  Sector* room = SectorAt(0);
  int32_t v = room->vertex_list[0];
  const Vec3 at = world_current->vertices[v];
  Put(0, OBJ_LIGHT, 0.5f, at);
  Put(0, OBJ_LIGHT, 0.5f, at);
  // The lamps sit on the vertex itself. Taken from the front of the list, 0.9 + 0.5 gives 1.4,
  // which is past full level, so the third is not added; the reverse order would have stopped at
  // 1.0.
  Put(0, OBJ_LIGHT, 0.9f, at);  // first in the sector's list
  Draw();
  EXPECT_FLOAT_EQ(world_current->vertex_aux[v], 1.4f);
  EXPECT_EQ(world_current->vertex_light[v], eng_frame_stamp);
  // A value no lamp here could produce. The vertex already bears this frame's stamp, so a second
  // pass must leave it alone.
  world_current->vertex_aux[v] = 7.0f;
  portal_light_vertices();
  EXPECT_EQ(world_current->vertex_aux[v], 7.0f);
}

TEST_F(PortalLightsTest, LiquidWobbleEndsOnLeavingLiquid) {
  SectorAt(0)->sector_flags |= SECTOR_LIQUID;
  clock_game_s = 1.0f;
  Draw();
  EXPECT_TRUE(portal_liquid_view);
  EXPECT_NE(g3d_current_camera->fov, 90.0f);
  SectorAt(0)->sector_flags &= ~SECTOR_LIQUID;
  Draw();
  EXPECT_FALSE(portal_liquid_view);
  // The first dry frame must bring back the plain field of view and aspect, with nothing left of
  // the wobble.
  EXPECT_FLOAT_EQ(g3d_current_camera->fov, 90.0f);
  EXPECT_FLOAT_EQ(g3d_current_camera->aspect, 1.0f);
  // The clock is global and is set back for later tests.
  clock_game_s = 0.0f;
}

TEST_F(PortalLightsTest, CameraSectorTintGoesToTheOverlay) {
  PlayerSlot slot{};
  screen_overlays_prepare();
  slot.tint_overlay = screen_overlay_create(2);
  GameObject viewer{};
  viewer.klass = OBJ_CLASS_PLAYER;
  // The tint reaches an overlay through the camera target's player slot, so a bare player object
  // with a slot is enough.
  viewer.player_slot = &slot;
  GameObject* saved = world_current->camera_target;
  world_current->camera_target = &viewer;
  SectorAt(0)->tint[0] = 0.25f;
  SectorAt(0)->tint[2] = 0.5f;
  Draw();
  // Put back before the ASSERT, which may leave the test early while the world still pointed at a
  // local object.
  world_current->camera_target = saved;
  const ScreenOverlay* tint = screen_overlay_values(slot.tint_overlay);
  ASSERT_NE(tint, nullptr);
  EXPECT_FLOAT_EQ(tint->levels[0], 0.25f);
  EXPECT_FLOAT_EQ(tint->levels[2], 0.5f);
  screen_overlays_prepare();
}

}  // namespace
