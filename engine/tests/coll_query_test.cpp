// Collision queries on tests/worlds/query_rooms.wdl: a hall (sector 0) with an
// open doorway east (1), a player wall north (2), a closed collision link
// west (3) and a blocking grille south (4), each 2 wide and 2 high in the
// middle of its wall.
#include <gtest/gtest.h>

#include <cstdint>

#include "coll_fixture.h"
#include "engine/collision.h"
#include "engine/move_slide.h"

namespace {

// Runs whole collision queries and the callers built on them: which contacts come out, in what
// order, and which links are followed. A query is begun, read until it returns null and ended, and
// open queries stack up in a fixed number of levels, so each begin needs its end. Query wraps that
// cycle and keeps plain copies of the contacts for the tests. Other tests read the level store
// directly to check its limits, or call the line and sector searches that open queries of their
// own.
constexpr int kHall = 0, kEast = 1, kNorth = 2, kWest = 3, kSouth = 4;

class CollQueryTest : public CollWorldTest {
 protected:
  void SetUp() override {
    CollWorldTest::SetUp();
    ASSERT_NE(LoadFixture("query_rooms.wdl"), nullptr) << AllReports();
  }

  // Holds values copied out during the query, so nothing here points into the contact store after
  // the query has ended.
  struct Taken {
    std::vector<uint32_t> kinds;
    std::vector<float> distances;
    std::vector<Sector*> crossed;  // destinations of crossings
  };
  // Every contact of one query, in the order handed out.
  static Taken Query(int sector, GameObject* self, Vec3 start, Vec3 direction, float length, float radius,
                     uint32_t flags) {
    Taken t;
    // A negative result means the query was refused.
    EXPECT_GE(coll_query_begin(SectorAt(sector), self, &start, &direction, length, radius, flags), 0.0f);
    while (Contact* c = coll_query_next()) {
      t.kinds.push_back(c->kind);
      t.distances.push_back(c->distance);
      // A crossing contact carries a linked face; its destination is the sector entered.
      if (c->kind == CONTACT_CROSSING) t.crossed.push_back(c->face->link->destination);
    }
    coll_query_end();
    // Back at -1, no query is left open; a level that leaked would shift those of later queries.
    EXPECT_EQ(coll_level, -1);
    return t;
  }
  // A pair handler that does nothing but return 1; it is there so that the pair has one.
  static int Recorder(GameObject*, GameObject*, Contact*, int32_t) { return 1; }
};

// The box test looks at the end of the sweep, not at its start. The backward sweep ends at x =
// 0.2, closer to the wall than the radius, and meets it at 1.8 - 0.25 = 1.55.
TEST_F(CollQueryTest, EndInsideTheInnerBoxMeetsNoFace) {
  ASSERT_TRUE(SectorAt(kHall)->sector_flags & SECTOR_HAS_BOX);
  // From 0.1 off the west wall to the middle: nothing, though the start is near a wall.
  Taken in = Query(kHall, nullptr, {0.3f, 0.5f, 1.5f}, {1, 0, 0}, 1.5f, 0.25f, COLL_NO_OBJECTS | COLL_REACH);
  EXPECT_TRUE(in.kinds.empty());
  // The same sweep backwards ends at the wall and meets it.
  Taken out = Query(kHall, nullptr, {1.8f, 0.5f, 1.5f}, {-1, 0, 0}, 1.6f, 0.25f, COLL_NO_OBJECTS);
  ASSERT_EQ(out.kinds.size(), 1u);
  EXPECT_EQ(out.kinds[0], CONTACT_SOLID | CONTACT_INTERIOR);
  EXPECT_NEAR(out.distances[0], 1.55f, 1e-5f);
}

TEST_F(CollQueryTest, AtEqualDistanceAFaceInteriorComesBeforeAnEdge) {
  Vec3 start{2, 2, 1.5f}, dir{1, 0, 0};
  // A short sweep in the middle of the hall finds nothing of its own, so the list holds only the
  // contacts added below. The full length comes back.
  ASSERT_EQ(coll_query_begin(SectorAt(kHall), nullptr, &start, &dir, 0.1f, 0.1f, COLL_NO_OBJECTS), 0.1f);
  Face* face = SectorAt(kHall)->first_face;
  Vec3 n{-1, 0, 0};
  // The edge goes in before the interior at the same distance, and the nearest contact goes in
  // last, so handing them out in order of arrival would fail.
  coll_add_face_contact(face, 0.5f, CONTACT_SOLID | CONTACT_EDGE, &n);
  coll_add_face_contact(face, 0.5f, CONTACT_SOLID | CONTACT_INTERIOR, &n);
  coll_add_face_contact(face, 0.25f, CONTACT_SOLID | CONTACT_CORNER, &n);
  EXPECT_EQ(coll_query_next()->kind, CONTACT_SOLID | CONTACT_CORNER);
  EXPECT_EQ(coll_query_next()->kind, CONTACT_SOLID | CONTACT_INTERIOR);
  EXPECT_EQ(coll_query_next()->kind, CONTACT_SOLID | CONTACT_EDGE);
  EXPECT_EQ(coll_query_next(), nullptr);
  EXPECT_EQ(coll_query_next(), nullptr);  // and again
  coll_query_end();
}

TEST_F(CollQueryTest, DoorwaysByTheirLinkFlags) {
  struct Case {
    const char* name;
    Vec3 start, direction;
    uint32_t flags;
    uint32_t first;  // the first contact handed out; 0 none
    int crossed;     // the sector crossed into, or -1
  } cases[] = {
      {"a creature passes the open doorway", {3, 2, 1}, {1, 0, 0}, COLL_NEIGHBOURS, CONTACT_CROSSING, kEast},
      {"a creature passes the player wall", {2, 3, 1}, {0, 1, 0}, COLL_NEIGHBOURS, CONTACT_CROSSING, kNorth},
      {"a player meets the player wall", {2, 3, 1}, {0, 1, 0}, COLL_NEIGHBOURS | COLL_PLAYER,
       CONTACT_SOLID | CONTACT_INTERIOR, -1},
      {"the closed collision link is followed", {1, 2, 1}, {-1, 0, 0}, COLL_NEIGHBOURS, CONTACT_CROSSING, kWest},
      {"unless only open links count", {1, 2, 1}, {-1, 0, 0}, COLL_ONLY_OPEN, CONTACT_SOLID | CONTACT_INTERIOR, -1},
      {"the grille is a wall", {2, 1, 1}, {0, -1, 0}, COLL_NEIGHBOURS, CONTACT_SOLID | CONTACT_INTERIOR, -1},
      {"an open grille counts with open links", {2, 1, 1}, {0, -1, 0}, COLL_OPEN_LINKS, CONTACT_CROSSING, kSouth},
      {"portals only: every link passes", {2, 1, 1}, {0, -1, 0}, COLL_PORTALS_ONLY, CONTACT_CROSSING, kSouth},
      {"no crossings: the doorway is only followed", {3, 2, 1}, {1, 0, 0}, COLL_NO_CROSSINGS, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Taken t = Query(kHall, nullptr, c.start, c.direction, 4.0f, 0.25f, c.flags);
    // Stops the case here on a mismatch, because the first element is read next.
    ASSERT_EQ(t.kinds.empty(), c.first == 0);
    if (c.first) EXPECT_EQ(t.kinds[0], c.first);
    if (c.crossed >= 0) {
      ASSERT_FALSE(t.crossed.empty());
      EXPECT_EQ(t.crossed[0], SectorAt(c.crossed));
      // Each start is 1 away from its link. The crossing is measured for the centre: with the
      // radius of 0.25 taken off, it would be 0.75.
      EXPECT_NEAR(t.distances[0], 1.0f, 1e-5f);
    }
  }
}

TEST_F(CollQueryTest, ProjectilesPassTheirShooterFamilyWhileTheSerialsMatch) {
  // Both pairs get a handler, so a count of 0 cannot be put down to a pair without one.
  coll_set_pair_handler(OBJ_CLASS_PROJECTILE, OBJ_CLASS_PLAYER, Recorder, nullptr);
  coll_set_pair_handler(OBJ_CLASS_PROJECTILE, OBJ_CLASS_PROJECTILE, Recorder, nullptr);
  GameObject* shooter = Place(OBJ_CLASS_PLAYER, {2, 2, 1}, kHall);
  GameObject* sibling = Place(OBJ_CLASS_PROJECTILE, {3, 2, 1}, kHall);
  GameObject* shot = Place(OBJ_CLASS_PROJECTILE, {1, 2, 1}, kHall);
  // Both shots name the shooter by pointer and by serial, and both must match for the shooter to
  // be passed.
  for (GameObject* p : {shot, sibling}) {
    p->class_flags = 0x1;
    p->parent = shooter;
    p->parent_serial = shooter->serial;
  }
  auto objects_met = [&] {
    // The sweep runs from x = 1 to 3.5 and so passes through the shooter at 2 and the sibling at
    // 3.
    Taken t = Query(kHall, shot, shot->position, {1, 0, 0}, 2.5f, 0.1f, COLL_NEIGHBOURS);
    int n = 0;
    for (uint32_t k : t.kinds) n += (k & CONTACT_OBJECT) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(objects_met(), 0);
  // The shooter's slot goes to another object, which has a new serial; the
  // shots still share their parent word.
  shooter->serial += 1000;
  // The one object met is the shooter; the sibling is still passed over.
  EXPECT_EQ(objects_met(), 1);
}

TEST_F(CollQueryTest, ASeventyRoomChainStopsAtSixtyFourSectors) {
  std::string text = "colormap demo.cmp\n";
  for (int i = 0; i < 70; ++i) {
    // Room i covers x from i to i + 1 and y from 0 to 2. Its side 1 is the east wall and side 3
    // the west wall, so each portal joins a room to the one before it.
    text += "sector r" + std::to_string(i) + "\n  corners " + std::to_string(i) + " 0  " + std::to_string(i + 1) +
            " 0  " + std::to_string(i + 1) + " 2  " + std::to_string(i) + " 2\n  heights 0 2\nend\n";
    if (i) text += "portal r" + std::to_string(i - 1) + " 1 r" + std::to_string(i) + " 3\n";
  }
  // LoadDescription overwrites world_current, so the world loaded by SetUp has to be freed first.
  world_free(world_current);
  ASSERT_NE(LoadDescription(text), nullptr) << AllReports();
  Vec3 start{0.5f, 1, 1}, dir{1, 0, 0};
  // A length of 80 outruns all 70 rooms, so it is the store that ends the walk and not the sweep.
  coll_query_begin(SectorAt(0), nullptr, &start, &dir, 80.0f, 0.0f, COLL_NO_OBJECTS | COLL_REACH);
  EXPECT_EQ(coll_levels[0].visited_count, COLL_LEVEL_SECTORS);
  // Sectors are recorded in the order they are reached, starting with sector 0, so the last slot
  // holds room 63.
  EXPECT_EQ(coll_levels[0].visited[63], SectorAt(63));
  coll_query_end();
}

TEST_F(CollQueryTest, OneQueryKeepsAtMost128Contacts) {
  // Five rows of 30 small blockers, from x = 0.5 to 3.4 and y = 1 to 2.6. The swept sphere of
  // radius 2 around y = 2 covers all 150, which is more than one level can hold.
  for (int i = 0; i < 150; ++i) Place(OBJ_CLASS_BLOCKER, {0.5f + float(i % 30) * 0.1f, 1.0f + float(i / 30) * 0.4f, 1}, kHall, 0.1f, 0.1f);
  Vec3 start{0.2f, 2, 1}, dir{1, 0, 0};
  coll_query_begin(SectorAt(kHall), nullptr, &start, &dir, 3.5f, 2.0f, COLL_BLOCKERS);
  EXPECT_EQ(coll_levels[0].contact_count, COLL_LEVEL_CONTACTS);
  int n = 0;
  while (coll_query_next()) ++n;
  EXPECT_EQ(n, COLL_LEVEL_CONTACTS);
  coll_query_end();
}

TEST_F(CollQueryTest, AFifthLevelIsRefusedAndEachCallerReadsItAsBlocked) {
  Vec3 start{2, 2, 1}, dir{1, 0, 0};
  // Takes every level, so that the next begin has nowhere to go.
  for (int i = 0; i < COLL_LEVELS; ++i)
    ASSERT_GE(coll_query_begin(SectorAt(kHall), nullptr, &start, &dir, 1, 0, COLL_NO_OBJECTS), 0.0f);
  uint32_t refused = coll_refused_count;
  EXPECT_LT(coll_query_begin(SectorAt(kHall), nullptr, &start, &dir, 1, 0, 0), 0.0f);
  EXPECT_EQ(coll_query_next(), nullptr);
  // Ending the refused query must not close the one below it, as the level checked next shows.
  coll_query_end();
  EXPECT_EQ(coll_level, COLL_LEVELS - 1);
  EXPECT_EQ(coll_refused_count, refused + 1);

  GameObject* a = Place(OBJ_CLASS_CREATURE, {1, 2, 1}, kHall);
  GameObject* b = Place(OBJ_CLASS_CREATURE, {3, 2, 1}, kHall);
  Vec3 p{3, 2, 1};
  Vec3 far{6, 2, 1};
  // When no query can be opened, the callers give the cautious answer: the line is blocked, the
  // point is pulled back to the start in the start's sector, the body stays put, and the drop
  // finds no ground.
  EXPECT_EQ(coll_line_clear(a, b, 1), 0);
  EXPECT_EQ(coll_find_sector(SectorAt(kHall), &p, &far, 0), SectorAt(kHall));
  EXPECT_EQ(far.x, 3.0f);
  GameObject* body = Body(OBJ_CLASS_PROP, {2, 2, 1}, kHall, 1, 0);
  EXPECT_EQ(coll_move_and_slide(body, &dir, 1.0f, 0), 0.0f);
  EXPECT_EQ(body->position.x, 2.0f);
  GameObject* dropped = Body(OBJ_CLASS_PROP, {2, 2, 0.2f}, kHall, 1, PHYS_DROP_TO_GROUND);
  phys_drop_to_ground(dropped, 0);
  EXPECT_EQ(dropped->contact_kind, 0u);
  // One refusal from the direct call and one each from the line, the sector search, the move and
  // the drop.
  EXPECT_EQ(coll_refused_count, refused + 5);
  // One end for each level opened at the top of the test.
  for (int i = 0; i < COLL_LEVELS; ++i) coll_query_end();
  EXPECT_EQ(coll_level, -1);
  // With the store free again the drop finds the floor.
  phys_drop_to_ground(dropped, 0);
  EXPECT_EQ(dropped->contact_kind, OBJ_ON_FACE);
}

// The second point is both input and output. At y = 0.5 the line misses the doorway, which begins
// at y = 1, so x = 6 is pulled back to the wall at 4. Equal points must work too, although they
// give no direction.
TEST_F(CollQueryTest, SectorOfAPoint) {
  struct Case {
    const char* name;
    Vec3 a, b;
    int sector;
    Vec3 reached;
  } cases[] = {
      {"inside", {1, 1, 1}, {3, 3, 1}, kHall, {3, 3, 1}},
      {"across the doorway", {3, 2, 1}, {6, 2, 1}, kEast, {6, 2, 1}},
      {"pulled back at the wall", {3, 0.5f, 1}, {6, 0.5f, 1}, kHall, {4, 0.5f, 1}},
      {"b = a", {2, 2, 1}, {2, 2, 1}, kHall, {2, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the search may move the point.
    Vec3 b = c.b;
    EXPECT_EQ(coll_find_sector(SectorAt(kHall), &c.a, &b, 0), SectorAt(c.sector));
    EXPECT_NEAR(b.x, c.reached.x, 1e-5f);
    EXPECT_NEAR(b.y, c.reached.y, 1e-5f);
  }
}

TEST_F(CollQueryTest, ClearLines) {
  GameObject* a = Place(OBJ_CLASS_CREATURE, {1, 2, 1}, kHall);
  GameObject* b = Place(OBJ_CLASS_CREATURE, {3.5f, 2, 1}, kHall);
  GameObject* in_west = Place(OBJ_CLASS_CREATURE, {-2, 2, 1}, kWest);
  GameObject* in_south = Place(OBJ_CLASS_CREATURE, {2, -2, 1}, kSouth);
  EXPECT_EQ(coll_line_clear(a, b, 1), 1);
  GameObject* creature = Place(OBJ_CLASS_CREATURE, {2, 2, 1}, kHall);
  EXPECT_EQ(coll_line_clear(a, b, 1), 1) << "only class 7 blocks";
  // Changes the class in place, so the same object at the same spot turns from ignored to
  // blocking.
  creature->klass = OBJ_CLASS_BLOCKER;
  EXPECT_EQ(coll_line_clear(a, b, 1), 0);
  EXPECT_EQ(coll_line_clear(a, b, 0), 0);
  // The west link is closed but followed by collision.
  EXPECT_EQ(coll_line_clear(a, in_west, 1), 1);
  EXPECT_EQ(coll_line_clear(a, in_west, 0), 0);
  // The south grille is open but not followed.
  EXPECT_EQ(coll_line_clear(creature, in_south, 1), 0);
  EXPECT_EQ(coll_line_clear(creature, in_south, 0), 1);
  // Coincident objects.
  GameObject* twin = Place(OBJ_CLASS_CREATURE, {1, 2, 1}, kHall);
  // The distance is zero, so there is no direction to normalise; the line counts as clear.
  EXPECT_EQ(coll_line_clear(a, twin, 1), 1);
}

}  // namespace
