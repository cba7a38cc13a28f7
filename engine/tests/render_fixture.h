// Worlds compiled by worldc and drawn by the portal renderer into the
// recording back end: a fixed camera slot on a 320 x 240 viewport without
// surfaces, the level started, and helpers that aim the camera and draw a frame.
#pragma once
#include <algorithm>
#include <set>
#include <vector>

#include "coll_fixture.h"
#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/portal.h"
#include "g3d/batch.h"
#include "g3d/library.h"
#include "g3d/recording_backend.h"
#include "g3d/render_settings.h"
#include "src/render/portal_private.h"

class RenderTest : public CollWorldTest {
 protected:
  Viewport viewport{};
  CameraSlot* slot = &cam_slots[CAM_SLOT_FIXED];

  void SetUp() override {
    CollWorldTest::SetUp();
    g3d_recording_install();
    static const bool started = g3d_init(&host) == 1;
    ASSERT_TRUE(started);
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    g3d_batch_reset();
    g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 319, 239, 6);
    *slot = CameraSlot{};
    slot->type = CAM_FIXED;
    slot->fov = 90.0f;
    slot->aspect = 1.0f;
    ASSERT_EQ(g3d_camera_init(&slot->camera, 90.0f, 0, 1.0f / 64, 64.0f, 1.0f), 1);
    g3d_camera_set_viewport(&slot->camera, &viewport);
    g3d_camera_set_falloff(&slot->camera, 0.4f, 0.8f);
    g3d_camera_make_current(&slot->camera);
    cam_current = slot;
    portal_render_flags = 0;
    portal_direct_faces = false;
    portal_span_buffer_only = false;
  }

  void TearDown() override {
    g3d_batch_reset();
    cam_current = nullptr;
    g3d_current_camera = nullptr;
    g3d_camera_free(&slot->camera);
    CollWorldTest::TearDown();
  }

  // Compiles and loads the description, starts the level; false on failure.
  bool Level(const std::string& text) {
    if (!LoadDescription(text)) {
      ADD_FAILURE() << AllReports();
      return false;
    }
    portal_level_start();
    return true;
  }

  // Places the camera at eye looking at the point, in the sector of that index.
  void Aim(Vec3 eye, Vec3 at, int sector) {
    g3d_matrix_look_at(&slot->placement, &eye, &at, 0.0f);
    slot->sector = SectorAt(sector);
    slot->position = eye;
  }

  // One frame: the stamp advances, the camera is placed and the frame drawn.
  void Draw() {
    g3d_recording_clear();
    eng_next_frame_stamp();
    g3d_camera_make_current(&slot->camera);
    g3d_camera_set_view(&slot->placement);
    portal_draw_frame();
  }

  static std::vector<int> Listed() {
    std::vector<int> out;
    for (int i = 0; i < portal_visible_count; ++i) out.push_back(portal_visible_sectors[i]->index);
    return out;
  }
  // Polygons recorded with the tag of the sector.
  static int PolygonsOf(int sector) {
    return int(std::count_if(g3d_recording.polygons.begin(), g3d_recording.polygons.end(),
                             [&](const RecordedPolygon& p) { return p.record.tag == sector; }));
  }
};
