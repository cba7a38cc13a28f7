// The display demonstration runs headless and its screenshot is its last frame.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "demo/display_demo_scene.h"
#include "display_fixture.h"
#include "platform/headless_input.h"
#include "platform/window_messages.h"

namespace {

// Runs the demonstration application headless through PlatformRun and checks what reached the
// screen. An observer installed before each run copies the frames or palettes it is handed, and
// the checks read those copies once the run has returned. The first test compares the last frame
// with the saved bitmap; the second drives the application with queued keys.
struct Shown {
  uint32_t frames = 0;
  std::vector<uint8_t> last;
  std::vector<uint8_t> palette;
};

TEST(DisplayDemo, RunsSixtyFramesAndSavesTheLastOne) {
  Shown shown;
  os_screen_set_observer(
      [](const OsFrame& f, void* context) {
        auto* s = static_cast<Shown*>(context);
        s->frames++;
        // Assigning replaces the previous copy, so after the run only the last frame is left to
        // compare with the screenshot.
        s->last.assign(f.pixels, f.pixels + f.pitch_bytes * f.height);
        s->palette.assign(f.palette, f.palette + 768);
      },
      &shown);
  const std::string path = testing::TempDir() + "display_demo.bmp";
  const char* args[] = {"--headless", "--frames", "60", "--screenshot", path.c_str()};
  ASSERT_EQ(PlatformRun(nullptr, nullptr, {5, args}, SW_SHOWNORMAL, "demo", DisplayDemoApp()), 0);
  os_screen_set_observer(nullptr, nullptr);
  EXPECT_EQ(DisplayDemoFrames(), 60u);
  EXPECT_EQ(shown.frames, 2u + 60u) << "the mode set's clear, the brightness upload, every frame";
  ASSERT_EQ(shown.last.size(), 640u * 480u);

  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  // File header, info header and 256 palette entries of four bytes: the pixels start at byte 1078.
  const size_t pixels = 14 + 40 + 1024;
  ASSERT_EQ(bmp.size(), pixels + 640u * 480u);
  EXPECT_EQ(bmp[28], 8) << "8 bits per pixel";
  for (int i = 0; i < 256; ++i) {
    // The file stores blue, green, red and a spare byte, the palette red, green, blue, so file
    // byte 0 pairs with palette byte 2.
    ASSERT_EQ(bmp[54 + i * 4], shown.palette[i * 3 + 2]);
    ASSERT_EQ(bmp[54 + i * 4 + 2], shown.palette[i * 3]);
  }
  for (int y = 0; y < 480; ++y) {
    // Bitmap rows run bottom up: screen row 0 is the file's row 479. At 640 bytes a row needs no
    // padding.
    ASSERT_EQ(0, std::memcmp(&bmp[pixels + (479 - y) * 640], &shown.last[y * 640], 640)) << "row " << y;
  }
  // The ramp runs along the top; tiles were drawn below it.
  EXPECT_EQ(shown.last[0], 0);
  EXPECT_EQ(shown.last[639], 255);
  size_t tile_pixels = 0;
  for (size_t i = 48 * 640; i < shown.last.size(); ++i) tile_pixels += shown.last[i] != 0;
  EXPECT_GT(tile_pixels, 1000u);
}

TEST(DisplayDemo, F11StepsBrightnessAndEscapeQuits) {
  // Static, because a lambda passed as a plain function pointer cannot capture a local.
  static std::vector<std::vector<uint8_t>> palettes;
  palettes.clear();
  os_screen_set_observer([](const OsFrame& f, void*) { palettes.emplace_back(f.palette, f.palette + 768); },
                         nullptr);
  HeadlessQueueKey(2, VK_F11);
  HeadlessQueueKey(3, VK_ESCAPE);
  const char* args[] = {"--headless", "--frames", "100"};
  ASSERT_EQ(PlatformRun(nullptr, nullptr, {3, args}, SW_SHOWNORMAL, "demo", DisplayDemoApp()), 0);
  os_screen_set_observer(nullptr, nullptr);
  EXPECT_LT(DisplayDemoFrames(), 10u);
  ASSERT_GE(palettes.size(), 2u);
  EXPECT_NE(palettes.front(), palettes.back());
  // Byte 384 is the red of entry 128, a middle value that has room to rise.
  EXPECT_GT(palettes.back()[3 * 128], palettes.front()[3 * 128]) << "brighter";
}

}  // namespace
