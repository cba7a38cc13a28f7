// Seeded scenes of non-intersecting quads against the per-pixel oracle: nearest
// inverse depth wins each pixel, and the depth surface holds its word.
#include <algorithm>
#include <cmath>
#include <random>

#include "oracle.h"
#include "recorder.h"
#include "raster/common/depth_word.h"
#include "scene.h"

namespace {

constexpr double kGradientMax = 2e-4;  // of 1/z per pixel: about 13 units of Z

struct Plane {
  double iz0, gx, gy, cx, cy;  // 1/z = iz0 + gx (x - cx) + gy (y - cy)
  double at(double x, double y) const { return iz0 + gx * (x - cx) + gy * (y - cy); }
};

struct Quad {
  std::vector<ScreenVertex> v;
  bool reversed;
};

// A convex polygon (a quad unless asked otherwise) on a circle of radius r around (cx, cy), with its left side running
// down the ring (or reversed, up it, with the back-face flag).
Quad random_quad(std::mt19937& rng, double cx, double cy, double r, const Plane& plane, int vertices) {
  std::uniform_real_distribution<double> jitter(-0.5, 0.5);
  Quad q;
  q.reversed = rng() & 1;
  double base = std::uniform_real_distribution<double>(0, 6.2832)(rng);
  const double turn = 6.2832 / vertices;
  for (int k = 0; k < vertices; ++k) {
    double t = base + (q.reversed ? 1 : -1) * (k * turn + 0.9 * turn * jitter(rng));
    double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
    q.v.push_back({float(x), float(y), float(1.0 / plane.at(x, y))});
  }
  return q;
}

class OracleScene : public SpanScene {
 protected:
  std::vector<Plane> planes;
  std::vector<std::vector<OracleRun>> cover;
  std::vector<int> owner;       // nearest quad per pixel, -1 none
  std::vector<double> nearest;  // its 1/z
  std::vector<double> second;   // the next covering 1/z, or -1

  // n quads of radius 4..60; flat quads get 1/z from distinct depth words, tilted
  // ones planes in separate slabs of 1/z so that no two intersect.
  void build(uint32_t seed, bool tilted, int vertices = 4, int count = 0) {
    std::mt19937 rng(seed);
    g3d_batch.count = 0;
    polys.clear();
    planes.clear();
    cover.clear();
    frame.clear();
    depth.clear();
    int n = count ? count : 100 + int(rng() % 401);
    std::vector<int> words(60000 - 100);
    for (size_t i = 0; i < words.size(); ++i) words[i] = int(i) + 100;
    std::shuffle(words.begin(), words.end(), rng);
    std::vector<int> slab(n);
    for (int i = 0; i < n; ++i) slab[i] = i;
    std::shuffle(slab.begin(), slab.end(), rng);
    std::uniform_real_distribution<double> unit(0, 1);
    const double g_max = kGradientMax, r_max = 60;
    for (int i = 0; i < n; ++i) {
      double r = 4 + unit(rng) * (r_max - 4);
      double cx = r + unit(rng) * (kW - 2 * r), cy = r + unit(rng) * (kH - 2 * r);
      Plane pl{};
      pl.cx = cx, pl.cy = cy;
      if (tilted) {
        pl.gx = (2 * unit(rng) - 1) * g_max;
        pl.gy = (2 * unit(rng) - 1) * g_max;
        pl.iz0 = 0.1 + slab[i] * (4 * r_max * g_max + 1e-4);
      } else {
        pl.iz0 = (words[i] + 0.5) / 1024.0;
      }
      Quad q = random_quad(rng, cx, cy, r, pl, vertices);
      PolygonRecord* rec = add(q.v, 3, 0, &sets[1 + i % 255]);
      rec->reversed = q.reversed;
      planes.push_back(pl);
      cover.push_back(oracle_cover(q.v, q.reversed));
    }
    owner.assign(kW * kH, -1);
    nearest.assign(kW * kH, -1.0);
    second.assign(kW * kH, -1.0);
    for (int i = 0; i < n; ++i)
      for (const OracleRun& run : cover[i])
        for (int x = run.x0; x < run.x0 + run.n; ++x) {
          size_t at = size_t(run.line) * kW + x;
          double iz = tilted ? planes[i].at(x, run.line) : double(1.0f / polys[i].xyz[0].depth);
          if (iz > nearest[at]) {
            second[at] = nearest[at];
            nearest[at] = iz;
            owner[at] = i;
          } else if (iz > second[at]) {
            second[at] = iz;
          }
        }
  }

  // Frame and depth against the oracle for parallel polygons; the counts of wrong
  // pixels and words.
  std::pair<int, int> compare_parallel() {
    int bad_frame = 0, bad_depth = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        int o = owner[size_t(y) * kW + x];
        uint16_t want = o < 0 ? 0 : rast_depth_word(rast_depth_z(1.0f / polys[o].xyz[0].depth));
        bad_frame += frame.px(x, y) != colour_of(o);
        bad_depth += depth.word(x, y) != want;
      }
    return {bad_frame, bad_depth};
  }

  uint8_t colour_of(int quad) const { return quad < 0 ? 0 : uint8_t(1 + quad % 255); }

  // Pixels from the start of the owner's run on this line.
  int from_run_start(int x, int y) const {
    int o = owner[size_t(y) * kW + x], k = 0;
    while (x - k - 1 >= 0 && owner[size_t(y) * kW + x - k - 1] == o) ++k;
    return k;
  }
};

TEST_F(OracleScene, ParallelQuadsMatchTheOracleExactly) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    build(seed, false);
    render();
    auto [bad_frame, bad_depth] = compare_parallel();
    EXPECT_EQ(bad_frame, 0) << "seed " << seed;
    EXPECT_EQ(bad_depth, 0) << "seed " << seed;
    ASSERT_TRUE(frame.guard_intact() && depth.guard_intact()) << "seed " << seed;
  }
}

TEST_F(OracleScene, TiltedQuadsMatchWhereTheDepthsAreApart) {
  for (uint32_t seed = 100; seed < 120; ++seed) {
    build(seed, true);

    render();
    int checked = 0, bad_frame = 0, bad_depth = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        size_t at = size_t(y) * kW + x;
        int o = owner[at];
        // Two pixels' worth of the steepest gradient, along x and y.
        if (o >= 0 && second[at] >= 0 && nearest[at] - second[at] <= 2 * 2 * kGradientMax) continue;
        ++checked;
        bad_frame += frame.px(x, y) != colour_of(o);
        if (o < 0) {
          bad_depth += depth.word(x, y) != 0;
          continue;
        }
        double want = rast_depth_word(rast_depth_z(nearest[at]));
        double tolerance = 1 + from_run_start(x, y) / 64.0;
        bad_depth += std::abs(depth.word(x, y) - want) > tolerance;
      }
    EXPECT_GT(checked, kW * kH / 2);
    EXPECT_EQ(bad_frame, 0) << "seed " << seed;
    EXPECT_EQ(bad_depth, 0) << "seed " << seed;
  }
}

TEST_F(OracleScene, SpansOfALineAreDisjointSortedAndCoverTheOraclePixels) {
  for (uint32_t seed = 200; seed < 205; ++seed) {
    build(seed, false);
    for (uint32_t i = 0; i < g3d_batch.count; ++i) record_spans_of(&g3d_batch.records[i]);
    forget_recorded_spans();
    render();
    std::vector<std::vector<RecordedSpan>> lines(kH);
    std::vector<int> last_of_slot(g3d_batch.count, -1);  // line * kW + x of the slot's last span
    for (const RecordedSpan& s : recorded_spans) {
      ASSERT_GE(s.count, 1);
      int at = s.line * kW + s.x;
      EXPECT_GT(at, last_of_slot[s.slot]) << "a slot's spans come line by line, left to right";
      last_of_slot[s.slot] = at;
      lines[s.line].push_back(s);
    }
    for (int y = 0; y < kH; ++y) {
      auto& l = lines[y];
      std::sort(l.begin(), l.end(), [](const RecordedSpan& a, const RecordedSpan& b) { return a.x < b.x; });
      std::vector<int> got(kW, -1);
      for (size_t k = 0; k < l.size(); ++k) {
        if (k) {
          EXPECT_GE(l[k].x, l[k - 1].x + l[k - 1].count) << "overlap on line " << y;
        }
        for (int x = l[k].x; x < l[k].x + l[k].count; ++x) got[x] = l[k].slot;
      }
      for (int x = 0; x < kW; ++x) ASSERT_EQ(got[x], owner[size_t(y) * kW + x]) << x << "," << y;
    }
  }
}

// 512 polygons of 32 vertices: every edge of a full batch fits the pools.
TEST_F(OracleScene, AFullBatchOf32GonsCorruptsNothing) {
  build(7, false, 32, G3D_BATCH_RECORDS);
  render();
  auto [bad_frame, bad_depth] = compare_parallel();
  EXPECT_EQ(bad_frame, 0);
  EXPECT_EQ(bad_depth, 0);
  EXPECT_GT(sbuf.edge_count, 5u * 2560);  // five times what a pool of 2560 held
  EXPECT_TRUE(frame.guard_intact() && depth.guard_intact());
}

}  // namespace
