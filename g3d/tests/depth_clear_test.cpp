/*
 * Checks when clearing the depth surface writes to it and how far the clear reaches. Each case
 * goes through Clear, which repaints an 8 by 6 depth buffer with 0xFFFF, binds a viewport and
 * camera, sets the render flags, clears and counts the zero entries. SetUp describes that buffer
 * to the library as a memory surface and remembers the global render flags, which TearDown puts
 * back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "g3d/camera.h"
#include "g3d/render_settings.h"
#include "host_alloc.h"
#include "platform/display_surface.h"
#include "src/frame_steps.h"

namespace {

constexpr int32_t kWidth = 8, kHeight = 6;

class DepthClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    depth_.kind = DISP_SURFACE_MEMORY;
    depth_.lock_count = 1;
    depth_.format.width = kWidth;
    depth_.format.height = kHeight;
    depth_.format.bits_per_pixel = 16;
    depth_.format.pitch_bytes = kWidth * 2;
    depth_.format.pitch_pixels = kWidth;
    depth_.format.frame_bytes = kWidth * 2 * kHeight;
    depth_.pixels = reinterpret_cast<uint8_t*>(entries_.data());
    frame_.format = depth_.format;
    saved_flags_ = g3d_get_flags();
    ASSERT_EQ(g3d_camera_init(&cam_, 90, 0, 1, 100, 1.0f), 1);
  }
  void TearDown() override {
    g3d_set_flags(saved_flags_);
    g3d_camera_free(&cam_);
  }
  // Binds a viewport with the given flags over columns 2..4 and rows 1..3, clears,
  // and returns how many entries are 0.
  int Clear(uint32_t viewport_flags, uint32_t render_flags, bool current = true) {
    // Refilling to the same size keeps the vector's storage, so the pixel pointer that SetUp
    // stored in depth_ stays valid.
    entries_.assign(kWidth * kHeight, 0xFFFF);
    g3d_viewport_init(&vp_, viewport_flags, &frame_, &depth_, 2, 1, 4, 3, 6);
    g3d_camera_set_viewport(&cam_, &vp_);
    g3d_camera_make_current(current ? &cam_ : nullptr);
    g3d_set_flags(render_flags);
    g3d_viewport_clear_depth();
    int zero = 0;
    for (uint16_t e : entries_) zero += e == 0;
    return zero;
  }

  // Declared first, so its services table is installed before the other members exist and is still
  // there when TearDown frees the camera.
  TestHostServices host_;
  std::vector<uint16_t> entries_ = std::vector<uint16_t>(kWidth * kHeight);
  DisplaySurface depth_ = {};
  DisplaySurface frame_ = {};
  Viewport vp_ = {};
  Camera cam_ = {};
  uint32_t saved_flags_ = 0;
};

TEST_F(DepthClearTest, OnlyWithTheFlagAndADepthSurface) {
  const uint32_t both = G3D_VIEWPORT_RECT | G3D_VIEWPORT_DEPTH;
  EXPECT_EQ(Clear(both, G3D_FLAG_CLEAR_DEPTH | G3D_FLAG_CULL_BACK), 9);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      EXPECT_EQ(entries_[y * kWidth + x] == 0, x >= 2 && x <= 4 && y >= 1 && y <= 3) << x << "," << y;
  // Without the rectangle flag the bounds passed by Clear are ignored and all 48 entries are
  // cleared.
  EXPECT_EQ(Clear(G3D_VIEWPORT_DEPTH, G3D_FLAG_CLEAR_DEPTH), kWidth * kHeight);
  EXPECT_EQ(Clear(both, G3D_FLAG_CULL_BACK | G3D_FLAG_AMBIENT), 0);
  EXPECT_EQ(Clear(G3D_VIEWPORT_RECT, G3D_FLAG_CLEAR_DEPTH), 0);
  EXPECT_EQ(Clear(both, G3D_FLAG_CLEAR_DEPTH, false), 0);
}

}  // namespace
