/*
 * Draws small levels into a recording and checks the polygons that the portal renderer committed,
 * without looking at pixels. Ordinary faces are recorded as spans, while translucent windows are
 * deferred and recorded on the depth path, so a test picks the pass by its path. The first fixture
 * uses two rooms joined by a window to check lighting, material frames, sky and splitting. The
 * second builds a hall with more windows than the deferred table holds. The triangle split is also
 * tested alone, with no level.
 */
#include <array>
#include <cmath>

#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "render_fixture.h"
#include "src/tuning.h"

namespace {

// Room 0 (4 x 4 x 3) looks through a glass window (a translucent portal face
// on its side) into room 1.
const char* kWindowRooms =
    "colormap demo.cmp\n"
    "material paint paints.tex draw=solid frame=1\n"
    "material glass paints.tex draw=solid frame=2 translucent\n"
    "material sky grass.tex texels=8 sky\n"
    "sector a\n corners 0 0 4 0 4 4 0 4\n heights 0 3\n floor paint\n ceiling sky\n walls paint\nend\n"
    "sector b\n corners 4 0 8 0 8 4 4 4\n heights 0 3\n walls paint\nend\n"
    "portal a 1 b 3 along=1,3 span=0.5,2.5 blocking material=glass,-\n";

class PortalFacesTest : public RenderTest {
 protected:
  // Left empty; what matters is that its address differs from the level's own map, which makes the
  // sector's map a foreign one.
  ColorMap other_map{};

  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Level(kWindowRooms));
    Aim({0.5f, 2, 1.5f}, {4, 2, 1.5f}, 0);
  }

  // Every face of room 0 takes the shading and the corner levels.
  void SetFaces(int32_t shading, float level0, float others) {
    Sector* s = SectorAt(0);
    for (int i = 0; i < s->face_count; ++i) {
      Face* f = &s->first_face[i];
      f->mesh_face.shading = shading;
      // Corner 0 has its own level, so one call can make the corners equal, slightly apart or
      // clearly apart.
      for (uint32_t k = 0; k < f->mesh_face.corner_count; ++k) f->corner_levels[k] = k == 0 ? level0 : others;
    }
  }

  // The wall across the room, 3.5 ahead: its polygons are not clipped.
  static bool FacingWall(const RecordedPolygon& p) {
    // Side walls, floor and ceiling have corners at other depths and drop out; the camera at x 0.5
    // has the wall at x 4 exactly 3.5 ahead.
    for (uint32_t i = 0; i < p.vertex_count; ++i)
      if (std::fabs(p.xyz[i].depth - 3.5f) > 1e-3f) return false;
    return true;
  }

  // Copies one path's polygons in drawing order: spans for the faces pass, depth for the deferred
  // pass.
  static std::vector<RecordedPolygon> Drawn(int32_t path) {
    std::vector<RecordedPolygon> out;
    for (const RecordedPolygon& p : g3d_recording.polygons)
      if (p.path == path && p.record.tag == 0) out.push_back(p);
    return out;
  }
};

TEST_F(PortalFacesTest, CommittedRecordsOfTheFacesAndDeferredPasses) {
  // Half and double this tolerance are used below, so the cases stay on their two sides of the
  // limit if it is tuned.
  const float tol = kPortalGouraudTolerance;
  // Gouraud faces with equal corners are reduced: level 0 gives shading 1, level 1 gives 0, and
  // 0.4 gives 2 with that flat level. Corners half a tolerance apart also become 2 in the faces
  // pass but stay 3 in the deferred pass. The override replaces the ambient only in the faces
  // pass, 0.7 against the sector's 0.5. At ambient 1 the sector's map decides: the level's own
  // needs no shading, another one gives 2 at level 1.
  struct Case {
    const char* name;
    float face_light;
    bool other_map;
    int32_t shading;
    float level0, others;
    bool override_on;
    // Expected in the faces pass, then in the deferred pass.
    float ambient;
    int32_t faces_shading;
    float faces_flat;
    float deferred_ambient;
    int32_t deferred_shading;
  } cases[] = {
      {"ambient 1, own map", 1.0f, false, 1, 0, 0, false, 1.0f, 0, 0.0f, 1.0f, 0},
      {"ambient 1, other map", 1.0f, true, 1, 0, 0, false, 1.0f, 2, 1.0f, 1.0f, 2},
      {"flat lit at flat level 0", 0.5f, false, 2, 0, 0, false, 0.5f, 1, 0.0f, 0.5f, 1},
      {"Gouraud at 0", 0.5f, false, 3, 0, 0, false, 0.5f, 1, 0.0f, 0.5f, 1},
      {"Gouraud at 1", 0.5f, false, 3, 1, 1, false, 0.5f, 0, 0.0f, 0.5f, 0},
      {"Gouraud at 0.4", 0.5f, false, 3, 0.4f, 0.4f, false, 0.5f, 2, 0.4f, 0.5f, 2},
      {"Gouraud within the tolerance", 0.5f, false, 3, 0.4f, 0.4f + tol / 2, false, 0.5f, 2, 0.4f, 0.5f,
       3},
      {"Gouraud beyond the tolerance", 0.5f, false, 3, 0.4f, 0.4f + tol * 2, false, 0.5f, 3, 0.0f, 0.5f,
       3},
      {"override", 0.5f, false, 3, 0.4f, 0.4f, true, 0.7f, 1, 0.0f, 0.5f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sector* s = SectorAt(0);
    s->face_light = c.face_light;
    s->colormap = c.other_map ? &other_map : &world_current->colormaps[0];
    SetFaces(c.shading, c.level0, c.others);
    if (c.override_on) {
      portal_set_light_override(0.7f, 0.2f);
    } else {
      // The override is global and lasts beyond a draw, so a case without it must clear it.
      portal_clear_light_override();
    }
    Draw();
    std::vector<RecordedPolygon> faces = Drawn(G3D_RECORDED_SPAN);
    std::vector<RecordedPolygon> deferred = Drawn(G3D_RECORDED_DEPTH);
    ASSERT_GE(faces.size(), 4u);
    ASSERT_EQ(deferred.size(), 1u);
    // Counted so that the test cannot pass by skipping every polygon.
    int walls = 0;
    for (const RecordedPolygon& p : faces) {
      if (!FacingWall(p)) continue;
      ++walls;
      EXPECT_FLOAT_EQ(p.record.ambient, c.ambient);
      EXPECT_EQ(p.record.shading, c.faces_shading);
      EXPECT_NEAR(p.record.flat_level, c.faces_flat, tol);
    }
    EXPECT_EQ(walls, 4);  // the pieces of the wall around the window
    EXPECT_FLOAT_EQ(deferred[0].record.ambient, c.deferred_ambient);
    EXPECT_EQ(deferred[0].record.shading, c.deferred_shading);
  }
  portal_clear_light_override();
}

// The materials' frames reach the compiled faces: the walls show paint frame 1,
// the window frame 2, whatever the set's current frame.
TEST_F(PortalFacesTest, FacesShowTheirMaterialsFrame) {
  Draw();
  int walls = 0, windows = 0;
  for (const RecordedPolygon& p : g3d_recording.polygons) {
    // The recording also holds polygons with no texture set or another one; the null test must
    // come before the name is read.
    if (!p.record.texture_set || std::string(p.record.texture_set->name) != "paints.tex") continue;
    bool window = p.record.frame_index == 2;
    (window ? windows : walls) += 1;
    EXPECT_TRUE(window || p.record.frame_index == 1) << p.record.frame_index;
  }
  EXPECT_GT(walls, 0);
  EXPECT_EQ(windows, 1);
}

TEST_F(PortalFacesTest, SkyFacesDrawTexturedAndUnlit) {
  // From height 1 towards a point at height 3, so the sky ceiling is in view.
  Aim({2, 2, 1.0f}, {2.5f, 2, 3}, 0);  // looking up at the sky ceiling
  Draw();
  bool seen = false;
  for (const RecordedPolygon& p : g3d_recording.polygons) {
    if (!p.record.texture_set || std::string(p.record.texture_set->name) != "grass.tex") continue;
    seen = true;
    EXPECT_EQ(p.record.draw_mode, G3D_DRAW_TEXTURED);
    EXPECT_EQ(p.record.shading, G3D_SHADE_NONE);
  }
  EXPECT_TRUE(seen);
}

TEST(PortalSplitTest, TrianglesKeepTheWinding) {
  uint32_t t[G3D_POLY_MAX_VERTICES][3];
  // A polygon of n corners gives n - 2 triangles, cut in a zigzag and not as a fan: with six
  // corners the cuts are 1-5, 5-2 and 2-4. Each triple is a rotation of rising corner numbers, as
  // 5, 2, 4 is of 2, 4, 5, which keeps the winding.
  struct Case {
    uint32_t n;
    std::vector<std::array<uint32_t, 3>> expected;
  } cases[] = {
      {4, {{0, 1, 3}, {1, 2, 3}}},
      {5, {{0, 1, 4}, {1, 2, 4}, {4, 2, 3}}},
      {6, {{0, 1, 5}, {1, 2, 5}, {5, 2, 4}, {2, 3, 4}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(portal_split_triangles(c.n, t), c.n - 2);
    for (uint32_t i = 0; i < c.n - 2; ++i)
      EXPECT_EQ((std::array<uint32_t, 3>{t[i][0], t[i][1], t[i][2]}), c.expected[i]) << c.n << " corners";
  }
}

TEST_F(PortalFacesTest, SplitFacesBecomeTrianglesExceptSky) {
  portal_render_flags = PORTAL_SPLIT;
  Draw();
  int wall_triangles = 0, sky = 0;
  for (const RecordedPolygon& p : Drawn(G3D_RECORDED_SPAN)) {
    sky += std::string(p.record.texture_set->name) == "grass.tex";
    // Clipped polygons can have other corner counts, so only the unclipped facing wall is held to
    // three.
    if (!FacingWall(p)) continue;
    EXPECT_EQ(p.vertex_count, 3u);
    ++wall_triangles;
  }
  EXPECT_EQ(wall_triangles, 8);  // four quads around the window
  // A single sky polygon shows that the ceiling was passed on whole; split, it would count more
  // than once.
  EXPECT_EQ(sky, 1);
  // The deferred window keeps its corners.
  EXPECT_EQ(Drawn(G3D_RECORDED_DEPTH)[0].vertex_count, 4u);
}

}  // namespace

namespace {

class PortalDeferredTest : public RenderTest {};

// A long room with 33 glass windows in its north wall, each into a small room.
std::string Windows(int count) {
  // The hall is as wide as the number of windows, one unit for each, and reaches from y -40 to 4
  // so that a camera can stand far back.
  std::string text =
      "colormap demo.cmp\n"
      "material paint paints.tex draw=solid frame=1\n"
      "material glass paints.tex draw=solid frame=2 translucent\n"
      "sector hall\n corners 0 -40 " + std::to_string(count) + " -40 " + std::to_string(count) + " 4 0 4\n"
      " heights 0 3\n walls paint\nend\n";
  for (int k = 0; k < count; ++k) {
    std::string x0 = std::to_string(k), x1 = std::to_string(k + 1);
    text += "sector w" + x0 + "\n corners " + x0 + " 4 " + x1 + " 4 " + x1 + " 5 " + x0 + " 5\n heights 0 3\nend\n";
    // The hall's edge 2 runs from high x to low, so distances along it count backwards. With 33
    // windows, window 0 spans 32.25 to 32.75, which is x 0.25 to 0.75, the middle half of its
    // room.
    text += "portal hall 2 w" + x0 + " 0 along=" + std::to_string(count - k - 0.75) + "," +
            std::to_string(count - k - 0.25) + " span=1,2 blocking material=glass,-\n";
  }
  return text;
}

TEST_F(PortalDeferredTest, ThirtyThreeWindowsDeferThirtyTwoAndDropTheLast) {
  ASSERT_TRUE(Level(Windows(33)));
  // From 42 units away the whole 33-unit wall fits the view, so no window is missed for being off
  // screen.
  Aim({16.5f, -38, 1.5f}, {16.5f, 4, 1.5f}, 0);
  Draw();
  ASSERT_EQ(portal_deferred_count, PORTAL_MAX_DEFERRED);
  std::vector<Face*> glass;
  Sector* hall = SectorAt(0);
  // In the hall only the window faces have a link. They are gathered in face order, the order in
  // which the deferred table must hold them.
  for (int i = 0; i < hall->face_count; ++i)
    if (hall->first_face[i].link) glass.push_back(&hall->first_face[i]);
  ASSERT_EQ(glass.size(), 33u);
  for (int i = 0; i < PORTAL_MAX_DEFERRED; ++i) EXPECT_EQ(portal_deferred_faces[i], glass[i]);
  int deferred = 0;
  for (const RecordedPolygon& p : g3d_recording.polygons) deferred += p.path == G3D_RECORDED_DEPTH;
  EXPECT_EQ(deferred, PORTAL_MAX_DEFERRED);
  // The hall and its 33 small rooms: a window dropped from the table still opens the view into its
  // room.
  EXPECT_EQ(portal_visible_count, 34);  // every room behind a window is walked
  EXPECT_EQ(glass[32]->frame_stamp, eng_frame_stamp);  // stamped, not drawn
}

}  // namespace
