// Which rounding turns a perspective span's scaled start coordinate into 16.16:
// to nearest (halves to even) in the opaque depth fillers, toward zero in the
// direct back end's opaque fillers, toward minus infinity in the translucent and
// keyed depth spans. Read through the texel column of a one-pixel span at column
// 64 (no steps): with u bias 0x10000 - k the column is 1 exactly when the
// converted start is at least k.
#include <gtest/gtest.h>

#include "raster/depth/spans.h"
#include "raster/direct/spans.h"
#include "raster/direct/state.h"
#include "target.h"

namespace {

enum Scheme { kDepthOpaque, kDirectOpaque, kDepthKeyed };

constexpr int kLog2Width = 6;
uint8_t texels[1 << (kLog2Width + 1)];

// True when the scheme converts the scaled start s to at least k.
bool converts_to_at_least(Scheme scheme, float s, int32_t k) {
  fresh_state();
  rast_direct_reset();
  Target t(80, 2);
  for (int i = 0; i < (1 << kLog2Width); ++i) texels[i] = uint8_t(i == 0 ? 10 : i == 1 ? 20 : 30);
  const int32_t bias = 0x10000 - k;
  if (scheme == kDirectOpaque) {
    DirectSpanState& d = rast_direct.span;
    d.level_pixels = texels;
    d.log2_level_width = kLog2Width;
    d.u_mask = ((1 << kLog2Width) - 1) << 16;
    d.v_mask = 0;
    d.u_bias = bias;
    DirectEdge l{}, r{};
    l.x = 64 << 16;
    r.x = 65 << 16;
    l.inv_z = 1.0f;
    l.u_z = s / 65536.0f;
    span_persp_unlit(&l, &r);
  } else {
    DepthSpanState& d = rast_depth.span;
    d.texture_pixels = texels;
    d.log2_level_width = kLog2Width;
    d.u_mask = ((1 << kLog2Width) - 1) << 16;
    d.v_mask = 0;
    d.u_bias = bias;
    DepthEdge l{}, r{};
    l.x = 64 << 16;
    r.x = 65 << 16;
    l.inv_z = 1.0f;
    l.u_z = s / 65536.0f;
    (scheme == kDepthOpaque ? span_z_persp_unlit : span_z_persp_unlit_keyed)(&l, &r);
  }
  EXPECT_NE(t.px(64, 0), 0) << "the pixel was not drawn";
  return t.px(64, 0) == 20;
}

TEST(PerspRounding, ScaledStartByScheme) {
  const struct { Scheme scheme; float s; int32_t converted; } rows[] = {
      {kDepthOpaque, 7.75f, 8},  {kDepthOpaque, -7.75f, -8}, {kDepthOpaque, 2.5f, 2},
      {kDepthOpaque, 3.5f, 4},   {kDirectOpaque, 7.75f, 7},  {kDirectOpaque, -7.75f, -7},
      {kDirectOpaque, 2.5f, 2},  {kDepthKeyed, 7.75f, 7},    {kDepthKeyed, -7.75f, -8},
      {kDepthKeyed, 2.5f, 2},
  };
  for (const auto& r : rows) {
    EXPECT_TRUE(converts_to_at_least(r.scheme, r.s, r.converted)) << r.scheme << " " << r.s;
    EXPECT_FALSE(converts_to_at_least(r.scheme, r.s, r.converted + 1)) << r.scheme << " " << r.s;
  }
}

}  // namespace
