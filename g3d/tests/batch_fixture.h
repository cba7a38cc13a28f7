// The state batch tests start from: the recording back end registered and the
// library started once, default settings, an empty batch, and a current 90-degree
// camera on a 640x480 viewport rectangle; shade and translucency maps with tables
// and a texture set of four frames whose last one has a keyed image.
#pragma once
#include <gtest/gtest.h>

#include "g3d/backends.h"
#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/polygon_dispatch.h"
#include "g3d/recording_backend.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "platform/runtime.h"
#include "src/frame_steps.h"

class BatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    g3d_recording_install();  // again each time: a test may register its own tables
    static const bool started = [] {
      bool ok = g3d_init(sys_services()) == 1 && g3d_init(sys_services()) == 1;
      start_up_calls[0] = g3d_recording.line_range_inits;
      start_up_calls[1] = g3d_recording.reciprocal_inits;
      return ok;
    }();
    ASSERT_TRUE(started);
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    g3d_set_depth_mode(0);
    g3d_batch_reset();
    g3d_batch_reset_frame_total();

    g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 639, 479, 6);
    ASSERT_EQ(g3d_camera_init(&camera, 90.0f, 0, 1.0f, 1000.0f, 1.0f), 1);
    g3d_camera_set_viewport(&camera, &viewport);
    g3d_camera_make_current(&camera);

    shade_map.shade_table = tables;
    blend_map.blend_table = tables;
    g3d_current_shade_map = &shade_map;
    g3d_current_blend_map = &blend_map;

    for (int i = 0; i < 4; ++i) {
      frames[i].color = 10 + i;
      set.frames[i] = &frames[i];
    }
    image.flags = G3D_IMAGE_KEYED;
    image.level_count = 1;
    frames[3].flags = G3D_FRAME_IMAGE;
    frames[3].image = &image;
    set.frame_count = 4;
    g3d_recording_clear();
  }

  void TearDown() override {
    g3d_batch_reset();
    g3d_current_camera = nullptr;
    g3d_camera_free(&camera);
    g3d_current_shade_map = nullptr;
    g3d_current_blend_map = nullptr;
  }

  // Queues an axis-aligned rectangle as a quad; returns the commit's result.
  int submit_rect(float x0, float y0, float x1, float y1, float depth, int32_t draw_mode = 3,
                  int32_t shading = 0) {
    PolygonRecord* r = g3d_batch_alloc_poly();
    if (!r) return -1;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
      r->xyz[i] = {xs[i], ys[i], depth};
      r->uv[i] = {0, 0};
      r->intensity[i] = 0.5f;
    }
    r->face_flags = 0;
    r->draw_mode = draw_mode;
    r->shading = shading;
    r->texture_mode = 0;
    r->texture_set = &set;
    r->frame_index = 0;
    r->ambient = 0;
    r->flat_level = 0;
    r->base_level = 0.5f;
    r->reversed = 0;
    return g3d_batch_commit_poly(0, 4, G3D_POOL_XYZ | G3D_POOL_UV | G3D_POOL_INTENSITY);
  }

  // Span buffer line range and reciprocal tables run by g3d_init, called twice.
  static inline uint32_t start_up_calls[2];
  Camera camera{};
  Viewport viewport{};
  alignas(256) static inline uint8_t tables[65536];
  ColorMap shade_map{};
  ColorMap blend_map{};
  TextureImage image{};
  TextureFrame frames[4]{};
  TextureSet set{};
};
