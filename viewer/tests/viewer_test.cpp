// The viewer's picture through each back end: the model, not blank and not
// garbage, and nothing drawn outside the viewport; and the program run headless
// with its keys and screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/model.h"
#include "g3d/point_cloud.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "platform/file_kinds.h"
#include "platform/headless_input.h"
#include "platform/runner.h"
#include "platform/runtime.h"
#include "tools/bmp8.h"
#include "viewer/viewer_app.h"
#include "viewer/viewer_scene.h"

namespace {

// Fills the frame before drawing; a pixel outside the viewport that no longer holds it has been
// written to.
constexpr uint8_t kGuard = 0xEE;
// The frame surface is larger than the viewport by a guard band on every side.
constexpr int kSurfaceWidth = 688, kSurfaceHeight = 480;
// Centred in the surface: (688 - 640) / 2 leaves 24 columns on the left and right, (480 - 464) / 2
// leaves 8 rows above and below.
constexpr DisplayRect kViewport = {24, 8, 640, 464};

// The caller destroys the surface. Frame and depth surfaces both come from here, so their sizes
// match and one viewport fits both.
DisplaySurface* MakeSurface(int bits) {
  DisplayMode mode{};
  mode.aspect = 1.0f;
  mode.format.width = kSurfaceWidth;
  mode.format.height = kSurfaceHeight;
  mode.format.bits_per_pixel = bits;
  return disp_surface_create(&mode, false, false, nullptr);
}

// Every colour a drawn pixel may have: the shaded colours of the model's and the
// cloud's frames and texels, and their blends over each other and the background.
std::vector<bool> AllowedColours(const ViewerScene& scene) {
  std::set<uint8_t> sources;
  auto add_set = [&](const TextureSet* set) {
    if (!set) return;
    for (uint32_t f = 0; f < set->frame_count; ++f) {
      const TextureFrame* frame = set->frames[f];
      // The frame's flat colour counts even when it has no image, and also beside the texels when
      // it has one.
      sources.insert(uint8_t(frame->color));
      if (!frame->image) continue;
      for (uint32_t l = 0; l < frame->image->level_count; ++l) {
        const DisplaySurface* level = frame->image->levels[l];
        for (int i = 0; i < level->format.frame_bytes; ++i) sources.insert(level->pixels[i]);
      }
    }
  };
  const Model* model = scene.model();
  for (uint32_t m = 0; m < model->material_count; ++m) add_set(model->materials[m]);
  std::set<uint8_t> shaded;
  const ColorMap* map = scene.shade_map();
  // The shade table has one row of 256 entries per light level, so colour 5 at level 2 is entry 2
  // * 256 + 5 = 517. Each source colour is taken at every level, as the lighting may pick any of
  // them.
  for (uint8_t c : sources)
    for (int row = 0; row < G3D_CMAP_LEVELS; ++row) shaded.insert(map->shade_table[row * 256 + c]);
  // Added after the shading step because the background is filled in directly, without going
  // through the shade table. It must be in the set before the blends, where it can be the colour
  // underneath.
  shaded.insert(kViewerBackground);
  std::vector<bool> allowed(256, false);
  for (uint8_t c : shaded) allowed[c] = true;
  // Uses the library's current blend map, which ViewerScene::Load sets, so the scene must be
  // loaded before this is called. The source picks the row and the destination the column. Results
  // go into allowed and not back into shaded, so the loops cover one blend over a shaded colour or
  // the background.
  if (g3d_current_blend_map && g3d_current_blend_map->blend_table)
    for (uint8_t s : shaded)
      for (uint8_t d : shaded) allowed[g3d_current_blend_map->blend_table[s * 256 + d]] = true;
  return allowed;
}

struct Picture {
  double coverage = 0;     // of the viewport, pixels not the background
  uint32_t strangers = 0;  // pixels of a colour nothing in the scene has
  uint32_t colours = 0;    // distinct colours drawn
};

// Looks only at the pixels inside r, which must not be empty because coverage divides by its area.
// The pitch is in bytes, and with 8-bit pixels that is also the step from one row to the next.
Picture Measure(const uint8_t* pixels, int pitch, const DisplayRect& r, const std::vector<bool>& allowed) {
  Picture p;
  uint32_t drawn = 0;
  std::set<uint8_t> seen;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      uint8_t c = pixels[y * pitch + x];
      // The comma keeps both actions under the one condition: the background counts neither as
      // drawn nor as a colour.
      if (c != kViewerBackground) ++drawn, seen.insert(c);
      if (!allowed[c]) ++p.strangers;
    }
  p.coverage = double(drawn) / double(r.width * r.height);
  p.colours = uint32_t(seen.size());
  return p;
}

// Starts the platform and the g3d library once for the whole suite, while SetUp resets the render
// settings before each test so that one test's back end does not carry over to the next.
class ViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sys_services_fill_defaults(&services);
    // The back ends are registered and the services filled in before sys_startup and g3d_init use
    // them; the file layer is put in last and taken out first.
    RegisterBackEnds();
    sys_startup(&services);
    g3d_init(&services);
    FileLayerOptions options;
    options.install_path = WS_DATA_DIR;
    FileLayerSetOptions(options);
    InstallFileLayer(&services);
  }
  static void TearDownTestSuite() {
    RemoveFileLayer();
    // Puts default options back, so the data folder set here does not reach the program tests,
    // which pass their own.
    FileLayerSetOptions(FileLayerOptions{});
    sys_shutdown();
  }
  void SetUp() override {
    g3d_invalidate_settings();
    g3d_reset_settings(0);
  }
  // The library is handed the address of this object, so it must outlive the set-up call; as a
  // static member it lasts as long as the process.
  static inline HostServices services{};
};

TEST_F(ViewerTest, EachBackEndDrawsTheModelInsideItsViewportOnly) {
  ViewerScene scene;
  std::string error;
  ASSERT_TRUE(scene.Load(&error)) << error;
  ASSERT_NE(scene.model(), nullptr);
  const std::vector<bool> allowed = AllowedColours(scene);
  DisplaySurface* frame = MakeSurface(8);
  DisplaySurface* depth = MakeSurface(16);
  ASSERT_TRUE(frame && depth);
  double direct_coverage = 0;
  // kDirect must come first: its coverage is the reference for the other two.
  for (BackEnd back_end : {BackEnd::kDirect, BackEnd::kSpanBuffer, BackEnd::kDepth}) {
    SCOPED_TRACE(BackEndName(back_end));
    scene.SetBackEnd(back_end);
    // Refilled for each back end, so that pixels left by the one before cannot pass for new
    // output.
    std::memset(frame->pixels, kGuard, size_t(frame->format.frame_bytes));
    // Ten steps of 16 ms move the clip by 4.8 units and the cloud by 6.4 degrees. The scene is not
    // reset between back ends, so each one shows a later moment than the last, and the coverages
    // compared below need not match exactly.
    for (int i = 0; i < 10; ++i) {
      scene.Advance(16);
      scene.Render(frame, depth, kViewport);
    }
    const int pitch = frame->format.pitch_bytes;
    uint32_t outside = 0;
    for (int y = 0; y < kSurfaceHeight; ++y)
      for (int x = 0; x < kSurfaceWidth; ++x) {
        bool inside = x >= kViewport.x && x < kViewport.x + kViewport.width && y >= kViewport.y &&
                      y < kViewport.y + kViewport.height;
        if (!inside && frame->pixels[y * pitch + x] != kGuard) ++outside;
      }
    EXPECT_EQ(outside, 0u) << "pixels written outside the viewport";
    Picture p = Measure(frame->pixels, pitch, kViewport, allowed);
    // The viewport has 640 * 464 = 296960 pixels, so at least 8909 of them must differ from the
    // background.
    EXPECT_GT(p.coverage, 0.03) << "the model fills part of the view";
    EXPECT_LT(p.coverage, 0.8);
    EXPECT_EQ(p.strangers, 0u) << "colours no texture, shade or blend of the scene gives";
    EXPECT_GE(p.colours, 8u) << "lit and textured, not one flat colour";
    // The margin is relative: with a direct coverage of 0.20 the others may lie between 0.17 and
    // 0.23.
    if (back_end == BackEnd::kDirect) direct_coverage = p.coverage;
    else EXPECT_NEAR(p.coverage, direct_coverage, direct_coverage * 0.15) << "the same model as the direct back end";
  }
  disp_surface_destroy(frame);
  disp_surface_destroy(depth);
}

// The program itself, run headless in this process as the play command runs it.
struct ViewerRun {
  int code;
  Bmp8 shot;
  std::string title;
};

// Runs ten frames on a fake clock of 16 and returns the exit code, the window title and the
// screenshot read back from the test's temporary folder.
ViewerRun RunHeadless(const std::vector<uint32_t>& keys, const char* name) {
  const std::string path = ::testing::TempDir() + name;
  const std::vector<std::string> args = {"--headless", "--frames", "10", "--fake-clock", "16",
                                         "--screenshot", path, "--data", WS_DATA_DIR};
  std::vector<const char*> argv;
  // argv only borrows the characters, so args must stay alive and unchanged until RunViewer
  // returns. No program name goes in front; the first entry is already an option.
  for (const std::string& a : args) argv.push_back(a.c_str());
  // Queued before the run, because RunViewer does not return until the run is over.
  for (uint32_t key : keys) HeadlessQueueKey(1, key);
  ViewerRun run;
  run.code = RunViewer(int(argv.size()), argv.data());
  run.title = PlatformWindowTitle();
  std::string error;
  // EXPECT and not ASSERT, since the googletest ASSERT macros return without a value and cannot be
  // used in a function that returns one.
  EXPECT_TRUE(ReadBmp8(path, &run.shot, &error)) << error;
  return run;
}

TEST(ViewerProgramTest, HeadlessRunsThroughEachBackEndShowTheModel) {
  const struct {
    uint32_t key;
    const char* name;
  } rows[] = {{'1', "direct"}, {'2', "span buffer"}, {'3', "depth buffer"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ViewerRun run = RunHeadless({row.key}, "viewer_shot.bmp");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.shot.width, 640);
    ASSERT_EQ(run.shot.height, 480);
    uint32_t drawn = 0;
    // The comparison adds 1 for each pixel that is not background. This covers the whole 640 by
    // 480 picture, so 0.03 is 9216 pixels.
    for (uint8_t c : run.shot.pixels) drawn += c != kViewerBackground;
    double coverage = double(drawn) / double(run.shot.pixels.size());
    EXPECT_GT(coverage, 0.03);
    EXPECT_LT(coverage, 0.8);
    EXPECT_NE(run.title.find(row.name), std::string::npos) << run.title;
    EXPECT_NE(run.title.find(" ms"), std::string::npos) << "the frame time: " << run.title;
  }
}

TEST(ViewerProgramTest, KeysChangeShadingTextureAndDetail) {
  // Two presses each: shading goes 3, 2, 1, texture goes perspective, affine, untextured, and
  // detail goes auto, 0, 1. The last needs a model with at least two mesh sets, or detail would
  // wrap back to auto.
  ViewerRun run = RunHeadless({'S', 'S', 'T', 'T', 'L', 'L'}, "viewer_keys.bmp");
  ASSERT_EQ(run.code, 0);
  EXPECT_NE(run.title.find("shading 1, untextured, detail 1"), std::string::npos) << run.title;
}

TEST(ViewerProgramTest, AMissingDataFolderFailsWithAMessage) {
  const char* argv[] = {"--headless", "--frames", "2", "--data", "/nonexistent/viewer-data"};
  // A failed load ends with code 1, while the unusable command line in the turntable test ends
  // with 2.
  EXPECT_EQ(RunViewer(5, argv), 1);
}

}  // namespace

// --spin turns the camera each frame and --frame-dir keeps every frame: the frames differ, and
// the last one is what the screenshot shows.
TEST(ViewerProgramTest, SpinAndFrameFolderWriteATurntable) {
  const std::string dir = ::testing::TempDir() + "viewer_frames";
  // Frames left by an earlier run would be picked up by the reading loop below, so the folder
  // starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string shot = ::testing::TempDir() + "viewer_spin.bmp";
  const char* argv[] = {"--headless", "--frames", "4", "--fake-clock", "40", "--data", WS_DATA_DIR, "--spin", "30",
                        "--frame-dir", dir.c_str(), "--screenshot", shot.c_str()};
  ASSERT_EQ(RunViewer(int(std::size(argv)), argv), 0);
  std::vector<Bmp8> frames;
  // Reads frame_0000.bmp, frame_0001.bmp and so on, and stops at the first number that has no
  // file.
  for (int i = 0;; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%04d.bmp", i);
    Bmp8 frame;
    std::string error;
    if (!std::filesystem::exists(dir + name)) break;
    ASSERT_TRUE(ReadBmp8(dir + name, &frame, &error)) << error;
    frames.push_back(frame);
  }
  // Must stop the test when it fails, as frames[2] is read just below.
  ASSERT_GE(frames.size(), 3u);
  EXPECT_NE(frames[0].pixels, frames[1].pixels);
  EXPECT_NE(frames[1].pixels, frames[2].pixels);
  Bmp8 screenshot;
  std::string error;
  ASSERT_TRUE(ReadBmp8(shot, &screenshot, &error)) << error;
  EXPECT_EQ(screenshot.pixels, frames.back().pixels);
  // --spin without its value is refused as a usage error.
  const char* bad[] = {"--headless", "--spin"};
  EXPECT_EQ(RunViewer(2, bad), 2);
}
