// Nearness by tag and inverse depth, the viewport's line range, span-pool flushes
// and the depth words of awkward polygons.
#include <cmath>

#include "oracle.h"
#include "raster/common/depth_word.h"
#include "recorder.h"
#include "scene.h"

namespace {

std::vector<ScreenVertex> rect(float x0, float y0, float x1, float y1, float z_left, float z_right) {
  // Left side runs down the ring: top-left, bottom-left, bottom-right, top-right.
  return {{x0, y0, z_left}, {x0, y1, z_left}, {x1, y1, z_right}, {x1, y0, z_right}};
}

class Visibility : public SpanScene {};

TEST_F(Visibility, TagsOrderWithinASectorAndDepthAcrossSectors) {
  struct Case {
    uint32_t face_tag, object_tag;
    float face_depth, object_depth;
    uint8_t seen;  // colour in the overlap: 1 the face, 2 the object
  } cases[] = {
      {5, 0x10005, 2.0f, 10.0f, 2},   // its own sector's face: the object covers it
      {6, 0x10005, 2.0f, 10.0f, 1},   // another sector's face: depth decides
      {6, 0x10005, 10.0f, 2.0f, 2},
      {5, 5, 2.0f, 10.0f, 1},         // equal tags: depth
      {0x10005, 5, 10.0f, 2.0f, 1},   // the face carries the larger high half
  };
  for (const Case& c : cases) {
    sbuf_reset();
    g3d_batch.count = 0;
    frame.clear();
    add(rect(100, 100, 300, 200, c.face_depth, c.face_depth), 3, 0, &sets[1], c.face_tag);
    add(rect(200, 150, 400, 250, c.object_depth, c.object_depth), 3, 0, &sets[2], c.object_tag);
    render();
    EXPECT_EQ(frame.px(250, 175), c.seen) << std::hex << c.face_tag << " " << c.object_tag;
    EXPECT_EQ(frame.px(150, 120), 1);
    EXPECT_EQ(frame.px(350, 220), 2);
  }
}

// An entering polygon whose 1/z at its edge equals the covering one's wins only
// when its 1/z grows faster to the right.
TEST_F(Visibility, ExactTiesGoToTheSteeperPolygon) {
  struct Case {
    float right_depth;  // of the entering polygon; its left side is at depth 4
    uint8_t seen;
  } cases[] = {{2.0f, 2}, {8.0f, 1}, {4.0f, 1}};
  for (const Case& c : cases) {
    sbuf_reset();
    g3d_batch.count = 0;
    frame.clear();
    add(rect(100, 100, 300, 200, 4.0f, 4.0f), 3, 0, &sets[1], 7);
    add(rect(150, 120, 250, 180, 4.0f, c.right_depth), 3, 0, &sets[2], 7);
    render();
    EXPECT_EQ(frame.px(200, 150), c.seen) << c.right_depth;
  }
}

TEST_F(Visibility, LinesOutsideTheViewportAreSteppedButNotDrawn) {
  viewport.top = 50;
  viewport.bottom = 300;
  std::vector<ScreenVertex> q = {{100, 10, 3}, {70.5f, 400, 3}, {230.25f, 400, 3}, {200, 10, 3}};
  add(q);
  render();
  std::vector<int> covered(kW * kH, 0);
  for (const OracleRun& r : oracle_cover(q, false))
    for (int x = r.x0; x < r.x0 + r.n; ++x) covered[r.line * kW + x] = 1;
  int bad = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      bool drawn = covered[y * kW + x] && y >= 50 && y <= 300;
      bad += frame.px(x, y) != (drawn ? 1 : 0);
    }
  EXPECT_EQ(bad, 0);
  // The next flush's clear empties every list the first one filled.
  g3d_batch.count = 0;
  render();
  for (int line = 0; line < kSbufLines; ++line) {
    EXPECT_EQ(sbuf.start_list[line], nullptr);
    EXPECT_EQ(sbuf.end_list[line], nullptr);
  }
}

// 300 bars of two pixels on 10 lines make 3000 spans; the pool fills at the 249th
// span of line 6 and is drawn there, in the middle of the line.
TEST_F(Visibility, AFullSpanPoolIsDrawnMidLineWithTheSameResult) {
  for (int k = 0; k < 300; ++k) {
    PolygonRecord* r = add(rect(2.0f * k, 0, 2.0f * k + 2, 10, 1.0f + k, 1.0f + k), 3, 0, &sets[1 + k % 255]);
    record_spans_of(r);
  }
  forget_recorded_spans();
  render();
  ASSERT_EQ(recorded_spans.size(), 3000u);
  EXPECT_EQ(recorded_drawer_calls, 600);
  for (size_t i = 0; i < recorded_spans.size(); ++i) {
    const RecordedSpan& s = recorded_spans[i];
    bool before = s.line < 6 || (s.line == 6 && s.x < 2 * 248);
    EXPECT_EQ(before, i < kSbufSpans) << i;
  }
  int bad = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < kW; ++x) {
      bool in = y < 10 && x < 600;
      int k = x / 2;
      bad += frame.px(x, y) != (in ? 1 + k % 255 : 0);
      bad += depth.word(x, y) != (in ? rast_depth_word(rast_depth_z(1.0f / (1.0f + k))) : 0);
    }
  EXPECT_EQ(bad, 0);
}

TEST_F(Visibility, ALaterFlushDrawsOverAnEarlierOne) {
  add(rect(100, 100, 200, 200, 1.0f, 1.0f), 3, 0, &sets[1]);
  render();
  g3d_batch.count = 0;
  add(rect(150, 150, 250, 250, 50.0f, 50.0f), 3, 0, &sets[2]);
  render();
  EXPECT_EQ(frame.px(175, 175), 2);
  EXPECT_EQ(depth.word(175, 175), rast_depth_word(rast_depth_z(1.0f / 50.0f)));
}

TEST_F(Visibility, ANearPlanePolygonGetsTheNearestWord) {
  image.flags = G3D_IMAGE_KEYED;
  const float near = 1.0f / 64.0f;
  add(rect(10, 10, 50, 50, near, near));                                  // plain solid
  add(rect(60, 10, 100, 50, near, near), 4, 0, &textured, 0, 0);               // keyed affine
  add(rect(110, 10, 150, 50, near, near), 4, 0, &textured, 0, 1);              // keyed perspective
  render();
  EXPECT_EQ(depth.word(30, 30), 0xFFFF);
  EXPECT_EQ(depth.word(80, 30), 0xFFFF);
  EXPECT_EQ(depth.word(130, 30), 0xFFFF);
}

// A tilted triangle under 64 pixels wide whose last line holds no pixel: its depth
// step comes from its plane, not from that line.
TEST_F(Visibility, ANarrowTriangleGetsItsPlanesDepthWords) {
  const ScreenVertex v[3] = {{100.3f, 10.2f, 2.0f}, {130.5f, 70.95f, 6.0f}, {160.7f, 10.6f, 3.0f}};
  add({v[0], v[1], v[2]});
  render();
  // 1/z = a x + b y + c through the three vertices.
  double m[3][4];
  for (int i = 0; i < 3; ++i) m[i][0] = v[i].x, m[i][1] = v[i].y, m[i][2] = 1, m[i][3] = 1.0 / v[i].depth;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (r != c) {
        double f = m[r][c] / m[c][c];
        for (int k = 0; k < 4; ++k) m[r][k] -= f * m[c][k];
      }
  double a = m[0][3] / m[0][0], b = m[1][3] / m[1][1], c = m[2][3] / m[2][2];
  int checked = 0;
  const std::vector<OracleRun> runs = oracle_cover({v[0], v[1], v[2]}, false);
  ASSERT_LT(runs.back().line, 70);  // line 70, the last the edges cover, is empty
  for (const OracleRun& r : runs)
    for (int x = r.x0; x < r.x0 + r.n; ++x, ++checked) {
      double want = rast_depth_word(rast_depth_z(a * x + b * r.line + c));
      EXPECT_LE(std::abs(depth.word(x, r.line) - want), 1) << x << "," << r.line;
    }
  EXPECT_GT(checked, 500);
}

TEST_F(Visibility, TheFiveHundredThirteenthPolygonGetsNoSlot) {
  for (uint32_t i = 0; i < G3D_BATCH_RECORDS; ++i) add(rect(10, 10, 20, 20, 2, 2));
  sbuf_clear();
  for (uint32_t i = 0; i < G3D_BATCH_RECORDS; ++i) ASSERT_EQ(sbuf_add_polygon(&g3d_batch.records[i]), 1);
  EXPECT_EQ(sbuf_add_polygon(&g3d_batch.records[0]), 0);
}

}  // namespace
