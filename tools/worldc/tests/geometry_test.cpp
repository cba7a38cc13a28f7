// Compiled geometry keeps the world file's guarantees: on the demo worlds and
// on small worlds that exercise each way a wall can be cut.
#include <gtest/gtest.h>

#include "test_worlds.h"
#include "world_checks.h"

namespace worldc {
namespace {

TEST(WorldcGeometry, DemoWorldsKeepEveryGuarantee) {
  for (const char* name : {"rooms.wdl", "grid.wdl"}) {
    Built b = Build(DemoWorld(name));
    ASSERT_TRUE(b.ok) << name << "\n" << b.Messages();
    std::vector<std::string> bad = CheckGuarantees(b.world);
    EXPECT_TRUE(bad.empty()) << name << ": " << bad.size() << " failures, first " << bad[0];
  }
}

TEST(WorldcGeometry, GridHasFourHundredRoomsJoinedToTheirNeighbours) {
  Built b = Build(DemoWorld("grid.wdl"));
  ASSERT_TRUE(b.ok) << b.Messages();
  EXPECT_EQ(b.world.sectors.size(), 400u);
  EXPECT_EQ(b.world.links.size(), 2u * 2 * 20 * 19);  // two links a doorway
  for (const CompiledLink& l : b.world.links) EXPECT_EQ(l.flags, 0x3u);
}

// Walls cut in every way: each world must keep the guarantees, with the
// expected numbers of faces and vertices.
TEST(WorldcGeometry, CutWallsKeepTheGuarantees) {
  struct Case {
    const char* what;
    std::string text;
    size_t faces, vertices;
  };
  const std::string hall_and_alcove =
      "colormap demo.cmp\nmaterial m plates.tex\n"
      "sector hall\n corners 0 0 4 0 4 4 0 4\n heights 0 3\n walls m\nend\n"
      "sector alcove\n corners 4 1 6 1 6 3 4 3\n heights 0.5 2\n walls m\nend\n";
  const Case cases[] = {
      // 2 x (floor, ceiling, 4 walls) with the common walls being the portal.
      {"whole wall open", TwoRooms(""), 12, 12},
      // Door from the floor: left, right and top panels, then the opening.
      {"doorway", TwoRooms("along=0.25,0.75 span=0,0.8"), 18, 16},
      // Window: a bottom panel too.
      {"window", TwoRooms("along=0.25,0.75 span=0.2,0.8"), 20, 16},
      {"opening at a wall end", TwoRooms("along=0,0.5 span=0,0.5"), 16, 15},
      // A short wall against a long one: the hall's wall keeps panels round
      // the alcove's whole wall, which is all opening.
      {"short wall on a long one", hall_and_alcove + "portal hall 1 alcove 3\n", 16, 16},
      {"two openings on one wall",
       hall_and_alcove + "portal hall 1 alcove 3 along=1,1.8 span=0.5,1.5\n"
                         "portal hall 1 alcove 3 along=2.2,3 span=0.5,2 blocking material=-,-\n",
       25, 25},
      {"touching openings",
       hall_and_alcove + "portal hall 1 alcove 3 along=1,2 span=0.5,2\nportal hall 1 alcove 3 along=2,3 span=0.5,2\n",
       20, 20},
  };
  for (const Case& c : cases) {
    Built b = Build(c.text);
    ASSERT_TRUE(b.ok) << c.what << "\n" << b.Messages();
    std::vector<std::string> bad = CheckGuarantees(b.world);
    EXPECT_TRUE(bad.empty()) << c.what << ": " << bad[0];
    EXPECT_EQ(b.world.faces.size(), c.faces) << c.what;
    EXPECT_EQ(b.world.vertices.size(), c.vertices) << c.what;
  }
}

TEST(WorldcGeometry, FacesWindCounterClockwiseSeenFromTheirNormal) {
  Built b = Build(TwoRooms("along=0.25,0.75 span=0,0.8"));
  ASSERT_TRUE(b.ok) << b.Messages();
  const CompiledFace& floor = b.world.faces[0];
  EXPECT_EQ(floor.normal.z, 1);
  const std::vector<Vec3d>& v = b.world.vertices;
  // (c1 - c0) x (c2 - c1) along the normal, on the floor, the ceiling and a wall.
  for (int f : {0, 1, 2}) {
    const CompiledFace& face = b.world.faces[size_t(f)];
    Vec3d c0 = v[size_t(face.vertices[0])], c1 = v[size_t(face.vertices[1])], c2 = v[size_t(face.vertices[2])];
    EXPECT_GT(Dot(Cross(c1 - c0, c2 - c1), face.normal), 0) << f;
  }
  // Room a's south wall faces north, into the room.
  EXPECT_EQ(b.world.faces[2].normal.y, 1);
}

TEST(WorldcGeometry, PortalFlagsAndMaterials) {
  const std::string base =
      "colormap demo.cmp\nmaterial glass paints.tex draw=solid translucent\nmaterial vent grille.tex keyed\n"
      "sector a\n corners 0 0 1 0 1 1 0 1\n heights 0 1\nend\n"
      "sector b\n corners 1 0 2 0 2 1 1 1\n heights 0 1\nend\n";
  struct Case {
    const char* options;
    uint32_t link_flags;
    uint32_t face_flags;
    int texset;
  };
  const Case cases[] = {
      {"", 0x3, 0, -1},                      // open doorway: no material, not solid
      {"blocking material=vent", 0x1, 0x4, 1},  // keyed grille: seen through, solid
      {"blocking material=glass", 0x1, 0x4, 0},
      {"closed", 0x2, 0, -1},
      {"closed blocking material=vent", 0x0, 0x4, 1},
      {"playerwall", 0x13, 0, -1},
      {"flags=0x1", 0x1, 0x4, -1},
  };
  for (const Case& c : cases) {
    Built b = Build(base + "portal a 1 b 3 " + c.options + "\n");
    ASSERT_TRUE(b.ok) << c.options << "\n" << b.Messages();
    ASSERT_EQ(b.world.links.size(), 2u);
    for (const CompiledFace& f : b.world.faces)
      if (f.link >= 0) {
        EXPECT_EQ(b.world.links[size_t(f.link)].flags, c.link_flags) << c.options;
        EXPECT_EQ(f.face_flags, c.face_flags) << c.options;
        EXPECT_EQ(f.texset, c.texset) << c.options;
      }
    EXPECT_TRUE(CheckGuarantees(b.world).empty()) << c.options;
  }
}

TEST(WorldcGeometry, TextureCoordinatesAreTexels) {
  Built b = Build(TwoRooms(""));
  ASSERT_TRUE(b.ok) << b.Messages();
  const CompiledWorld& w = b.world;
  // Floor: u = x, v = -y, times 16 texels a unit; walls: u = -distance along
  // the wall, v = -z.
  for (const CompiledFace& f : w.faces) {
    for (size_t c = 0; c < f.vertices.size(); ++c) {
      if (f.texcoords[c] < 0) continue;
      Vec3d p = w.vertices[size_t(f.vertices[c])];
      float u = w.texcoords[2 * size_t(f.texcoords[c])], v = w.texcoords[2 * size_t(f.texcoords[c]) + 1];
      if (f.normal.z == 1) {
        EXPECT_FLOAT_EQ(u, float(p.x * 16));
        EXPECT_FLOAT_EQ(v, float(-p.y * 16));
      } else {
        EXPECT_FLOAT_EQ(v, float(-p.z * 16));
      }
    }
  }
  const CompiledFace& south = w.faces[2];  // floor, ceiling, then wall 0
  ASSERT_EQ(south.normal.y, 1);
  for (size_t c = 0; c < 4; ++c) {
    Vec3d p = w.vertices[size_t(south.vertices[c])];
    EXPECT_FLOAT_EQ(w.texcoords[2 * size_t(south.texcoords[c])], float(-p.x * 16));
  }
}

TEST(WorldcGeometry, InnerBoxesLieInsideOrAreLeftOut) {
  const std::string head = "colormap demo.cmp\nsector s\n heights 0 2\n";
  struct Case {
    const char* lines;
    bool has_box;
  };
  const Case cases[] = {
      {" corners 0 0 4 0 4 2 0 2\n", true},
      {" corners 0 0 4 0 2 3\n", true},  // a triangle: a box inside its middle
      {" corners 0 0 4 0 4 2 0 2\n box none\n", false},
      {" corners 0 0 4 0 4 2 0 2\n box 1 0.5 0.5 3 1.5 1.5\n", true},
  };
  for (const Case& c : cases) {
    Built b = Build(head + c.lines + "end\n");
    ASSERT_TRUE(b.ok) << c.lines << b.Messages();
    EXPECT_EQ(b.world.sectors[0].has_box, c.has_box) << c.lines;
    EXPECT_TRUE(CheckGuarantees(b.world).empty()) << c.lines;
  }
}

TEST(WorldcGeometry, BakedLightsFallOffAndPassOpenPortals) {
  // A light 1 above room a's floor centre, intensity 1, radius 2.
  Built b = Build(TwoRooms("along=0.25,0.75 span=0,0.8", "light 0.5 0.5 1 1 2\n"));
  ASSERT_TRUE(b.ok) << b.Messages();
  const CompiledWorld& w = b.world;
  const CompiledFace& floor = w.faces[0];
  double d = std::sqrt(0.25 + 0.25 + 1);
  for (double level : floor.levels) EXPECT_NEAR(level, 1 - d / 2, 1e-9);
  // Room b: its far floor corners are seen through the doorway, its far wall's
  // top corners are not (the segment leaves through the wall above the door).
  const CompiledSector& rb = w.sectors[1];
  const CompiledFace& floor_b = w.faces[size_t(rb.first_face)];
  int lit = 0;
  for (size_t c = 0; c < floor_b.vertices.size(); ++c) {
    Vec3d p = w.vertices[size_t(floor_b.vertices[c])];
    double reach = 1 - Length(p - Vec3d{0.5, 0.5, 1}) / 2;
    if (p.x > 1.5) {
      EXPECT_NEAR(floor_b.levels[c], reach, 1e-9);
      ++lit;
    } else {
      EXPECT_EQ(floor_b.levels[c], 0);  // on the portal's plane: not behind it
    }
  }
  EXPECT_EQ(lit, 2);
  // A light behind a face gives it nothing; levels clamp to 1.
  Built bright = Build(TwoRooms("", "light 0.5 0.5 0.5 5 10\nlight 0.5 0.5 0.5 5 10\n"));
  ASSERT_TRUE(bright.ok);
  for (double level : bright.world.faces[0].levels) EXPECT_EQ(level, 1);
}

TEST(WorldcGeometry, SharedCornersAreMerged) {
  Built b = Build(TwoRooms(""));
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.world.vertices.size(), 12u);
  EXPECT_EQ(b.world.sectors[0].vertex_list.size(), 8u);
  EXPECT_EQ(b.world.sectors[1].vertex_list.size(), 8u);
  EXPECT_NEAR(b.world.sectors[0].radius, std::sqrt(0.75), 1e-12);
  EXPECT_EQ(b.world.sectors[1].centre.x, 1.5);
}

}  // namespace
}  // namespace worldc
