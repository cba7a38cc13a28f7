/*
 * Checks the life of queued polygons: allocation hands out a record with pool space, the caller
 * fills it, commit clamps, measures and books it, and a flush sorts, routes and draws the batch
 * before emptying it. The tests submit rectangles through the fixture or fill records by hand,
 * then inspect both the global batch and the recording. Commit works against the current camera's
 * viewport, so one has to be current while polygons are submitted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "batch_fixture.h"
#include "src/batch_flush.h"
#include "src/frame_steps.h"

namespace {

using BatchQueue = BatchFixture;

// A batch holds 512 records. Allocation itself does not raise the count, so after the forced flush
// it is 0 and the new record starts at the front of the vertex pool again.
TEST_F(BatchQueue, The513thAllocationFlushesAndReturnsRecordZero) {
  for (int i = 0; i < 512; ++i) ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
  EXPECT_EQ(g3d_batch.count, 512u);
  PolygonRecord* r = g3d_batch_alloc_poly();
  EXPECT_EQ(r, &g3d_batch.records[0]);
  EXPECT_EQ(r->xyz, g3d_batch.xyz_pool);
  EXPECT_EQ(g3d_batch.count, 0u);
  EXPECT_EQ(g3d_batch.frame_total, 512u);
  EXPECT_EQ(g3d_recording.polygons.size(), 512u);
}

// The vertex count is unknown until commit, so allocation asks for 32 free entries in advance: 31
// left fails, 32 left succeeds. Unlike a full record array, a short pool does not start a flush by
// itself.
TEST_F(BatchQueue, AShortPoolGivesNullUntilTheFlush) {
  g3d_batch.xyz_used = G3D_BATCH_POOL - 31;
  EXPECT_EQ(g3d_batch_alloc_poly(), nullptr);
  g3d_batch.xyz_used = G3D_BATCH_POOL - 32;
  EXPECT_NE(g3d_batch_alloc_poly(), nullptr);
  // One short pool is enough to refuse, even though the vertex pool still has its 32 entries.
  g3d_batch.intensity_used = G3D_BATCH_POOL - 1;
  EXPECT_EQ(g3d_batch_alloc_poly(), nullptr);
  ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), -1);
  g3d_batch.intensity_used = 0;
  ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
  // The rectangle took 4 of the last 32 vertices, and the 28 left would refuse another allocation.
  // Ending the frame flushes the batch and rewinds the pool.
  g3d_end_frame();
  EXPECT_EQ(g3d_batch.xyz_used, 0u);
  EXPECT_NE(g3d_batch_alloc_poly(), nullptr);
}

// Each pool advances by the vertex count only if its flag is passed. UV is not named here, so the
// next record gets the same UV start, and anything written there for this one would be
// overwritten.
TEST_F(BatchQueue, CommitBooksOnlyTheNamedPools) {
  PolygonRecord* r = g3d_batch_alloc_poly();
  r->xyz[0] = {10, 10, 5};
  r->xyz[1] = {20, 10, 6};
  r->xyz[2] = {10, 20, 4};
  r->texture_set = &set;
  ASSERT_EQ(g3d_batch_commit_poly(0, 3, G3D_POOL_XYZ | G3D_POOL_INTENSITY), 1);
  EXPECT_EQ(g3d_batch.xyz_used, 3u);
  EXPECT_EQ(g3d_batch.uv_used, 0u);
  EXPECT_EQ(g3d_batch.intensity_used, 3u);
  // The test sets no color map; the record picks up the current shade map.
  EXPECT_EQ(r->color_map, &shade_map);
  EXPECT_EQ(r->box_left, 10);
  EXPECT_EQ(r->box_right, 20);
  EXPECT_FLOAT_EQ(r->depth_min, 4);
  EXPECT_FLOAT_EQ(r->depth_max, 6);
  PolygonRecord* next = g3d_batch_alloc_poly();
  EXPECT_EQ(next, r + 1);
  EXPECT_EQ(next->xyz, g3d_batch.xyz_pool + 3);
  EXPECT_EQ(next->uv, g3d_batch.uv_pool);
}

// Box edges are rounded up: x from 20.5 to 50 gives 21 and 50, y from 12.2 to 30 gives 13 and 30.
// Vertices 2 and 3 share the largest y, so the bottom vertex is 2.
TEST_F(BatchQueue, CommitBoxAndEndVertices) {
  g3d_set_poly_tag(77);
  PolygonRecord* r = g3d_batch_alloc_poly();
  // Two vertices share the smallest and the largest y: the first of each is kept.
  const ScreenVertex v[5] = {{30.5f, 12.2f, 9}, {40.1f, 12.2f, 8}, {50, 30, 7},
                             {35, 30, 3}, {20.5f, 20, 11}};
  for (int i = 0; i < 5; ++i) r->xyz[i] = v[i];
  ASSERT_EQ(g3d_batch_commit_poly(0, 5, G3D_POOL_XYZ), 1);
  EXPECT_EQ(r->box_left, 21);
  EXPECT_EQ(r->box_right, 50);
  EXPECT_EQ(r->box_top, 13);
  EXPECT_EQ(r->box_bottom, 30);
  EXPECT_EQ(r->top_vertex, 0u);
  EXPECT_EQ(r->bottom_vertex, 2u);
  EXPECT_EQ(r->tag, 77);
  EXPECT_EQ(r->vertex_count, 5u);
}

// Right and bottom edges are exclusive, so equal edges cover nothing. Rows 10.2 and 10.9 both
// round up to 11, and the rectangle is dropped although it has height. A dropped polygon books no
// record and no pool space.
TEST_F(BatchQueue, CommitDropsWhatCoversNoPixel) {
  struct Case {
    const char* name;
    float x0, y0, x1, y1;
  } cases[] = {
      {"one row after rounding up", 10, 10.2f, 50, 10.9f},
      {"one column after rounding up", 10.1f, 10, 10.6f, 50},
      {"a point", 5, 5, 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(submit_rect(c.x0, c.y0, c.x1, c.y1, 5), 0) << c.name;
    EXPECT_EQ(g3d_batch.count, 0u);
    EXPECT_EQ(g3d_batch.xyz_used, 0u);
  }
  PolygonRecord* r = g3d_batch_alloc_poly();
  EXPECT_EQ(g3d_batch_commit_poly(0, 0, G3D_POOL_XYZ), 0);
  EXPECT_EQ(g3d_batch_commit_poly(0, 33, G3D_POOL_XYZ), 0);  // more than the rasterisers take
  // Refused commits leave the slot free, so the next allocation returns the same record.
  EXPECT_EQ(g3d_batch_alloc_poly(), r);
}

// Vertices half a pixel outside a rectangle (as the sub-rectangle frusta make them)
// are pulled inside it; vertices already inside do not move.
TEST_F(BatchQueue, CommitClampsVerticesIntoTheViewport) {
  g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 100, 50, 299, 149, 6);
  // The right edge 300.4 is pulled to just below 300: its floor is then the last column, 299,
  // while rounding up gives the exclusive box edge 300.
  ASSERT_EQ(submit_rect(99.5f, 49.5f, 300.4f, 150.2f, 5), 1);
  const PolygonRecord& r = g3d_batch.records[0];
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_GE(std::floor(r.xyz[i].x), 100);
    EXPECT_LE(std::floor(r.xyz[i].x), 299);
    EXPECT_GE(std::floor(r.xyz[i].y), 50);
    EXPECT_LE(std::floor(r.xyz[i].y), 149);
  }
  EXPECT_EQ(r.xyz[0].x, 100.0f);
  EXPECT_LT(r.xyz[1].x, 300.0f);
  EXPECT_EQ(r.box_left, 100);
  EXPECT_EQ(r.box_right, 300);

  ASSERT_EQ(submit_rect(120.25f, 60.75f, 280.5f, 140.125f, 5), 1);
  const PolygonRecord& inside = g3d_batch.records[1];
  EXPECT_EQ(inside.xyz[0].x, 120.25f);
  EXPECT_EQ(inside.xyz[0].y, 60.75f);
  EXPECT_EQ(inside.xyz[2].x, 280.5f);
  EXPECT_EQ(inside.xyz[2].y, 140.125f);

  // A rectangle beyond line 479 is held to the screen lines; NaN goes to the edge.
  g3d_viewport_init(&viewport, G3D_VIEWPORT_RECT, nullptr, nullptr, 0, 0, 639, 599, 6);
  ASSERT_EQ(submit_rect(NAN, 10, 600, 590, 5), 1);
  const PolygonRecord& tall = g3d_batch.records[2];
  EXPECT_EQ(tall.xyz[0].x, 0.0f);
  EXPECT_LT(tall.xyz[2].y, 480.0f);
  EXPECT_EQ(tall.box_bottom, 480);
}

// Each rectangle books 4 vertices, so submission i starts at xyz_pool + 4 * i. That address
// identifies a polygon even when depths are equal: the two 9s must come out as submissions 1 and
// 4, then the 5s as 0, 2 and 5.
TEST_F(BatchQueue, DepthSortIsStable) {
  g3d_set_sort_mode(2);
  const float depths[] = {5, 9, 5, 1, 9, 5};
  for (float d : depths) ASSERT_EQ(submit_rect(10, 10, 20, 20, d), 1);
  g3d_end_frame();
  ASSERT_EQ(g3d_recording.polygons.size(), 6u);
  // Farther first; equal depths in submission order (told apart by their pool runs).
  const int order[] = {1, 4, 0, 2, 5, 3};
  for (int i = 0; i < 6; ++i) {
    const RecordedPolygon& p = g3d_recording.polygons[i];
    EXPECT_EQ(p.record.depth_min, depths[order[i]]) << i;
    EXPECT_EQ(p.record.xyz, g3d_batch.xyz_pool + 4 * order[i]) << i;
  }
}

TEST_F(BatchQueue, SubmissionOrderWithoutSorting) {
  for (float d : {5.0f, 9.0f, 1.0f}) ASSERT_EQ(submit_rect(10, 10, 20, 20, d), 1);
  g3d_end_frame();
  ASSERT_EQ(g3d_recording.polygons.size(), 3u);
  EXPECT_EQ(g3d_recording.polygons[0].record.depth_min, 5.0f);
  EXPECT_EQ(g3d_recording.polygons[2].record.depth_min, 1.0f);
}

// The greater depth_min sorts first, hence -1 when a is farther. Equal depths give 0, so the
// comparison alone does not settle their order.
TEST_F(BatchQueue, CompareDepth) {
  PolygonRecord a{}, b{};
  a.depth_min = 3;
  b.depth_min = 3;
  EXPECT_EQ(g3d_batch_compare_depth(&a, &b), 0);
  a.depth_min = 4;
  EXPECT_EQ(g3d_batch_compare_depth(&a, &b), -1);
  EXPECT_EQ(g3d_batch_compare_depth(&b, &a), 1);
}

// Depth mode matters on raster path 0, where 0 draws direct, 2 draws with depth, and 1 and 3 draw
// nothing. Path 1 uses the span buffer, path 2 draws nothing.
TEST_F(BatchQueue, FlushRoutesByPathAndDepthMode) {
  struct Case {
    int32_t raster_path, depth_mode;
    int32_t want_path;  // -1: nothing drawn
    uint32_t renders;
  } cases[] = {
      {0, 0, G3D_RECORDED_DIRECT, 0}, {0, 2, G3D_RECORDED_DEPTH, 0}, {0, 1, -1, 0},
      {0, 3, -1, 0},                  {1, 1, G3D_RECORDED_SPAN, 1},  {2, 0, -1, 0},
  };
  for (const Case& c : cases) {
    g3d_set_raster_path(c.raster_path);
    g3d_set_depth_mode(c.depth_mode);
    g3d_recording_clear();
    g3d_batch_reset_frame_total();
    ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
    ASSERT_EQ(submit_rect(30, 10, 40, 20, 5), 1);
    g3d_batch_flush();
    // Polygons count towards the frame total and leave the batch even when the route draws
    // nothing.
    EXPECT_EQ(g3d_batch.frame_total, 2u) << c.raster_path << " " << c.depth_mode;
    EXPECT_EQ(g3d_batch.count, 0u);
    // Two polygons share one span buffer clear and one render, since these run per flush and not
    // per polygon.
    EXPECT_EQ(g3d_recording.renders, c.renders);
    EXPECT_EQ(g3d_recording.clears, c.renders);
    if (c.want_path < 0) {
      EXPECT_TRUE(g3d_recording.polygons.empty()) << c.raster_path << " " << c.depth_mode;
    } else {
      ASSERT_EQ(g3d_recording.polygons.size(), 2u);
      EXPECT_EQ(g3d_recording.polygons[0].path, c.want_path);
    }
  }
}

// The callback flag given to commit overrides the depth route for that record alone; the rectangle
// after it still goes to the depth drivers, and submission order is kept.
TEST_F(BatchQueue, CallbackRecordsGoToTheirOwnRoutine) {
  g3d_set_depth_mode(2);
  PolygonRecord* r = g3d_batch_alloc_poly();
  r->xyz[0] = {10, 10, 5};
  r->xyz[1] = {20, 10, 5};
  r->xyz[2] = {10, 20, 5};
  r->draw_mode = 3;
  r->texture_set = &set;
  r->draw_fn = g3d_recording_draw_fn;
  ASSERT_EQ(g3d_batch_commit_poly(G3D_POLY_CALLBACK, 3, G3D_POOL_XYZ), 1);
  ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
  g3d_end_frame();
  ASSERT_EQ(g3d_recording.polygons.size(), 2u);
  EXPECT_EQ(g3d_recording.polygons[0].path, G3D_RECORDED_CALLBACK);
  EXPECT_EQ(g3d_recording.polygons[1].path, G3D_RECORDED_DEPTH);
}

TEST_F(BatchQueue, EmptyEntriesDrawNothing) {
  // Null entries must be skipped, not called. The depth table and the span buffer hooks are
  // emptied in turn with a flush for each, and g3d_begin_frame then runs with the empty hooks too.
  // The fixture installs the recording tables again before the next test.
  const G3dDriver none[G3D_DRIVER_COUNT] = {};
  g3d_register_drivers(G3D_BACKEND_DEPTH, none);
  g3d_register_span_buffer({nullptr, nullptr, nullptr, nullptr});
  g3d_set_depth_mode(2);
  ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
  g3d_batch_flush();
  g3d_set_raster_path(1);
  ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
  g3d_batch_flush();
  g3d_begin_frame();
  EXPECT_TRUE(g3d_recording.polygons.empty());
  EXPECT_EQ(g3d_recording.renders, 0u);
  EXPECT_EQ(g3d_batch.count, 0u);
}

TEST_F(BatchQueue, NothingIsDrawnWithoutACurrentViewport) {
  ASSERT_EQ(submit_rect(10, 10, 20, 20, 5), 1);
  // Cleared after the submit, because commit needs the viewport for clamping. The flush then draws
  // nothing but still counts the record and empties the batch, so it cannot turn up in a later
  // frame.
  g3d_current_camera = nullptr;
  g3d_end_frame();
  EXPECT_TRUE(g3d_recording.polygons.empty());
  EXPECT_EQ(g3d_batch.frame_total, 1u);
  EXPECT_EQ(g3d_batch.count, 0u);
}

}  // namespace
