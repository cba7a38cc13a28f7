// Objects: storage and free indices, handles and serials, spawning from
// templates, the update pass in its modules' order, lifetimes, removal and
// damage routing, seen through recording entries.
#include <gtest/gtest.h>

#include "engine/script_hooks.h"
#include "g3d/model.h"
#include "object_fixture.h"
#include "platform/runtime.h"

namespace {

using Objects = ObjectTest;

// Freed indices are handed out last in, first out. Releasing 1 and then 2 makes the next two
// allocations return 2 and then 1, while indices that were never used come in rising order.
TEST_F(Objects, IndicesGoLowestFirstAndTheHighestFollowsReleases) {
  World* world = Rooms(4);
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_EQ(world->object_highest, -1);
  GameObject* a = obj_alloc(OBJ_CLASS_PROP);
  GameObject* b = obj_alloc(OBJ_CLASS_PROP);
  GameObject* c = obj_alloc(OBJ_CLASS_PROP);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->index, 0);
  EXPECT_EQ(c->index, 2);
  EXPECT_EQ(world->object_highest, 2);
  EXPECT_TRUE(obj_is_valid(b));
  // A pointer 4 bytes into an object still lies within the array, so a range check alone would
  // accept it; validity needs the exact start of a slot.
  EXPECT_FALSE(obj_is_valid(reinterpret_cast<GameObject*>(reinterpret_cast<char*>(b) + 4)));
  obj_release(b);
  EXPECT_EQ(world->object_highest, 2);
  obj_release(c);
  // Releasing index 2 has to search downwards rather than subtract one, since index 1 is already
  // free and 0 is the highest live object.
  EXPECT_EQ(world->object_highest, 0) << "lowered past the free index 1";
  // The storage belongs to the array, so a released object can still be read; serial 0 and handle
  // -1 mark it as free.
  EXPECT_EQ(b->serial, 0u);
  EXPECT_EQ(b->handle, -1);
  EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP)->index, 2) << "the index freed last comes first";
  EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP)->index, 1);
  obj_release(b);
  // If this second release pushed index 1 again, the two allocations below would both return slot
  // 1 and two owners would share one object.
  obj_release(b);
  EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP)->index, 1);
  EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP)->index, 3) << "a second release of a freed object pushes nothing";
}

// The low 16 bits of a handle come from the counter and 0x10000 is added above them. Starting at
// 0xFFFE, the counter gives 0xFFFE and 0xFFFF, wraps past 0 and goes on with 1, hence 0x10001. The
// serial counts on its own, one step for each allocation here.
TEST_F(Objects, HandlesAreConsecutiveAndTheCounterSkipsZero) {
  ASSERT_NE(Rooms(4), nullptr);
  obj_set_handle_counter(0xFFFE);
  GameObject* a = obj_alloc(OBJ_CLASS_PROP);
  GameObject* b = obj_alloc(OBJ_CLASS_PROP);
  GameObject* c = obj_alloc(OBJ_CLASS_PROP);
  EXPECT_EQ(a->handle, 0x1FFFE);
  EXPECT_EQ(b->handle, 0x1FFFF);
  EXPECT_EQ(c->handle, 0x10001);
  EXPECT_NE(a->serial, 0u);
  EXPECT_EQ(b->serial, a->serial + 1);
}

TEST_F(Objects, FullArrayReclaimsOnlyAmongTheFirstTwelveAndNotForShortLivedClasses) {
  World* world = Rooms(14);
  ASSERT_NE(world, nullptr);
  for (int i = 0; i < 14; ++i) ASSERT_NE(obj_alloc(OBJ_CLASS_PROP), nullptr);
  // Destroying only marks the object as dying. Its slot stays taken until an update or a reclaim,
  // so the array is still full.
  obj_destroy(&world->objects[13]);
  EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP), nullptr) << "the dying object lies beyond the first 12";
  obj_destroy(&world->objects[5]);
  // This comes before the prop's allocation because slot 5 is dying now and would suit a reclaim;
  // the refusal therefore depends on the class and not on the lack of a candidate.
  EXPECT_EQ(obj_alloc(OBJ_CLASS_EXPLOSION), nullptr) << "explosions do not reclaim";
  GameObject* reused = obj_alloc(OBJ_CLASS_PROP);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->index, 5);
}

// A copy must own its memory. The model is shared, but the node matrices and the waypoint array
// are separate blocks, since the object and the template are freed independently.
TEST_F(Objects, CopyKeepsIdentityAndGivesTheObjectItsOwnVisualAndWaypoints) {
  World* world = Rooms();
  ASSERT_NE(world, nullptr);
  Model model{};
  g3d_model_init(&model);
  // One node is enough to make the visual need a matrix array, without which the pointer
  // comparison below would have nothing to compare.
  ModelNode node{};
  model.nodes = &node;
  model.node_count = 1;
  GameObject t = Template(OBJ_CLASS_PROP);
  t.motion_kind = OBJ_MOTION_MOVER;
  ASSERT_EQ(obj_set_model(&t, &model), 1);
  EXPECT_EQ(obj_set_model(&t, &model), 0) << "already shown";
  Waypoint stops[2] = {{{1, 2, 3}, {0, 90, 0}}, {{4, 5, 6}, {0, 0, 0}}};
  // Taken from the engine's allocator because free_waypoints releases this block at the end of the
  // test.
  t.mover.waypoints = static_cast<Waypoint*>(sys_services()->Allocate(sizeof(stops)));
  std::memcpy(t.mover.waypoints, stops, sizeof(stops));
  t.mover.waypoint_capacity = t.mover.waypoint_count = 2;
  t.radius = 0.75f;

  GameObject* o = obj_alloc(OBJ_CLASS_PROP);
  // Saved before the copy: the template carries its own values in these fields, and they must not
  // overwrite the slot's identity.
  int32_t index = o->index, handle = o->handle;
  uint32_t serial = o->serial;
  obj_copy_template(o, &t);
  EXPECT_EQ(o->index, index);
  EXPECT_EQ(o->handle, handle);
  EXPECT_EQ(o->serial, serial);
  EXPECT_EQ(o->visual.user, o);
  EXPECT_EQ(o->template_, &t);
  EXPECT_FLOAT_EQ(o->radius, 0.75f);
  EXPECT_EQ(o->visual.resource, &model);
  EXPECT_NE(o->visual.node_matrices, t.visual.node_matrices);
  ASSERT_NE(o->mover.waypoints, nullptr);
  EXPECT_NE(o->mover.waypoints, t.mover.waypoints) << "copied, not shared";
  EXPECT_EQ(o->mover.waypoint_count, 2u);
  EXPECT_FLOAT_EQ(o->mover.waypoints[1].position.y, 5.0f);
  obj_release(o);
  // The template is a local that never held a slot in the world, so its two arrays are released by
  // hand. If the copy had shared them, they would be freed a second time here.
  obj_entries.motion[OBJ_MOTION_MOVER].free_waypoints(&t);
  g3d_inst_free(&t.visual);
}

// The parent takes slot 0, the spawned object 1 and the linked one 2. Both new objects get the
// caller's parent; the linked object does not become a child of the spawned one.
TEST_F(Objects, SpawnSendsEventFifteenAndALinkedTemplateSharesTheParent) {
  World* world = Rooms();
  ASSERT_NE(world, nullptr);
  ScriptHooks hooks{};
  hooks.object_event = [](GameObject* object, GameObject*, int32_t event) {
    Log("event" + std::to_string(event) + "@" + std::to_string(object->index));
  };
  script_hooks_install(hooks);
  GameObject second = Template(OBJ_CLASS_TEMPORARY);
  GameObject first = Template(OBJ_CLASS_PROP);
  first.flags = OBJ_SCRIPTED;
  first.linked_template = &second;
  Vec3 at{0.5f, 0.5f, 0.5f};
  GameObject* parent = obj_alloc(OBJ_CLASS_PROP);
  GameObject* spawned = obj_spawn(&first, &at, nullptr, &world->sectors[0], parent);
  ASSERT_NE(spawned, nullptr);
  // Relies on fresh indices rising by one, so the linked object sits in the slot after the spawned
  // one.
  GameObject* linked = &world->objects[spawned->index + 1];
  EXPECT_EQ(linked->klass, OBJ_CLASS_TEMPORARY);
  EXPECT_EQ(spawned->parent, parent);
  EXPECT_EQ(linked->parent, parent);
  EXPECT_EQ(linked->parent_serial, parent->serial);
  EXPECT_EQ(obj_root_parent(linked), parent);
  // New objects go to the head of the sector's list, so the linked object, entered last, is found
  // first.
  EXPECT_EQ(world->sectors[0].first_object, linked);
  // One event, because just the first template has OBJ_SCRIPTED.
  EXPECT_EQ(Calls(), "event15@1");
  obj_release(parent);
  // The link is a pointer plus a serial. Releasing the parent sets its serial to 0, which no
  // longer matches parent_serial, so the search stops at the object itself.
  EXPECT_EQ(obj_root_parent(linked), linked) << "the parent's slot no longer has its serial";
}

TEST_F(Objects, SpawnTurnsTheTemplateVelocityAndEntersLiquidQuietly) {
  World* world = Rooms();
  ASSERT_NE(world, nullptr);
  Sector* pool = &world->sectors[1];
  // Hooked as well as liquid, so that the entry leaves a trace in the log even though the splash
  // must not.
  pool->sector_flags |= SECTOR_LIQUID | SECTOR_HOOKED;
  ScriptHooks hooks{};
  hooks.sector_event = [](Sector*, GameObject*, int32_t event) { Log("sector event" + std::to_string(event)); };
  script_hooks_install(hooks);
  obj_entries.sound_slot = [](GameObject*, int32_t slot) { Log("slot" + std::to_string(slot)); };
  GameObject t = Template(OBJ_CLASS_PROJECTILE);
  t.motion_kind = OBJ_MOTION_PHYSICS;
  t.phys.velocity = Vec3{0, 2, 0};
  Vec3 heading{0, 90, 0};
  Matrix34 turn;
  g3d_matrix_from_euler(&turn, &heading);
  GameObject* local = obj_spawn(&t, &pool->centre, &turn, pool, nullptr);
  // Set on the same template after the first spawn, so the two projectiles differ in this flag
  // alone.
  t.phys.physics_flags = PHYS_VELOCITY_WORLD;
  GameObject* kept = obj_spawn(&t, &pool->centre, &turn, pool, nullptr);
  ASSERT_TRUE(local && kept);
  Vec3 expected;
  const Vec3 forward{0, 2, 0};
  // The expected vector is computed with the same matrix, which keeps the test independent of the
  // direction in which a 90-degree heading turns.
  g3d_matrix_rotate_vec(&expected, &forward, &turn);
  EXPECT_FLOAT_EQ(local->phys.velocity.x, expected.x);
  EXPECT_FLOAT_EQ(local->phys.velocity.y, expected.y);
  EXPECT_FLOAT_EQ(kept->phys.velocity.y, 2.0f) << "flag 0x20000: already in world axes";
  EXPECT_TRUE(local->flags & OBJ_IN_LIQUID);
  EXPECT_EQ(Calls(), "sector event6 sector event6") << "no splash, but the sector hears the entry";
}

TEST_F(Objects, DestroySendsEventTwoButNotForAnInactivePlayer) {
  ASSERT_NE(Rooms(), nullptr);
  ScriptHooks hooks{};
  hooks.object_event = [](GameObject* object, GameObject*, int32_t event) {
    Log("event" + std::to_string(event) + "@" + std::to_string(object->index));
  };
  script_hooks_install(hooks);
  GameObject* a = obj_alloc(OBJ_CLASS_PROP);
  GameObject* b = obj_alloc(OBJ_CLASS_PLAYER);
  a->flags = OBJ_SCRIPTED;
  b->flags = OBJ_SCRIPTED | OBJ_INACTIVE_PLAYER;
  obj_destroy(a);
  obj_destroy(b);
  // The player raises no event but is marked as dying all the same; the flag suppresses the
  // report, not the removal.
  EXPECT_EQ(Calls(), "event2@0");
  EXPECT_TRUE(b->flags & OBJ_DYING);
  obj_update_all(0.03f, 30);
  EXPECT_EQ(a->klass, OBJ_CLASS_FREE) << "released at its next update";
}

// One object of each class, motion and controller kind: which entries run, in order.
TEST_F(Objects, UpdateRunsTheModulesInTheirOrder) {
  World* world = Rooms();
  ASSERT_NE(world, nullptr);
  // Every entry logs its kind, so a call to a wrong module shows up as a wrong number and a
  // missing or extra call as a different string.
  for (int k = 0; k < OBJ_CLASS_COUNT; ++k)
    obj_entries.klass[k].update = [](GameObject* o, float, uint32_t) { Log("class" + std::to_string(o->klass)); };
  for (int m = 0; m < OBJ_MOTION_COUNT; ++m)
    obj_entries.motion[m].step = [](GameObject* o, float) { Log("motion" + std::to_string(o->motion_kind)); };
  for (int c = 0; c < OBJ_CTL_COUNT; ++c)
    obj_entries.controller[c].update = [](GameObject* o, float) { Log("ctl" + std::to_string(o->controller_kind)); };
  // Returning the full length means nothing blocked the move, so the object's moved field must end
  // up as the 0.5 it asked for.
  obj_entries.move_and_slide = [](GameObject*, const Vec3*, float length, int32_t mode) {
    Log("slide" + std::to_string(mode));
    return length;
  };
  obj_entries.anim_update = [](GameObject*, float) { Log("anim"); };
  ScriptHooks hooks{};
  hooks.object_timers = [](GameObject*) { Log("timers"); };
  script_hooks_install(hooks);
  obj_host_hook = [](GameObject*, float) { Log("host"); };

  GameObject* creature = obj_alloc(OBJ_CLASS_CREATURE);
  creature->controller_kind = OBJ_CTL_AI;
  creature->motion_kind = OBJ_MOTION_PHYSICS;
  // The optional stages each need their own condition: a non-zero step for the slide, a timer flag
  // for the timers and host data for the host hook. The table below sets none of these, and so its
  // strings lack those words.
  creature->phys.step_move = Vec3{0, 0, -0.5f};
  creature->flags = OBJ_TIMER_PERIODIC;
  creature->host_data = 1;
  obj_update_all(0.03f, 30);
  EXPECT_EQ(Calls(), "timers ctl2 class2 host motion1 slide0 anim");
  EXPECT_FLOAT_EQ(creature->moved, 0.5f);
  obj_release(creature);

  const struct {
    int32_t klass, motion, controller;
    const char* expected;
  } cases[] = {
      {OBJ_CLASS_PROP, OBJ_MOTION_MOVER, OBJ_CTL_NONE, "class1 motion2 anim"},
      {OBJ_CLASS_PROJECTILE, OBJ_MOTION_PHYSICS, OBJ_CTL_NONE, "class3 motion1 anim"},
      {OBJ_CLASS_TEMPORARY, OBJ_MOTION_NONE, OBJ_CTL_NONE, "class4 anim"},
      {OBJ_CLASS_PICKUP, OBJ_MOTION_NONE, OBJ_CTL_NONE, "class5 anim"},
      {OBJ_CLASS_EXPLOSION, OBJ_MOTION_NONE, OBJ_CTL_FUSE, "ctl6 class6 anim"},
      {OBJ_CLASS_BLOCKER, OBJ_MOTION_NONE, OBJ_CTL_NONE, "class7 anim"},
      {OBJ_CLASS_SCENERY, OBJ_MOTION_NONE, OBJ_CTL_NONE, "class8 anim"},
      {OBJ_CLASS_CORPSE, OBJ_MOTION_PHYSICS, OBJ_CTL_NONE, "class9 motion1 anim"},
      {OBJ_CLASS_PLAYER, OBJ_MOTION_PHYSICS, OBJ_CTL_NONE, "class10 motion1 anim"},
      {OBJ_CLASS_CLOUD, OBJ_MOTION_NONE, OBJ_CTL_CLOUD, "ctl7 class11 anim"},
  };
  for (const auto& c : cases) {
    // Each case starts with an empty log and, thanks to the release at the end of the loop,
    // without an object from the case before.
    calls.clear();
    GameObject* o = obj_alloc(c.klass);
    o->motion_kind = c.motion;
    o->controller_kind = c.controller;
    obj_update_all(0.03f, 30);
    EXPECT_EQ(Calls(), c.expected) << c.klass;
    // The same object is updated again with one more flag, so the empty log can be put down to
    // hiding; even animation stops.
    o->flags |= OBJ_HIDDEN;
    calls.clear();
    obj_update_all(0.03f, 30);
    EXPECT_EQ(Calls(), "") << "hidden objects are not updated";
    obj_release(o);
  }
}

// The pass takes its end from the highest index when it begins. In the first frame that is 0, so
// the child in slot 1 waits. In the second frame slots 0 and 1 run, and the new child in slot 2
// waits in turn.
TEST_F(Objects, ObjectsSpawnedAboveThePassEndWaitForTheNextFrame) {
  World* world = Rooms();
  ASSERT_NE(world, nullptr);
  // Static because the update entry is a lambda without captures that spawns from it.
  static GameObject child;
  child = Template(OBJ_CLASS_CREATURE);
  obj_entries.klass[OBJ_CLASS_CREATURE].update = [](GameObject* o, float, uint32_t) {
    Log("creature" + std::to_string(o->index));
    // Without this check every spawned creature would spawn another one in its own update.
    if (o->index == 0) obj_spawn(&child, &o->position, nullptr, o->sector, o);
  };
  GameObject* first = obj_spawn(&child, &world->sectors[0].centre, nullptr, &world->sectors[0], nullptr);
  ASSERT_NE(first, nullptr);
  obj_update_all(0.03f, 30);
  EXPECT_EQ(Calls(), "creature0");
  calls.clear();
  obj_update_all(0.03f, 30);
  EXPECT_EQ(Calls(), "creature0 creature1");
}

// Each update takes 30 from the lifetime: 50 becomes 20, and the second update uses up the rest.
// What happens then depends on the class.
TEST_F(Objects, LifetimesRunDownAndExpireByClass) {
  World* world = Rooms();
  ASSERT_NE(world, nullptr);
  // The replacement logs but does not remove the creature, which is why slot 1 still holds one at
  // the end.
  obj_entries.klass[OBJ_CLASS_CREATURE].expire = [](GameObject*) { Log("corpse"); };
  GameObject* prop = obj_alloc(OBJ_CLASS_PROP);
  GameObject* creature = obj_alloc(OBJ_CLASS_CREATURE);
  GameObject* player = obj_alloc(OBJ_CLASS_PLAYER);
  prop->lifetime = creature->lifetime = player->lifetime = 50;
  obj_update_all(0.03f, 30);
  EXPECT_EQ(prop->lifetime, 20u);
  EXPECT_EQ(Calls(), "");
  obj_update_all(0.03f, 30);
  EXPECT_EQ(Calls(), "corpse");
  EXPECT_TRUE(prop->flags & OBJ_DYING) << "a plain object is destroyed";
  EXPECT_FALSE(player->flags & OBJ_DYING) << "a player's lifetime does nothing";
  obj_update_all(0.03f, 30);
  // Expiry takes two passes: the second update marks the prop as dying and the third releases it.
  EXPECT_EQ(prop->klass, OBJ_CLASS_FREE);
  EXPECT_EQ(world->objects[1].klass, OBJ_CLASS_CREATURE);
}

TEST_F(Objects, DamageIsRoutedByClassAndStateAndThroughScripts) {
  ASSERT_NE(Rooms(), nullptr);
  ScriptHooks hooks{};
  hooks.object_event_real = [](GameObject*, GameObject*, int32_t event, float r1, float r2, float, float) {
    Log("event" + std::to_string(event) + " kind" + std::to_string(int(r2)));
    // The script's return value replaces the amount, so the scripted prop takes 5 of the 10.
    return r1 / 2;
  };
  script_hooks_install(hooks);
  const struct {
    int32_t klass;
    uint32_t flags;
    float amount, expected;
  } cases[] = {
      {OBJ_CLASS_CREATURE, 0, 10, 10},  // the stand-in deals nothing
      {OBJ_CLASS_PROJECTILE, 0, 10, 10},
      {OBJ_CLASS_PROP, 0, 10, 10},
      {OBJ_CLASS_CORPSE, OBJ_DEAD, 10, 0},
      {OBJ_CLASS_PROP, OBJ_DYING, 10, 0},
      {OBJ_CLASS_PROP, OBJ_HIDDEN, 10, 0},
      {OBJ_CLASS_PROP, 0, 0, 0},
      {OBJ_CLASS_PROP, 0, -3, 0},
      {OBJ_CLASS_PROP, OBJ_SCRIPTED, 10, 5},
      {OBJ_CLASS_PLAYER, OBJ_SCRIPTED | OBJ_INACTIVE_PLAYER, 10, 10},
  };
  // Amounts of zero or less and targets that are dead, dying or hidden return 0 before a script is
  // asked. The inactive player skips its script and keeps the full 10, so just one case logs event
  // 10.
  for (const auto& c : cases) {
    GameObject* o = obj_alloc(c.klass);
    o->flags = c.flags;
    EXPECT_FLOAT_EQ(obj_damage(o, nullptr, c.amount, 4), c.expected) << c.klass << " " << c.flags;
    obj_release(o);
  }
  EXPECT_EQ(Calls(), "event10 kind4");
  obj_entries.klass[OBJ_CLASS_CREATURE].damage = [](GameObject*, GameObject*, float amount, int32_t) {
    return amount - 3;
  };
  GameObject* creature = obj_alloc(OBJ_CLASS_CREATURE);
  // The result is what the class entry returns, 10 - 3 = 7, and not the amount passed in.
  EXPECT_FLOAT_EQ(obj_damage(creature, nullptr, 10, 0), 7);
}

}  // namespace
