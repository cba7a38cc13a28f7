/*
 * Tests start-up, the settings reset, the frame bracket and the depth clear at frame start. Once a
 * reset has been applied, g3d_reset_settings does nothing until g3d_invalidate_settings is called,
 * so the tests change some values and then compare a reset without that call and one with it.
 * Drawing is checked through g3d_recording, which counts statistics resets and keeps the polygons
 * drawn when a frame ends.
 */
#include <gtest/gtest.h>

#include "batch_fixture.h"
#include "g3d/services.h"
#include "platform/display_surface.h"

namespace {

using Library = BatchFixture;

TEST_F(Library, StartUpRunsTheBackEndsOnce) {
  EXPECT_EQ(start_up_calls[0], 1u);
  EXPECT_EQ(start_up_calls[1], 1u);
  EXPECT_EQ(g3d_services, sys_services());
}

TEST_F(Library, RuntimeStartUpRunsTheBatchHook) {
  g3d_install_startup_hook();
  EXPECT_EQ(sys_startup(sys_services()), 1);
  sys_shutdown();
  // Remove the hook again, or later runtime start-ups in this process would run it too.
  sys_set_batch_init_hook(nullptr);
}

TEST_F(Library, ResetAppliesOnlyOnceUntilInvalidated) {
  // The fixture reset with detail 0.
  g3d_begin_frame();
  // Two frames and a draw mode of 2 leave marks that a second reset would wipe; they survive
  // because the fixture's reset still counts as applied.
  g3d_begin_frame();
  g3d_set_max_draw_mode(2);
  g3d_set_depth_mode(2);
  EXPECT_EQ(g3d_reset_settings(1), 1);
  EXPECT_EQ(g3d_settings.detail_level, 0);
  EXPECT_EQ(g3d_frame_number, 2u);
  EXPECT_EQ(g3d_settings.max_draw_mode, 2);

  g3d_invalidate_settings();
  g3d_set_flags(0x103);
  g3d_set_sort_mode(2);
  g3d_set_raster_path(1);
  g3d_set_cull_flags(0);
  g3d_set_poly_tag(9);
  g3d_set_max_shading(1);
  g3d_set_max_texture_mode(0);
  // This time the reset applies: detail becomes 1, the frame number returns to 0 and the flags go
  // from 0x103 to 1.
  EXPECT_EQ(g3d_reset_settings(1), 1);
  EXPECT_EQ(g3d_settings.detail_level, 1);
  EXPECT_EQ(g3d_frame_number, 0u);
  EXPECT_EQ(g3d_settings.max_draw_mode, 5);
  EXPECT_EQ(g3d_settings.max_shading, 5);
  EXPECT_EQ(g3d_settings.max_texture_mode, 3);
  EXPECT_EQ(g3d_get_flags(), 1u);
  EXPECT_EQ(g3d_settings.sort_mode, 0);
  EXPECT_EQ(g3d_settings.raster_path, 0);
  EXPECT_EQ(g3d_settings.cull_flags, 3u);
  EXPECT_EQ(g3d_settings.poly_tag, 0);
  EXPECT_EQ(g3d_settings.depth_mode, 2);  // not reset
}

G3dOverlay* overlay_seen;
int overlay_resets;
void count_overlay_reset(G3dOverlay* overlay) {
  // The pointer is kept after the hook is removed, so the test can dirty the overlay and see the
  // default service clear it.
  overlay_seen = overlay;
  ++overlay_resets;
}

TEST_F(Library, ResetHandsTheOverlayToTheServiceAndClearsTheCounters) {
  overlay_resets = 0;
  g3d_set_overlay_reset_hook(count_overlay_reset);
  g3d_batch.frame_total = 40;
  g3d_invalidate_settings();
  g3d_reset_settings(0);
  g3d_reset_settings(0);  // applied already: nothing
  ASSERT_NE(overlay_seen, nullptr);
  overlay_seen->levels[1] = 0.5f;
  overlay_seen->color[2] = 40;
  overlay_seen->fade = 0.25f;
  g3d_set_overlay_reset_hook(nullptr);
  g3d_invalidate_settings();
  g3d_reset_settings(0);  // the default service clears the values
  EXPECT_EQ(overlay_resets, 1);
  EXPECT_EQ(overlay_seen->levels[1], 0.0f);
  EXPECT_EQ(overlay_seen->color[2], 0);
  EXPECT_EQ(overlay_seen->fade, 1.0f);
  EXPECT_EQ(g3d_batch.frame_total, 0u);
  // Three resets were asked for and two were applied.
  EXPECT_EQ(g3d_recording.stats_resets, 2u);
}

TEST_F(Library, FrameBracket) {
  g3d_begin_frame();
  EXPECT_EQ(g3d_frame_number, 1u);
  EXPECT_EQ(g3d_recording.stats_resets, 1u);
  ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
  g3d_end_frame();
  EXPECT_EQ(g3d_batch.frame_total, 1u);
  EXPECT_EQ(g3d_recording.polygons.size(), 1u);
  g3d_end_frame();  // an empty batch draws nothing
  EXPECT_EQ(g3d_recording.polygons.size(), 1u);
  g3d_begin_frame();
  EXPECT_EQ(g3d_frame_number, 2u);
  EXPECT_EQ(g3d_batch.frame_total, 0u);
}

// The depth surface is cleared at frame start only with its flag, and only within
// an explicit viewport rectangle.
TEST_F(Library, FrameStartClearsDepthOnlyWithItsFlag) {
  DisplayMode mode{};
  mode.aspect = 1.0f;
  mode.format.width = 64;
  mode.format.height = 32;
  mode.format.is_rgb = 1;
  mode.format.bits_per_pixel = 16;
  DisplaySurface* depth = disp_surface_create(&mode, false, false, nullptr);
  ASSERT_NE(depth, nullptr);
  // A non-zero pattern, so that cleared words stand out.
  disp_surface_fill(depth, 0x1234, nullptr);
  auto word = [&](int x, int y) {
    // The pitch is in bytes, so the row offset is added before the cast to 16-bit words.
    return reinterpret_cast<const uint16_t*>(depth->pixels + y * depth->format.pitch_bytes)[x];
  };
  // The rectangle covers columns 8 to 23 and rows 4 to 11 inclusive; the probes below take two
  // opposite corners and the words just right of it and just below it.
  g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT | G3D_VIEWPORT_DEPTH, nullptr, depth, 8, 4, 23,
                    11, 6);
  g3d_set_flags(G3D_FLAG_CULL_BACK);
  g3d_begin_frame();
  EXPECT_EQ(word(10, 5), 0x1234);
  g3d_set_flags(G3D_FLAG_CULL_BACK | G3D_FLAG_CLEAR_DEPTH);
  g3d_begin_frame();
  EXPECT_EQ(word(8, 4), 0);
  EXPECT_EQ(word(23, 11), 0);
  EXPECT_EQ(word(24, 11), 0x1234);
  EXPECT_EQ(word(8, 12), 0x1234);
  disp_surface_destroy(depth);
}

}  // namespace
