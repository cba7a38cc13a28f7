// The texture-set registry: sharing by name across lines and worlds, the
// fallback set, full arrays, and names freed with their world.
#include <gtest/gtest.h>

#include "g3d/texture_set.h"
#include "world_fixture.h"

namespace {

using TexsetRegistry = WorldTest;

std::string SetsOnly(const std::vector<std::string>& items) {
  std::string text = "texsets\n" + std::to_string(items.size()) + "\n";
  for (const std::string& item : items) text += item + "\n";
  return text + "end\nendworld\n";
}

TEST_F(TexsetRegistry, LinesShareSetsByFoldedName) {
  World* world = LoadLevel(SetsOnly({"0 plates.tex 1 2", "1 PLATES.TEX 3 4", "2 grille.tex 5 6"}));
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_EQ(world->texset_count, 2) << "a second line of a loaded name takes no slot";
  EXPECT_EQ(world->texset_capacity, 3);
  EXPECT_STREQ(world->texsets[0].name, "plates.tex");
  EXPECT_EQ(defs_texset_lookup("Plates.Tex"), &world->texsets[0]);
  EXPECT_EQ(world->texset_extras[1][0], 3.0f);
  EXPECT_EQ(world->texset_extras[2][1], 6.0f);
  EXPECT_EQ(defs_texset_section_lines(), 0) << "the list is forgotten after the file";
}

TEST_F(TexsetRegistry, MissingSetsFallBackToTheDefault) {
  World* world = LoadLevel(SetsOnly({"0 nothere.tex 0 0", "1 alsogone.tex 0 0"}));
  ASSERT_NE(world, nullptr) << AllReports();
  // Two different missing names share the one fallback set, so they use a single slot.
  EXPECT_EQ(world->texset_count, 1);
  EXPECT_STREQ(world->texsets[0].name, DEFS_TEXSET_FALLBACK);
  EXPECT_TRUE(world->texsets[0].flags & G3D_TEXSET_UVS);
  world_unload_level();

  // With the fallback hidden as well, nothing is left to stand in, and the whole load has to fail.
  hidden = DEFS_TEXSET_FALLBACK;
  reports.clear();
  EXPECT_EQ(LoadLevel(SetsOnly({"0 nothere.tex 0 0"})), nullptr) << "the default's own failure ends there";
  EXPECT_TRUE(Reported("test.wld(3): texture set nothere.tex cannot be had")) << AllReports();
}

TEST_F(TexsetRegistry, GetsNeedRoomInTheLoadingWorld) {
  EXPECT_EQ(defs_texset_get("plates.tex", 0, 0), nullptr) << "no world is loading";
  World* world = LoadLevel(SetsOnly({"0 plates.tex 0 0"}));
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world_loading, world);
  EXPECT_EQ(defs_texset_get("grille.tex", 0, 0), nullptr) << "the section's count is used up";
  // A full array refuses only new names; a loaded one is found before any room is needed.
  EXPECT_EQ(defs_texset_get("plates.tex", 0, 0), &world->texsets[0]);
}

TEST_F(TexsetRegistry, PersistentSetsOutliveLevelsAndLevelNamesAreFreed) {
  world_persistent = world_alloc();
  world_persistent->flags |= WORLD_PERSISTENT;
  ASSERT_EQ(world_load(world_persistent, WriteWorld(SetsOnly({"0 plates.tex 0 0"}), "p.wld").c_str()), 1);
  World* level = LoadLevel(SetsOnly({"0 plates.tex 0 0", "1 grille.tex 0 0"}));
  ASSERT_NE(level, nullptr) << AllReports();
  // The plates line resolves to the persistent world's set, so only grille takes a slot in the
  // level. Unloading the level then removes grille's name and leaves plates alone.
  EXPECT_EQ(level->texset_count, 1);
  EXPECT_EQ(defs_texset_lookup("plates.tex"), &world_persistent->texsets[0]);
  EXPECT_EQ(defs_texset_lookup("grille.tex"), &level->texsets[0]);
  world_unload_level();
  EXPECT_EQ(defs_texset_lookup("grille.tex"), nullptr);
  EXPECT_NE(defs_texset_lookup("plates.tex"), nullptr);
}

TEST_F(TexsetRegistry, ReloadFlags) {
  World* world = world_alloc();
  world_current = world;
  EXPECT_EQ(defs_texset_parse_section(world, 1), 0);
  EXPECT_EQ(world->texsets, nullptr);
}

}  // namespace
