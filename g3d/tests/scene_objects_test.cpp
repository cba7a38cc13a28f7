// Sprites, point clouds and beams: what they hand the batch, and their loader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "g3d/beam.h"
#include "g3d/point_cloud.h"
#include "g3d/scene_instance.h"
#include "g3d/sprite.h"
#include "platform/display_surface.h"
#include "scene_fixture.h"

namespace {

// Texture sets by name: "fixture" is the fixture's set (no image on frame 0),
// "picture" one whose frame 0 has a 16x8 image.
TextureSet* fixture_set = nullptr;
// The load hook is a plain function that cannot reach the fixture, so SetUp points these globals
// at the running test's own sets.
TextureSet* picture_set = nullptr;
// Compares the file name alone, so a folder in front of it does not matter. Other names give null,
// which is how a set that cannot be loaded is imitated.
TextureSet* load_by_name(const char* name, int32_t, int32_t) {
  std::string n = std::filesystem::path(name).filename().string();
  if (n == "fixture") return fixture_set;
  if (n == "picture") return picture_set;
  return nullptr;
}

// Adds a set with a picture, a load hook that finds sets by name and an empty instance. Image
// level, image, frame and set are members linked by pointers, so they live as long as the test.
class SceneObjectsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    fixture_set = &set;
    // The sprite test's uv values follow from this size of 16 by 8.
    level0.format.width = 16;
    level0.format.height = 8;
    picture_image.level_count = 1;
    picture_image.levels[0] = &level0;
    picture_frame.flags = G3D_FRAME_IMAGE;
    picture_frame.image = &picture_image;
    picture.frames[0] = &picture_frame;
    picture.frame_count = 1;
    picture_set = &picture;
    g3d_texset_set_load_hook(load_by_name);
    g3d_inst_init(&inst, nullptr);
    // Stale levels from an earlier polygon in every record slot.
    for (PolygonRecord& r : g3d_batch.records) r.flat_level = r.base_level = std::nanf("");
  }
  // The hook hands out pointers to members of this object, so it must not stay installed after the
  // test.
  void TearDown() override {
    g3d_texset_set_load_hook(nullptr);  // the built-in loader
    SceneFixture::TearDown();
  }

  DisplaySurface level0{};
  TextureImage picture_image{};
  TextureFrame picture_frame{};
  TextureSet picture{};
  SceneInstance inst{};
};

// Draw mode 4 fails with a set that has no image on frame 0, and a set that cannot be loaded fails
// even in mode 3.
TEST_F(SceneObjectsTest, ATexturedSpriteNeedsAnImageOnFrameZero) {
  SpriteDef sprite;
  EXPECT_EQ(g3d_sprite_create(&sprite, "s", 0, "fixture", 2, 2, 4, 0, 0, 0.5f, nullptr), 0);
  g3d_sprite_free(&sprite);
  EXPECT_EQ(g3d_sprite_create(&sprite, "s", 0, "missing", 2, 2, 3, 0, 0, 0.5f, nullptr), 0);
  g3d_sprite_free(&sprite);
  ASSERT_EQ(g3d_sprite_create(&sprite, "s", 0, "fixture", 2, 2, 3, 0, 0, 0.5f, nullptr), 1)
      << "a solid sprite needs no image";
  g3d_sprite_free(&sprite);
}

TEST_F(SceneObjectsTest, ASpriteFacesTheCameraWithInsetCornerUvs) {
  SpriteDef sprite;
  const Vec3 offset = {1.0f, 0.0f, 0.0f};
  // After the set name come width 4, height 2, draw mode 4 and shading 2; 0.75 is the base level
  // and the offset moves the square one unit along x.
  ASSERT_EQ(g3d_sprite_create(&sprite, "spark", 1, "picture", 4, 2, 4, 2, 0, 0.75f, &offset), 1);
  // Half the size is 2 by 1, so the radius is sqrt(4 + 1); the offset does not enter it.
  EXPECT_FLOAT_EQ(sprite.radius, std::sqrt(5.0f));
  g3d_inst_bind_sprite(&inst, &sprite);
  // A turned placement does not turn the sprite.
  Vec3 angles = {30.0f, 45.0f, 10.0f};
  g3d_matrix_from_euler(&placement, &angles);
  placement.translation = {0.0f, 10.0f, 0.0f};
  ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
  ASSERT_EQ(queued(), 1u);
  const PolygonRecord& r = rec(0);
  ASSERT_EQ(r.vertex_count, 4u);
  // Screen x = centre + focal * x / 10, y = centre - focal * z / 10; x from 1 - 2 to
  // 1 + 2, z from -1 to 1.
  const float f = camera.focal / 10.0f, cx = viewport.centre_x, cy = viewport.centre_y;
  // The corners run lower left, lower right, upper right, upper left. Screen y grows downward, so
  // cy + f is the lower edge.
  const float want_x[4] = {cx - f, cx + 3 * f, cx + 3 * f, cx - f}, want_y[4] = {cy + f, cy + f, cy - f, cy - f};
  // The uvs stay half a texel inside the 16 by 8 image: u from 0.5 to 15.5 and v from 0.5 to 7.5,
  // with the larger v at the lower edge.
  const TexCoord want_uv[4] = {{0.5f, 7.5f}, {15.5f, 7.5f}, {15.5f, 0.5f}, {0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.xyz[i].x, want_x[i], 0.01f);
    EXPECT_NEAR(r.xyz[i].y, want_y[i], 0.01f);
    EXPECT_FLOAT_EQ(r.uv[i].u, want_uv[i].u);
    EXPECT_FLOAT_EQ(r.uv[i].v, want_uv[i].v);
  }
  EXPECT_EQ(r.draw_mode, 4);
  EXPECT_EQ(r.shading, 1) << "no light: flat at level 0 is the base level";
  // SetUp filled the record slots with NaN, so a 0 here shows that the draw wrote the level
  // itself.
  EXPECT_EQ(r.flat_level, 0.0f);
  EXPECT_FLOAT_EQ(r.base_level, 0.75f);
  EXPECT_EQ(r.face_flags, G3D_FACE_DOUBLE_SIDED);
  EXPECT_EQ(r.frame_index, -1);
  EXPECT_EQ(r.texture_set, &picture);
  g3d_sprite_free(&sprite);
}

// Without ambient light, shadings 3 and 2 both end as 1, the base level, while 0 stays unlit. Full
// ambient turns 2 into 0 whether or not the translucency map is the shade map.
TEST_F(SceneObjectsTest, SpriteShadingAndFullAmbient) {
  struct Row {
    int32_t face_shading;
    bool ambient, same;
    int32_t want_shading;
    float want_flat;
  };
  const Row rows[] = {
      {3, false, false, 1, 0.0f},  // Gouraud has no levels here: lowered, then the base level
      {2, false, false, 1, 0.0f},
      {0, false, false, 0, 0.0f},
      {2, true, false, 0, 0.0f},   // full ambient draws unlit under either map
      {2, true, true, 0, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "shading " << row.face_shading << (row.ambient ? " ambient" : ""));
    // Set-up and tear-down run for each row, because rec(0) has to be this row's polygon and the
    // ambient setting must not carry over.
    SetUp();
    if (row.ambient) full_ambient();
    if (row.same) same_map();
    SpriteDef sprite;
    ASSERT_EQ(g3d_sprite_create(&sprite, nullptr, 0, "fixture", 2, 2, 3, row.face_shading, 0, 0.5f, nullptr), 1);
    g3d_inst_bind_sprite(&inst, &sprite);
    ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
    EXPECT_EQ(rec(0).shading, row.want_shading);
    EXPECT_EQ(rec(0).flat_level, row.want_flat);
    EXPECT_TRUE(no_nan());
    g3d_sprite_free(&sprite);
    TearDown();
  }
}

// Draws one cloud three times: without an ambient floor, with a floor of 0.5 and under full
// ambient. The shading comes out as 1, 2 and 0.
TEST_F(SceneObjectsTest, CloudsDrawASquarePerPointAtItsFrame) {
  PointCloud* cloud = g3d_cloud_create(3, 1.0f, &set, 3, 1);
  ASSERT_NE(cloud, nullptr);
  // Has to cover the points by hand: they reach 2 units from the centre, plus half a square.
  cloud->radius = 5.0f;
  cloud->points[0] = {-2, 0, 0};
  cloud->points[1] = {0, 0, 0};
  cloud->points[2] = {2, 0, 0};
  // The other two points keep the -1 that creation gave them, as the second record shows.
  cloud->point_frames[0] = 1;
  g3d_inst_bind_cloud(&inst, cloud);
  ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
  ASSERT_EQ(queued(), 3u);
  EXPECT_EQ(rec(0).frame_index, 1);
  EXPECT_EQ(rec(1).frame_index, -1);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rec(i).draw_mode, 3);
    EXPECT_EQ(rec(i).shading, 1) << "no ambient floor: the base level";
    EXPECT_EQ(rec(i).base_level, 1.0f);
    EXPECT_EQ(rec(i).flat_level, 0.0f);
    EXPECT_EQ(rec(i).face_flags, 0u);
  }
  // The points were stored from left to right, so this also shows that the records follow the
  // order of the points.
  EXPECT_LT(centre_x(0), centre_x(1));
  EXPECT_TRUE(no_nan());

  // A floor above 0 keeps the cloud's shading, lowered from Gouraud to flat.
  g3d_batch_reset();
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_AMBIENT);
  g3d_camera_set_ambient(&camera, 0.5f);
  g3d_inst_draw(&inst, &placement);
  EXPECT_EQ(rec(0).shading, 2);
  EXPECT_EQ(rec(0).ambient, 0.5f);

  // Without the reset, rec(0) would still be the polygon of the draw before.
  g3d_batch_reset();
  cloud->shading = 2;
  full_ambient();
  g3d_inst_draw(&inst, &placement);
  EXPECT_EQ(rec(0).shading, 0) << "drawn unlit under full ambient";

  // The copy has arrays of its own with the same contents, but its radius is 0 where the source
  // has 5. Whoever wants to draw a clone has to set the radius.
  PointCloud* copy = g3d_cloud_clone(cloud);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->points, cloud->points);
  EXPECT_EQ(copy->points[2].x, 2.0f);
  EXPECT_EQ(copy->point_frames[0], 1);
  EXPECT_EQ(copy->radius, 0.0f);
  g3d_cloud_free(copy);
  g3d_cloud_free(cloud);
}

TEST_F(SceneObjectsTest, AnOrthographicCameraClipsCloudsWithItsBox) {
  PointCloud* cloud = g3d_cloud_create(3, 1.0f, &set, 1, 1);
  ASSERT_NE(cloud, nullptr);
  // Large enough for the point at x = 400, so that point is dropped by the box and not because it
  // lies outside the cloud's radius.
  cloud->radius = 500.0f;
  cloud->points[0] = {-100, 0, 50};
  cloud->points[1] = {0, 0, 0};
  cloud->points[2] = {400, 0, 0};  // beyond the box's right edge at 319.5
  g3d_inst_bind_cloud(&inst, cloud);
  g3d_camera_set_projection(&camera, G3D_PROJECT_ORTHO);
  ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
  // The draw still returns 1 although the third point gave no polygon.
  ASSERT_EQ(queued(), 2u);
  EXPECT_EQ(rec(0).vertex_count, 4u) << "a whole square";
  // One unit is one pixel here: x = -100 lands at 320 - 100 = 220, and the distance from the
  // camera does not scale it.
  EXPECT_FLOAT_EQ(centre_x(0), 220.0f);
  EXPECT_FLOAT_EQ(centre_x(1), 320.0f);
  EXPECT_TRUE(no_nan());
  g3d_cloud_free(cloud);
}

TEST_F(SceneObjectsTest, ACloudThatRunsOutOfPoolSkipsTheRestOfItsPoints) {
  PointCloud* cloud = g3d_cloud_create(10, 0.5f, &set, 1, 1);
  ASSERT_NE(cloud, nullptr);
  cloud->radius = 5.0f;
  // The points run from x = -2 to 2.5, well inside the radius of 5.
  for (uint32_t i = 0; i < 10; ++i) cloud->points[i] = {float(i) * 0.5f - 2.0f, 0, 0};
  g3d_inst_bind_cloud(&inst, cloud);
  // Room for three more squares before the pool keeps fewer than 32 entries free.
  g3d_batch.xyz_used = G3D_BATCH_POOL - G3D_POLY_MAX_VERTICES - 8;
  // 40 entries are free and a square takes four: 40, 36, 32, then 28, so the fourth square finds
  // fewer than 32 and is skipped with the rest. The result is 0 even though three squares stay
  // queued, so a caller must not read 0 as nothing drawn.
  EXPECT_EQ(g3d_inst_draw(&inst, &placement), 0);
  EXPECT_EQ(queued(), 3u);
  g3d_cloud_free(cloud);
}

TEST_F(SceneObjectsTest, ADrawModeLimitOfZeroDrawsNothingOfAnyType) {
  PointCloud* cloud = g3d_cloud_create(1, 1.0f, &set, 1, 1);
  SpriteDef sprite;
  ASSERT_EQ(g3d_sprite_create(&sprite, nullptr, 0, "fixture", 2, 2, 3, 0, 0, 0.5f, nullptr), 1);
  g3d_set_max_draw_mode(0);
  // An instance is bound to one resource, so the cloud and the sprite need one each.
  SceneInstance a{}, b{};
  g3d_inst_init(&a, nullptr);
  g3d_inst_init(&b, nullptr);
  g3d_inst_bind_cloud(&a, cloud);
  g3d_inst_bind_sprite(&b, &sprite);
  EXPECT_EQ(g3d_inst_draw(&a, &placement), 0);
  EXPECT_EQ(g3d_inst_draw(&b, &placement), 0);
  EXPECT_EQ(queued(), 0u);
  g3d_sprite_free(&sprite);
  g3d_cloud_free(cloud);
}

// Fills in a beam by hand, without a loader. Both faces ask for shading 3, which the tests expect
// to be lowered.
class BeamTest : public SceneObjectsTest {
 protected:
  void SetUp() override {
    SceneObjectsTest::SetUp();
    beam.length = 10.0f;
    beam.half_sizes = sizes;
    for (MeshFace* f : {&beam.ribbon_face, &beam.end_face}) {
      f->draw_mode = 3;
      f->shading = 3;
      f->texture_mode = 0;
      f->corner_count = 4;
      f->texture_set = &set;
      f->base_level = 0.25f;
    }
    // The type tells the draw call how to read the resource pointer, so the two have to be set
    // together.
    inst.type = G3D_INST_BEAM;
    inst.resource = &beam;
  }
  // Half widths at the near and the far end, so the beam widens from 1 to 2 units. The beam points
  // at this array and does not own it.
  float sizes[2] = {0.5f, 1.0f};
  BeamDef beam{};
};

TEST_F(BeamTest, ASideOnBeamIsARibbonBetweenTwoEndSquares) {
  // Along +X at depth 20: the ribbon runs across the screen.
  Vec3 angles = {0.0f, -90.0f, 0.0f};
  // The beam runs along its own +Y. The turn lays it along +X, from x = -5 to x = 5, across the
  // middle of the view.
  g3d_matrix_from_euler(&placement, &angles);
  placement.translation = {-5.0f, 20.0f, 0.0f};
  // Records 0 and 1 are the end squares and record 2 is the ribbon; the checks below rely on that
  // order.
  ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
  ASSERT_EQ(queued(), 3u);
  EXPECT_TRUE(no_nan());
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rec(i).shading, 1) << "Gouraud lowered, then flat at 0 becomes the base level";
    EXPECT_EQ(rec(i).flat_level, 0.0f);
  }
  // The end squares sit a bias nearer than the ribbon.
  EXPECT_LT(rec(0).depth_min, rec(2).depth_min);
  // The ribbon spans the beam's screen length and its width at each end.
  float lo = 1e9f, hi = -1e9f, top = 1e9f, bottom = -1e9f;
  for (uint32_t v = 0; v < rec(2).vertex_count; ++v) {
    lo = std::min(lo, rec(2).xyz[v].x), hi = std::max(hi, rec(2).xyz[v].x);
    top = std::min(top, rec(2).xyz[v].y), bottom = std::max(bottom, rec(2).xyz[v].y);
  }
  // Pixels per unit at depth 20. The whole beam lies at that depth, so one factor serves both its
  // length of 10 and its far width of 2 * 1.0.
  const float per_unit = camera.focal / 20.0f;
  EXPECT_NEAR(hi - lo, per_unit * 10.0f, 0.01f);
  EXPECT_NEAR(bottom - top, per_unit * 2.0f, 0.01f) << "the far end's full width";
}

// Both ends project to the same screen point, so the ribbon has no direction across which to be
// widened and is left out. A division by that zero length would show up as NaN.
TEST_F(BeamTest, ABeamSeenEndOnDrawsOnlyItsEndSquares) {
  placement.translation = {0.0f, 5.0f, 0.0f};  // along the view axis
  ASSERT_EQ(g3d_inst_draw(&inst, &placement), 1);
  EXPECT_EQ(queued(), 2u);
  EXPECT_TRUE(no_nan());
}

// Draws one of each kind and follows the polygons from the queue through the flush to the
// recording driver.
TEST_F(BeamTest, SpritesCloudsAndBeamsUnderFullAmbientReachTheUnlitDrivers) {
  full_ambient();
  SpriteDef sprite;
  ASSERT_EQ(g3d_sprite_create(&sprite, nullptr, 0, "fixture", 2, 2, 3, 2, 0, 0.5f, nullptr), 1);
  SceneInstance sprite_inst{}, cloud_inst{};
  g3d_inst_init(&sprite_inst, nullptr);
  g3d_inst_init(&cloud_inst, nullptr);
  g3d_inst_bind_sprite(&sprite_inst, &sprite);
  PointCloud* cloud = g3d_cloud_create(2, 0.5f, &set, 2, 1);
  ASSERT_NE(cloud, nullptr);
  cloud->radius = 3.0f;
  cloud->points[1] = {1.0f, 0.0f, 0.0f};
  g3d_inst_bind_cloud(&cloud_inst, cloud);
  Vec3 angles = {0.0f, -90.0f, 0.0f};
  Matrix34 across;
  g3d_matrix_from_euler(&across, &angles);
  across.translation = {-5.0f, 20.0f, 0.0f};
  ASSERT_EQ(g3d_inst_draw(&sprite_inst, &placement), 1);
  ASSERT_EQ(g3d_inst_draw(&cloud_inst, &placement), 1);
  ASSERT_EQ(g3d_inst_draw(&inst, &across), 1);
  // One polygon for the sprite, two for the cloud's points and three for the beam.
  ASSERT_EQ(queued(), 6u);
  for (uint32_t i = 0; i < queued(); ++i) EXPECT_EQ(rec(i).shading, 0) << "polygon " << i;
  // The queued records are checked before the flush; afterwards the recording shows which driver
  // slot received each polygon.
  g3d_batch_flush();
  ASSERT_EQ(g3d_recording.polygons.size(), 6u);
  for (const RecordedPolygon& p : g3d_recording.polygons) EXPECT_EQ(p.slot, G3D_DRV_SOLID_UNLIT);
  g3d_cloud_free(cloud);
  g3d_sprite_free(&sprite);
}

// The cloud file: as written by cloudgen (docs/formats/point-cloud.md).
class CloudLoadTest : public SceneObjectsTest {
 protected:
  // The header is fixed and the caller supplies the rest, starting with the point count. The file
  // is named after the running test, so two tests do not write the same one.
  std::string write(const std::string& points_block) {
    std::string path = (std::filesystem::temp_directory_path() /
                        (std::string("cloud_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cld"))
                           .string();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the loader opens it.
    std::ofstream(path) << "pointcloud\n1 0\n# size, set, shading\n0.5\nfixture\n2\nbounds\n6.5\n1 2 3\n"
                        << points_block;
    paths.push_back(path);
    return path;
  }
  // A test that writes several times lists the same path more than once; removing a file that is
  // already gone is not an error.
  void TearDown() override {
    for (const std::string& p : paths) std::filesystem::remove(p);
    SceneObjectsTest::TearDown();
  }
  std::vector<std::string> paths;
};

TEST_F(CloudLoadTest, LoadsPointsFramesAndHeader) {
  PointCloud cloud{};
  // A point line holds the index, x, y, z and the frame, so "1 -1 0 0 3" is point 1 at x = -1 with
  // frame 3.
  ASSERT_EQ(g3d_cloud_load(write("3\n0 1 2 3 0\n1 -1 0 0 3\n2 0 0 5 -1\n").c_str(), &cloud), 1);
  EXPECT_EQ(cloud.point_count, 3u);
  EXPECT_EQ(cloud.point_size, 0.5f);
  EXPECT_EQ(cloud.half_size, 0.5f * G3D_CLOUD_HALF_SIZE_FACTOR);
  EXPECT_EQ(cloud.shading, 2);
  EXPECT_EQ(cloud.radius, 6.5f);
  EXPECT_EQ(cloud.extra[2], 3.0f);
  EXPECT_EQ(cloud.texture_set, &set);
  EXPECT_EQ(cloud.points[0].z, 3.0f);
  EXPECT_EQ(cloud.point_frames[1], 3);
  EXPECT_EQ(cloud.point_frames[2], -1) << "frame -1 loads: the set's current frame";
  // The name comes from the test's own name: "cloud_" plus 26 letters makes 32, and the cut drops
  // the final r. Renaming the test changes the expected text.
  EXPECT_EQ(std::string(cloud.name), "cloud_LoadsPointsFramesAndHeade") << "31 characters of the base name";
  // The cloud itself is on the stack, so just its arrays are released, not the struct as
  // g3d_cloud_free would do.
  g3d_cloud_free_arrays(&cloud);
}

TEST_F(CloudLoadTest, RejectsBadCountsFramesAndShortFiles) {
  // The 300 lines are well formed and match the count, so the number of points is the one thing to
  // refuse.
  std::string many = "300\n";
  for (int i = 0; i < 300; ++i) many += std::to_string(i) + " 0 0 0 0\n";
  // In order: no count at all, two points promised but one given, a frame past the end, a frame
  // below -1, a word in place of a number and a negative count.
  const char* bad[] = {"", "2\n0 0 0 0 0\n", "1\n0 0 0 0 4\n", "1\n0 0 0 0 -2\n", "1\n0 0 zero 0 0\n", "-1\n"};
  PointCloud cloud{};
  EXPECT_EQ(g3d_cloud_load(write(many).c_str(), &cloud), 0) << "300 points";
  g3d_cloud_free_arrays(&cloud);
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    PointCloud c{};
    EXPECT_EQ(g3d_cloud_load(write(text).c_str(), &c), 0);
    // Runs after a failed load as well, so it has to cope with a cloud that is partly filled or
    // still zero.
    g3d_cloud_free_arrays(&c);
  }
  PointCloud c{};
  EXPECT_EQ(g3d_cloud_load("no/such/file.cld", &c), 0);
}

}  // namespace
