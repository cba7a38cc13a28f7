// Sprite definitions and models: their files, fallbacks, materials owned by the
// texture-set registry, the load hooks, sections and the two worlds.
#include <gtest/gtest.h>

#include "defs_fixture.h"
#include "g3d/sprite.h"

namespace {

using SpriteDefs = DefsTest;
using Models = DefsTest;
using DefsSections = DefsTest;

// Eleven words count: set, kind, width, height, draw mode, three numbers of which the last is the
// base level, and the three offsets. Words after them, comment lines and blank lines are ignored.
// The height 0.25 is stored halved, as 0.125.
TEST_F(SpriteDefs, LineFillsTheDefinitionOnARegistrySet) {
  WriteFile("glow.spr", "# comment first\n\nPlates.tex 2 0.5 0.25 4 1 1 0.75 1 2 3 trailing words\n");
  World* world = LoadLevel(DefsWorld(Block("sprites", {"glow.spr", "GLOW.SPR"})));
  ASSERT_NE(world, nullptr) << AllReports();
  // GLOW.SPR finds the sprite already loaded as glow.spr, because names match without regard to
  // case.
  ASSERT_EQ(world->sprite_count, 1);
  const SpriteDef& s = world->sprites[0];
  EXPECT_STREQ(s.name, "glow.spr") << "named by its file";
  EXPECT_EQ(s.kind, 2);
  EXPECT_EQ(s.width, 0.5f);
  EXPECT_EQ(s.half_height, 0.125f);
  EXPECT_EQ(s.face.draw_mode, 4);
  EXPECT_EQ(s.face.base_level, 0.75f);
  EXPECT_EQ(s.offset.z, 3.0f);
  EXPECT_EQ(s.face.texture_set, defs_texset_lookup("plates.tex")) << "the set is the registry's";
  EXPECT_EQ(s.face.texture_set, &world->texsets[0]);
  EXPECT_NE(s.corner_uvs, nullptr);
}

TEST_F(SpriteDefs, BadLinesGiveNoSprite) {
  const struct {
    const char* line;
    const char* report;
  } cases[] = {
      {"plates.tex 0 1 1 3 0 0 1 0 0", "10 words, expected 11"},
      {"plates.tex 3 1 1 3 0 0 1 0 0 0", "sprite kind 3"},
      {"plates.tex -1 1 1 3 0 0 1 0 0 0", "sprite kind -1"},
      {"plates.tex 0 0.01 1 3 0 0 1 0 0 0", "each must be a number above"},
      {"plates.tex 0 1 nan 3 0 0 1 0 0 0", "each must be a number above"},
      {"plates.tex 0 1 1 3 x 0 1 0 0 0", "is not a number"},
      {"plates.tex 0 1 1 3 0 0 1 0 inf 0", "is not a number"},
      {"# only a comment", "is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    reports.clear();
    WriteFile("bad.spr", std::string(c.line) + "\n");
    EXPECT_EQ(LoadLevel(DefsWorld(Block("sprites", {"bad.spr"}))), nullptr);
    EXPECT_TRUE(Reported(c.report)) << AllReports();
    EXPECT_TRUE(Reported("test.wld(6): sprite bad.spr cannot be had")) << AllReports();
  }
}

TEST_F(SpriteDefs, OnlyAFileThatDoesNotOpenFallsBack) {
  World* world = LoadLevel(DefsWorld(Block("sprites", {"lamp.spr", "nothere.spr"})));
  ASSERT_NE(world, nullptr) << AllReports();
  // The missing second name fills its slot with the fallback sprite, stored under the fallback's
  // own name.
  ASSERT_EQ(world->sprite_count, 2);
  EXPECT_STREQ(world->sprites[1].name, DEFS_SPRITE_FALLBACK);
  EXPECT_EQ(defs_sprite_get("nothere.spr"), nullptr) << "not hashed, and the array is full";
  EXPECT_EQ(defs_sprite_get("none"), nullptr);
  world_unload_level();

  // With the fallback hidden too there is nothing to put in the slot, and for sprites that fails
  // the level.
  hidden = DEFS_SPRITE_FALLBACK;
  EXPECT_EQ(LoadLevel(DefsWorld(Block("sprites", {"nothere.spr"}))), nullptr);
}

TEST_F(Models, MaterialsComeFromTheTextureSetRegistry) {
  World* world = LoadLevel(DefsWorld(Block("models", {"crate.mdl", "ball.mdl", "Crate.mdl"})));
  ASSERT_NE(world, nullptr) << AllReports();
  // Crate.mdl is the same model as crate.mdl, so three names give two models.
  ASSERT_EQ(world->model_count, 2);
  const Model& crate = world->models[0];
  EXPECT_STREQ(crate.name, "crate.mdl");
  EXPECT_EQ(world->models[1].registry_index, 1);
  ASSERT_EQ(crate.material_count, 5u);
  EXPECT_EQ(world->texset_count, 5) << "both models share the five sets";
  // Equal pointers show that the materials are registry sets shared between the models, so neither
  // model may free them as its own.
  for (uint32_t i = 0; i < crate.material_count; ++i) {
    EXPECT_EQ(crate.materials[i], world->models[1].materials[i]);
    EXPECT_EQ(crate.materials[i], defs_texset_lookup(crate.materials[i]->name));
  }
  EXPECT_EQ(g3d_model_load("ball.mdl"), &world->models[1]) << "the hook is the getter";
  EXPECT_EQ(g3d_texset_load("plates.tex", 0, 0), defs_texset_lookup("plates.tex"));
  WorldMemoryStats bytes, counts;
  world_memory_stats(world, &bytes, &counts);
  EXPECT_EQ(counts.entry[kWorldMemModels], 2);
  EXPECT_GT(bytes.entry[kWorldMemModels], 2 * 132);
  // Freeing the world frees the models once and their materials once (ASan).
}

TEST_F(Models, FailedModelsFallBackOnceAndThenAreIgnored) {
  World* world = LoadLevel(DefsWorld(Block("models", {"nothere.mdl", "gone.mdl"})));
  ASSERT_NE(world, nullptr) << AllReports();
  // The first missing name loads the fallback and the second finds it already there, so two names
  // give one model.
  EXPECT_EQ(world->model_count, 1);
  EXPECT_STREQ(world->models[0].name, DEFS_MODEL_FALLBACK);
  EXPECT_EQ(defs_model_get("gone.mdl", 0), &world->models[0]);
  EXPECT_EQ(defs_model_get("none", 0), nullptr);
  world_unload_level();

  // With the fallback hidden as well, neither the missing file nor the malformed broken.mdl gives
  // a model, yet the level still loads, unlike a sprite list in the same state.
  hidden = DEFS_MODEL_FALLBACK;
  WriteFile("broken.mdl", "model\n");
  world = LoadLevel(DefsWorld(Block("models", {"nothere.mdl", "broken.mdl"})));
  ASSERT_NE(world, nullptr) << "a model that cannot be had is passed over";
  EXPECT_EQ(world->model_count, 0);
  EXPECT_EQ(defs_model_get("nothere.mdl", 0), nullptr) << "the default's own failure ends there";
}

TEST_F(Models, PersistentModelsCarryTheIndexBitAndOutliveLevels) {
  world_persistent = world_alloc();
  // The flag has to be set before world_load, which numbers the models as it fills the array.
  world_persistent->flags |= WORLD_PERSISTENT;
  // The models section is written out by hand because Block makes the count equal to the number of
  // names; a count of 2 with one item leaves a free slot.
  std::string sections = "models\nbegin models 2\n0 crate.mdl\nend\n" + Block("aiprofiles", {"creature.aip"});
  ASSERT_EQ(world_load(world_persistent, WriteWorld(DefsWorld(sections), "p.wld").c_str()), 1) << AllReports();
  EXPECT_EQ(world_persistent->model_count, 1) << "one slot is left for later names";
  // The bit keeps index 0 here apart from index 0 in a level, which drum.mdl gets below.
  EXPECT_EQ(world_persistent->models[0].registry_index, 0 | WORLD_PERSISTENT_INDEX);
  World* level = LoadLevel(DefsWorld(Block("models", {"crate.mdl", "drum.mdl"})));
  ASSERT_NE(level, nullptr) << AllReports();
  // crate.mdl is found in the persistent world and not loaded again, so the level holds drum.mdl
  // alone.
  EXPECT_EQ(level->model_count, 1);
  EXPECT_EQ(defs_model_lookup("crate.mdl"), &world_persistent->models[0]);
  EXPECT_EQ(defs_model_lookup("drum.mdl"), &level->models[0]);
  EXPECT_EQ(level->models[0].registry_index, 0);

  world_unload_level();
  EXPECT_EQ(world_loading, world_persistent);
  EXPECT_EQ(defs_model_lookup("drum.mdl"), nullptr) << "level names leave with their world";
  Model* later = defs_model_get("drum.mdl", 0);
  ASSERT_NE(later, nullptr) << "get-or-load fills the persistent world";
  EXPECT_EQ(later, &world_persistent->models[1]);
  EXPECT_EQ(later->registry_index, 1 | WORLD_PERSISTENT_INDEX);

  // Finding a hashed name needs no world, while loading needs world_loading to give the new entry
  // a place.
  world_loading = nullptr;
  EXPECT_EQ(defs_model_get("crate.mdl", 0), &world_persistent->models[0]) << "a hashed name is found";
  EXPECT_EQ(defs_model_get("rover.mdl", 0), nullptr) << "with no world nothing loads";
  EXPECT_EQ(defs_aiprof_get("creature.aip"), &world_persistent->aiprofiles[0]);
  EXPECT_EQ(defs_sprite_get("lamp.spr"), nullptr);
}

TEST_F(DefsSections, BlocksAreCheckedAndComeOnce) {
  const struct {
    const char* sections;
    const char* report;
  } cases[] = {
      {"models\nbegin models -1\nend\n", "count -1 outside 0..262144"},
      {"sprites\nbegin sprites 262145\nend\n", "count 262145 outside"},
      {"models\nbegin sprites 1\n0 crate.mdl\nend\n", "expected 'begin models <count>'"},
      {"models\nbegin models 1\n0 crate.mdl\n1 ball.mdl\nend\n", "test.wld(7): item line past the count of 1"},
      {"models\nbegin models 1\n0\nend\n", "expected <index> <name>"},
      {"aiprofiles\nbegin aiprofiles 2\n0 creature.aip\nheader\n", "block ends without 'end'"},
      {"models\nbegin models 1\n0 crate.mdl\nend\nmodels\nbegin models 1\n0 ball.mdl\nend\n", "models"},
      {"sprites\nbegin sprites 0\nend\nsprites\nbegin sprites 1\n0 lamp.spr\nend\n", "sprites"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sections);
    reports.clear();
    EXPECT_EQ(LoadLevel(DefsWorld(c.sections)), nullptr);
    EXPECT_TRUE(Reported(c.report)) << AllReports();
  }
  // After a count of 0 the parser does not look for "end", so the next section's keyword may
  // follow directly, and no array is made.
  World* world = LoadLevel(DefsWorld("models\nbegin models 0\nsprites\nbegin sprites 1\n0 lamp.spr\nend\n"));
  ASSERT_NE(world, nullptr) << "count 0 reads no items: " << AllReports();
  EXPECT_EQ(world->models, nullptr);
  EXPECT_EQ(world->sprite_count, 1);
  EXPECT_EQ(defs_model_parse_section(world, 3), 0);
  EXPECT_EQ(defs_sprite_parse_section(world, 1), 0);
  EXPECT_EQ(defs_aiprof_parse_section(world, 1), 0);
}

TEST_F(DefsSections, ArraysThatCannotBeHadLeaveNothing) {
  World* world = world_alloc();
  FailHeap(true);
  EXPECT_EQ(defs_aiprof_alloc(world, 4), 0);
  EXPECT_EQ(defs_sprite_alloc(world, 4), 0);
  EXPECT_EQ(defs_model_alloc(world, 4), 0);
  FailHeap(false);
  EXPECT_EQ(world->aiprofiles, nullptr);
  // Capacity must stay 0 beside the null array; code that went by a larger capacity would index
  // through null.
  EXPECT_EQ(world->aiprofile_capacity, 0);
  EXPECT_EQ(world->sprites, nullptr);
  EXPECT_EQ(world->sprite_capacity, 0);
  EXPECT_EQ(world->models, nullptr);
  EXPECT_EQ(world->model_capacity, 0);
  world_free(world);
}

TEST_F(SpriteDefs, MemoryStatsCountRecordAndArrays) {
  WriteFile("solid.spr", "paints.tex 0 1 1 3 0 0 1 0 0 0\n");
  World* world = LoadLevel(DefsWorld(Block("sprites", {"solid.spr", "lamp.spr", "default.spr"})));
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_EQ(defs_sprite_memory_size(&world->sprites[0]), 172 + 16) << "solid: corner indices only";
  EXPECT_EQ(defs_sprite_memory_size(&world->sprites[2]), 172 + 32 + 16 + 16) << "textured: uvs and uv indices too";
  WorldMemoryStats bytes, counts;
  world_memory_stats(world, &bytes, &counts);
  EXPECT_EQ(counts.entry[kWorldMemSprites], 3);
  // 172 + 16 = 188 for solid.spr and 172 + 32 + 16 + 16 = 236 for default.spr; lamp.spr makes up
  // the other 188, for a total of 612.
  EXPECT_EQ(bytes.entry[kWorldMemSprites], 188 + 188 + 236);
}

}  // namespace
