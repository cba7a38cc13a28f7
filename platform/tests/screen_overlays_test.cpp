/*
 * Checks a pool of screen overlays that tint or fade a 768-byte palette and hand the result to an
 * upload callback. The fixture empties the pool and installs a recording callback before a test,
 * then undoes both afterwards. Tests either call the transform directly and read its output, or go
 * through apply and inspect what the callback copied into the file-level buffer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/screen_overlays.h"

namespace {

uint8_t uploaded[768];
int uploads;
bool record_upload(const uint8_t* palette) {
  std::memcpy(uploaded, palette, 768);
  ++uploads;
  return true;
}

class ScreenOverlays : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_overlays_prepare();
    ScreenOverlaysSetPaletteService(record_upload);
    uploads = 0;
    // Fills the palette with 256 copies of the entry (100, 200, 0), so a test can judge the whole
    // transform by its first three bytes.
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i % 3 == 0 ? 100 : i % 3 == 1 ? 200 : 0);
  }
  void TearDown() override {
    screen_overlays_prepare();
    ScreenOverlaysSetPaletteService(nullptr);
  }
  uint8_t palette[768];
};

TEST_F(ScreenOverlays, PoolHandsOutHandlesAndMinusOneDoesNothing) {
  EXPECT_EQ(screen_overlay_create(0), -1);
  EXPECT_EQ(screen_overlay_create(3), -1);
  int32_t handles[kScreenOverlayCount];
  for (int32_t& h : handles) {
    h = screen_overlay_create(2);
    ASSERT_GE(h, 0);
  }
  EXPECT_EQ(screen_overlay_create(1), -1);  // full
  // A freed slot is the one free place in a full pool, so the next create must return that same
  // handle.
  screen_overlay_free(handles[3]);
  EXPECT_EQ(screen_overlay_create(1), handles[3]);
  screen_overlay_free(-1);
  ScreenOverlaySetLevel(-1, 0.0f);
  float levels[3] = {1, 1, 1};
  int32_t color[3] = {9, 9, 9};
  screen_overlay_set(-1, levels, color, 0.0f);
  EXPECT_EQ(screen_overlay_values(-1), nullptr);
  EXPECT_EQ(screen_overlay_values(kScreenOverlayCount), nullptr);
}

TEST_F(ScreenOverlays, TransformPerKindColourAndFade) {
  struct Case {
    int32_t kind;
    float levels[3];
    int32_t color[3];
    float fade;
    uint8_t red, green, blue;  // of the entry (100, 200, 0)
  };
  // Kind 1 moves a channel towards 255: 100 + 0.5 * 155 = 177.5, stored as 178. Kind 2 moves it
  // towards 0: 100 * 0.5 = 50. Added colours are held to a byte, so 200 + 100 gives 255 and 0 - 5
  // gives 0.
  const Case cases[] = {
      {1, {0, 0, 0}, {0, 0, 0}, 1.0f, 100, 200, 0},        // cleared: unchanged
      {1, {0.5f, 1, 0}, {0, 0, 0}, 1.0f, 178, 255, 0},     // toward white
      {2, {0.5f, 1, 0}, {0, 0, 0}, 1.0f, 50, 0, 0},        // toward black
      {2, {0, 0, 0}, {10, 100, -5}, 1.0f, 110, 255, 0},    // colours add, clamped
      {2, {0, 0, 0}, {0, 0, 0}, 0.5f, 50, 100, 0},         // the fade scales all
      {1, {1, 1, 1}, {0, 0, 0}, 0.0f, 0, 0, 0},            // fade 0: black
      {2, {-3, 7, 0}, {0, 0, 0}, 2.0f, 100, 0, 0},         // levels and fade held to 0..1
  };
  for (const Case& c : cases) {
    // Empties the pool so that the previous case's overlay cannot add to this result.
    screen_overlays_prepare();
    int32_t h = screen_overlay_create(c.kind);
    screen_overlay_set(h, c.levels, c.color, c.fade);
    uint8_t out[768];
    screen_overlays_transform(palette, out);
    EXPECT_EQ(out[0], c.red);
    EXPECT_EQ(out[1], c.green);
    EXPECT_EQ(out[2], c.blue);
  }
}

TEST_F(ScreenOverlays, ApplyUploadsTheResultAndKeepsThePalette) {
  ScreenOverlaysApply(palette);
  EXPECT_EQ(uploads, 1);
  EXPECT_EQ(std::memcmp(uploaded, palette, 768), 0);  // no overlays: as it is
  int32_t fade = ScreenOverlayCreate(2);
  ScreenOverlaySetLevel(fade, 0.0f);
  ScreenOverlaysApply(palette);
  EXPECT_EQ(uploaded[0], 0);
  EXPECT_EQ(uploaded[1], 0);
  EXPECT_EQ(palette[0], 100);  // the caller's palette is left alone
  ScreenOverlaySetLevel(fade, 1.0f);
  ScreenOverlaysApply(palette);
  EXPECT_EQ(uploaded[1], 200);
  ScreenOverlayRemove(fade);
  EXPECT_EQ(screen_overlay_values(fade), nullptr);
}

}  // namespace
