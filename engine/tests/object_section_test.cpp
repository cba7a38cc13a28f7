// The objects section and the property words of object lines, loaded from
// world files: what loads, what is left out, and what is refused.
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/object_keys.h"
#include "engine/script_hooks.h"
#include "g3d/sprite.h"
#include "object_fixture.h"

namespace {

// The difficulty and the mode word are globals that decide which objects load, so they go back to
// 0 for the next test.
class ObjectSection : public ObjectTest {
 protected:
  void TearDown() override {
    eng_difficulty = 0;
    eng_mode_word = 0;
    ObjectTest::TearDown();
  }
};

// A template line is its name, its parent or none, then its properties.
const std::vector<std::string> kTemplates = {"crate none class=prop radius=0.5",
                                             "ghoul none class=creature motion=physics"};

// An object line has ten fixed words: index, template, name, three for position, three for angles
// and the sector. Properties follow. The third line here stops at nine, before the sector.
TEST_F(ObjectSection, LinesMakeObjectsInTheirSectorsWithTheirProperties) {
  World* world = LoadLevel(WithObjects(kTemplates, {
      "0 crate Crate1 0.5 0.5 0.2 0 90 0 0",
      "1 crate Lamp 1.5 0.5 0.5 0 0 0 1 light=2.5 life=1.5 group=3 flags=0x4",
      "2 crate short 0.5 0.5 0.2 0 0 0",
      "3 ghoul g 0.5 0.5 0.2 0 0 0 0 sweep=3 radius=1",
      "4 crate spun 0.5 0.5 0.2 0 0 0 0 angles=0,90,0 motion=mover class=scenery",
  }, 6));
  ASSERT_NE(world, nullptr) << AllReports();
  ASSERT_EQ(world->object_capacity, 6);
  // The highest index in use, not a count: four objects load, and index 4 is the last.
  EXPECT_EQ(world->object_highest, 4);
  const GameObject& crate = world->objects[0];
  EXPECT_EQ(crate.klass, OBJ_CLASS_PROP);
  // The file says Crate1; names are stored in lower case.
  EXPECT_STREQ(crate.name, "crate1");
  EXPECT_EQ(crate.handle, 0);
  // Serials start at 1 and follow the order of loading, apart from the index.
  EXPECT_EQ(crate.serial, 1u);
  EXPECT_FLOAT_EQ(crate.radius, 0.5f);
  EXPECT_EQ(crate.template_, defs_template_lookup("crate"));
  EXPECT_NEAR(crate.orientation.x_row.y, 1.0f, 1e-6f) << "heading 90 turns the right axis";
  EXPECT_EQ(crate.sector, &world->sectors[0]);
  const GameObject& lamp = world->objects[1];
  EXPECT_EQ(lamp.sector, &world->sectors[1]);
  EXPECT_EQ(lamp.serial, 2u);
  EXPECT_FLOAT_EQ(lamp.light_radius, 2.5f);
  // The base radius is set along with the current one, so both start out equal.
  EXPECT_FLOAT_EQ(lamp.light_radius_base, 2.5f);
  EXPECT_EQ(lamp.flags, 0x4u) << "the flags key sets the whole word";
  // The file gives seconds and the field holds milliseconds: 1.5 * 1000.
  EXPECT_EQ(lamp.lifetime, 1500u);
  EXPECT_EQ(lamp.group, 3);
  EXPECT_EQ(world->objects[2].klass, OBJ_CLASS_FREE) << "nine words skip the line";
  EXPECT_TRUE(Reported("test.wld(")) << AllReports();
  const GameObject& ghoul = world->objects[3];
  // No property asks for it; the creature class brings the AI controller.
  EXPECT_EQ(ghoul.controller_kind, OBJ_CTL_AI);
  EXPECT_FLOAT_EQ(ghoul.radius, 1.0f) << "key 50 on a creature is accepted and changes nothing";
  const GameObject& spun = world->objects[4];
  // The object's own class property wins over the prop class that came from its template.
  EXPECT_EQ(spun.klass, OBJ_CLASS_SCENERY);
  EXPECT_EQ(spun.motion_kind, OBJ_MOTION_MOVER);
  // The line's angle columns are all zero, so this heading comes from the angles property, which
  // replaces them.
  EXPECT_NEAR(spun.orientation.x_row.y, 1.0f, 1e-6f);
  // Crate, ghoul and spun; the lamp is in sector 1 and the short line made nothing.
  EXPECT_EQ(SectorCount(&world->sectors[0]), 3);
  // The free list was rebuilt: the free indices 2 and 5 come lowest first.
  EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP)->index, 2);
  EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP)->index, 5);
}

// The names in the lines are resolved through the registries. A visual that cannot be loaded falls
// back to the default one instead of leaving the object out.
TEST_F(ObjectSection, VisualsAndProfilesComeFromTheRegistries) {
  World* world = LoadLevel(WithObjects(
      {"crate none class=prop model=crate.mdl", "lamp none class=scenery sprite=lamp.spr",
       "ghoul none class=creature profile=creature.aip", "wide crate radius=4", "bad none class=prop model=nothing.mdl"},
      {"0 crate c 0.5 0.5 0.2 0 0 0 0", "1 wide w 0.5 0.5 0.2 0 0 0 0", "2 lamp l 0.5 0.5 0.2 0 0 0 0",
       "3 ghoul g 0.5 0.5 0.2 0 0 0 0", "4 crate s 0.5 0.5 0.2 0 0 0 0 sprite=missing.spr"}));
  ASSERT_NE(world, nullptr) << AllReports();
  const GameObject& crate = world->objects[0];
  ASSERT_EQ(crate.visual.type, G3D_INST_MODEL);
  const Model* model = static_cast<const Model*>(crate.visual.resource);
  EXPECT_STREQ(model->name, "crate.mdl");
  EXPECT_FLOAT_EQ(crate.radius, model->radius) << "a radius still 0 takes the model's";
  // The model is shared but the node matrices are not, or posing one object would pose its
  // template as well.
  EXPECT_NE(crate.visual.node_matrices, defs_template_get("crate")->visual.node_matrices);
  // The wide template sets its own radius, so the model's does not replace it.
  EXPECT_FLOAT_EQ(world->objects[1].radius, 4.0f);
  EXPECT_EQ(world->objects[1].visual.resource, model) << "the child inherits its parent's model";
  EXPECT_EQ(world->objects[2].visual.type, G3D_INST_SPRITE);
  const GameObject& ghoul = world->objects[3];
  ASSERT_NE(ghoul.aiprofile, nullptr);
  EXPECT_STREQ(ghoul.aiprofile->name, "creature.aip");
  EXPECT_EQ(ghoul.controller_kind, OBJ_CTL_AI);
  ASSERT_EQ(world->objects[4].visual.type, G3D_INST_SPRITE) << "a sprite file that does not open falls back";
  EXPECT_STREQ(static_cast<const SpriteDef*>(world->objects[4].visual.resource)->name, "default.spr");
  EXPECT_STREQ(static_cast<const Model*>(defs_template_get("bad")->visual.resource)->name, "default.mdl");
}

// The life limit shows where the milliseconds stop fitting a signed 32-bit number, 2147483647:
// 2147483.5 gives 2147483500 and passes, while 2147483.75 gives 2147483750 and is refused. Groups
// run from 0 to 3.
TEST_F(ObjectSection, BadValuesFailTheirKeyOnly) {
  const struct {
    const char* property;
    bool applied;
  } cases[] = {
      {"radius=nan", false},  {"radius=inf", false},     {"radius=-1", false},   {"radius=2", true},
      {"light=nan", false},   {"life=nan", false},       {"life=2147483.5", true},
      {"life=2147483.75", false}, {"group=4", false},   {"group=-1", false},    {"motion=walk", false},
      {"class=crate", false}, {"nokey=1", false},        {"reserved=1", false},  {"reserved2=1", false},
      {"health=10", false},   {"angles=1,2", false},     {"angles=1,2,nan", false}, {"flags=0x", false},
      {"linked=nothing", false}, {"linked=none", true},  {"classflags=3", false},
  };
  for (const auto& c : cases) {
    // Reports add up across loads, so a skip from the case before would be taken for this one's.
    reports.clear();
    World* world = LoadLevel(WithObjects(kTemplates, {std::string("0 crate c 0.5 0.5 0.2 0 0 0 0 ") + c.property}));
    ASSERT_NE(world, nullptr) << c.property << AllReports();
    EXPECT_EQ(world->objects[0].klass, OBJ_CLASS_PROP) << c.property << ": the object stays";
    // An accepted value must leave no skip report, and a refused one must leave one, so a value
    // dropped in silence fails too.
    EXPECT_EQ(Reported("skipped"), !c.applied) << c.property << AllReports();
    world_free(world);
  }
}

// 0.0015 s is about 1.5 ms and is cut to 1, not rounded up to 2.
TEST_F(ObjectSection, LifeMultipliesInDoubleAndTruncates) {
  World* world = LoadLevel(WithObjects(kTemplates, {"0 crate c 0.5 0.5 0.2 0 0 0 0 life=0.0015",
                                                    "1 crate d 0.5 0.5 0.2 0 0 0 0 life=2147483.5"}));
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_EQ(world->objects[0].lifetime, 1u);
  // Floats near this size are 128 apart, so a product in float would have come out as 2147483520.
  EXPECT_EQ(world->objects[1].lifetime, 2147483500u) << "the largest half-second a float holds there";
}

// The bits 0x1000, 0x2000 and 0x4000 leave an object out at difficulty 0, 1 and 2. 0x8000 leaves
// it out while the mode bit is set, and 0x10000 while it is clear. Each case therefore drops two
// of the five.
TEST_F(ObjectSection, ObjectsAreLeftOutByDifficultyAndModeBit) {
  const std::vector<std::string> lines = {
      "0 crate easy 0.5 0.5 0.2 0 0 0 0 flags=0x1000",
      "1 crate normal 0.5 0.5 0.2 0 0 0 0 flags=0x2000",
      "2 crate hard 0.5 0.5 0.2 0 0 0 0 flags=0x4000",
      "3 crate with 0.5 0.5 0.2 0 0 0 0 flags=0x8000",
      "4 crate without 0.5 0.5 0.2 0 0 0 0 flags=0x10000",
  };
  const struct {
    int32_t difficulty;
    uint32_t mode;
    const char* kept;  // one letter per index: k kept, - left out
  } cases[] = {{0, 0, "-kkk-"}, {1, 0, "k-kk-"}, {2, 0, "kk-k-"}, {1, 1, "k-k-k"}};
  ScriptHooks hooks{};
  // Sector events go to the fixture's log, which should still be empty at the end of each case.
  hooks.sector_event = [](Sector*, GameObject* object, int32_t event) {
    Log(std::string(object->name) + " event" + std::to_string(event));
  };
  script_hooks_install(hooks);
  std::vector<std::string> hooked = WithObjects(kTemplates, lines);
  // Without the hooked flag on the sector, the empty log would prove nothing about loading.
  hooked[LineOf(hooked, "sectors") + 3] = "0x4";  // sector 0's flags: hooked
  for (const auto& c : cases) {
    eng_difficulty = c.difficulty;
    eng_mode_word = c.mode;
    World* world = LoadLevel(hooked);
    ASSERT_NE(world, nullptr) << AllReports();
    std::string kept;
    for (int i = 0; i < 5; ++i) kept += world->objects[i].klass ? 'k' : '-';
    EXPECT_EQ(kept, c.kept) << c.difficulty << " " << c.mode;
    // Counted before the allocation below, while the sector holds just what the load left in it.
    int linked = SectorCount(&world->sectors[0]);
    EXPECT_EQ(linked, 3) << "left-out objects leave their sector";
    EXPECT_NE(world->objects[int(kept.find('-'))].klass, OBJ_CLASS_PROP);
    // Allocation takes the lowest free index, which is the first dash: for -kkk- that is 0, for
    // k-kk- it is 1.
    EXPECT_EQ(obj_alloc(OBJ_CLASS_PROP)->index, int(kept.find('-'))) << "a left-out index is free";
    EXPECT_TRUE(world->sectors[0].sector_flags & SECTOR_HOOKED);
    EXPECT_EQ(Calls(), "") << "loading and leaving out raise no sector events";
    world_free(world);
  }
}

// Each bad line is dropped by itself and the load still succeeds. The capacity of 7 makes 0 to 6
// the valid indices, so 9 and -1 fall outside on either side.
TEST_F(ObjectSection, BadLinesAreRefusedAndTheRestLoads) {
  World* world = LoadLevel(WithObjects(kTemplates, {
      "0 crate first 0.5 0.5 0.2 0 0 0 0",
      "0 crate again 0.5 0.5 0.2 0 0 0 1",
      "9 crate outside 0.5 0.5 0.2 0 0 0 0",
      "-1 crate negative 0.5 0.5 0.2 0 0 0 0",
      "1 crate nosector 0.5 0.5 0.2 0 0 0 2",
      "2 mystery unknown 0.5 0.5 0.2 0 0 0 0",
      "3 crate nanpos nan 0.5 0.2 0 0 0 0",
  }, 7));
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_STREQ(world->objects[0].name, "first") << "a second line with an index in use is refused";
  EXPECT_TRUE(Reported("object index 0 is in use")) << AllReports();
  EXPECT_TRUE(Reported("object index 9 outside 0..6")) << AllReports();
  EXPECT_TRUE(Reported("sector index 2 outside 0..1")) << AllReports();
  EXPECT_TRUE(Reported("template 'mystery' unknown")) << AllReports();
  for (int i = 1; i < 4; ++i) EXPECT_EQ(world->objects[i].klass, OBJ_CLASS_FREE) << i;
  EXPECT_EQ(world->objects[2].sector, nullptr);
  // A refused object must also be out of the sector's list, or the list would run through a free
  // slot.
  EXPECT_EQ(SectorCount(&world->sectors[0]), 1) << "the unknown template's object is not left in its sector";
  EXPECT_EQ(SectorCount(&world->sectors[1]), 0);
  // The refused lines must not raise the highest index, though some of them named larger ones.
  EXPECT_EQ(world->object_highest, 0);
}

// Faults in the section itself fail the whole load, where a fault in one line costs just that
// line.
TEST_F(ObjectSection, SectionFaultsFailTheLoad) {
  // Only the announced count is too large; the block has no lines, so the count alone is enough
  // for the refusal.
  std::vector<std::string> too_many = WithObjects(kTemplates, {}, 641);
  EXPECT_EQ(LoadLevel(too_many), nullptr);
  EXPECT_TRUE(Reported("641 objects, at most 640")) << AllReports();

  std::vector<std::string> twice = WithObjects(kTemplates, {"0 crate a 0.5 0.5 0.2 0 0 0 0"});
  // Inserted before the last line, which is endworld, so the second section is still inside the
  // world.
  twice.insert(twice.end() - 1, {"objects", "begin objects 1", "0 crate b 0.5 0.5 0.2 0 0 0 0", "end"});
  reports.clear();
  EXPECT_EQ(LoadLevel(twice), nullptr);
  EXPECT_TRUE(Reported("objects")) << AllReports();

  std::vector<std::string> opening = WithObjects(kTemplates, {});
  // The word after begin has to match the section's name exactly.
  opening[LineOf(opening, "begin objects 0")] = "begin object 0";
  reports.clear();
  EXPECT_EQ(LoadLevel(opening), nullptr);

  // A world that is not the current one: the persistent file.
  reports.clear();
  World* other = world_alloc();
  // Objects belong to the current level world, so with none set this world's objects section is
  // refused, even though it is empty.
  world_current = nullptr;
  EXPECT_EQ(world_load(other, WriteWorld(Joined(WithObjects(kTemplates, {}))).c_str()), 0);
  EXPECT_TRUE(Reported("current level world")) << AllReports();
}

}  // namespace
