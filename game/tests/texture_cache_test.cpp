/*
 * Checks the cache that hands out texture sets by file name and counts their holders in slots. A
 * base file such as hull.tex may have a mask, hull_m.tex, whose texels are colour indices; with
 * recolouring on, each Acquire of such a pair returns its own painted copy, otherwise the loaded
 * set itself is shared. The tests write small files to a scratch folder, create the cache, acquire
 * sets, read single texels and release what they took. The shade map must be in place before the
 * cache is created, while texture files are needed only by the time of Acquire.
 */
#include "front_fixture.h"
#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "game/texture_cache.h"
#include "platform/display_surface.h"

namespace {

// Base texels are palette entries whose green is the entry itself (the test
// shade map), so a base texel g picks shade row g x 63 / 255.
std::vector<uint8_t> Fill(uint32_t w, uint32_t h, uint8_t value) { return std::vector<uint8_t>(w * h, value); }

class TextureCacheTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    scratch_only = true;
    WriteBytes("parts.cmp", ShadeMapBytes());
  }
  void TearDown() override {
    // The tests leave the cache alive, so it is destroyed here before the base fixture goes.
    TextureCacheDestroy();
    FrontTest::TearDown();
  }
  static uint8_t Texel(TextureSet* set, uint32_t image, uint32_t level, int x, int y) {
    DisplaySurface* s = set->images[image].levels[level];
    // Rows are stepped by the surface's pitch, which need not equal the image's width.
    return s->pixels[y * s->format.pitch_bytes + x];
  }
  // A 4x4 two-level base of greens 255 / 0 / 128 / 64 by quadrant.
  static TexImage Base() {
    TexImage image{4, 4, {{}, {}}};
    image.levels[0] = {255, 255, 0, 0, 255, 255, 0, 0, 128, 128, 64, 64, 128, 128, 64, 64};
    // One texel per quadrant in the same order, so (1, 0) here matches (3, 0) on level 0.
    image.levels[1] = {255, 0, 128, 64};
    return image;
  }
};

TEST_F(TextureCacheTest, CopiesAreRecolouredThroughTheShadeRowOfTheBaseGreen) {
  // The two levels hold different indices, so a copy that painted level 1 from the mask's level 0
  // would show 64-based values instead of 128-based ones.
  TexImage mask{4, 4, {Fill(4, 4, 5), Fill(2, 2, 6)}};
  WriteBytes("hull.tex", TextureSetBytes({Base()}));
  WriteBytes("hull_m.tex", TextureSetBytes({mask}));
  ASSERT_TRUE(TextureCacheCreate());
  TextureSet* a = gTextureCache->Acquire("models\\hull.tex", 0, 0);
  // The general loader goes through the cache as well, and folder and letter case are ignored:
  // both names land in one slot, yet each caller gets its own copy.
  TextureSet* b = g3d_texset_load("HULL.TEX", 0, 0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  TextureCacheSlot* slot = gTextureCache->Find("hull.tex");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->count, 2);
  EXPECT_NE(a, slot->base);
  EXPECT_NE(a, slot->mask);
  // Level 0 from the mask's level 0 (index 5: 5 % 4 = 1), level 1 from its own level 1 (6).
  struct Row {
    uint32_t level;
    int x, y;
    uint8_t expected;
  } rows[] = {{0, 0, 0, 64 + 63}, {0, 3, 0, 64 + 0}, {0, 0, 3, 64 + 31}, {0, 3, 3, 64 + 15},
              {1, 0, 0, 128 + 63}, {1, 1, 0, 128 + 0}, {1, 0, 1, 128 + 31}, {1, 1, 1, 128 + 15}};
  // A painted texel is (index % 4) x 64 plus the shade row. At level 0 (0, 3) the mask's 5 gives
  // 64 and green 128 gives 128 x 63 / 255 = 31, so 95 is expected.
  for (const Row& r : rows) EXPECT_EQ(Texel(a, 0, r.level, r.x, r.y), r.expected) << r.level << " " << r.x << "," << r.y;
  gTextureCache->Release(a);
  EXPECT_EQ(slot->count, 1);
  g3d_texset_free(b);
  // The slot belongs to the cache's table, so its count can still be read after the last release,
  // though Find no longer returns it.
  EXPECT_EQ(slot->count, 0);
  EXPECT_EQ(gTextureCache->Find("hull.tex"), nullptr);
}

TEST_F(TextureCacheTest, ASmallerMaskIsScaledAndRecolourRepaintsOneIndex) {
  // A 2x2 one-level mask over the 4x4 two-level base: 5 6 / 7 5.
  TexImage mask{2, 2, {{5, 6, 7, 5}}};
  // Two base images share a mask file with a single image; the checks on image 1 show that it is
  // painted from that one too.
  WriteBytes("cab.tex", TextureSetBytes({Base(), Base()}));
  WriteBytes("cab_m.tex", TextureSetBytes({mask}));
  ASSERT_TRUE(TextureCacheCreate());
  TextureSet* set = gTextureCache->Acquire("cab.tex", 0, 0);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(Texel(set, 1, 0, 3, 0), 128 + 0);  // mask (1, 0) = 6, base green 0
  EXPECT_EQ(Texel(set, 1, 0, 0, 3), 192 + 31);  // mask (0, 1) = 7, base green 128
  EXPECT_EQ(Texel(set, 0, 1, 1, 1), 64 + 15);   // level 1 (2x2) reads the mask 1:1: 5, green 64
  // Index 6 moves to column 3, so its texels become 3 x 64 plus their old shade row, written into
  // the set already held.
  gTextureCache->Recolour(set, 6, 3);
  EXPECT_EQ(Texel(set, 1, 0, 3, 0), 192 + 0);   // column 3 now
  EXPECT_EQ(Texel(set, 1, 0, 0, 0), 64 + 63);   // index 5 untouched
  EXPECT_EQ(Texel(set, 0, 1, 1, 0), 192 + 0);   // the mip texel follows level 0
  // Recolour paints in place, so the 16 texels of level 0 are copied out for the comparison.
  std::vector<uint8_t> before(set->images[0].levels[0]->pixels, set->images[0].levels[0]->pixels + 16);
  gTextureCache->Recolour(set, 200, 1);         // an index the mask never holds
  EXPECT_EQ(std::memcmp(before.data(), set->images[0].levels[0]->pixels, 16), 0);
  gTextureCache->Release(set);
}

TEST_F(TextureCacheTest, SharedSetsWhileSuspendedAndRecolourLeavesThemAlone) {
  WriteBytes("arm.tex", TextureSetBytes({Base()}));
  WriteBytes("arm_m.tex", TextureSetBytes({TexImage{4, 4, {Fill(4, 4, 5), Fill(2, 2, 5)}}}));
  WriteBytes("leg.tex", TextureSetBytes({Base()}));
  ASSERT_TRUE(TextureCacheCreate());
  // While suspended, Acquire builds no copy: a masked file yields the slot's mask set and an
  // unmasked one its base.
  gTextureCache->SuspendRecolour();
  TextureSet* shared = gTextureCache->Acquire("arm.tex", 0, 0);
  TextureSet* plain = gTextureCache->Acquire("leg.tex", 0, 0);
  gTextureCache->ResumeRecolour();
  TextureCacheSlot* slot = gTextureCache->Find("arm.tex");
  ASSERT_TRUE(slot && shared && plain);
  EXPECT_EQ(shared, slot->mask);
  EXPECT_EQ(plain, gTextureCache->Find("leg.tex")->base);  // no mask: the base, shared, even when on
  EXPECT_EQ(gTextureCache->Acquire("leg.tex", 0, 0), plain);
  gTextureCache->Recolour(shared, 5, 2);
  // Still the raw mask index 5, not a shade. Painting a shared set would change it for every
  // holder and spoil the mask for later copies.
  EXPECT_EQ(Texel(shared, 0, 0, 0, 0), 5);
  TextureSet* copy = gTextureCache->Acquire("arm.tex", 0, 0);
  EXPECT_EQ(Texel(copy, 0, 0, 0, 0), 64 + 63);  // the mask was not repainted
  // The leg set is listed twice because it was acquired twice; its slot empties only when each
  // Acquire has had its Release.
  for (TextureSet* s : {copy, shared, plain, plain}) gTextureCache->Release(s);
  EXPECT_EQ(gTextureCache->Find("arm.tex"), nullptr);
  EXPECT_EQ(gTextureCache->Find("leg.tex"), nullptr);
}

TEST_F(TextureCacheTest, MissingFilesFallBackAndAFailedCopyLeavesNoSlot) {
  WriteBytes("missing.tex", TextureSetBytes({Base()}));
  ASSERT_TRUE(TextureCacheCreate());
  // A file that cannot be found is loaded from missing.tex, but the set keeps the name that was
  // asked for.
  TextureSet* fallback = gTextureCache->Acquire("nothere.tex", 0, 0);
  ASSERT_NE(fallback, nullptr);
  EXPECT_STREQ(fallback->name, "nothere.tex");
  gTextureCache->Release(fallback);
  gTextureCache->Release(nullptr);

  WriteBytes("gone.tex", TextureSetBytes({Base()}));
  WriteBytes("gone_m.tex", TextureSetBytes({TexImage{4, 4, {Fill(4, 4, 5), Fill(2, 2, 5)}}}));
  // Every allocation of an Acquire failing in turn (the base, the mask, then
  // the copy) leaves no slot behind, until one goes through.
  bool went_through = false;
  for (int allowed = 0; allowed < 64 && !went_through; ++allowed) {
    // Each round lets one more allocation through than the last, starting with none, so the
    // failure point moves step by step through the whole Acquire.
    fail_after = allowed;
    TextureSet* got = gTextureCache->Acquire("gone.tex", 0, 0);
    // Switched off before the checks, so that only the allocations of Acquire can fail.
    fail_after = -1;
    went_through = got != nullptr;
    if (got)
      gTextureCache->Release(got);
    else
      EXPECT_EQ(gTextureCache->Find("gone.tex"), nullptr) << allowed;
  }
  EXPECT_TRUE(went_through);
  // With the fallback file gone too, there is nothing left to load and Acquire returns null.
  std::filesystem::remove(scratch + "/missing.tex");
  EXPECT_EQ(gTextureCache->Acquire("other.tex", 0, 0), nullptr);
  // Looks at the whole table, since a count leaked by a failed round could sit in any slot.
  for (const TextureCacheSlot& slot : gTextureCache->slots) EXPECT_EQ(slot.count, 0);
}

TEST_F(TextureCacheTest, WithoutAShadeMapRecolouringIsOff) {
  std::filesystem::remove(scratch + "/parts.cmp");
  WriteBytes("wing.tex", TextureSetBytes({Base()}));
  WriteBytes("wing_m.tex", TextureSetBytes({TexImage{4, 4, {Fill(4, 4, 5), Fill(2, 2, 5)}}}));
  ASSERT_TRUE(TextureCacheCreate());
  EXPECT_EQ(gTextureCache->recolourOn, 0);
  // The report comes once, from creating the cache, before any set is asked for.
  EXPECT_EQ(Reported("recolouring off"), 1);
  TextureSet* set = gTextureCache->Acquire("wing.tex", 0, 0);
  // The result is the same as under SuspendRecolour: the mask set itself, shared and unpainted.
  EXPECT_EQ(set, gTextureCache->Find("wing.tex")->mask);
  gTextureCache->Release(set);
}

TEST_F(TextureCacheTest, AFullTableIsReported) {
  // With this 1x1 fallback every made-up name loads, so the table can be filled without writing a
  // file per slot.
  WriteBytes("missing.tex", TextureSetBytes({TexImage{1, 1, {{1}}}}));
  ASSERT_TRUE(TextureCacheCreate());
  std::vector<TextureSet*> held;
  // Each name is different and stays held, so each takes a slot of its own; a repeated name would
  // only raise a count.
  for (uint32_t i = 0; i < kTextureCacheSlots; ++i)
    held.push_back(gTextureCache->Acquire(("t" + std::to_string(i) + ".tex").c_str(), 0, 0));
  EXPECT_EQ(gTextureCache->Acquire("one_more.tex", 0, 0), nullptr);
  EXPECT_EQ(Reported("slots are in use"), 1);
  for (TextureSet* set : held) gTextureCache->Release(set);
}

}  // namespace
