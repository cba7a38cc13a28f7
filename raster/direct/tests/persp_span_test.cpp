#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "platform/rounding.h"
#include "raster/common/fixed.h"
#include "raster/common/recip.h"
#include "raster/direct/spans.h"
#include "raster/common/persp_fill.h"

namespace {

// A 16 x 16 level whose texel names its column and row: row * 16 + col.
struct Level16 {
  uint8_t texels[256];
  Level16() {
    for (int i = 0; i < 256; ++i) texels[i] = uint8_t(i);
  }
};

// Span state of a perspective polygon on that level: u/z, v/z and 1/z linear in x.
void bind_level(const Level16& lv, int mip) {
  DirectSpanState& s = rast_direct.span;
  s.mip_level = mip;
  s.level_pixels = lv.texels;
  s.log2_level_width = 4;
  s.u_mask = 15 << 16;
  s.v_mask = 15 << 4;
  s.row_pitch = 16;
  s.u_bias = 0x8000;
  s.v_bias = 0x7FFF;
  s.d_inv_z_dx = 0.0013f;
  s.d_u_z_dx = 0.137f;
  s.d_v_z_dx = -0.061f;
  s.inv_z_step16 = 16 * s.d_inv_z_dx;
  s.u_z_step16 = 16 * s.d_u_z_dx;
  s.v_z_step16 = 16 * s.d_v_z_dx;
}

struct Edges {
  DirectEdge left{}, right{};
};

Edges span_edges(int x0, int n, int line) {
  Edges e;
  e.left.x = x0 * 65536 - 0x5A3C;  // a fraction left of the first pixel
  e.right.x = (x0 + n) * 65536 - 0x0101;
  e.left.line = line;
  e.left.inv_z = 0.21f;
  e.left.u_z = 1.9f;
  e.left.v_z = 3.3f;
  return e;
}

// The expected texel of every pixel, written from the description of the runs: each
// pixel belongs to a first run (ending at the next multiple of 16, divided at the
// column after it), a full run (divided at its end column) or a last run (divided at
// its own last pixel; a one-pixel last run continues the previous run's stepping).
// exact: the opaque fillers (float, truncation); otherwise the translucent and keyed
// spans (double with float values kept, floor, 1/m for the last run when unlit).
std::vector<uint8_t> reference(const Edges& e, const Level16& lv, bool opaque, bool unlit_divide) {
  const DirectSpanState& s = rast_direct.span;
  const int L = s.mip_level;
  int32_t xl = fx_ceil_pixel(e.left.x), xr = fx_ceil_pixel(e.right.x);
  int x0 = xl >> 16, n = (xr >> 16) - x0;
  int32_t pre = xl - e.left.x;
  std::vector<uint8_t> out;
  if (n <= 0) return out;
  struct Q {
    float iz, uz, vz;
  };
  auto at = [&](Q q, double k) -> Q {  // q moved k pixels along x
    if (opaque) {
      float fk = float(k);
      return {q.iz + fk * s.d_inv_z_dx, q.uz + fk * s.d_u_z_dx, q.vz + fk * s.d_v_z_dx};
    }
    return {float(q.iz + k * s.d_inv_z_dx), float(q.uz + k * s.d_u_z_dx), float(q.vz + k * s.d_v_z_dx)};
  };
  auto step16 = [&](Q q, int sign) -> Q {
    if (opaque) return {q.iz + sign * s.inv_z_step16, q.uz + sign * s.u_z_step16, q.vz + sign * s.v_z_step16};
    return {float(q.iz + sign * double(s.inv_z_step16)), float(q.uz + sign * double(s.u_z_step16)),
            float(q.vz + sign * double(s.v_z_step16))};
  };
  auto uv = [&](Q q, float* u, float* v) {
    if (opaque) {
      float qq = 1.0f / q.iz;
      *u = q.uz * qq, *v = q.vz * qq;
    } else {
      *u = float(double(q.uz) / q.iz), *v = float(double(q.vz) / q.iz);
    }
  };
  auto conv = [&](double x) { return opaque ? rnd_trunc(x) : rnd_floor(x); };
  // Runs as (first column, length, divided end point or -1 for a continuation).
  int f = (x0 % 16) ? std::min(16 - x0 % 16, n) : 0;
  Q start = opaque ? Q{e.left.inv_z + float(pre) * (1.0f / 65536.0f) * s.d_inv_z_dx,
                       e.left.u_z + float(pre) * (1.0f / 65536.0f) * s.d_u_z_dx,
                       e.left.v_z + float(pre) * (1.0f / 65536.0f) * s.d_v_z_dx}
                   : at({e.left.inv_z, e.left.u_z, e.left.v_z}, pre / 65536.0);
  float us, vs;
  uv(start, &us, &vs);
  uint32_t U = 0, V = 0, dU = 0, dV = 0;
  Q boundary = step16(start, 1);
  for (int c = x0; c < x0 + n;) {
    int remaining = x0 + n - c;
    int len;
    Q end;
    double per_pixel;  // the translucent spans' reciprocal of the run
    float R;           // the opaque fillers' scaled reciprocal
    bool continuation = false;
    if (c == x0 && f > 0) {
      len = f;
      end = at(start, f);
      per_pixel = rast_recip_float[f];
      R = rast_recip_float[f] * 65536.0f;
      boundary = step16(end, 1);
    } else if (remaining > 16) {
      len = 16;
      end = boundary;
      per_pixel = 1.0 / 16;
      R = 4096.0f;
      boundary = step16(boundary, 1);
    } else {
      len = remaining;
      int m = len - 1;
      continuation = m == 0 && c != x0;
      if (opaque) {
        Q b = step16(boundary, -1);
        end = {b.iz + float(m) * s.d_inv_z_dx, b.uz + float(m) * s.d_u_z_dx, b.vz + float(m) * s.d_v_z_dx};
      } else {
        end = {float(boundary.iz - double(s.inv_z_step16) + m * double(s.d_inv_z_dx)),
               float(boundary.uz - double(s.u_z_step16) + m * double(s.d_u_z_dx)),
               float(boundary.vz - double(s.v_z_step16) + m * double(s.d_v_z_dx))};
      }
      per_pixel = m == 0 ? 0.0 : (unlit_divide ? 1.0 / m : double(rast_recip_float[m]));
      R = m == 0 ? 0.0f : rast_recip_float[m] * 65536.0f;
    }
    float ue, ve;
    uv(end, &ue, &ve);
    if (!continuation) {
      U = uint32_t(fx_add(conv(double(us) * 65536) >> L, s.u_bias));
      V = uint32_t(fx_add(conv(double(vs) * 65536) >> L, s.v_bias));
      if (opaque) {
        dU = uint32_t(rnd_trunc((ue - us) * R) >> L);
        dV = uint32_t(rnd_trunc((ve - vs) * R) >> L);
      } else {
        dU = uint32_t(rnd_floor((double(ue) - us) * per_pixel * 65536.0) >> L);
        dV = uint32_t(rnd_floor((double(ve) - vs) * per_pixel * 65536.0) >> L);
      }
    }
    for (int i = 0; i < len; ++i) {
      out.push_back(lv.texels[((V >> 12) & 0xF0) + ((U >> 16) & 15)]);
      U += dU;
      V += dV;
    }
    us = ue, vs = ve;
    c += len;
  }
  return out;
}

struct PartitionCase {
  int x0, n;
};
const PartitionCase kPartitions[] = {{5, 35}, {16, 32}, {3, 5}, {32, 1}, {20, 13}, {3, 47}, {32, 16}, {32, 17}, {5, 9}, {40, 9}, {64, 1}};

std::vector<uint8_t> run_span(Canvas& c, DirectSpanFn fn, const Edges& e) {
  for (int y = 0; y < c.height; ++y) std::memset(c.row(y), 0xEE, c.width);
  fn(&e.left, &e.right);
  int32_t x0 = fx_ceil_pixel(e.left.x) >> 16, x1 = fx_ceil_pixel(e.right.x) >> 16;
  std::vector<uint8_t> out;
  if (x1 > x0) out.assign(c.row(e.left.line) + x0, c.row(e.left.line) + x1);
  for (int x = 0; x < c.width; ++x) {
    if ((x < x0 || x >= x1) && c.at(x, e.left.line) != 0xEE) ADD_FAILURE() << "pixel " << x << " outside the span";
  }
  return out;
}

TEST(PerspSpan, RunPartitionMatchesThePerPixelReference) {
  Canvas c(128, 4);
  c.bind();
  Level16 lv;
  for (int mip : {0, 1}) {
    for (const PartitionCase& pc : kPartitions) {
      fresh_state();
      c.bind();
      bind_level(lv, mip);
      Edges e = span_edges(pc.x0, pc.n, 2);
      SCOPED_TRACE(testing::Message() << "x0 " << pc.x0 << " n " << pc.n << " mip " << mip);
      EXPECT_EQ(run_span(c, span_persp_unlit, e), reference(e, lv, true, false)) << "opaque";
      EXPECT_EQ(run_span(c, span_persp_unlit_keyed, e), reference(e, lv, false, true)) << "keyed";
      // The lit keyed routines differ from the unlit ones only in the last run's
      // reciprocal (a table read instead of a division): use an identity shade row.
      alignas(256) static uint8_t identity[256 * 64];
      for (int i = 0; i < 256; ++i) identity[i] = uint8_t(i);
      rast_direct.span.shade = identity;
      EXPECT_EQ(run_span(c, span_persp_remap_keyed, e), reference(e, lv, false, false)) << "remap keyed";
      EXPECT_EQ(run_span(c, span_persp_remap, e), reference(e, lv, true, false)) << "remap";
    }
  }
  EXPECT_TRUE(c.guard_intact());
}

TEST(PerspSpan, EmptyAndCrossedSpansDrawNothing) {
  Canvas c(64, 4);
  fresh_state();
  c.bind();
  Level16 lv;
  bind_level(lv, 0);
  Edges e = span_edges(10, 5, 1);
  e.right.x = e.left.x + 0x100;  // same ceiling pixel
  EXPECT_TRUE(run_span(c, span_persp_unlit, e).empty());
  e.right.x = e.left.x - 0x40000;
  EXPECT_TRUE(run_span(c, span_persp_unlit_blend, e).empty());
}

// The fillers' compile-time run scales are the reciprocal table's 1/n times S.
TEST(PerspSpan, RunScalesAreTheTablesReciprocals) {
  rast_init_reciprocals();
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(kPerspRuns[n].scale[2], rast_recip_float[n] * kPerspScale) << n;
    EXPECT_EQ(kPerspRuns[n].n[0], float(n));
  }
  EXPECT_EQ(kPerspRuns[16].scale[2], kPerspFullRunScale);
}

}  // namespace
