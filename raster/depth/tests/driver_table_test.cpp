// All 32 depth drivers through the library's depth-mode dispatch: each pixel it
// draws follows its driver's formula, keyed drivers write no depth over texel 0,
// and every drawn pixel, blended ones included, stores its word.
#include <gtest/gtest.h>

#include <set>

#include "g3d/backends.h"
#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/polygon_dispatch.h"
#include "g3d/render_settings.h"
#include "g3d/texture_set.h"
#include "platform/rounding.h"
#include "raster/depth/drivers.h"
#include "target.h"

namespace {

// Three different values, so a wrong source shows in the result. The texel is non-zero because 0
// is the keyed value.
constexpr uint8_t kBackground = 3;
constexpr uint8_t kColour = 12;
constexpr uint8_t kTexel = 7;

// Owns everything a draw reads: target, tables, texture and frame. The library keeps pointers into
// it, so it must outlive the draws made with it.
struct Scene {
  Target t{48, 24};
  alignas(256) uint8_t shade[64 * 256];
  alignas(256) uint8_t blend[256 * 256];
  ColorMap map{};
  std::vector<uint8_t> texels = std::vector<uint8_t>(64);
  DisplaySurface level{};
  TextureImage image{};
  TextureFrame frame{};
  TextureSet set{};

  Scene(bool keyed) {
    fresh_state();
    rast_depth_register();
    g3d_invalidate_settings();
    g3d_reset_settings(0);
    // The limits are raised to the highest modes the tests ask for, so the requested mode is the
    // one that gets drawn.
    g3d_set_max_draw_mode(4);
    g3d_set_max_shading(3);
    g3d_set_max_texture_mode(1);
    t.bind();
    t.clear(kBackground, 0);
    for (int i = 0; i < 64 * 256; ++i) shade[i] = uint8_t((i & 255) + 5 * (i >> 8));
    // The two operands weigh differently, so swapping source and background changes the result: 12
    // over 3 gives 39, 3 over 12 gives 21.
    for (int i = 0; i < 256 * 256; ++i) blend[i] = uint8_t(3 * (i >> 8) + (i & 255));
    map.shade_table = shade;
    map.blend_table = blend;
    g3d_current_blend_map = &map;
    // Keyed: every other texel column is 0.
    for (int i = 0; i < 64; ++i) texels[i] = keyed && (i & 1) ? 0 : kTexel;
    level.format.width = level.format.height = 8;
    level.format.bits_per_pixel = 8;
    level.format.pitch_bytes = level.format.pitch_pixels = 8;
    level.pixels = texels.data();
    image.flags = keyed ? G3D_IMAGE_KEYED : 0;
    image.log2_width = 3;
    image.u_mask = image.v_mask = 7;
    image.level_count = 1;
    image.levels[0] = &level;
    frame.flags = G3D_FRAME_IMAGE;
    frame.color = kColour;
    frame.image = &image;
    set.frame_count = 1;
    set.frames[0] = &frame;
  }
  // The global points at this scene's map, which is about to go away.
  ~Scene() { g3d_current_blend_map = nullptr; }
};

struct Case {
  int32_t draw, shading, texture;
  bool translucent, keyed;
};

// The colour a drawn pixel must have over background d for a source colour c (the
// frame colour or the texel) at shade row `row`.
uint8_t expected(const Scene& s, const Case& c, int32_t row, uint8_t src, uint8_t d) {
  const bool lit = c.shading != 0;
  auto L = [&](uint8_t x) { return lit ? s.shade[row * 256 + x] : x; };
  if (!c.translucent) return L(src);
  // Keyed texels are blended first and shaded after; the other translucent drivers shade first.
  // With row 2, texel 7 and background 3, this gives 24 and then 34, while the other order gives
  // 17 and then 54.
  if (c.keyed && c.draw == 4) return L(s.blend[src * 256 + d]);
  return s.blend[L(src) * 256 + d];
}

// Runs 96 combinations of modes and flags. Several share a slot, since keying counts only for
// textured draws, and the set of slots gathered on the way shows at the end that no driver was
// left out.
TEST(DepthDriverTable, EveryDriverThroughTheDepthDispatch) {
  std::set<int32_t> slots;
  for (int32_t draw = 1; draw <= 4; ++draw)
    for (int32_t shading : {0, 1, 3})
      for (int32_t texture : {0, 1})
        for (bool translucent : {false, true})
          for (bool keyed : {false, true}) {
            const Case c{draw, shading, texture, translucent, keyed};
            int32_t slot = g3d_driver_slot(draw, shading, texture, translucent, keyed && draw == 4);
            ASSERT_GE(slot, 0);
            slots.insert(slot);
            Scene s(keyed);
            Poly p = quad(6.5f, 3.5f, 40.5f, 20.5f, 2.0f);
            for (int i = 0; i < 4; ++i) {
              // u runs over 32 texels and v over 16, so the 8 by 8 texture repeats and a keyed
              // draw meets both its solid and its empty columns.
              p.uv[i] = {i < 2 ? 0.0f : 32.0f, i == 0 || i == 3 ? 0.0f : 16.0f};
              p.intensity[i] = 0.25f;
            }
            PolygonRecord* rec = p.get();
            rec->draw_mode = draw;
            rec->shading = shading;
            rec->texture_mode = texture;
            rec->face_flags = translucent ? G3D_FACE_TRANSLUCENT : 0;
            rec->texture_set = &s.set;
            rec->frame_index = 0;
            rec->base_level = 0.5f;
            rec->flat_level = 0.1f;
            rec->color_map = &s.map;
            ASSERT_EQ(g3d_batch_draw_zbuf(rec), 1);
            SCOPED_TRACE(testing::Message() << "slot " << slot);

            if (draw <= 2) {  // points and outlines: drawn over, depth untouched
              // The plain frame colour is expected even when shading or translucency was asked
              // for.
              EXPECT_EQ(s.t.px(6, 3), kColour);
              for (uint16_t w : s.t.depth) ASSERT_EQ(w, 0);
              continue;
            }
            int32_t row = 0;
            // The levels are read from the record after the draw, so the row follows whatever
            // value the dispatch left there.
            if (shading == 1) row = rnd_floor(rec->flat_level);
            if (shading == 3) row = rnd_floor(rec->intensity[0] * 65536.0) >> 16;
            const uint8_t src = draw == 4 ? kTexel : kColour;
            int drawn = 0, skipped = 0;
            for (int y = 0; y < s.t.height; ++y)
              for (int x = 0; x < s.t.width; ++x) {
                // Edges at 6.5 and 40.5 round up to 7 and an exclusive 41, and the lines follow
                // the same rule.
                const bool inside = x >= 7 && x <= 40 && y >= 4 && y <= 20;
                // A zero word marks an undrawn pixel. This works because the buffer was cleared to
                // 0 and depth 2.0 stores 512.
                if (!inside || s.t.z(x, y) == 0) {
                  ASSERT_EQ(s.t.z(x, y), 0) << x << "," << y;
                  ASSERT_EQ(s.t.px(x, y), kBackground) << x << "," << y;
                  if (inside) ++skipped;
                  continue;
                }
                ++drawn;
                ASSERT_EQ(s.t.z(x, y), 512) << x << "," << y;
                ASSERT_EQ(s.t.px(x, y), expected(s, c, row, src, kBackground)) << x << "," << y;
              }
            // Without this, a driver that draws nothing would pass the loop above.
            EXPECT_GT(drawn, 0);
            // Keyed textured drivers leave texel-0 pixels, and their words, alone.
            if (keyed && draw == 4) {
              EXPECT_GT(skipped, 0);
            } else {
              EXPECT_EQ(skipped, 0);
            }
          }
  EXPECT_EQ(slots.size(), size_t(G3D_DRIVER_COUNT));
}

// The dispatch's fall-backs reach this back end: translucent without a blend table
// draws opaque, a record without frames draws nothing.
TEST(DepthDriverTable, FallBacksThroughTheDepthDispatch) {
  Scene s(false);
  Poly p = quad(6.5f, 3.5f, 40.5f, 20.5f, 2.0f);
  PolygonRecord* rec = p.get();
  rec->draw_mode = 3;
  rec->face_flags = G3D_FACE_TRANSLUCENT;
  rec->texture_set = &s.set;
  rec->color_map = &s.map;
  // The current blend map is this same map, so the table is gone there too. A blended pixel would
  // be 3 * 12 + 3 = 39 instead of the plain 12.
  s.map.blend_table = nullptr;
  ASSERT_EQ(g3d_batch_draw_zbuf(rec), 1);
  EXPECT_EQ(s.t.px(20, 10), kColour);
  EXPECT_EQ(s.t.z(20, 10), 512);

  // The first draw left colours and words behind, and the final checks need an untouched target.
  s.t.clear(kBackground, 0);
  TextureSet empty{};
  rec->texture_set = &empty;
  // A set with no frames and a missing set both report 1, as a real draw does, so only the target
  // can show that nothing was drawn.
  ASSERT_EQ(g3d_batch_draw_zbuf(rec), 1);
  rec->texture_set = nullptr;
  ASSERT_EQ(g3d_batch_draw_zbuf(rec), 1);
  for (uint8_t c : s.t.frame) ASSERT_EQ(c, kBackground);
  for (uint16_t w : s.t.depth) ASSERT_EQ(w, 0);
}

}  // namespace
