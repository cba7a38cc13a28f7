// Large views through the real back ends against an oracle: each pixel shows
// the nearest drawn face along the ray through its sample point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collision.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/texture_set.h"
#include "world_view.h"
#include "worldview_fixture.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kRooms = 18;

// 18 x 18 rooms of 4 x 4 x 3, each joined to its east and north neighbours by
// two doorways 1.4 wide and 2.4 high; five colours by room.
std::string Layout() {
  // Builds the layout text that the world compiler reads; its faces use the five materials m0 to
  // m4.
  std::string t = "colormap demo.cmp\n";
  // Textured sets drawn at draw limit 3: each face fills with its frame's colour.
  const char* sets[] = {"hazard", "bricks", "plates", "checker", "grass"};
  for (int k = 0; k < 5; ++k) t += "material m" + std::to_string(k) + " " + sets[k] + ".tex\n";
  auto name = [](int r, int c) { return "r" + std::to_string(r) + "_" + std::to_string(c); };
  auto mat = [](int n) { return " m" + std::to_string(n % 5); };
  for (int r = 0; r < kRooms; ++r)
    for (int c = 0; c < kRooms; ++c) {
      // Room (r, c) starts at (4c, 4r): room (2, 3) covers x 12 to 16 and y 8 to 12. The corners
      // run from the low x, low y one along x first, which makes wall 0 the south side, 1 the
      // east, 2 the north and 3 the west.
      int x0 = 4 * c, y0 = 4 * r, x1 = x0 + 4, y1 = y0 + 4;
      // One room east shifts the floor, ceiling and wall materials by one. One room north shifts
      // floor and ceiling by one and the walls by three. Faces of the same kind in joined rooms
      // therefore differ, and a far face drawn over a near one shows.
      t += "sector " + name(r, c) + "\n corners " + std::to_string(x0) + " " + std::to_string(y0) + " " +
           std::to_string(x1) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " + std::to_string(y1) + " " +
           std::to_string(x0) + " " + std::to_string(y1) + "\n heights 0 3\n floor" + mat(r + c) + "\n ceiling" +
           mat(r + c + 2) + "\n walls" + mat(3 * r + c + 1) + "\nend\n";
      for (const char* along : {"0.3,1.7", "2.3,3.7"}) {
        std::string opening = std::string(" along=") + along + " span=0,2.4\n";
        // Each room is joined back to its west and south neighbours, whose sectors are already in
        // the text. The outer walls stay closed, which leaves 2 x 18 x 17 = 612 joined pairs and
        // 1224 portals.
        if (c > 0) t += "portal " + name(r, c - 1) + " 1 " + name(r, c) + " 3" + opening;
        if (r > 0) t += "portal " + name(r - 1, c) + " 2 " + name(r, c) + " 0" + opening;
      }
    }
  return t;
}

struct View {
  float at[3], angles[3];
};
// The angles are pitch, heading and roll in degrees. Heading 0 looks along +Y and negative
// headings turn towards +X, so the second view looks east down a whole row of rooms.
const View kViews[] = {
    {{2, 2, 1.5f}, {0, -15, 0}},  {{2, 2, 1.5f}, {0, -90, 0}},  {{38, 2, 1.5f}, {0, -45, 0}},
    {{38, 2, 1.5f}, {0, 60, 0}},  {{22, 2, 1.5f}, {0, 30, 0}},  {{2, 38, 1.5f}, {0, -30, 0}},
};

// Per pixel: the colour of the nearest drawn face (0 for none), and whether the
// pixel is excluded (the nearest two faces' depth words within 2).
struct Oracle {
  // Index of the nearest drawn face, -1 where the ray met none. Mismatch finds the outlines from
  // changes in it.
  std::vector<int> face;
  std::vector<uint8_t> colour;
  std::vector<uint8_t> excluded;
};

int depth_word(float z) { return int(65536.0f / z) >> 6; }

// Reads the fixed camera's slot and the loaded world, so it has to run after worldview_frame has
// attached the viewport and before worldview_stop.
Oracle Cast() {
  Oracle o;
  o.face.assign(kWidth * kHeight, -1);
  o.colour.assign(kWidth * kHeight, 0);
  o.excluded.assign(kWidth * kHeight, 0);
  const CameraSlot& k = cam_slots[CAM_SLOT_FIXED];
  const Camera& cam = k.camera;
  const Matrix34& p = k.placement;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The ray in camera space is (cx, 1, cz), with y forward. cz is negated because screen rows
      // count downwards; the placement's rows then turn the ray into world space.
      float cx = (x - cam.viewport->centre_x) / cam.focal;
      float cz = -(y - cam.viewport->centre_y) / (cam.focal * cam.aspect);
      Vec3 d = {cx * p.x_row.x + p.y_row.x + cz * p.z_row.x, cx * p.x_row.y + p.y_row.y + cz * p.z_row.y,
                cx * p.x_row.z + p.y_row.z + cz * p.z_row.z};
      // The forward part was 1 before normalizing, so the old length converts distance to depth.
      // With cx 0.75 and cz 0 the length is 1.25, and a hit at distance 10 has depth 8.
      float scale = g3d_vec3_normalize(&d);  // camera depth = distance / scale
      float first = -1, second = -1;
      coll_query_begin(k.sector, nullptr, &p.translation, &d, 400.0f, 0.0f, 0);
      for (Contact* c = coll_query_next(); c; c = coll_query_next()) {
        if (!(c->kind & CONTACT_SOLID) || !c->face || c->face->mesh_face.draw_mode == 0) continue;
        // The loop relies on contacts arriving nearest first. The first one accepted gives the
        // pixel's face and colour, and the next at a greater distance ends the search; contacts at
        // an equal distance are passed over.
        if (first < 0) {
          first = c->distance;
          const MeshFace& m = c->face->mesh_face;
          o.face[y * kWidth + x] = c->face->index;
          // A face with a frame of its own uses it; a negative index means the set's current
          // frame.
          int32_t frame_index = m.frame_index >= 0 ? m.frame_index : m.texture_set->current_frame;
          o.colour[y * kWidth + x] = uint8_t(m.texture_set->frames[frame_index]->color & 255);
        } else if (c->distance > first) {
          second = c->distance;
          break;
        }
      }
      coll_query_end();
      // Depths 20 and 20.5 give words 51 and 49, so the pixel is left out; 20 and 21 differ by 3,
      // and it is kept. With no second face the test is skipped.
      if (second > 0 && std::abs(depth_word(first / scale) - depth_word(second / scale)) <= 2)
        o.excluded[y * kWidth + x] = 1;
    }
  return o;
}

// Share of pixels that differ from the oracle, outside one pixel of any
// face's outline and the excluded pixels.
double Mismatch(const Oracle& o, const std::vector<uint8_t>& pixels) {
  int counted = 0, wrong = 0;
  // The outermost rows and columns are skipped, so the 3 x 3 neighbourhood stays inside the
  // arrays.
  for (int y = 1; y < kHeight - 1; ++y)
    for (int x = 1; x < kWidth - 1; ++x) {
      int i = y * kWidth + x;
      if (o.excluded[i]) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || o.face[i + dy * kWidth + dx] != o.face[i];
      if (edge) continue;
      ++counted;
      wrong += pixels[i] != o.colour[i];
    }
  // With no pixel counted the share is 1.0, so an empty comparison cannot pass as a match.
  return counted ? double(wrong) / counted : 1.0;
}

class LargeViewTest : public WorldViewFixture<> {
 protected:
  std::filesystem::path folder;

  void SetUp() override {
    WorldViewFixture::SetUp();
    folder = std::filesystem::temp_directory_path() / "worldview_large_view";
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // This switch is a global that worldview_stop leaves alone. Clearing it here also covers a
    // test body that an ASSERT ended early.
    portal_span_buffer_only = false;
    std::filesystem::remove_all(folder);
    WorldViewFixture::TearDown();
  }
};

TEST_F(LargeViewTest, LaterFlushesKeepNearerFaces) {
  std::string source = (folder / "layout.wdl").string(), world = (folder / "layout.wld").string();
  std::ofstream(source) << Layout();
  ASSERT_EQ(std::system((std::string(WS_WORLDC) + " " + source + " -o " + world + " > /dev/null").c_str()), 0);
  // The third run sends every flush through the span buffer and is expected to differ from the
  // oracle, which shows that the comparison can detect wrong face order.
  struct Run {
    const char* backend;
    bool span_only;
    bool passes;
  } runs[] = {{"spanbuf", false, true}, {"depth", false, true}, {"spanbuf", true, false}};
  std::vector<uint8_t> pixels, words;
  DisplaySurface frame = MemorySurface(&pixels, kWidth, kHeight, 8);
  DisplaySurface depth = MemorySurface(&words, kWidth, kHeight, 16);
  const DisplayRect rect{0, 0, kWidth, kHeight};
  for (const View& v : kViews) {
    Oracle oracle;
    for (const Run& run : runs) {
      SCOPED_TRACE(std::string(run.backend) + (run.span_only ? " (every flush through the span buffer)" : ""));
      WorldViewOptions options;
      options.world = world;
      options.backend = run.backend;
      options.split = true;
      options.detail = 3;
      // The oracle holds one unshaded colour per face, so the faces must be drawn flat and without
      // shading.
      options.shading = 0;
      options.has_at = options.has_angles = true;
      for (int i = 0; i < 3; ++i) {
        options.at[i] = v.at[i];
        options.angles[i] = v.angles[i];
      }
      std::string error;
      ASSERT_TRUE(worldview_start(options, &error)) << error;
      portal_span_buffer_only = run.span_only;
      worldview_frame(&frame, &depth, rect);
      // Both limits guard the test itself: the view must be large enough to matter, and the
      // visible list must not be full, since a full list might have left rooms out.
      EXPECT_GT(portal_counters.polygons, 1200);
      EXPECT_LT(portal_visible_count, PORTAL_MAX_VISIBLE);
      // The expected picture depends on the view and not on the back end, so it is cast once per
      // view, while the first run's world is loaded.
      if (oracle.face.empty()) oracle = Cast();
      double share = Mismatch(oracle, pixels);
      if (run.passes) {
        EXPECT_LT(share, 0.02) << "view at " << v.at[0] << "," << v.at[1];
      } else {
        EXPECT_GT(share, 0.05) << "view at " << v.at[0] << "," << v.at[1];  // 7 to 37 % when written
      }
      worldview_stop();
    }
  }
}

}  // namespace
