// The template registry: template lines, children copied from their parents,
// the per-world arrays and the shared hash, and the master definition table.
#include <gtest/gtest.h>

#include "g3d/model.h"
#include "object_fixture.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"

namespace {

using Templates = ObjectTest;

// The current line holds the template text.
GameObject* ParseLine(World* world, std::string text) {
  // The text arrives by value, so tok_split gets a writable buffer of its own that stays alive
  // until defs_template_parse has returned.
  TokScope scope;
  tok_split(text.data());
  return defs_template_parse(world);
}

// Five lines reserve five slots, but only crate, box and lone take one. The second crate line
// finds the name already present, and plain is dropped because neither it nor its parent names a
// class.
TEST_F(Templates, LinesFillTheArrayOncePerName) {
  World* world = LoadLevel(WithObjects({"crate none class=prop radius=0.5", "crate none class=scenery",
                                        "plain none radius=1", "box crate light=2", "lone missing class=blocker"},
                                       {}));
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_EQ(world->template_capacity, 5);
  EXPECT_EQ(world->template_count, 3) << "the same name takes no slot; a template without a class is dropped";
  EXPECT_TRUE(Reported("template plain has no class")) << AllReports();
  GameObject* crate = defs_template_get("Crate");
  ASSERT_EQ(crate, &world->templates[0]);
  // The first line of a name wins: class=scenery on the second crate line leaves the class at
  // prop.
  EXPECT_EQ(crate->klass, OBJ_CLASS_PROP);
  EXPECT_EQ(crate->index, 0);
  GameObject* box = defs_template_get("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->index, 1) << "a slot keeps its own index word";
  EXPECT_FLOAT_EQ(box->radius, 0.5f) << "from the parent";
  EXPECT_FLOAT_EQ(box->light_radius, 2.0f);
  // The copy from crate must not bring crate's back pointer along; each record's visual has to
  // point at the record that holds it.
  EXPECT_EQ(box->visual.user, box);
  GameObject* lone = defs_template_get("lone");
  ASSERT_NE(lone, nullptr);
  EXPECT_FLOAT_EQ(lone->radius, 0.0f) << "a parent not in the hash leaves a cleared record";
  EXPECT_EQ(defs_template_get("none"), nullptr);
  // Three of the five slots are in use, so the next two new names land in slots 3 and 4 and the
  // sixth finds none. A name already present still gets its record back from the full array,
  // because no slot is needed for it.
  EXPECT_EQ(ParseLine(world, "fourth none class=prop"), &world->templates[3]);
  EXPECT_EQ(ParseLine(world, "fifth none class=prop"), &world->templates[4]);
  EXPECT_EQ(ParseLine(world, "sixth none class=prop"), nullptr) << "a full array";
  EXPECT_EQ(ParseLine(world, "crate none class=player"), crate);
  world_free(world);
  EXPECT_EQ(defs_template_lookup("crate"), nullptr) << "freeing takes them out of the hash";
}

TEST_F(Templates, AChildOwnsItsCopyOfTheParentsModelAndWaypoints) {
  World* world = LoadLevel(WithObjects({"door none class=prop motion=mover"}, {}, 4));
  ASSERT_NE(world, nullptr) << AllReports();
  world->template_capacity = 1;
  GameObject* door = defs_template_get("door");
  ASSERT_NE(door, nullptr);
  // A second slot for the child.
  GameObject* grown = static_cast<GameObject*>(sys_services()->Allocate(2 * sizeof(GameObject)));
  std::memcpy(&grown[0], door, sizeof(GameObject));
  std::memset(&grown[1], 0, sizeof(GameObject));
  grown[1].index = 1;
  obj_clear(&grown[1]);
  // The hash refers to the record at its old address, so door has to leave it before the old array
  // is freed and go back in under its new address.
  defs_template_remove(door);
  sys_services()->Free(world->templates);
  // The world takes over the new array, which is why it came from the services heap: world_free
  // releases it at the end of the test.
  world->templates = grown;
  world->template_capacity = 2;
  door = &grown[0];
  // The byte copy left this pointing at the record in the freed array.
  door->visual.user = door;
  ASSERT_EQ(defs_template_insert(door), 1);

  Model model{};
  g3d_model_init(&model);
  ModelNode nodes[2] = {};
  model.nodes = nodes;
  model.node_count = 2;
  ASSERT_EQ(obj_set_model(door, &model), 1);
  door->mover.waypoints = static_cast<Waypoint*>(sys_services()->Allocate(3 * sizeof(Waypoint)));
  // Each waypoint's x equals its number, so reading 2.0 from the child's third waypoint shows that
  // the contents were copied and not just the count.
  for (int i = 0; i < 3; ++i) door->mover.waypoints[i] = Waypoint{{float(i), 0, 0}, {0, 0, 0}};
  door->mover.waypoint_capacity = door->mover.waypoint_count = 3;

  GameObject* child = ParseLine(world, "gate door radius=2");
  ASSERT_EQ(child, &grown[1]);
  EXPECT_EQ(child->visual.resource, &model) << "inherits the parent's model";
  // The model itself is shared, but the node matrices belong to one object, so parent and child
  // need separate arrays.
  EXPECT_NE(child->visual.node_matrices, door->visual.node_matrices);
  EXPECT_EQ(child->visual.user, child);
  ASSERT_NE(child->mover.waypoints, door->mover.waypoints);
  EXPECT_EQ(child->mover.waypoint_count, 3u);
  EXPECT_FLOAT_EQ(child->mover.waypoints[2].position.x, 2.0f);
  EXPECT_FLOAT_EQ(child->radius, 2.0f);

  // Spawning copies once more: door, gate and the spawned object each own a waypoint array, and
  // sharing one would free it twice in world_free.
  GameObject* spawned = obj_spawn(child, &world->sectors[0].centre, nullptr, &world->sectors[0], nullptr);
  ASSERT_NE(spawned, nullptr);
  EXPECT_NE(spawned->mover.waypoints, child->mover.waypoints);
  // Freed as a whole: each array once, the waypoints of templates too (ASan, LSan).
  world_free(world);
  world_current = nullptr;
}

TEST_F(Templates, PersistentTemplatesAreNumberedAndTheMasterTableFillsTheLoadingWorld) {
  World* persistent = world_alloc();
  persistent->flags |= WORLD_PERSISTENT;
  world_persistent = persistent;
  ASSERT_EQ(defs_template_alloc(persistent, 4), 1);
  EXPECT_EQ(persistent->templates[2].index, 2 | WORLD_PERSISTENT_INDEX);

  // The entries give name, parent and template text. The ghost entry stands before its parent
  // shade, so a lookup has to fetch the parent by name and cannot rely on table order.
  static const DefsTemplateEntry entries[] = {
      {"ghost", "shade", "radius=3"}, {"shade", "", "class=prop light=1"},
      {"loop_a", "loop_b", "class=prop"}, {"loop_b", "loop_a", "class=prop"},
  };
  static const DefsTemplateTable table = {4, entries};
  defs_template_table = &table;
  world_loading = nullptr;
  EXPECT_EQ(defs_template_get("ghost"), nullptr) << "without a world only hashed names are found";

  World* level = LoadLevel(WithObjects({"crate none class=prop"}, {}));
  ASSERT_NE(level, nullptr) << AllReports();
  world_free(level);
  EXPECT_EQ(world_loading, persistent) << "the level's loading pointer falls back";
  GameObject* ghost = defs_template_get("ghost");
  ASSERT_NE(ghost, nullptr);
  // Asking for ghost builds shade first, in slot 0, and then ghost in slot 1. Its radius 3 is its
  // own and its light 1 comes from shade.
  EXPECT_EQ(ghost, &persistent->templates[1]) << "the parent came first";
  EXPECT_FLOAT_EQ(ghost->radius, 3.0f);
  EXPECT_FLOAT_EQ(ghost->light_radius, 1.0f);
  EXPECT_EQ(ghost->index, 1 | WORLD_PERSISTENT_INDEX);
  EXPECT_NE(defs_template_get("loop_a"), nullptr) << "a parent cycle stops at the depth limit";
  // Ghost and shade fill two slots and the two loop templates the others, so the cycle adds no
  // duplicates.
  EXPECT_EQ(persistent->template_count, 4);
}

}  // namespace
