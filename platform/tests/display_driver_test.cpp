// Drivers, their mode tables and the choice of driver and mode.
#include "display/display_modes.h"
#include "display_fixture.h"

namespace {

using DisplayDriverTest = DisplayTest;

// Checks the two drivers, index 0 for the window and 1 for the full screen, from their mode tables
// to the rules that pick among them. Tests that read or set a driver's modes select it first,
// while those for matching, ordering and decoding pass in hand-made modes and masks. The fixture
// enumerates the drivers before each test and deselects afterwards, which matters because a second
// selection is refused while one is active.
TEST_F(DisplayDriverTest, WindowDriverListsItsNineModesInOrder) {
  // Pitch is width times bytes per pixel and frame is pitch times height: 640 pixels at 16 bits
  // give 1280 bytes a row and 614400 a frame.
  struct { int32_t w, h, bits, pitch, frame; float aspect; } expected[] = {
      {320, 200, 8, 320, 64000, 0.75f},      {320, 240, 8, 320, 76800, 1.0f},
      {400, 400, 8, 400, 160000, 1.0f},      {512, 384, 8, 512, 196608, 1.0f},
      {640, 480, 8, 640, 307200, 1.0f},      {1024, 768, 8, 1024, 786432, 1.0f},
      {1280, 1024, 8, 1280, 1310720, 1.0f},  {320, 240, 16, 640, 153600, 1.0f},
      {640, 480, 16, 1280, 614400, 1.0f},
  };
  ASSERT_TRUE(disp_select_driver(0));
  ASSERT_EQ(disp_mode_count(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const DisplayMode& m = disp_modes()[i];
    EXPECT_EQ(m.format.width, expected[i].w);
    EXPECT_EQ(m.format.height, expected[i].h);
    EXPECT_EQ(m.format.bits_per_pixel, expected[i].bits);
    EXPECT_EQ(m.format.pitch_bytes, expected[i].pitch);
    EXPECT_EQ(m.format.frame_bytes, expected[i].frame);
    EXPECT_EQ(m.aspect, expected[i].aspect);
    EXPECT_EQ(m.mode_x, 0);
    // The window driver's 16-bit modes are 5-5-5, so red starts at bit 10 and loses 8 - 5 = 3
    // bits.
    if (expected[i].bits == 16) {
      EXPECT_EQ(m.format.is_rgb, 1);
      EXPECT_EQ(m.format.red_shift, 10);
      EXPECT_EQ(m.format.green_shift, 5);
      EXPECT_EQ(m.format.blue_shift, 0);
      EXPECT_EQ(m.format.red_drop, 3);
    }
  }
  EXPECT_FALSE(disp_select_driver(1)) << "a driver is already selected";
}

TEST_F(DisplayDriverTest, FindModePrefersTheClosestMode) {
  DisplayMode m555 = Format(640, 480, 16), m565 = Format(640, 480, 16), m8 = Format(640, 480, 8);
  m555.format.red_bits = m555.format.green_bits = m555.format.blue_bits = 5;
  m565.format.red_bits = m565.format.blue_bits = 5;
  m565.format.green_bits = 6;
  DisplayMode small8 = Format(320, 240, 8);
  // The result is an index into the offered list. In the first case depth rules out entries 0 and
  // 1, leaving the 5-5-5 mode at 2. An empty list also gives 0, so a caller must check the count
  // or the mode it gets.
  struct { const char* name; DisplayMode wanted; std::vector<DisplayMode> modes; int32_t index; } cases[] = {
      {"5-6-5 wanted, only 5-5-5 offered", m565, {small8, m8, m555}, 2},
      {"exact match wins over an earlier near one", m565, {m555, m565}, 1},
      {"8 bits at another size beats nothing", m8, {m555, small8}, 1},
      {"no modes", m8, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(disp_find_mode(&c.wanted, c.modes.data(), static_cast<int32_t>(c.modes.size())), c.index);
  }
}

TEST_F(DisplayDriverTest, EveryWantedFlagPicksTheFullScreenDriver) {
  EXPECT_EQ(disp_find_driver(1, 1, 1, 1, 1), 1);
  EXPECT_EQ(disp_find_driver(0, 1, 0, 1, 0), 0);
  // The permission takes effect when the drivers are enumerated again; the same five flags then
  // fall back to driver 0.
  os_screen_set_fullscreen_allowed(false);  // --windowed
  ASSERT_TRUE(disp_enum_drivers());
  EXPECT_EQ(disp_find_driver(1, 1, 1, 1, 1), 0);
}

TEST_F(DisplayDriverTest, DriverListHoldsBothDrivers) {
  // The caller owns the list. The entry references below point into it, so they must not be used
  // after disp_driver_list_free.
  DisplayDriverList* list = disp_driver_list_build();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 2);
  const DisplayDriverListEntry& window = list->entries[0];
  EXPECT_EQ(window.info.type, DISP_DRIVER_WINDOW);
  EXPECT_EQ(window.info.primary, 1);
  EXPECT_EQ(window.info.has_3d_devices, 0);
  EXPECT_EQ(window.info.video_memory_total, 2000000u);
  EXPECT_EQ(window.mode_count, 9);
  const DisplayDriverListEntry& full = list->entries[1];
  EXPECT_EQ(full.info.type, DISP_DRIVER_FULLSCREEN);
  EXPECT_EQ(full.info.primary, 1);
  EXPECT_EQ(full.info.has_guid, 0);
  EXPECT_EQ(full.info.hardware_3d, 0);
  EXPECT_EQ(full.info.has_3d_devices, 1);
  EXPECT_EQ(full.device_count, 0);
  // Depth orders the modes first, then size; of the two 640x480 16-bit modes, 5-6-5 comes before
  // 5-5-5. Palette modes report no green bits.
  struct { int32_t w, h, bits, green_bits; } modes[] = {
      {320, 240, 8, 0}, {640, 480, 8, 0}, {640, 480, 16, 6}, {640, 480, 16, 5}};
  ASSERT_EQ(full.mode_count, 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(full.modes[i].format.width, modes[i].w);
    EXPECT_EQ(full.modes[i].format.height, modes[i].h);
    EXPECT_EQ(full.modes[i].format.bits_per_pixel, modes[i].bits);
    EXPECT_EQ(full.modes[i].format.green_bits, modes[i].green_bits);
    EXPECT_EQ(full.modes[i].mode_x, 0);
  }
  EXPECT_EQ(disp_current_driver(), nullptr) << "building leaves no driver selected";
  EXPECT_EQ(disp_dd_object(), nullptr);
  disp_driver_list_free(list);
}

TEST_F(DisplayDriverTest, ChannelMasksDecode) {
  // Dropped counts the low bits an 8-bit channel loses: 0x07E0 covers bits 5 to 10, so shift 5, 6
  // bits, 2 dropped. A 10-bit channel drops 0, not a negative number, and an empty mask drops all
  // 8.
  struct { uint32_t mask; int32_t shift, bits, dropped; } cases[] = {
      {0xF800, 11, 5, 3}, {0x07E0, 5, 6, 2}, {0x001F, 0, 5, 3}, {0x7C00, 10, 5, 3},
      {0xFF0000, 16, 8, 0}, {0x3FF00000, 20, 10, 0}, {0, 0, 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    // Starting at -1 makes an output that was never written fail the comparison, even where 0 is
    // expected.
    int32_t shift = -1, bits = -1, dropped = -1;
    disp_channel_decode(c.mask, &shift, &bits, &dropped);
    EXPECT_EQ(shift, c.shift);
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(dropped, c.dropped);
  }
}

TEST_F(DisplayDriverTest, PlanarModesSortAfterTheirWidth) {
  // The order is depth, width, planar flag, then height. That puts 320x240 before the planar
  // 320x200 although it is taller, and 400x300 at 8 bits before 320x200 at 16.
  DisplayMode a = Format(320, 240, 8), b = Format(320, 200, 8), x = Format(320, 200, 8), c = Format(400, 300, 8);
  x.mode_x = 1;
  EXPECT_TRUE(disp_mode_less(b, a));
  EXPECT_TRUE(disp_mode_less(a, x)) << "planar after every normal mode of its width";
  EXPECT_TRUE(disp_mode_less(x, c)) << "and before a greater width";
  EXPECT_TRUE(disp_mode_less(c, Format(320, 200, 16)));
}

TEST_F(DisplayDriverTest, DeviceModesOfUnusableDepthsAreSkipped) {
  DisplayMode m;
  // A depth of 4 bits is refused. 16 bits with empty masks is accepted, and red then drops all 8
  // bits, as an empty mask decodes.
  EXPECT_FALSE(disp_mode_decode(OsModeDesc{640, 480, 320, 4, 0, 1, 2, 4}, false, &m));
  EXPECT_TRUE(disp_mode_decode(OsModeDesc{640, 480, 1280, 16, 0, 0, 0, 0}, false, &m));
  EXPECT_EQ(m.format.red_drop, 8);
}

TEST_F(DisplayDriverTest, SelectionRefusesBadIndices) {
  EXPECT_FALSE(disp_select_driver(-1));
  EXPECT_FALSE(disp_select_driver(2));
  // With a driver selected, the mode calls below are tested on their index alone; the mode count
  // is the first index past the end.
  ASSERT_TRUE(disp_select_driver(1));
  EXPECT_FALSE(disp_set_mode(-1, nullptr, false));
  EXPECT_FALSE(disp_set_mode(disp_mode_count(), nullptr, false));
}

}  // namespace
