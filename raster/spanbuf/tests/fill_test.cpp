// Pixel rules of the untextured and affine variants and their fillers.
#include "raster/common/depth_word.h"
#include "raster/common/fixed.h"
#include "raster/spanbuf/variants.h"
#include "scene.h"
#include "src/sbuf_local.h"
#include "texture.h"

namespace {

// The ring goes down the left side first, the winding for records without reversed set. Right and
// bottom edges are exclusive, so square(100, 100, 100, z) covers pixels 100 to 199 both ways.
std::vector<ScreenVertex> square(float x0, float y0, float side, float z) {
  return {{x0, y0, z}, {x0, y0 + side, z}, {x0 + side, y0 + side, z}, {x0 + side, y0, z}};
}

class Fill : public SpanScene {
 protected:
  // Snapshot of both surfaces inside the viewport.
  std::vector<uint8_t> pixels() {
    std::vector<uint8_t> v;
    for (int y = 0; y < 40; ++y) v.insert(v.end(), frame.row(y), frame.row(y) + kW);
    return v;
  }
  std::vector<uint16_t> words() {
    std::vector<uint16_t> v;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < kW; ++x) v.push_back(depth.word(x, y));
    return v;
  }
  void fill_surfaces(uint8_t p, uint16_t w) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < kW; ++x) {
        frame.px(x, y) = p;
        std::memcpy(depth.row(y) + 2 * x, &w, 2);
      }
  }
};

// The outline shows the two ends of each visible run, cut where a nearer polygon
// covers it, and writes no depth.
TEST_F(Fill, AnOutlineMarksTheEndsOfItsRunsWithoutDepth) {
  add(square(100, 100, 100, 5), 2, 0, &sets[9]);
  add(square(140, 140, 20, 2), 3, 0, &sets[4]);
  add(square(300, 100, 1, 5), 2, 0, &sets[9]);  // one-pixel runs
  render();
  for (int x = 95; x < 205; ++x) {
    bool end = x == 100 || x == 139 || x == 160 || x == 199;
    bool near = x >= 140 && x < 160;
    EXPECT_EQ(frame.px(x, 150), end ? 9 : near ? 4 : 0) << x;
    if (!near) {
      EXPECT_EQ(depth.word(x, 150), 0) << x;
    }
  }
  EXPECT_EQ(frame.px(300, 100), 9);
  EXPECT_EQ(frame.px(301, 100), 0);
}

// The flat level reaches the set-ups through the record's own set-up routine.
float flat_level;
void (*flat_setup)(SbufSlot*, TextureFrame*, float);
// A set-up is a plain function pointer and carries no values of its own, so the routine and its
// level come through the two globals above. The float passed by the caller is ignored.
void chosen_flat_setup(SbufSlot* slot, TextureFrame* frame, float) { flat_setup(slot, frame, flat_level); }

TEST_F(Fill, AFlatLevelTakesTheRowBelowIt) {
  struct Case {
    void (*setup)(SbufSlot*, TextureFrame*, float);
    bool textured;
    int32_t texture_mode;  // the spans follow the record's modes
  } cases[] = {{sbuf_setup_solid_flatlit, false, 0},
               {sbuf_setup_affine_flatlit, true, 0},
               {sbuf_setup_affine_flatlit_keyed, true, 0},
               {sbuf_setup_persp_flatlit, true, 1},
               {sbuf_setup_persp_flatlit_keyed, true, 1}};
  for (const Case& c : cases) {
    sbuf_reset();
    g3d_batch.count = 0;
    flat_setup = c.setup;
    flat_level = 12.9f;
    PolygonRecord* r = add(square(0, 0, 16, 2), c.textured ? 4 : 3, 0, c.textured ? &textured : &sets[20], 0,
                           c.texture_mode);
    // With u = x and v = y, pixel (5, 5) samples texel 5 * 16 + 5 = 85, whose value is 1 + 85 % 7
    // = 2. Level 12.9 takes row 12, so the expected pixel is 2 + 3 * 12 = 38, or 20 + 36 = 56 for
    // the solid case.
    for (int i = 0; i < 4; ++i) r->uv[i] = {r->xyz[i].x, r->xyz[i].y};
    r->poly_flags = G3D_POLY_CALLBACK;
    r->span_setup_fn = chosen_flat_setup;
    render();
    uint8_t t = c.textured ? texels[5 * 16 + 5] : 20;
    EXPECT_EQ(frame.px(5, 5), shade[12 * 256 + t]);

  }
}

TEST_F(Fill, GouraudRowsWrapAtTheTopOfTheTable) {
  TestTexture tex(4, 3);
  struct Case {
    SbufDrawFn draw;
    bool textured;
  } cases[] = {{sbuf_draw_solid_gouraud, false},
               {sbuf_draw_affine_gouraud, true},
               {sbuf_draw_affine_gouraud_keyed, true}};
  for (const Case& c : cases)
    for (int32_t intensity : {0x3FFFFF, 0x400000}) {
      SbufSlot slot = texture_slot(tex, shade);
      slot.colour = 33;
      std::vector<SbufSpan> spans(1);
      spans[0] = SbufSpan{10, 4, 3, 0, 0, 0, 0, 0.5f, intensity, 0, nullptr};
      chain(&slot, spans);
      c.draw(&slot);
      // The row is the integer part of a 16.16 intensity modulo 64: 0x3FFFFF gives 63, and
      // 0x400000 gives 64, which wraps to 0.
      int row = intensity == 0x3FFFFF ? 63 : 0;
      uint8_t t = c.textured ? tex.texels[0] : 33;  // u = v = 0 plus the biases: texel (0, 0)
      EXPECT_EQ(frame.px(11, 3), shade[row * 256 + t]) << std::hex << intensity;
    }
}

// Every width member draws what the general member draws for the same span.
TEST_F(Fill, AffineWidthMembersEqualTheGeneralMember) {
  const SbufFillFn* families[] = {sbuf_family_affine_unlit, sbuf_family_affine_remap,
                                  sbuf_family_affine_gouraud};
  std::mt19937 rng(11);
  for (int lw = 3; lw <= 8; ++lw) {
    TestTexture tex(lw, uint32_t(lw));
    SbufSlot slot = texture_slot(tex, shade);
    // The fillers below take a span alone, so the slot's masks, biases and texels have to be in
    // the shared span state first.
    sbuf_begin_drawer(&slot);
    for (const SbufFillFn* family : families)
      for (int k = 0; k < 20; ++k) {
        // x + count is at most 299 + 300, so the span stays inside the row. The texture steps
        // reach 32 texels per pixel in either direction, and the 26-bit intensity goes well past
        // row 63, so rows and texture coordinates both wrap.
        SbufSpan sp{int32_t(rng() % 300), int32_t(1 + rng() % 300), 0, uint32_t(rng()), uint32_t(int32_t(rng()) >> 10),
                    int32_t(rng()), int32_t(rng()) >> 10, 0.5f, int32_t(rng() & 0x3FFFFFF), int32_t(rng()) >> 12,
                    nullptr};
        frame.clear();
        family[kRastGeneral](&sp);
        std::vector<uint8_t> general(frame.row(0), frame.row(0) + kW);
        // Without this clear a member that drew nothing would pass on the pixels of the general
        // one.
        frame.clear();
        // Index lw - 2 picks the member for width 1 << lw, from 1 for width 8 to 6 for width 256.
        family[lw - 2](&sp);
        EXPECT_TRUE(std::equal(general.begin(), general.end(), frame.row(0))) << "width " << (1 << lw);
      }
  }
}

TEST_F(Fill, KeyedAffineFillersSkipTexelZeroAndWriteThePlainDepth) {
  TestTexture tex(5, 21, true);
  struct Case {
    SbufFillFn keyed, plain;
  } cases[] = {{span_rec_affine_unlit_keyed, span_rec_affine_unlit},
               {span_rec_affine_remap_keyed, span_rec_affine_remap},
               {span_rec_affine_gouraud_keyed, span_rec_affine_gouraud}};
  for (const Case& c : cases) {
    SbufSlot slot = texture_slot(tex, shade);
    slot.depth_step = -37;
    sbuf_begin_drawer(&slot);
    SbufSpan sp{7, 200, 2, 0x12345, 0x9000, 0x3000, 0x2400, 0.75f, 0x50000, 0x100, nullptr};
    fill_surfaces(0xEE, 0xBEEF);
    // The plain filler and the depth pass together give the expected result. The keyed filler does
    // both in one call, because a skipped pixel must keep its old depth too.
    c.plain(&sp);
    span_rec_depth_only(&sp);
    std::vector<uint8_t> plain_px = pixels();
    std::vector<uint16_t> plain_words = words();
    fill_surfaces(0xEE, 0xBEEF);
    c.keyed(&sp);
    int skipped = 0;
    for (int k = 0; k < sp.count; ++k) {
      // Leaving the biases aside, k = 10 gives u = 0x12345 + 0x5A000 = 0x6C345, column 6, and v =
      // 0x3000 + 0x16800 = 0x19800, row 1. Shifting v right by 11 puts the row number at bit 5, so
      // the index is 32 + 6 = 38.
      uint32_t u = uint32_t(fx_madd(int32_t(sp.a) + slot.u_bias, k, int32_t(sp.b)));
      uint32_t v = uint32_t(fx_madd(sp.c + slot.v_bias, k, sp.d));
      uint8_t t = tex.texels[((v >> (16 - 5)) & slot.v_mask) + ((u & slot.u_mask) >> 16)];
      size_t at = size_t(2) * kW + 7 + k;
      if (t == 0) {
        ++skipped;
        EXPECT_EQ(frame.px(7 + k, 2), 0xEE);
        EXPECT_EQ(depth.word(7 + k, 2), 0xBEEF);
      } else {
        EXPECT_EQ(frame.px(7 + k, 2), plain_px[at]);
        EXPECT_EQ(depth.word(7 + k, 2), plain_words[at]);
      }
    }
    // With too few zero texels in the texture the skip branch above would prove little.
    EXPECT_GT(skipped, 20);
  }
}

// Every word is the saturated word of its own pixel's Z, whether the span starts on
// a 4-byte boundary or not, whatever is left after blocks of eight, and whether Z
// leaves the word's range along it.
TEST_F(Fill, TheDepthWriteGivesEachPixelItsOwnSaturatedWord) {
  struct Case {
    int x, count;
    float inv_z;
    int32_t step;
  } cases[] = {{10, 6, 1.0f, 0}, {11, 6, 1.0f, 3000}, {11, 1, 0.5f, 0},
               {20, 50, 63.9f, 2000},   // runs past the nearest word
               {21, 50, 0.01f, -30},    // runs below 0
               {0, 640, 30.0f, -3000},
               {13, 8, 1.0f, 1000},     // eight at a time, then nothing left
               {14, 16, 2.0f, -500}, {5, 23, 1.0f, 700}};
  for (const Case& c : cases) {
    depth.clear();
    SbufSlot slot{};
    slot.depth_step = c.step;
    sbuf_begin_drawer(&slot);
    SbufSpan sp{c.x, c.count, 7, 0, 0, 0, 0, c.inv_z, 0, 0, nullptr};
    span_rec_depth_only(&sp);
    // Z is stepped unsaturated and the clamp applies to the word alone. With Z as 1/z times 65536,
    // the 0.01 case starts at 655, and its step of -30 takes it below 0 at k = 22.
    const int32_t z = rast_depth_z(c.inv_z);
    for (int k = 0; k < c.count; ++k)
      ASSERT_EQ(depth.word(c.x + k, 7), rast_depth_word(fx_madd(z, k, c.step))) << c.x << " " << k;
    // The words on either side must stay clear. The 640-pixel span has no neighbours in its row,
    // so for it the guard band check at the end does this work.
    if (c.x + c.count < kW) {
      EXPECT_EQ(depth.word(c.x + c.count, 7), 0);
    }
    if (c.x > 0) {
      EXPECT_EQ(depth.word(c.x - 1, 7), 0);
    }
  }
  EXPECT_TRUE(depth.guard_intact());
}

}  // namespace
