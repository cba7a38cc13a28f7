// Loading whole world files: what the two rooms become, the file-level rules
// (end section, skipped lines, header, empty worlds, the section table) and the
// engine's world pointers around loads and frees.
#include <gtest/gtest.h>

#include "engine/world_words.h"
#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "world_fixture.h"

namespace {

using WorldLoad = WorldTest;

// Checks the plain two-room text field by field. Many other tests here edit single lines of it, so
// a failure in this one is the first to look at.
TEST_F(WorldLoad, TwoRoomsBecomeSectorsFacesAndPartnerLinks) {
  World* world = LoadLevel(TwoRoomLines());
  ASSERT_NE(world, nullptr) << AllReports();
  EXPECT_TRUE(world->flags & WORLD_LINKED);
  EXPECT_TRUE(world_level_loaded);
  EXPECT_EQ(world->colormap_count, 1);
  EXPECT_EQ(world->vertex_count, 12);
  EXPECT_EQ(world->texcoord_count, 4);
  EXPECT_EQ(world->face_count, 12);
  EXPECT_EQ(world->link_count, 2);
  EXPECT_EQ(world->texset_count, 2);
  ASSERT_EQ(world->sector_count, 2);
  EXPECT_FLOAT_EQ(world->header.gravity, -9.8f);
  // The header line "8 16 32 64" fills the four distances in order, so index 3 holds 64.
  EXPECT_FLOAT_EQ(world->header.mip_distances[3], 64.0f);
  EXPECT_FLOAT_EQ(world->header.lod_distances[2], 40.0f);
  EXPECT_FLOAT_EQ(world->header.shading_distance, 40.0f);

  Sector* a = &world->sectors[0];
  Sector* b = &world->sectors[1];
  EXPECT_EQ(a->colormap, &world->colormaps[0]);
  EXPECT_TRUE(a->sector_flags & SECTOR_HAS_BOX);
  EXPECT_FLOAT_EQ(a->box[3], 0.75f);
  EXPECT_EQ(a->vertex_list_count, 8);
  // Each sector ends with a line of first face and face count: "0 6" gives faces 0 to 5 to the
  // first room and "6 6" gives faces 6 to 11 to the second.
  EXPECT_EQ(a->first_face, &world->faces[0]);
  EXPECT_EQ(b->first_face, &world->faces[6]);
  EXPECT_FLOAT_EQ(b->ambient_volume, 0.5f);
  EXPECT_FLOAT_EQ(b->centre.x, 1.5f);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(world->faces[i].sector, i < 6 ? a : b) << i;

  PortalLink* l0 = &world->links[0];
  PortalLink* l1 = &world->links[1];
  // The eighth number of a face line is its link, or -1 for none. Face 5 names link 0 and face 8
  // names link 1.
  EXPECT_EQ(l0->face, &world->faces[5]);
  EXPECT_EQ(l1->face, &world->faces[8]);
  EXPECT_EQ(l0->partner, l1);
  // The destination is the sector that owns the partner's face: link 0's partner is link 1, whose
  // face 8 lies in the second room.
  EXPECT_EQ(l0->destination, b);
  EXPECT_EQ(l1->destination, a);
  EXPECT_EQ(a->first_link, l0);
  EXPECT_EQ(b->first_link, l1);
  EXPECT_EQ(l0->link_flags, LINK_OPEN | LINK_COLLISION) << "an open doorway without a set is seen through";

  const MeshFace& floor = world->faces[0].mesh_face;
  EXPECT_EQ(floor.draw_mode, 4);
  ASSERT_NE(floor.uv_indices, nullptr);
  // The corners are pairs of vertex and coordinate index. In "0 0 4 1 6 2 2 3" the third pair is 6
  // 2, so the index is 2.
  EXPECT_EQ(floor.uv_indices[2], 2);
  EXPECT_EQ(floor.normal.z, 1.0f);
  const MeshFace& wall = world->faces[2].mesh_face;
  EXPECT_EQ(wall.uv_indices, nullptr) << "a set without coordinates keeps no uv indices";
  EXPECT_EQ(wall.draw_mode, 3);
  EXPECT_EQ(world->faces[5].mesh_face.draw_mode, 0);
  EXPECT_EQ(world->faces[5].mesh_face.index, 5);
  EXPECT_FLOAT_EQ(world->faces[1].corner_levels[3], 0.6f);
  // A valid world must load without a single diagnostic, not merely succeed.
  EXPECT_TRUE(reports.empty()) << AllReports();
}

// Line edits of the two rooms that still load, with what they must show.
TEST_F(WorldLoad, FileRulesThatLoad) {
  // Both members are plain function pointers, so the lambdas in the table must not capture
  // anything. The edit changes the text before the load and the check looks at the finished world.
  struct Case {
    const char* name;
    void (*edit)(std::vector<std::string>&);
    void (*check)(const World*);
  };
  const Case cases[] = {
      {"end section in the middle",
       [](std::vector<std::string>& l) {
         // The end word moves ahead of the sectors. Both sectors must still appear, so the word
         // has to be present but does not stop the reading.
         l.pop_back();
         l.insert(l.begin() + LineOf(l, "sectors"), "endworld");
       },
       [](const World* w) { EXPECT_EQ(w->sector_count, 2); }},
      {"lines without a keyword between sections",
       [](std::vector<std::string>& l) {
         // Each insertion searches for its line afresh, since the earlier ones move the positions.
         // The last one starts with a keyword but has more words after it, so it must not open a
         // second geometry section.
         l.insert(l.begin() + LineOf(l, "geometry"), "stray words 1 2 3");
         l.insert(l.begin() + LineOf(l, "header"), "");
         l.insert(l.begin() + LineOf(l, "endworld"), "end");
         l.insert(l.begin() + LineOf(l, "header"), "geometry and more words");
       },
       [](const World* w) { EXPECT_EQ(w->face_count, 12); }},
      {"a short header line leaves its missing values 0",
       [](std::vector<std::string>& l) { l[LineOf(l, "8 16 32 64")] = "8 16"; },
       [](const World* w) {
         EXPECT_FLOAT_EQ(w->header.mip_distances[1], 16.0f);
         EXPECT_EQ(w->header.mip_distances[2], 0.0f);
         EXPECT_FLOAT_EQ(w->header.lod_distances[0], 10.0f);
       }},
      {"a section no module registered is skipped line by line",
       [](std::vector<std::string>& l) {
         // The list has its own "end" line, and the header after it must still be found for the
         // load to succeed.
         l.insert(l.begin() + LineOf(l, "header"), {"models", "begin models 2", "0 crate.mdl", "1 drum.mdl", "end"});
       },
       [](const World* w) { EXPECT_EQ(w->model_count, 0); }},
      {"a face line's last word is the frame it shows; without it, the set's current one",
       [](std::vector<std::string>& l) {
         // The frame follows the four corner levels. Face 1 names frame 4, face 2 writes -1
         // outright and face 0 leaves the word out; the last two must give the same result.
         l[LineOf(l, "1 1 4 0 3 1 0 -1 0.6 4 1 -1 3 -1 7 -1 5 -1 0.6 0.6 0.6 0.6")] += " 4";
         l[LineOf(l, "2 1 4 0 3 1 0 -1 0.7 4 0 -1 2 -1 3 -1 1 -1 0.7 0.7 0.7 0.7")] += " -1";
       },
       [](const World* w) {
         EXPECT_EQ(w->faces[0].mesh_face.frame_index, -1);
         EXPECT_EQ(w->faces[1].mesh_face.frame_index, 4);
         EXPECT_EQ(w->faces[2].mesh_face.frame_index, -1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = TwoRoomLines();
    c.edit(lines);
    World* world = LoadLevel(lines);
    ASSERT_NE(world, nullptr) << AllReports();
    c.check(world);
    world_unload_level();
  }
}

TEST_F(WorldLoad, WithoutEndSectionTheLoadFails) {
  std::vector<std::string> lines = TwoRoomLines();
  lines.pop_back();
  // LoadLevel ignores the result of world_load and returns world_current, so the null seen here
  // means that the failed load cleared that pointer.
  EXPECT_EQ(LoadLevel(lines), nullptr);
  EXPECT_TRUE(Reported("no 'endworld' section")) << AllReports();
}

TEST_F(WorldLoad, EmptyWorlds) {
  // No file name: an empty world, linked.
  World* empty = world_alloc();
  ASSERT_EQ(world_load(empty, nullptr), 1);
  EXPECT_TRUE(empty->flags & WORLD_LINKED);
  world_free(empty);
  // No vertices: linked without validation (a persistent world without geometry).
  world_persistent = world_alloc();
  world_persistent->flags |= WORLD_PERSISTENT;
  // Nearly all the header's values differ from their neighbours, so a value read from the wrong
  // line shows up. The fifth single number, 4, is sky_a, and "7 8" gives sky_scroll2 its second
  // value, 8.
  ASSERT_EQ(world_load(world_persistent, WriteWorld("header\n0\n1\n2\n3\n4\n5 6\n7 8\n1 2 3 4\n1 2 3 4\n5\n6\nendworld\n").c_str()), 1)
      << AllReports();
  EXPECT_TRUE(world_persistent->flags & WORLD_LINKED);
  EXPECT_FLOAT_EQ(world_persistent->header.sky_a, 4.0f);
  EXPECT_FLOAT_EQ(world_persistent->header.sky_scroll2[1], 8.0f);
  EXPECT_FLOAT_EQ(world_persistent->header.lod_unread, 4.0f);
  // With no vertices there is nothing to work on, so no vertex work memory is allocated.
  EXPECT_EQ(world_persistent->vertex_work, nullptr);
  world_free(world_persistent);
  // The end of the file closes the texture sets as their end word would.
  world_persistent = world_alloc();
  // The end word comes first here and the set list has no "end" line, so only the end of the file
  // can close it.
  ASSERT_EQ(world_load(world_persistent, WriteWorld("endworld\ntexsets\n1\n0 plates.tex 0 0\n").c_str()), 1)
      << AllReports();
  EXPECT_EQ(world_persistent->texset_count, 1);
}

TEST_F(WorldLoad, NameIsFoldedAndLabelCopied) {
  // The label has to be set before the load, which copies it into the world. TearDown clears it
  // again for later tests.
  std::strcpy(level_label, "Level One");
  world_current = world_alloc();
  std::string path = WriteWorld(Joined(TwoRoomLines()), "Rooms.WLD");
  ASSERT_EQ(world_load(world_current, path.c_str()), 1) << AllReports();
  EXPECT_STREQ(world_current->label, "Level One");
  // The name keeps the first 31 characters of the whole path. The test's folder name alone is
  // longer than that, so the cut falls before "Rooms.WLD" and the folding shows in the capitals of
  // the folder name.
  std::string folded = path.substr(0, 31);
  for (char& ch : folded) ch = char(std::tolower(ch));
  EXPECT_EQ(std::string(world_current->name), folded);
}

TEST_F(WorldLoad, SectionTable) {
  EXPECT_EQ(world_find_section("header"), world_find_section(world_words.header));
  EXPECT_EQ(world_find_section("Header"), -1) << "keywords match exactly";
  int count = world_section_count;
  auto parser = [](World*, int) { return 1; };
  // Registering a known keyword replaces its parser in place, so the count stays the same and the
  // slot found below holds the new function.
  ASSERT_EQ(world_register_section("geometry", parser), 1);
  EXPECT_EQ(world_section_count, count) << "a known keyword keeps its slot";
  // The plus sign turns the lambda into a function pointer, the type stored in the table.
  EXPECT_EQ(world_section_table[world_find_section("geometry")].parser, +parser);
  // Every keyword made here is new, so each takes one free slot until the table is full. After
  // that a further keyword is refused with 0 and the count stays put.
  for (int i = world_section_count; i < WORLD_SECTION_SLOTS; ++i)
    ASSERT_EQ(world_register_section(("k" + std::to_string(i)).c_str(), parser), 1);
  EXPECT_EQ(world_register_section("one_too_many", parser), 0);
  EXPECT_EQ(world_section_count, WORLD_SECTION_SLOTS);
}

TEST_F(WorldLoad, ProgressRisesThroughTheLoad) {
  // SetUp clears the callback, so it must be set here, before the load.
  world_set_progress_callback(Progress);
  ASSERT_NE(LoadLevel(TwoRoomLines()), nullptr) << AllReports();
  // The whole list is compared, so the number of calls counts as well as their values. A value may
  // repeat, as 50 does, but none falls.
  EXPECT_EQ(progress, (std::vector<int>{5, 27, 50, 50, 50, 100}));
}

TEST_F(WorldLoad, FailedLoadsLeaveNoPointerToTheFreedWorld) {
  std::vector<std::string> bad = TwoRoomLines();
  bad.pop_back();
  // The level world: current, and the loading world falls back to the persistent one.
  world_persistent = world_alloc();
  // An empty persistent world is enough to give world_loading something to fall back to.
  ASSERT_EQ(world_load(world_persistent, nullptr), 1);
  EXPECT_EQ(LoadLevel(bad), nullptr);
  EXPECT_EQ(world_current, nullptr);
  EXPECT_EQ(world_loading, world_persistent);
  // The persistent world.
  World* persistent = world_persistent;
  // The failed load frees the world it was given, so the local pointer must not be used after this
  // line.
  ASSERT_EQ(world_load(persistent, WriteWorld(Joined(bad)).c_str()), 0);
  EXPECT_EQ(world_persistent, nullptr);
  EXPECT_EQ(world_loading, nullptr);
  world_shutdown();  // nothing left to free twice
}

TEST_F(WorldLoad, UnloadAndShutdownFreeBothWorlds) {
  world_persistent = world_alloc();
  world_persistent->flags |= WORLD_PERSISTENT;
  // The persistent world goes first because the level then finds both texture sets already loaded
  // and adds none of its own.
  ASSERT_EQ(world_load(world_persistent, WriteWorld(Joined(TwoRoomLines()), "p.wld").c_str()), 1);
  ASSERT_NE(LoadLevel(TwoRoomLines()), nullptr) << AllReports();
  EXPECT_EQ(world_current->texset_count, 0) << "the level finds the persistent world's sets by name";
  EXPECT_EQ(world_loading, world_current);
  world_unload_level();
  EXPECT_EQ(world_current, nullptr);
  EXPECT_FALSE(world_level_loaded);
  EXPECT_EQ(world_loading, world_persistent);
  world_unload_level();  // nothing loaded: nothing happens
  // A second level is loaded after the unload so that the shutdown has both worlds to free.
  ASSERT_NE(LoadLevel(TwoRoomLines()), nullptr) << AllReports();
  world_shutdown();
  EXPECT_EQ(world_current, nullptr);
  EXPECT_EQ(world_persistent, nullptr);
  EXPECT_EQ(world_loading, nullptr);
  EXPECT_FALSE(world_started);
}

TEST_F(WorldLoad, MemoryStatsInQuotedSizes) {
  World* world = LoadLevel(TwoRoomLines());
  ASSERT_NE(world, nullptr);
  WorldMemoryStats bytes, counts;
  world_memory_stats(world, &bytes, &counts);
  EXPECT_EQ(counts.entry[kWorldMemVertices], 12);
  // The sizes are written as numbers, not taken with sizeof, so a change of a structure does not
  // change the expected totals: 12 vertices at 52 bytes make 624.
  EXPECT_EQ(bytes.entry[kWorldMemVertices], 12 * 52);
  EXPECT_EQ(bytes.entry[kWorldMemTexcoords], 4 * 8);
  // Each face counts 92 bytes plus 12 for each of its four corners, 140 in all, so 12 faces make
  // 1680.
  EXPECT_EQ(bytes.entry[kWorldMemFaces], 12 * (92 + 4 * 12));
  EXPECT_EQ(bytes.entry[kWorldMemLinks], 2 * 40);
  // Each sector adds 4 bytes for each of its 8 listed vertices: 152 + 32 = 184, or 368 for both.
  EXPECT_EQ(bytes.entry[kWorldMemSectors], 2 * (152 + 8 * 4));
  EXPECT_EQ(counts.entry[kWorldMemTexsets], 2);
  // Only a lower bound is checked: two set records of 180 bytes and one 64 by 64 image, 4456 bytes
  // together.
  EXPECT_GT(bytes.entry[kWorldMemTexsets], 2 * 180 + 64 * 64) << "plates' image levels count";
  EXPECT_EQ(bytes.entry[9], 0);
  EXPECT_EQ(bytes.entry[16], 0);
}

}  // namespace
