/*
 * Writes small colour map files with predictable contents, loads them and checks the tables that
 * result. MapFile turns flags and a few fields into bytes, the loader reads them from a temporary
 * file, and the tests look up entries whose values follow from simple formulas. A file with a
 * wrong signature or too few bytes still yields a usable default map, whereas a missing file is an
 * error. The last tests cover the two global map pointers, which must start null.
 */
#include <cstdint>

#include "g3d/color_map.h"
#include "loader_fixture.h"

namespace {

struct MapFile {
  char signature[4] = {'W', 'C', 'M', 'P'};
  uint32_t flags = 0;
  float reals[3] = {0.5f, 2.0f, 3.0f};
  int variants16 = 2;  // blend16 variants written in the 16-bit form

  // Palette entry i = (i, 255 - i, i / 2); shade [l][c] = (l + c) & 255;
  // blend [s][d] = (s ^ d); blend16 variant v filled with 0x60 + v.
  std::vector<uint8_t> Build() const {
    Bytes b;
    // The header is 4 + 4 + 4 + 12 + 40 = 64 bytes and the palette 768, so the tables start at
    // byte 832. The truncation test relies on these offsets.
    b.raw(signature, 4).u32(1).u32(flags).f32(reals[0]).f32(reals[1]).f32(reals[2]).fill(40, 0);
    for (int i = 0; i < 256; ++i) {
      uint8_t e[3] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
      b.raw(e, 3);
    }
    // The 16-bit form carries no shade table; the loader builds its shades from the palette.
    if (!(flags & G3D_CMAP_16BIT))
      for (int l = 0; l < 64; ++l)
        for (int c = 0; c < 256; ++c) b.data.push_back(uint8_t(l + c));
    if (flags & G3D_CMAP_BLEND) {
      for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) b.data.push_back(uint8_t(s ^ d));
      if (flags & G3D_CMAP_16BIT)
        for (int v = 0; v < variants16; ++v) b.fill(65536, uint8_t(0x60 + v));
    }
    return b.data;
  }
};

class ColorMapTest : public LoaderTest {
 protected:
  void TearDown() override {
    // The globals may point at maps local to a test, so they are cleared before the next test. A
    // leftover blend map would also change what g3d_colormap_set_current does.
    g3d_current_shade_map = nullptr;
    g3d_current_blend_map = nullptr;
    LoaderTest::TearDown();
  }
  static void ExpectDefault(const ColorMap* map) {
    EXPECT_STREQ(map->name, G3D_CMAP_DEFAULT_NAME);
    EXPECT_EQ(map->flags, 0u);
    for (float r : map->header_reals) EXPECT_EQ(r, 1.0f);
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(map->palette[3 * i], i);
      ASSERT_EQ(map->palette[3 * i + 2], i);
    }
    ASSERT_NE(map->shade_table, nullptr);
    // Default shades scale the index by row / 64: 200 * 32 / 64 = 100 and 64 * 63 / 64 = 63. Row 0
    // is therefore black.
    EXPECT_EQ(map->shade_table[32 * 256 + 200], 100);
    EXPECT_EQ(map->shade_table[63 * 256 + 64], 63);
    for (int c = 0; c < 256; ++c) ASSERT_EQ(map->shade_table[c], 0);
    EXPECT_EQ(map->blend_table, nullptr);
  }
};

TEST_F(ColorMapTest, EightBitMapLoadsItsPaletteAndAlignedTables) {
  MapFile file;
  file.flags = G3D_CMAP_BLEND;
  ColorMap* map = g3d_colormap_load(Write("shiny.cmp", file.Build()).c_str());
  ASSERT_NE(map, nullptr);
  EXPECT_STREQ(map->name, "shiny.cmp");
  EXPECT_EQ(map->header_reals[1], 2.0f);
  // Three bytes per entry, so this is the green of entry 10: 255 - 10 = 245.
  EXPECT_EQ(map->palette[3 * 10 + 1], 245);
  ASSERT_NE(map->shade_table, nullptr);
  ASSERT_NE(map->blend_table, nullptr);
  // Rows are 256 bytes long, so aligning the table start puts each row on a 256-byte boundary too.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(map->shade_table) % 256, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(map->blend_table) % 256, 0u);
  EXPECT_EQ(map->shade_table[10 * 256 + 7], 17);
  // The source colour picks the row and the destination the column: 3 ^ 5 = 6.
  EXPECT_EQ(map->blend_table[3 * 256 + 5], 6);
  EXPECT_EQ(map->shade16, nullptr);
  EXPECT_TRUE(reports.empty());
  g3d_colormap_free(map);
}

TEST_F(ColorMapTest, NoBlendTableWithoutFlagBitZero) {
  ColorMap* map = g3d_colormap_load(Write("plain.cmp", MapFile{}.Build()).c_str());
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->shade_table, nullptr);
  EXPECT_EQ(map->blend_table, nullptr);
  g3d_colormap_free(map);
}

TEST_F(ColorMapTest, WrongSignatureGivesTheDefaultMapSilently) {
  MapFile file;
  file.signature[0] = 'X';
  ColorMap map = {};
  EXPECT_EQ(g3d_colormap_read(Write("odd.cmp", file.Build()).c_str(), &map), 1);
  ExpectDefault(&map);
  EXPECT_TRUE(reports.empty());
  // The map struct belongs to the test, so only its tables are released. Maps from
  // g3d_colormap_load go to g3d_colormap_free instead.
  g3d_colormap_free_tables(&map);
}

TEST_F(ColorMapTest, MissingFileIsTheOnlyFailure) {
  ColorMap map = {};
  EXPECT_EQ(g3d_colormap_read((folder / "none.cmp").c_str(), &map), 0);
  EXPECT_EQ(g3d_colormap_load((folder / "none.cmp").c_str()), nullptr);
}

TEST_F(ColorMapTest, TruncatedFileGivesTheDefaultMapWithADiagnostic) {
  MapFile file;
  file.flags = G3D_CMAP_BLEND;
  std::vector<uint8_t> whole = file.Build();
  // Inside the header, the palette, the shade table and the blend table.
  for (size_t keep : {size_t(10), size_t(64 + 100), size_t(832 + 5000), whole.size() - 1}) {
    SCOPED_TRACE(keep);
    // Old reports are dropped so that each cut has to produce its own diagnostic.
    reports.clear();
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(keep));
    ColorMap* map = g3d_colormap_load(Write("cut.cmp", cut).c_str());
    ASSERT_NE(map, nullptr);
    ExpectDefault(map);
    EXPECT_TRUE(Reported({"cut.cmp", "file ends"}));
    g3d_colormap_free(map);
  }
}

TEST_F(ColorMapTest, SixteenBitFormBuildsItsShadesAndReadsTheFiveBitGreenVariant) {
  MapFile file;
  file.flags = G3D_CMAP_16BIT | G3D_CMAP_BLEND;
  ColorMap* map = g3d_colormap_load(Write("deep.cmp", file.Build()).c_str());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->shade_table, nullptr);
  ASSERT_NE(map->shade16, nullptr);
  ASSERT_NE(map->blend16, nullptr);
  ASSERT_NE(map->blend_table, nullptr);
  EXPECT_EQ(map->blend_table[3 * 256 + 5], 6);
  // The file holds two 65536-byte variants, filled with 0x60 and 0x61. Reading 0x61 at both ends
  // shows that the first was skipped whole.
  EXPECT_EQ(map->blend16[0], 0x61);
  EXPECT_EQ(map->blend16[65535], 0x61);
  // Colours 0 to 4 keep the same value in each row, so shading does not darken them.
  for (int c = 0; c < 5; ++c)
    for (int row = 1; row < 64; ++row) ASSERT_EQ(map->shade16[row * 256 + c], map->shade16[c]) << c;
  // Colour 200 = (200, 55, 100) in 5-5-5: row 63 is one step of 1/64 toward
  // black, row 0 black.
  auto pack = [](int r, int g, int b) { return uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)); };
  // 200 * 63 / 64 = 196.9, 55 * 63 / 64 = 54.1 and 100 * 63 / 64 = 98.4, rounded to 197, 54 and 98
  // before being cut to five bits each.
  EXPECT_EQ(map->shade16[63 * 256 + 200], pack(197, 54, 98));
  EXPECT_EQ(map->shade16[200], 0);
  g3d_colormap_free(map);
}

TEST_F(ColorMapTest, SixteenBitFormWithoutItsSecondVariantIsTruncated) {
  MapFile file;
  file.flags = G3D_CMAP_16BIT | G3D_CMAP_BLEND;
  // The file now ends after the variant that the loader skips, so the one it needs is absent. The
  // result must be the plain 8-bit default, with no 16-bit shades left behind.
  file.variants16 = 1;
  ColorMap* map = g3d_colormap_load(Write("short.cmp", file.Build()).c_str());
  ASSERT_NE(map, nullptr);
  ExpectDefault(map);
  EXPECT_EQ(map->shade16, nullptr);
  EXPECT_TRUE(Reported({"short.cmp"}));
  g3d_colormap_free(map);
}

TEST_F(ColorMapTest, FirstCurrentMapStaysTheTranslucencyMap) {
  ColorMap a = {}, b = {}, c = {};
  g3d_colormap_set_current(&a);
  // The first call filled both pointers because no blend map was set; this one moves only the
  // shade map.
  g3d_colormap_set_current(&b);
  EXPECT_EQ(g3d_current_shade_map, &b);
  EXPECT_EQ(g3d_current_blend_map, &a);
  g3d_colormap_set_blend(&c);
  g3d_colormap_set_current(&a);
  EXPECT_EQ(g3d_current_blend_map, &c);
}

TEST_F(ColorMapTest, BlendSetFirstIsKeptByLaterCurrentMaps) {
  ColorMap a = {}, b = {};
  // An explicitly chosen blend map counts as set, so the first current map does not replace it.
  g3d_colormap_set_blend(&b);
  g3d_colormap_set_current(&a);
  EXPECT_EQ(g3d_current_shade_map, &a);
  EXPECT_EQ(g3d_current_blend_map, &b);
}

}  // namespace
