// Setting modes, presenting, the palette and brightness, as the screen shows them.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "display_fixture.h"
#include "os/display_convert.h"
#include "os/display_device.h"
#include "platform/runner.h"
#include "platform/window_messages.h"

namespace {

// Follows pixels from the back surface through disp_present or a blit to the front, and from there
// to the observer, the converted image and the saved bitmap. Draw writes a known pattern, Pixels
// reads a surface back in the packed layout the fixture records, and Ramp gives a palette whose
// entries can be told apart. Tests clear the recorded frames after setting a mode, because setting
// one shows a frame too. The last part does the same through PlatformRun with a small application
// of its own.
class DisplayPresentTest : public DisplayTest {
 protected:
  // Writes one byte per pixel, so it fits 8-bit modes only. Values wrap at 256: pixel (10, 2) with
  // seed 5 holds 21, and (255, 0) holds 4.
  static void Draw(DisplaySurface* s, uint8_t seed) {
    ASSERT_TRUE(disp_surface_lock(s));
    for (int32_t y = 0; y < s->format.height; ++y)
      for (int32_t x = 0; x < s->format.width; ++x)
        s->pixels[y * s->format.pitch_bytes + x] = static_cast<uint8_t>(x + y * 3 + seed);
    ASSERT_TRUE(disp_surface_unlock(s));
  }
  // Rows are joined without pitch padding, so the result compares directly with
  // ShownFrame::pixels.
  static std::vector<uint8_t> Pixels(DisplaySurface* s) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(disp_surface_lock(s));
    for (int32_t y = 0; y < s->format.height; ++y)
      out.insert(out.end(), s->pixels + y * s->format.pitch_bytes,
                 s->pixels + y * s->format.pitch_bytes + s->format.width * (s->format.bits_per_pixel / 8));
    EXPECT_TRUE(disp_surface_unlock(s));
    return out;
  }
  // Entry i is red i, green 255 - i, blue i / 2, so entry 21 is (21, 234, 10) and a swap of
  // channels shows up.
  static const std::vector<uint8_t>& Ramp() {
    static std::vector<uint8_t> p = [] {
      std::vector<uint8_t> v(768);
      for (int i = 0; i < 256; ++i) {
        v[i * 3] = static_cast<uint8_t>(i);
        v[i * 3 + 1] = static_cast<uint8_t>(255 - i);
        v[i * 3 + 2] = static_cast<uint8_t>(i / 2);
      }
      return v;
    }();
    return p;
  }
};

TEST_F(DisplayPresentTest, WindowPresentShowsTheFrameThroughItsPalette) {
  SetMode(0, 320, 240, 8, true, Ramp().data());
  EXPECT_EQ(disp_screen_front.pixels, disp_screen_back.pixels) << "both share the bitmap";
  shown.clear();
  Draw(&disp_screen_back, 5);
  ASSERT_TRUE(disp_present());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].width, 320);
  EXPECT_EQ(shown[0].pixels, Pixels(&disp_screen_back));
  EXPECT_EQ(shown[0].palette, Ramp());

  // The known image: pixel (10, 2) holds 10 + 6 + 5 = 21, shown as the ramp's 21.
  std::vector<uint32_t> rgb(320 * 240);
  os_convert_frame_xrgb(*os_screen_last_frame(), rgb.data(), 320);
  // 0x15, 0xEA and 0x0A are 21, 234 and 10, the ramp's entry 21 as red, green and blue.
  EXPECT_EQ(rgb[2 * 320 + 10], 0x15EA0Au);
}

TEST_F(DisplayPresentTest, DoubleBufferedPresentCopiesAndKeepsTheBackBuffer) {
  SetMode(1, 640, 480, 8, true);
  // Unlike the window driver, full screen with double buffering has two separate surfaces, so
  // presenting has to copy.
  ASSERT_NE(disp_screen_front.device_surface, disp_screen_back.device_surface);
  Draw(&disp_screen_back, 1);
  std::vector<uint8_t> drawn = Pixels(&disp_screen_back);
  shown.clear();
  ASSERT_TRUE(disp_present());
  EXPECT_EQ(Pixels(&disp_screen_front), drawn);
  EXPECT_EQ(Pixels(&disp_screen_back), drawn) << "presenting never changes the back buffer";
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].pixels, drawn);
}

TEST_F(DisplayPresentTest, SingleBufferedPresentDoesNothing) {
  SetMode(1, 640, 480, 8, false);
  // With one surface the drawing already lands on the front. Presenting has nothing to copy, yet
  // still reports success.
  EXPECT_EQ(disp_screen_back.device_surface, disp_screen_front.device_surface);
  Draw(&disp_screen_back, 9);
  std::vector<uint8_t> before = Pixels(&disp_screen_front);
  shown.clear();
  EXPECT_TRUE(disp_present());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Pixels(&disp_screen_front), before);
}

TEST_F(DisplayPresentTest, EveryWholeCopyToTheFrontReachesTheScreen) {
  SetMode(1, 320, 240, 8, true);
  shown.clear();
  // Two frames inside one application frame, as a loading screen presents them.
  Draw(&disp_screen_back, 1);
  // A null rectangle copies the whole surface. Each such copy is shown at once, so the first frame
  // is not lost when the second overwrites it.
  ASSERT_EQ(disp_surface_blit(&disp_screen_front, &disp_screen_back, 0, 0, nullptr, 0), 1);
  std::vector<uint8_t> first = Pixels(&disp_screen_back);
  Draw(&disp_screen_back, 2);
  ASSERT_EQ(disp_surface_blit(&disp_screen_front, &disp_screen_back, 0, 0, nullptr, 0), 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].pixels, first);
  EXPECT_EQ(shown[1].pixels, Pixels(&disp_screen_back));

  // A partial copy (a cursor area) waits for the runner's refresh after the frame.
  DisplayRect area{4, 4, 8, 8};
  Draw(&disp_screen_back, 3);
  ASSERT_EQ(disp_surface_blit(&disp_screen_front, &disp_screen_back, 4, 4, &area, 0), 1);
  EXPECT_EQ(shown.size(), 2u);
  // Read before the refresh, to prove that the refresh shows the front as the partial copy left
  // it.
  std::vector<uint8_t> front = Pixels(&disp_screen_front);
  os_screen_refresh();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].pixels, front);
  os_screen_refresh();
  EXPECT_EQ(shown.size(), 3u) << "an unchanged front is not shown again";
}

TEST_F(DisplayPresentTest, LostPrimarySkipsOnePresent) {
  SetMode(1, 320, 240, 8, true);
  // The present that meets the loss fails and shows the caller false; the next one succeeds with
  // no call in between to restore the surface.
  os_surface_simulate_loss(disp_screen_front.device_surface, 0);
  EXPECT_FALSE(disp_present());
  EXPECT_TRUE(disp_present());
}

TEST_F(DisplayPresentTest, SetModeClearsAndLeaveModeReleases) {
  SetMode(1, 640, 480, 16, true);
  // The driver has 640x480 at 16 bits as both 5-6-5 and 5-5-5; the fixture's request must pick the
  // first.
  EXPECT_EQ(disp_current_mode()->format.green_bits, 6);
  std::vector<uint8_t> black(640 * 480 * 2, 0);
  EXPECT_EQ(Pixels(&disp_screen_back), black);
  EXPECT_EQ(Pixels(&disp_screen_front), black);
  EXPECT_FALSE(disp_palette_upload(Ramp().data())) << "no palette in an RGB mode";
  // Leaving the mode clears the current mode, the front surface and the primary. A later present
  // returns false, so callers may still call it.
  disp_leave_mode();
  EXPECT_EQ(disp_current_mode(), nullptr);
  EXPECT_EQ(disp_screen_front.device_surface, nullptr);
  EXPECT_EQ(os_screen_primary(), nullptr);
  EXPECT_FALSE(disp_present());
}

TEST_F(DisplayPresentTest, PaletteSetDoesNotUploadAndBrightnessDoes) {
  SetMode(1, 320, 240, 8, true, Ramp().data());
  std::vector<uint8_t> dark(768, 10);
  shown.clear();
  // Setting only stores the colours for disp_palette_get; they reach the screen when a brightness
  // level is selected.
  disp_palette_set(dark.data());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(std::vector<uint8_t>(disp_palette_get(), disp_palette_get() + 768), dark);

  // No levels installed: selecting one uploads nothing.
  EXPECT_FALSE(disp_brightness_select(0));
  EXPECT_FALSE(disp_brightness_select(3));
  EXPECT_TRUE(shown.empty());

  // Ten levels make 0 to 10 selectable: 0 is the plain palette, 1 to 10 are the installed curves,
  // and 11 is refused without showing anything.
  disp_brightness_set_levels(10, disp_brightness_default_levels);
  ASSERT_TRUE(disp_brightness_select(0));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].palette, dark) << "level 0 leaves the palette unchanged";

  ASSERT_TRUE(disp_brightness_select(1));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_GT(shown[1].palette[0], 10) << "the first level already brightens";
  // The getter now returns the brightened colours, not the ones given to disp_palette_set.
  EXPECT_EQ(std::vector<uint8_t>(disp_palette_get(), disp_palette_get() + 768), shown[1].palette);
  EXPECT_FALSE(disp_brightness_select(11)) << "beyond the installed levels";
  EXPECT_EQ(shown.size(), 2u);

  // An upload replaces what is shown; the shown palette stays the bright one.
  ASSERT_TRUE(disp_palette_upload(Ramp().data()));
  EXPECT_EQ(shown.back().palette, Ramp());
  EXPECT_EQ(std::vector<uint8_t>(disp_palette_get(), disp_palette_get() + 768), shown[1].palette);
}

TEST_F(DisplayPresentTest, BrightnessCurveKeepsWhiteAndRisesWithTheLevel) {
  // Each level must lift the middle value 128 above the level before it, so reordering the default
  // table fails here. White has to stay at 255 throughout.
  uint8_t previous = 0;
  for (const BrightnessLevel& level : disp_brightness_default_levels) {
    EXPECT_EQ(disp_brightness_curve(255, level), 255);
    uint8_t mid = disp_brightness_curve(128, level);
    EXPECT_GT(mid, previous);
    previous = mid;
  }
  // A scale of 1 with an offset of 0 maps a value to itself; negative parameters must give the
  // same result.
  EXPECT_EQ(disp_brightness_curve(77, BrightnessLevel{1.0f, 0.0f}), 77);
  EXPECT_EQ(disp_brightness_curve(77, BrightnessLevel{-2.0f, -5.0f}), 77) << "bad parameters are neutral";
}

TEST_F(DisplayPresentTest, SixteenBitFramesConvertPerChannel) {
  // One pixel each of full red, green, blue and white. A full channel must widen to 255: plain
  // shifting would turn 31 into 248 and 63 into 252.
  const uint16_t pixels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  OsFrame f{};
  f.pixels = reinterpret_cast<const uint8_t*>(pixels);
  f.width = 4;
  f.height = 1;
  f.pitch_bytes = 8;
  f.bits_per_pixel = 16;
  f.red_bits = 5, f.green_bits = 6, f.blue_bits = 5;
  f.red_shift = 11, f.green_shift = 5, f.blue_shift = 0;
  uint32_t out[4];
  os_convert_frame_xrgb(f, out, 4);
  EXPECT_EQ(out[0], 0xFF0000u);
  EXPECT_EQ(out[1], 0x00FF00u);
  EXPECT_EQ(out[2], 0x0000FFu);
  EXPECT_EQ(out[3], 0xFFFFFFu);
}

TEST_F(DisplayPresentTest, ScreenshotIsTheShownFrame) {
  SetMode(0, 320, 200, 8, true, Ramp().data());
  Draw(&disp_screen_back, 7);
  // The bitmap is made from the last shown frame, so the drawing has to be presented before it is
  // saved.
  ASSERT_TRUE(disp_present());
  std::string path = testing::TempDir() + "display_shot.bmp";
  ASSERT_TRUE(os_screen_save_bmp(path.c_str()));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  ASSERT_EQ(bmp.size(), 14u + 40u + 1024u + 320u * 200u);
  // Bitmap fields are little-endian. The top byte is widened to unsigned before the shift, so it
  // cannot run into the sign bit of an int.
  auto u32 = [&](size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | uint32_t{bmp[at + 3]} << 24; };
  EXPECT_EQ(bmp[0], 'B');
  // Offset 10 holds the start of the pixels, 18 the width and 22 the height; a positive height
  // means rows run bottom up.
  EXPECT_EQ(u32(10), 14u + 40u + 1024u);
  EXPECT_EQ(u32(18), 320u);
  EXPECT_EQ(u32(22), 200u);
  EXPECT_EQ(bmp[28], 8);
  // Palette entry 21 in blue, green, red order; the last row of the file is row 0.
  EXPECT_EQ(bmp[54 + 21 * 4], 10);
  EXPECT_EQ(bmp[54 + 21 * 4 + 1], 234);
  EXPECT_EQ(bmp[54 + 21 * 4 + 2], 21);
  // Row 0 follows the 199 rows below it: 1078 + 199 * 320 = 64758.
  const size_t row0 = 14 + 40 + 1024 + 199 * 320;
  // Pixel (3, 0) drawn with seed 7 holds 3 + 0 + 7 = 10.
  EXPECT_EQ(bmp[row0 + 3], 3 + 7);
}

TEST_F(DisplayPresentTest, DialogSuspendBlanksTheFullScreenFrame) {
  SetMode(1, 320, 240, 8, true);
  Draw(&disp_screen_back, 4);
  shown.clear();
  // Suspending shows one frame of index 0 by itself, without a present; the resume below ends the
  // suspension before the fixture tears down.
  disp_suspend_for_dialog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].pixels, std::vector<uint8_t>(320 * 240, 0));
  disp_resume_after_dialog();
}

}  // namespace

namespace {

// An application that presents twice inside each of its frames, as a loading
// screen does, on the full-screen driver.
struct TwoPresents {
  static int Init() {
    // Init needs no driver selected yet, or disp_select_driver refuses; the test therefore does
    // not call SetMode first.
    disp_enum_drivers();
    DisplayMode wanted{};
    wanted.format = {320, 240, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}};
    // Every colour is black, which does no harm: the test compares pixel indices, not colours.
    static uint8_t palette[768] = {};
    // The mode is set only if the driver was selected, and either failure makes Init return 0.
    return disp_select_driver(1) &&
           disp_set_mode(disp_find_mode(&wanted, disp_modes(), disp_mode_count()), palette, true);
  }
  static void Frame() {
    // A quit request is answered by destroying the window, and nothing is drawn in that frame.
    if (PlatformQuitRequested()) {
      PlatformDestroyWindow(MainWindow());
      return;
    }
    // Both copies cover the whole surface, so each is shown at once, index 1 and then index 2.
    for (uint32_t colour : {1u, 2u}) {
      disp_surface_fill(&disp_screen_back, colour, nullptr);
      disp_surface_blit(&disp_screen_front, &disp_screen_back, 0, 0, nullptr, 0);
    }
  }
  static void Shutdown() { disp_deselect_driver(); }
};

TEST_F(DisplayPresentTest, TwoPresentsInsideOneApplicationFrameAreBothShown) {
  // The three functions go in the order start, frame, shutdown. The fixture's observer stays
  // installed during the run and records its frames.
  const PlatformApp app{TwoPresents::Init, TwoPresents::Frame, TwoPresents::Shutdown};
  const char* args[] = {"--headless", "--frames", "1"};
  shown.clear();
  ASSERT_EQ(PlatformRun(nullptr, nullptr, {3, args}, SW_SHOWNORMAL, "two", app), 0);
  ASSERT_EQ(shown.size(), 3u) << "the mode set's clear, then both presents";
  // Checking both in order proves that the first present was shown before the second replaced it.
  EXPECT_EQ(shown[1].pixels, std::vector<uint8_t>(320 * 240, 1));
  EXPECT_EQ(shown[2].pixels, std::vector<uint8_t>(320 * 240, 2));
}

}  // namespace
