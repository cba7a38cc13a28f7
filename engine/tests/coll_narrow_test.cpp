// The narrow phase on the two rooms of tests/worlds/two_sectors.wdl: the west
// floor (z = 0, normal up), the doorway in the wall x = 4 (y 1..3, z 0..2,
// normal -x seen from the west) and a sphere standing in for an object.
#include <gtest/gtest.h>

#include "coll_fixture.h"
#include "engine/collision_narrow.h"
#include <cstdint>

#include "src/tuning.h"

namespace {

// Calls the narrow-phase tests directly on known faces and compares the result code and the
// distance with values worked out by hand. SetUp loads the two rooms and finds the west floor and
// the doorway, on which the tests depend. The main test is a table whose target column picks the
// function to run, with a fixed sphere as the fourth target. Smaller tests cover contact normals,
// points near edges, points in a sector at exactly the radius, and face centres. No query is
// opened, so no contact list takes part.
class CollNarrowTest : public CollWorldTest {
 protected:
  Face* floor = nullptr;
  Face* doorway = nullptr;
  void SetUp() override {
    CollWorldTest::SetUp();
    ASSERT_NE(LoadFixture("two_sectors.wdl"), nullptr) << AllReports();
    floor = FaceOf(0, {0, 0, 1});
    // Asks for a linked face, since solid parts of the same wall would share the normal.
    doorway = FaceOf(0, {-1, 0, 0}, 1);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(doorway, nullptr);
  }
};

// Picks the function as well as the shape: the floor is tested both as an endless plane and as a
// polygon with edges.
enum Target { kFloorPlane, kFloorEdges, kDoorway, kSphere };

struct SweepCase {
  const char* name;
  Target target;
  Vec3 start, direction;
  // The length of the sweep and the radius of the moving sphere; a radius of 0 makes it a ray.
  float length, r;
  uint32_t flags;
  int result;  // the test's return value
  // Compared only when a hit is expected and reported, so the 0 in the missing cases means
  // nothing.
  float distance;
};

TEST_F(CollNarrowTest, SweepEdgeCases) {
  const Vec3 down{0, 0, -1}, east{1, 0, 0};
  // Distances are those of the centre when the surface touches: from z = 1.25 with radius 0.25 the
  // floor is met at 1. For corners and edges the distance is that of the plane, so the graze from
  // z = 0.5 gives 0.25, although the sphere would reach the corner itself only at about 0.29. Head
  // on, the sphere at x = 2 is met at 2 - 0.5 - 0.25 = 1.25. In reach mode an overlap with the
  // plane reports the centre's height, 0.1, instead of 0.
  const SweepCase cases[] = {
      {"behind the plane never touches", kFloorPlane, {2, 2, -0.5f}, {0, 0, 1}, 2, 0.25f, 0, 0, 0},
      {"surface on the plane, moving toward it", kFloorPlane, {2, 2, 0.25f}, down, 1, 0.25f, 0, 1, 0},
      {"surface on the plane, moving along it", kFloorPlane, {2, 2, 0.25f}, east, 1, 0.25f, 0, 0, 0},
      {"surface on the plane, moving away", kFloorPlane, {2, 2, 0.25f}, {0, 0, 1}, 1, 0.25f, 0, 0, 0},
      {"reaches the plane", kFloorPlane, {2, 2, 1.25f}, down, 2, 0.25f, 0, 1, 1},
      {"stops short of the plane", kFloorPlane, {2, 2, 1.25f}, down, 0.5f, 0.25f, 0, 0, 0},
      {"overlap touches at 0", kFloorPlane, {2, 2, 0.1f}, east, 1, 0.25f, 0, 1, 0},
      {"overlap in reach mode: the centre's height", kFloorPlane, {2, 2, 0.1f}, east, 1, 0.25f,
       COLL_REACH, 1, 0.1f},
      {"interior of the floor", kFloorEdges, {2, 2, 1.25f}, down, 2, 0.25f, 0, COLL_HIT_INTERIOR, 1},
      {"grazes the corner at the origin", kFloorEdges, {-0.1f, -0.1f, 0.5f}, down, 1, 0.25f, 0,
       COLL_HIT_CORNER, 0.25f},
      {"over the edge y = 0", kFloorEdges, {2, -0.1f, 0.5f}, down, 1, 0.25f, 0, COLL_HIT_EDGE, 0.25f},
      {"from below the floor faces away", kFloorEdges, {2, 2, -1}, {0, 0, 1}, 2, 0.25f, COLL_REACH, 0, 0},
      {"a ray through the doorway crosses", kDoorway, {3, 2, 1}, east, 2, 0, 0, COLL_HIT_INTERIOR, 1},
      {"a ray beside the doorway does not", kDoorway, {3, 0.5f, 1}, east, 2, 0, 0, 0, 0},
      {"a sphere beside it touches the plane", kDoorway, {3, 0.5f, 1}, east, 2, 0.25f, 0,
       COLL_HIT_INTERIOR, 0.75f},
      // The sphere (2, 2, 1) radius 0.5 against movers of radius 0.25.
      {"spheres overlapping, L = 0", kSphere, {2.5f, 2, 1}, east, 0, 0.25f, 0, 1, 0},
      {"spheres overlapping, L = 0, reach mode", kSphere, {2.5f, 2, 1}, east, 0, 0.25f, COLL_REACH, 1, 0.5f},
      {"overlapping, centre ahead", kSphere, {1.5f, 2, 1}, east, 1, 0.25f, 0, 1, 0},
      {"overlapping, centre ahead, reach mode", kSphere, {1.5f, 2, 1}, east, 1, 0.25f, COLL_REACH, 1, 0},
      {"head on", kSphere, {0, 2, 1}, east, 2, 0.25f, 0, 1, 1.25f},
      // Nearest approach 0.7 at p = 1.5 (within sum + L), first touch at 1.23.
      {"passing beside, first touch beyond L", kSphere, {0.5f, 2.7f, 1}, east, 1.0f, 0.25f, 0, 1, 0},
      {"passing wide", kSphere, {0, 3, 1}, east, 4, 0.25f, 0, 0, 0},
      {"behind and moving away", kSphere, {1, 2, 1}, {-1, 0, 0}, 2, 0.25f, 0, 0, 0},
  };
  const Vec3* v = Vertices();
  const Vec3 centre{2, 2, 1};
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1;
    Vec3 n{0, 0, 0};
    int got = 0;
    switch (c.target) {
      case kFloorPlane:
        got = coll_sweep_plane(&c.start, &c.direction, c.length, c.r, &floor->mesh_face.normal,
                               &v[floor->mesh_face.vertex_indices[0]], &t, c.flags);
        break;
      case kFloorEdges:
        got = coll_sweep_polygon_edges(&c.start, &c.direction, c.length, c.r, &floor->mesh_face, v, &t,
                                       &n, c.flags);
        break;
      case kDoorway:
        // For a ray the crossing point must lie in the opening. The sphere at y = 0.5 is outside
        // the opening by twice its radius and still reports the plane, at 4 - 3 - 0.25 = 0.75.
        got = coll_sweep_polygon(&c.start, &c.direction, c.length, c.r, &doorway->mesh_face, v, &t, c.flags);
        break;
      case kSphere:
        got = coll_sweep_sphere(&c.start, &c.direction, c.length, c.r, &centre, 0.5f, &t, 0, c.flags);
        break;
    }
    EXPECT_EQ(got, c.result);
    if (got) EXPECT_NEAR(t, c.distance, 1e-5f);
  }
}

TEST_F(CollNarrowTest, EdgeAndCornerNormalsPointBackToTheStart) {
  const Vec3 down{0, 0, -1};
  Vec3 start{-0.1f, -0.1f, 0.5f}, n;
  float t;
  ASSERT_EQ(coll_sweep_polygon_edges(&start, &down, 1, 0.25f, &floor->mesh_face, Vertices(), &t, &n, 0),
            COLL_HIT_CORNER);
  // The corner is the origin, so the normal is the start divided by its length, sqrt(0.27) or
  // about 0.52, which gives roughly (-0.19, -0.19, 0.96).
  float len = std::sqrt(0.01f + 0.01f + 0.25f);
  EXPECT_NEAR(n.x, -0.1f / len, 1e-5f);
  EXPECT_NEAR(n.y, -0.1f / len, 1e-5f);
  EXPECT_NEAR(n.z, 0.5f / len, 1e-5f);
  start = {2, 2, 1.25f};
  ASSERT_EQ(coll_sweep_polygon_edges(&start, &down, 2, 0.25f, &floor->mesh_face, Vertices(), &t, &n, 0),
            COLL_HIT_INTERIOR);
  // An interior hit gives the face's own normal, with no rounding from the start position.
  EXPECT_EQ(n.z, 1.0f);
}

TEST_F(CollNarrowTest, PointsOnEdgeLinesAndNearEdges) {
  const Vec3* v = Vertices();
  // The floor spans 0 to 4 in x and y. Points on its border count as inside even with radius 0.
  // Outside, the distance to the nearest edge or corner is held against r: 0.1 and about 0.14 are
  // within 0.25, and 0.3 is not.
  struct Case {
    Vec3 q;
    float r;
    int result;
  } cases[] = {
      {{2, 0, 0}, 0, COLL_HIT_INTERIOR},      // on the edge line: inside
      {{4, 4, 0}, 0, COLL_HIT_INTERIOR},      // on a corner
      {{2, -0.01f, 0}, 0, 0},                 // a hair outside with r = 0
      {{2, -0.1f, 0}, 0.25f, COLL_HIT_EDGE},  // within r of the edge
      {{-0.1f, -0.1f, 0}, 0.25f, COLL_HIT_CORNER},
      {{2, -0.3f, 0}, 0.25f, 0},       // beyond r
      {{2, 2, 0}, 0.25f, COLL_HIT_INTERIOR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.q.x << "," << c.q.y << " r " << c.r);
    EXPECT_EQ(coll_point_in_polygon(&c.q, c.r, &floor->mesh_face, v, nullptr), c.result);
  }
}

TEST_F(CollNarrowTest, PointInSectorAtExactlyTheRadius) {
  Sector* west = SectorAt(0);
  // Without the box flag there would be no box to shrink, and the case below would not show the
  // handover to the faces.
  ASSERT_TRUE(west->sector_flags & SECTOR_HAS_BOX);
  const float r = 0.5f;
  // r in front of the floor, the south wall and the west wall: outside the box
  // shrunk by r, so the faces decide.
  Vec3 exact{r, r, r};
  EXPECT_FALSE(exact.x - r > west->box[0]);
  // A distance equal to the radius still counts as inside.
  EXPECT_EQ(coll_point_in_sector(&exact, r, west), 1);
  // Only z changes, to 0.499, so the floor alone rejects the point.
  Vec3 hair{r, r, r - 1e-3f};
  EXPECT_EQ(coll_point_in_sector(&hair, r, west), 0);
  Vec3 centre{2, 2, 1.5f};
  EXPECT_EQ(coll_point_in_sector(&centre, r, west), 1);
  Vec3 east{5, 2, 1};
  // The same point is refused by the west room and accepted by the east one, so the answer depends
  // on the sector asked about.
  EXPECT_EQ(coll_point_in_sector(&east, 0, west), 0);
  EXPECT_EQ(coll_point_in_sector(&east, 0, SectorAt(1)), 1);
}

}  // namespace

namespace {

// The floor's corners average to (2, 2, 0). The doorway runs from 1 to 3 in y and from 0 to 2 in
// z, so its mean is (4, 2, 1). Both means lie in their polygon, which is when the function returns
// true.
TEST_F(CollNarrowTest, AFaceCentreIsTheMeanOfItsCornersWhenInside) {
  Vec3 c;
  EXPECT_TRUE(world_face_centre(floor, &c));
  EXPECT_NEAR(c.x, 2, 1e-6f);
  EXPECT_NEAR(c.y, 2, 1e-6f);
  EXPECT_EQ(c.z, 0.0f);
  EXPECT_TRUE(world_face_centre(doorway, &c));
  EXPECT_NEAR(c.x, 4, 1e-6f);
  EXPECT_NEAR(c.y, 2, 1e-6f);
  EXPECT_NEAR(c.z, 1, 1e-6f);
}

}  // namespace
