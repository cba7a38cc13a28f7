// Sectors, faces and portal links after a load, and the operations on them.
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

using WorldGeometry = WorldTest;

// Room 1's text leaves out the three-number line and the box line that room 0 has, and carries a
// sound line instead. The loader must tell the lines apart by their form, so the omitted tint and
// box stay zero.
TEST_F(WorldGeometry, OptionalSectorLinesGoByShape) {
  // Static because the lambda below captures nothing and so can become a plain function pointer.
  // Statics outlive a run of the test, hence the clear before use.
  static std::vector<std::string> asked;
  static int sample;  // stands in for a sound sample record
  asked.clear();
  // Installed before the load, since the sector's sound is looked up while its lines are read. The
  // returned address serves only as an identity to compare.
  eng_entries.ambient_sample = [](const char* name) {
    asked.push_back(name);
    return reinterpret_cast<SoundSample*>(&sample);
  };
  std::vector<std::string> lines = TwoRoomLines();
  lines[LineOf(lines, "hum.wav 0.5")] = "Hum.WAV 0.25";
  World* world = LoadLevel(lines);
  ASSERT_NE(world, nullptr) << AllReports();
  const Sector& a = world->sectors[0];
  const Sector& b = world->sectors[1];
  EXPECT_EQ(a.ambient_sample, nullptr);
  EXPECT_FALSE(b.sector_flags & SECTOR_HAS_BOX);
  EXPECT_EQ(b.tint[0], 0.0f);
  EXPECT_EQ(b.box[5], 0.0f);
  EXPECT_EQ(b.ambient_sample, reinterpret_cast<SoundSample*>(&sample));
  EXPECT_FLOAT_EQ(b.ambient_volume, 0.25f);
  EXPECT_EQ(asked, std::vector<std::string>{"hum.wav"}) << "names fold to lower case";
  EXPECT_FLOAT_EQ(a.radius, 0.866f);
  // The two single-number lines come in the order object light, then face light: 0.2 and then 0.8.
  EXPECT_FLOAT_EQ(a.face_light, 0.8f);
  EXPECT_FLOAT_EQ(a.object_light, 0.2f);
}

// Follows both sides of one doorway through disabling and enabling, to show that the flags belong
// to each side separately and that a closed link is not the same as a disabled one.
TEST_F(WorldGeometry, LinksOpenCloseOnOneSideOnly) {
  std::vector<std::string> lines = TwoRoomLines();
  // The second number holds the link's flags and the third its partner. A 3 loads as open plus
  // collision; a 2 drops the open bit, so only room 1's side starts closed.
  lines[LineOf(lines, "1 3 0 1.0")] = "1 2 0 1.0";  // room 1's side listed closed
  World* world = LoadLevel(lines);
  ASSERT_NE(world, nullptr) << AllReports();
  PortalLink* l0 = &world->links[0];
  PortalLink* l1 = &world->links[1];
  EXPECT_EQ(l1->link_flags, LINK_COLLISION | LINK_OPAQUE) << "a closed link cannot be seen through";

  world_sector_enable_links(&world->sectors[0]);
  EXPECT_EQ(l0->link_flags, LINK_OPEN | LINK_COLLISION) << "enabling links never disabled changes nothing";
  // Disabling swaps the open flag for the disabled one and keeps collision. That mark is what lets
  // a later enable tell which links to open again.
  world_sector_disable_links(&world->sectors[0]);
  EXPECT_EQ(l0->link_flags, LINK_DISABLED | LINK_COLLISION);
  EXPECT_TRUE(world->sectors[0].sector_flags & SECTOR_LINKS_DISABLED);
  EXPECT_EQ(l1->link_flags, LINK_COLLISION | LINK_OPAQUE) << "the partner is not touched";
  world_sector_enable_links(&world->sectors[0]);
  EXPECT_EQ(l0->link_flags, LINK_OPEN | LINK_COLLISION);
  EXPECT_FALSE(world->sectors[0].sector_flags & SECTOR_LINKS_DISABLED);
  // This link is closed but was never disabled, so the call must leave it closed.
  world_link_enable(l1);
  EXPECT_EQ(l1->link_flags, LINK_COLLISION | LINK_OPAQUE) << "only a disabled link opens again";
}

// Which portal faces can be seen through: set, draw mode, translucency, colour key.
TEST_F(WorldGeometry, PortalSurfacesThatHideWhatIsBehind) {
  struct Case {
    const char* face;
    bool opaque;
  };
  // In each line the second number picks the set (0 plates, 1 paints, 2 grille, -1 none), the
  // fourth holds the mesh flags, where 2 makes the face translucent, and the fifth is the draw
  // mode.
  const Case cases[] = {
      {"5 0 0 0 4 1 1 0 0 4 4 0 5 1 7 2 6 3 0 0 0 0", true},   // opaque plates
      {"5 2 0 0 4 1 1 0 0 4 4 0 5 1 7 2 6 3 0 0 0 0", false},  // keyed grille
      {"5 0 0 2 4 1 1 0 0 4 4 0 5 1 7 2 6 3 0 0 0 0", false},  // translucent plates
      {"5 1 0 0 3 1 0 0 0 4 4 -1 5 -1 7 -1 6 -1 0 0 0 0", true},  // solid paint
      {"5 -1 0 0 4 1 1 0 0 4 4 0 5 1 7 2 6 3 0 0 0 0", false},  // no set: not drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    std::vector<std::string> lines = TwoRoomLines();
    // The count has to match the entries, so it rises from 2 to 3 as the grille goes in just
    // before the section's "end" line.
    lines[2] = "3";
    lines.insert(lines.begin() + 5, "2 grille.tex 0 0");
    // Face 5 is the face of link 0. Its line is searched for after the insertion, so the shifted
    // positions do no harm.
    lines[LineOf(lines, "5 -1 0 0 0 0 0 0 0 4 4 -1 5 -1 7 -1 6 -1 0 0 0 0")] = c.face;
    World* world = LoadLevel(lines);
    ASSERT_NE(world, nullptr) << AllReports();
    EXPECT_EQ((world->links[0].link_flags & LINK_OPAQUE) != 0, c.opaque);
    // Link 1 belongs to face 8, which keeps set -1 in every case, so it shows that the partner's
    // side is judged by its own face.
    EXPECT_FALSE(world->links[1].link_flags & LINK_OPAQUE);
    // LoadLevel puts a new world in world_current without freeing the old one, so each case must
    // unload its own.
    world_unload_level();
  }
}

TEST_F(WorldGeometry, FaceLineRules) {
  std::vector<std::string> lines = TwoRoomLines();
  // A sky face with a set of no coordinates: drawn solid, no sky flags, and the
  // mesh flag 4 never kept; a sky face keeps shading 0.
  lines[LineOf(lines, "2 1 4 0 3 1 0 -1 0.7 4 0 -1 2 -1 3 -1 1 -1 0.7 0.7 0.7 0.7")] =
      "2 1 0x604 5 0 3 0 -1 0.7 4 0 -1 2 -1 3 -1 1 -1 0.7 0.7 0.7 0.7";
  // Face 1 changes from paints to plates, so its corners now need coordinate indices. The line
  // asks for shading 3, which the sky flag in 0x204 overrides.
  lines[LineOf(lines, "1 1 4 0 3 1 0 -1 0.6 4 1 -1 3 -1 7 -1 5 -1 0.6 0.6 0.6 0.6")] =
      "1 0 0x204 0 4 3 1 -1 0.6 4 1 0 3 1 7 2 5 3 0.6 0.6 0.6 0.6";
  World* world = LoadLevel(lines);
  ASSERT_NE(world, nullptr) << AllReports();
  const Face& wall = world->faces[2];
  EXPECT_EQ(wall.face_flags, FACE_SOLID);
  // The line gives mesh flags 5, that is 4 + 1; with 4 dropped, 1 remains.
  EXPECT_EQ(wall.mesh_face.flags, 1u);
  // The line asks for draw mode 0, but paints has no coordinates, so the face ends up in mode 3.
  EXPECT_EQ(wall.mesh_face.draw_mode, 3);
  EXPECT_EQ(wall.mesh_face.shading, 3);
  const Face& sky = world->faces[1];
  EXPECT_EQ(sky.face_flags, FACE_SKY_LAYER | FACE_SOLID);
  EXPECT_EQ(sky.mesh_face.shading, 0);
  EXPECT_EQ(sky.mesh_face.draw_mode, 4);
  EXPECT_EQ(sky.mesh_face.frame_index, -1);
}

TEST_F(WorldGeometry, ChangedFacesRememberedUpTo32) {
  World* world = LoadLevel(TwoRoomLines());
  ASSERT_NE(world, nullptr);
  int count = 0;
  // Only 12 faces exist, so the calls go round them almost three times. A face queued again takes
  // another slot; otherwise the count could not pass 12.
  for (int i = 0; i < 33; ++i) count = world_face_queue_change(&world->faces[i % 12]);
  EXPECT_EQ(count, 32);
  EXPECT_EQ(world_changed_face_count, 32);
  // The 32nd call has i = 31 and queues face 31 % 12 = 7. The 33rd, for face 8, finds the queue
  // full and leaves both the count and this last slot as they were.
  EXPECT_EQ(world_changed_faces[31], &world->faces[31 % 12]);
  EXPECT_TRUE(world->faces[0].face_flags & FACE_CHANGED);
  world_unload_level();
  EXPECT_EQ(world_changed_face_count, 0) << "freeing the faces empties the queue";
}

TEST_F(WorldGeometry, DamageReachesOnlyHookedFaces) {
  struct Call {
    Face* face;
    GameObject* sender;
    int32_t event;
    float amount, kind;
  };
  static std::vector<Call> calls;
  calls.clear();
  ScriptHooks hooks{};
  hooks.face_event_real = [](Face* face, GameObject* sender, int32_t event, float r1, float r2, float, float) {
    calls.push_back({face, sender, event, r1, r2});
    return 0.0f;
  };
  script_hooks_install(hooks);
  std::vector<std::string> lines = TwoRoomLines();
  // The flag word goes from 4 to 6; the added bit 2 is what hooks the face. Face 2 keeps 4 and
  // must stay silent.
  lines[LineOf(lines, "3 1 4 0 3 1 0 -1 0.7 4 0 -1 1 -1 5 -1 4 -1 0.7 0.7 0.7 0.7")] =
      "3 1 6 0 3 1 0 -1 0.7 4 0 -1 1 -1 5 -1 4 -1 0.7 0.7 0.7 0.7";
  World* world = LoadLevel(lines);
  ASSERT_NE(world, nullptr) << AllReports();
  // Any distinct address will do here, as the sender is only handed through to the hook and
  // compared.
  auto* shooter = reinterpret_cast<GameObject*>(&calls);
  world_face_damage(&world->faces[2], shooter, 5.0f, 1);
  world_face_damage(&world->faces[3], shooter, 7.5f, 2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].face, &world->faces[3]);
  EXPECT_EQ(calls[0].sender, shooter);
  EXPECT_EQ(calls[0].event, kEventDamage);
  EXPECT_EQ(calls[0].amount, 7.5f);
  // The integer kind 2 reaches the hook as a float, in the second of its four real arguments.
  EXPECT_EQ(calls[0].kind, 2.0f);
}

// A sector whose faces lie in two runs keeps only the links of its last run.
TEST_F(WorldGeometry, SplitRunsKeepTheLastRunsLinks) {
  World* world = world_alloc();
  world->vertices = static_cast<Vec3*>(host.Allocate(sizeof(Vec3)));
  world->vertex_count = 1;
  ASSERT_TRUE(world_sector_alloc(world, 2) && world_face_alloc(world, 4) && world_link_alloc(world, 4));
  Sector* a = &world->sectors[0];
  Sector* b = &world->sectors[1];
  // Sector a owns face 0, then faces 2 and 3, with b's face 1 between them, which gives a two
  // separate runs.
  Sector* owners[4] = {a, b, a, a};
  for (int i = 0; i < 4; ++i) {
    world->faces[i].sector = owners[i];
    world->faces[i].link = &world->links[i];
    world->links[i].face = &world->faces[i];
    // The partners form a ring instead of pairs: link 0 leads to face 1 in b, link 1 to face 2 in
    // a.
    world->links[i].partner = &world->links[(i + 1) % 4];
  }
  world_persistent = world;  // freed by the shutdown
  ASSERT_EQ(world_link(world), 1) << AllReports();
  EXPECT_EQ(a->first_link, &world->links[2]);
  EXPECT_EQ(world->links[2].next, &world->links[3]);
  EXPECT_EQ(world->links[3].next, nullptr);
  EXPECT_EQ(b->first_link, &world->links[1]);
  // Link 0 is in neither sector's list, yet its destination is still filled in from its partner's
  // face.
  EXPECT_EQ(world->links[0].destination, b);
  EXPECT_EQ(world->links[1].destination, a);
  EXPECT_EQ(world_link(world), 1) << "linking twice does nothing";
}

TEST_F(WorldGeometry, SectorChecksAndMarks) {
  World* world = LoadLevel(TwoRoomLines());
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(world_sector_valid(&world->sectors[1]));
  // This address lies inside the sector array but 4 bytes past the start of an entry, so a plain
  // range check would accept it.
  EXPECT_FALSE(world_sector_valid(reinterpret_cast<Sector*>(reinterpret_cast<char*>(world->sectors) + 4)));
  EXPECT_FALSE(world_sector_valid(nullptr));
  EXPECT_TRUE(world_faces_check(world));
  // Passing false returns null and sets no mark; passing true sets the mark and returns the
  // sector.
  EXPECT_EQ(world_sector_mark(&world->sectors[0], false), nullptr);
  EXPECT_FALSE(world->sectors[0].sector_flags & SECTOR_MARKED);
  EXPECT_EQ(world_sector_mark(&world->sectors[0], true), &world->sectors[0]);
  EXPECT_TRUE(world->sectors[0].sector_flags & SECTOR_MARKED);

  world->vertex_stamp[3] = world->vertex_light[3] = 9;
  world->faces[4].frame_stamp = world->sectors[1].frame_stamp = 9;
  world_reset_runtime(world);
  // The four values are unsigned and at most 9, so their sum cannot wrap, and it is zero only if
  // each was reset.
  EXPECT_EQ(world->vertex_stamp[3] + world->vertex_light[3] + world->faces[4].frame_stamp +
                world->sectors[1].frame_stamp,
            0u);
}

}  // namespace
