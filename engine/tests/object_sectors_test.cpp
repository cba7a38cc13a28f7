// Sector membership, liquid entry and exit, and contacts with faces and other
// objects, seen through recording script hooks and sound and animation entries.
#include <gtest/gtest.h>

#include "engine/script_hooks.h"
#include "object_fixture.h"

namespace {

// Replaces hooks and sound and animation entries with lambdas that append words to one log. A test
// compares the whole of Calls(), which checks order, count and silence at once, and uses
// calls.clear() to cut off what its set-up logged.
class ObjectSectors : public ObjectTest {
 protected:
  World* world = nullptr;
  Sector* a = nullptr;
  Sector* b = nullptr;

  void SetUp() override {
    ObjectTest::SetUp();
    world = Rooms();
    ASSERT_NE(world, nullptr) << AllReports();
    a = &world->sectors[0];
    b = &world->sectors[1];
    obj_entries.sound_slot = [](GameObject*, int32_t slot) { Log("slot" + std::to_string(slot)); };
    obj_entries.anim_liquid_mode = [](GameObject*, int32_t mode) { Log("mode" + std::to_string(mode)); };
    obj_entries.falling_damage = [](GameObject*, float speed) { Log("fall" + std::to_string(int(speed))); };
    ScriptHooks hooks{};
    hooks.send = [](ScriptInstance*, int32_t event, int32_t, int32_t id, int32_t, int32_t sender, int32_t) {
      Log("send" + std::to_string(event) + " " + std::to_string(id) + " " + std::to_string(sender));
    };
    hooks.sector_event = [](Sector* sector, GameObject*, int32_t event) {
      Log("sector" + std::to_string(sector->index) + " event" + std::to_string(event));
      // The event is logged before the handler runs, so whatever the handler sets off comes after
      // it in the log.
      if (on_sector_event) on_sector_event(sector, event);
    };
    hooks.face_event = [](Face* face, GameObject*, int32_t event) {
      Log("face" + std::to_string(face->index) + " event" + std::to_string(event));
    };
    hooks.object_event = [](GameObject* object, GameObject*, int32_t event) {
      Log("object" + std::to_string(object->index) + " event" + std::to_string(event));
    };
    script_hooks_install(hooks);
    // The pointer is static and outlives a test, so a handler left by an earlier test would
    // otherwise still run here.
    on_sector_event = nullptr;
  }

  // Static because the sector hook is a lambda without captures and could not reach an ordinary
  // fixture member.
  static inline void (*on_sector_event)(Sector* sector, int32_t event) = nullptr;

  GameObject* Body(Sector* sector) {
    GameObject* o = obj_alloc(OBJ_CLASS_PROP);
    o->motion_kind = OBJ_MOTION_PHYSICS;
    o->position = sector->centre;
    obj_enter_sector(o, sector, 1, 1);
    return o;
  }
};

TEST_F(ObjectSectors, LiquidEntryIsQuietWhenAskedAndReportsOnlyWithItsFlag) {
  b->sector_flags |= SECTOR_LIQUID;
  GameObject* player = obj_alloc(OBJ_CLASS_PLAYER);
  // The send hook installed above ignores its instance argument, so this borrowed address is not
  // read through there.
  player->script = reinterpret_cast<ScriptInstance*>(&calls);
  world->player = player;
  GameObject* o = Body(a);
  o->flags |= OBJ_REPORTS_LIQUID;
  calls.clear();
  obj_set_sector(o, b, 1);
  EXPECT_TRUE(o->flags & OBJ_IN_LIQUID);
  EXPECT_EQ(Calls(), "mode1") << "quiet: no splash, no event 39";
  calls.clear();
  obj_set_sector(o, a, 0);
  EXPECT_FALSE(o->flags & OBJ_IN_LIQUID);
  // The last number of the message is 0 on leaving the liquid and 1 on entering it, as the next
  // entry shows.
  EXPECT_EQ(Calls(), "mode0 slot29 send39 1 0");
  calls.clear();
  o->phys.velocity = Vec3{0, 0, -10};
  obj_set_sector(o, b, 0);
  EXPECT_EQ(Calls(), "mode1 slot27 send39 1 1");
  // An entry that is not quiet leaves 0.3 of the fall speed: -10 becomes -3.
  EXPECT_FLOAT_EQ(o->phys.velocity.z, -10 * 0.3f);
  calls.clear();
  o->flags &= ~OBJ_REPORTS_LIQUID;
  obj_set_sector(o, a, 0);
  obj_set_sector(o, b, 0);
  // The slots differ from the first pair too, 28 and 26 instead of 29 and 27. By now both the flag
  // and the body's velocity have changed, so a slot cannot be pinned on one of them from this test
  // alone.
  EXPECT_EQ(Calls(), "mode0 slot28 mode1 slot26") << "no event 39 without flag 0x20000000";
}

TEST_F(ObjectSectors, EnteringLiquidEndsAContactButNotAHold) {
  b->sector_flags |= SECTOR_LIQUID;
  GameObject* standing = Body(a);
  GameObject* held = Body(a);
  obj_stand_on_face(standing, &world->faces[0], 1);
  // The hold is set by hand, so the test covers just how the sector change treats this contact
  // kind.
  held->contact_kind = OBJ_HELD;
  obj_set_sector(standing, b, 1);
  obj_set_sector(held, b, 1);
  EXPECT_EQ(standing->contact_kind, 0u);
  EXPECT_EQ(standing->carrier, nullptr);
  EXPECT_EQ(held->contact_kind, OBJ_HELD);
  EXPECT_EQ(SectorCount(a), 0);
  EXPECT_EQ(SectorCount(b), 2);
}

TEST_F(ObjectSectors, ALeaveHandlerThatTeleportsDecidesTheSector) {
  // The handler is a plain function pointer without captures, so the sector and the mover it needs
  // have to be static.
  static Sector elsewhere;
  elsewhere = Sector{};
  elsewhere.index = 9;
  static GameObject* mover;
  a->sector_flags |= SECTOR_HOOKED;
  mover = Body(a);
  on_sector_event = [](Sector* sector, int32_t event) {
    // Without this filter the handler would teleport the mover on other sector events as well. The
    // nested obj_set_sector runs while the outer call is still moving the object to b, so the
    // outer call must not link it into b afterwards.
    if (sector->index != 0 || event != kEventLeft) return;
    mover->position = Vec3{9, 9, 9};
    obj_set_sector(mover, &elsewhere, 1);
  };
  calls.clear();
  obj_set_sector(mover, b, 0);
  EXPECT_EQ(mover->sector, &elsewhere);
  EXPECT_EQ(SectorCount(a), 0);
  EXPECT_EQ(SectorCount(b), 0);
  EXPECT_EQ(SectorCount(&elsewhere), 1);
  EXPECT_EQ(Calls(), "sector0 event7") << "one leave event; the teleport's own leave stays silent";
  // This sector is not part of the world, so the mover is released here, which must also take it
  // out of the sector's list.
  obj_release(mover);
  EXPECT_EQ(SectorCount(&elsewhere), 0);
}

// A fall speed of 1 gives just the surface slot, while 20 first reports falling damage, then plays
// slot 45, then the surface slot.
TEST_F(ObjectSectors, LandingPlaysTheSurfaceSlotAfterAHardLanding) {
  const struct {
    uint32_t surface;
    float fall;
    const char* expected;
  } cases[] = {
      {0, -1, "slot40"},
      {0x20000, -1, "slot42"},
      {0x10000, -1, "slot41"},
      {0x80000, -1, "slot44"},
      {0, -20, "fall20 slot45 slot40"},
  };
  Face* floor = &world->faces[0];
  for (const auto& c : cases) {
    // Clears bits 16 to 20 before setting the new surface, because the cases share one face and
    // the previous bit would remain.
    floor->face_flags = (floor->face_flags & ~0x1F0000u) | c.surface;
    GameObject* o = Body(a);
    o->phys.velocity = Vec3{0, 0, c.fall};
    calls.clear();
    obj_stand_on_face(o, floor, 0);
    EXPECT_EQ(Calls(), c.expected) << c.surface;
    EXPECT_EQ(o->contact_kind, OBJ_ON_FACE);
    EXPECT_EQ(o->contact_face_or_link, &floor->mesh_face);
    obj_release(o);
  }
}

TEST_F(ObjectSectors, StandingAgainOnTheSameFaceRaisesNothing) {
  Face* floor = &world->faces[0];
  floor->face_flags |= FACE_HOOKED;
  GameObject* o = Body(a);
  obj_stand_on_face(o, floor, 0);
  obj_stand_on_face(o, floor, 0);
  // Both calls ask for sound, so a second landing would show up as a repeated event 6 and slot 40.
  EXPECT_EQ(Calls(), "face0 event6 slot40");
  EXPECT_FLOAT_EQ(o->contact_point.z, world->vertices[floor->mesh_face.vertex_indices[0]].z);
  calls.clear();
  obj_stand_on_face(o, &world->faces[1], 1);
  EXPECT_EQ(Calls(), "face0 event7") << "another face ends the first contact; quiet, and not a fresh landing";
}

// Velocity is stored relative to the carrier while riding: x is 2 - 2 = 0 during the contact and 0
// + 2 = 2 after the detach.
TEST_F(ObjectSectors, ARiderMovesWithItsCarrierAndGetsItsVelocityBack) {
  GameObject* carrier = Body(a);
  carrier->flags |= OBJ_SCRIPTED;
  carrier->phys.velocity = Vec3{2, 0, 0};
  // With the carrier at the origin, the rider's local x equals its world x of 1.
  carrier->position = Vec3{0, 0, 0};
  GameObject* rider = Body(a);
  rider->position = Vec3{1, 0, 1};
  rider->phys.velocity = Vec3{2, 0, -1};
  MeshFace top{};
  top.normal = Vec3{0, 0, 1};
  obj_stand_on_object(rider, carrier, &top, nullptr, 1);
  EXPECT_EQ(carrier->first_rider, rider);
  EXPECT_FLOAT_EQ(rider->phys.velocity.x, 0);
  EXPECT_FLOAT_EQ(rider->carrier_local.x, 1);
  obj_stand_on_object(rider, carrier, &top, nullptr, 0);
  // The one event comes from the first call, which was quiet: quiet mutes the landing sound but
  // not the carrier's event.
  EXPECT_EQ(Calls(), "object0 event6") << "the same carrier polygon keeps the contact";
  calls.clear();
  obj_detach(rider);
  EXPECT_FLOAT_EQ(rider->phys.velocity.x, 2);
  EXPECT_FLOAT_EQ(rider->phys.velocity.z, -1);
  EXPECT_EQ(carrier->first_rider, nullptr);
  EXPECT_EQ(Calls(), "object0 event7");

  GameObject* lift = obj_alloc(OBJ_CLASS_PROP);
  lift->motion_kind = OBJ_MOTION_MOVER;
  lift->mover.leg_direction = Vec3{0, 0, 1};
  lift->mover.leg_speed = 3;
  // With this bit on the lift the landing plays slot 44, the slot that face flag 0x80000 gives in
  // the landing test.
  lift->flags |= 0x800000;
  calls.clear();
  obj_stand_on_object(rider, lift, &top, nullptr, 0);
  // The leg's velocity counts as the carrier's: -1 - 3 = -4, and the release below adds the 3
  // back.
  EXPECT_FLOAT_EQ(rider->phys.velocity.z, -4) << "relative to the mover's leg";
  EXPECT_EQ(Calls(), "slot44");
  obj_release(lift);
  EXPECT_EQ(rider->contact_kind, 0u) << "a released carrier lets its riders go";
  EXPECT_FLOAT_EQ(rider->phys.velocity.z, -1);
}

}  // namespace
