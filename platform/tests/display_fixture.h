// A display back end with its drivers enumerated and one selected, reset after
// each test; frames shown are recorded.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "os/display_screen.h"
#include "platform/display.h"

// Gives display tests a clean back end and a record of each frame the observer receives. SetUp
// enumerates the drivers and starts recording but selects none; a test does that itself or through
// SetMode. TearDown undoes the selection, mode, brightness levels and full-screen permission,
// which would otherwise carry over to the next test.
struct ShownFrame {
  int32_t width, height, bits;
  std::vector<uint8_t> pixels;  // rows packed
  std::vector<uint8_t> palette;
};

class DisplayTest : public ::testing::Test {
 protected:
  std::vector<ShownFrame> shown;

  void SetUp() override {
    // Must come before the enumeration, which leaves out full-screen use when it is not allowed.
    os_screen_set_fullscreen_allowed(true);
    ASSERT_TRUE(disp_enum_drivers());
    os_screen_set_observer(
        [](const OsFrame& f, void* self) {
          ShownFrame s{f.width, f.height, f.bits_per_pixel, {}, {}};
          // Copying only the visible bytes of a row drops any padding in the pitch.
          const size_t row = static_cast<size_t>(f.width) * (f.bits_per_pixel / 8);
          for (int32_t y = 0; y < f.height; ++y) {
            s.pixels.insert(s.pixels.end(), f.pixels + y * f.pitch_bytes, f.pixels + y * f.pitch_bytes + row);
          }
          s.palette.assign(f.palette, f.palette + 768);
          static_cast<DisplayTest*>(self)->shown.push_back(std::move(s));
        },
        this);
  }

  void TearDown() override {
    disp_deselect_driver();
    disp_restore_display_mode();
    disp_brightness_set_levels(0, nullptr);
    // The observer holds this fixture's address, which is invalid once the test ends.
    os_screen_set_observer(nullptr, nullptr);
    os_screen_set_fullscreen_allowed(true);
  }

  // Selects `driver` and sets its mode of the given size and depth.
  void SetMode(int32_t driver, int32_t width, int32_t height, int32_t bits, bool double_buffered,
               const uint8_t* palette = nullptr) {
    ASSERT_TRUE(disp_select_driver(driver));
    DisplayMode wanted{};
    // Asks for 5-6-5; a driver that offers only 5-5-5 still matches.
    wanted.format = {width, height, 0, 0, 0, bits == 8 ? 0 : 1, bits, 5, 6, 5, 0, 0, 0, 0, 0, 0, {}};
    int32_t index = disp_find_mode(&wanted, disp_modes(), disp_mode_count());
    // disp_find_mode returns the nearest mode, not necessarily an equal one, so size and depth are
    // checked before it is set.
    ASSERT_EQ(disp_modes()[index].format.width, width);
    ASSERT_EQ(disp_modes()[index].format.bits_per_pixel, bits);
    static uint8_t grey[768];
    for (int i = 0; i < 768; ++i) grey[i] = static_cast<uint8_t>(i / 3);
    ASSERT_TRUE(disp_set_mode(index, palette ? palette : grey, double_buffered));
  }

  // Pitch, channel bits and mode_x stay zero; tests set those they compare.
  static DisplayMode Format(int32_t width, int32_t height, int32_t bits) {
    DisplayMode m{};
    m.aspect = 1.0f;
    m.format.width = width;
    m.format.height = height;
    m.format.bits_per_pixel = bits;
    m.format.is_rgb = bits == 8 ? 0 : 1;
    return m;
  }
};
