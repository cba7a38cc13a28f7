// The colour-map and texture tools, checked through the library's loaders.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "g3d/color_map.h"
#include "g3d/services.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "platform/host_services.h"
#include "tools/bmp8.h"
#include "tools/palette.h"

namespace {

namespace fs = std::filesystem;

// Must be a full path: the descriptions are written to a temporary folder, and texpack resolves
// names that do not start with a slash against the description's own folder.
const std::string kPalette = std::string(WS_SOURCE_DIR) + "/data/palettes/demo.txt";

// Runs the tools as separate processes and loads what they write inside the test process. Each
// test has its own services table and folder, so tests share no files; only the g3d_services
// pointer is global, and it is put back afterwards.
class TextureToolsTest : public ::testing::Test {
 protected:
  HostServices services{};
  HostServices* saved = nullptr;
  fs::path folder;

  void SetUp() override {
    sys_services_fill_defaults(&services);
    saved = g3d_services;
    g3d_services = &services;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the test and emptied first, so that output left by an interrupted
    // run cannot satisfy a check.
    folder = fs::temp_directory_path() / ("tools_" + std::string(info->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The table is a member of this fixture, so the global pointer must leave it before the
    // fixture is destroyed.
    g3d_services = saved;
    fs::remove_all(folder);
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  std::string WriteText(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // tool is started on it.
    std::ofstream(Path(name)) << text;
    return Path(name);
  }
  // Runs a command line; returns its exit code and keeps its standard error.
  int Run(const std::string& command, std::string* errors = nullptr) const {
    std::string err = Path("stderr.txt");
    // The redirections go at the end of the command, and both files are overwritten by the next
    // run, so errors holds the messages of this command alone.
    int status = std::system((command + " 2>" + err + " >" + Path("stdout.txt")).c_str());
    if (errors) {
      std::ifstream in(err);
      std::stringstream s;
      s << in.rdbuf();
      *errors = s.str();
    }
    // std::system returns a wait status, not the exit code itself; the macro extracts the code
    // that the tests compare with 0 and 1.
    return WEXITSTATUS(status);
  }
  static Palette Demo() {
    Palette p;
    std::string error;
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a Palette.
    EXPECT_TRUE(p.ReadDescription(kPalette, &error)) << error;
    return p;
  }
};

TEST_F(TextureToolsTest, CmapgenMapLoadsWithItsPaletteShadesAndOrderedBlend) {
  std::string out = Path("glass.cmp");
  ASSERT_EQ(Run(std::string(WS_CMAPGEN) + " --palette " + kPalette + " --blend 0.7 --out " + out), 0);
  ColorMap* map = g3d_colormap_load(out.c_str());
  ASSERT_NE(map, nullptr);
  Palette p = Demo();
  uint8_t bytes[768];
  p.ToBytes(bytes);
  EXPECT_EQ(std::memcmp(map->palette, bytes, 768), 0);
  ASSERT_NE(map->shade_table, nullptr);
  ASSERT_NE(map->blend_table, nullptr);
  for (int c = 0; c < 256; ++c) {
    // The table has a row of 256 entries per light level. At the top level, 63, each colour must
    // map to itself.
    ASSERT_EQ(map->shade_table[63 * 256 + c], c);
    ASSERT_EQ(map->shade_table[c], 0);  // level 0 is black, entry 0
  }
  // Half way down the grey ramp's top colour: the grey nearest to half of 255.
  EXPECT_EQ(map->shade_table[32 * 256 + 31], p.Nearest(130, 130, 130));
  // White over black is light grey, black over white dark grey: the mix is ordered.
  const Rgb& w_over_b = p.colours[map->blend_table[1 * 256 + 0]];
  // The row is the colour on top and the column the one beneath. At weight 0.7 white over black is
  // about 178 and black over white about 77; the limits of 150 and 105 leave room for the nearest
  // palette entry.
  const Rgb& b_over_w = p.colours[map->blend_table[0 * 256 + 1]];
  EXPECT_GT(w_over_b.r, 150);
  EXPECT_LT(b_over_w.r, 105);
  g3d_colormap_free(map);
}

TEST_F(TextureToolsTest, CmapgenSixteenBitFormKeepsTheFirstFiveColours) {
  std::string out = Path("deep.cmp");
  ASSERT_EQ(Run(std::string(WS_CMAPGEN) + " --palette " + kPalette + " --blend 0.5 --form16 --out " + out), 0);
  ColorMap* map = g3d_colormap_load(out.c_str());
  ASSERT_NE(map, nullptr);
  // Comparing the whole flag word also proves that no other flag is set. In this form the 8-bit
  // shade table must be absent and the 16-bit tables present.
  EXPECT_EQ(map->flags, G3D_CMAP_16BIT | G3D_CMAP_BLEND);
  EXPECT_EQ(map->shade_table, nullptr);
  ASSERT_NE(map->shade16, nullptr);
  ASSERT_NE(map->blend16, nullptr);
  // Each of these five columns must hold one value at all 64 levels, so light does not change
  // these colours.
  for (int c = 0; c < 5; ++c)
    for (int row = 0; row < 64; ++row) ASSERT_EQ(map->shade16[row * 256 + c], map->shade16[63 * 256 + c]);
  // The 5-bit-green variant: 255 over 0 at half weight is 128, reduced to 16.
  EXPECT_EQ(map->blend16[255 * 256 + 0], 128 >> 3);
  g3d_colormap_free(map);
}

// The bmp pattern reads RLE8 files as it reads plain ones.
TEST_F(TextureToolsTest, TexpackTakesRle8ImagesLikePlainOnes) {
  Bmp8 bmp;
  bmp.width = 32;
  bmp.height = 16;
  bmp.palette = Demo();
  // Every row starts with nine equal texels and goes on with changing ones, so the packed file has
  // to deal with both a run and unequal neighbours.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) bmp.pixels.push_back(uint8_t(x < 9 ? 40 : (x * 7 + y) % 200 + 20));
  std::string error;
  std::vector<uint8_t> sets[2];
  // The same pixels go through twice, stored plain and then packed, with descriptions that differ
  // only in the file name.
  for (int rle = 0; rle < 2; ++rle) {
    const std::string name = rle ? "packed" : "plain";
    ASSERT_TRUE(WriteBmp8(Path(name + ".bmp"), bmp, &error, rle == 1)) << error;
    std::string description =
        WriteText(name + ".txt", "palette " + kPalette + "\nimage tile 32 16 1 bmp " + name + ".bmp\nframe tile\n");
    ASSERT_EQ(Run(std::string(WS_TEXPACK) + " " + description + " " + Path(name + ".tex"), &error), 0) << error;
    std::ifstream in(Path(name + ".tex"), std::ios::binary);
    sets[rle].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Two empty files would compare equal, so the first is checked for content before the
  // comparison.
  EXPECT_FALSE(sets[0].empty());
  EXPECT_EQ(sets[0], sets[1]);
}

// Mask sets keep indices as given (no palette matching), halve by the most
// frequent index of each 2x2 block (the lowest on a tie), and the regions
// pattern paints bands of indices.
TEST_F(TextureToolsTest, TexpackMaskSetsKeepIndices) {
  Bmp8 bmp;
  bmp.width = 4;
  bmp.height = 4;
  bmp.palette = Demo();
  // Read as rows of four: 5 5 9 7, then 5 6 7 9, then 200 201 8 8, then 202 203 6 6. The 2x2
  // blocks give a clear majority, two ties and a block with no repeats.
  bmp.pixels = {5, 5, 9, 7, 5, 6, 7, 9, 200, 201, 8, 8, 202, 203, 6, 6};
  std::string error;
  ASSERT_TRUE(WriteBmp8(Path("m.bmp"), bmp, &error)) << error;
  std::string description = WriteText(
      "mask.txt", "palette " + kPalette + "\nflags uvs mask\nimage m 4 4 3 bmp m.bmp\nimage r 8 8 2 regions 5 6 7\n"
                  "frame m\nframe r\n");
  ASSERT_EQ(Run(std::string(WS_TEXPACK) + " " + description + " " + Path("mask.tex"), &error), 0) << error;
  TextureSet set{};
  ASSERT_EQ(g3d_texset_read(Path("mask.tex").c_str(), &set, 0, 0), 1);
  ASSERT_EQ(set.image_count, 2u);
  const uint8_t* l0 = set.images[0].levels[0]->pixels;
  EXPECT_EQ(std::memcmp(l0, bmp.pixels.data(), 16), 0);
  const uint8_t* l1 = set.images[0].levels[1]->pixels;
  EXPECT_EQ(l1[0], 5);    // 5 5 5 6
  EXPECT_EQ(l1[1], 7);    // 9 7 7 9: a tie, the lower
  EXPECT_EQ(l1[2], 200);  // four different: the lowest
  EXPECT_EQ(l1[3], 6);    // 8 8 6 6
  // The last level reduces 5, 7, 200 and 6, which all differ, to the lowest.
  EXPECT_EQ(set.images[0].levels[2]->pixels[0], 5);
  const uint8_t* r = set.images[1].levels[0]->pixels;
  EXPECT_EQ(r[0], 5);
  EXPECT_EQ(r[8 * 3], 6);
  EXPECT_EQ(r[8 * 7 + 7], 7);  // the last band takes the rest
  // Row 3 of the halved image comes from rows 6 and 7, both inside the band of 7.
  EXPECT_EQ(set.images[1].levels[1]->pixels[4 * 3], 7);
  // The set itself is a local variable, so only what the loader allocated inside it is freed.
  g3d_texset_free_contents(&set);
  WriteText("bad.txt", "palette " + kPalette + "\nflags mask\nimage m 4 4 1 panels #808080\nframe m\n");
  EXPECT_EQ(Run(std::string(WS_TEXPACK) + " " + Path("bad.txt") + " " + Path("bad.tex"), &error), 1);
  EXPECT_NE(error.find("bad.txt:3"), std::string::npos) << error;
}

// A 64x32 keyed BMP: in the top half every fourth column is key (2 key texels
// per 2x2 block: key), in the bottom half only every other row of those columns
// is (1 key texel per block: opaque). Opaque texels are near black, which must
// not become the key.
TEST_F(TextureToolsTest, TexpackKeyedSetWithFourMipsLoads) {
  Bmp8 bmp;
  bmp.width = 64;
  bmp.height = 32;
  bmp.palette = Demo();
  // Changes the image's palette only; the description still names the demo palette. The index 200
  // therefore cannot simply be copied and has to be matched by colour.
  bmp.palette.colours[200] = Rgb{9, 9, 9};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      bool key = x % 4 == 0 && (y < 16 || y % 2 == 0);
      bmp.pixels.push_back(key ? 0 : 200);
    }
  std::string error;
  ASSERT_TRUE(WriteBmp8(Path("vent.bmp"), bmp, &error)) << error;
  std::string description = WriteText("vent.txt", "palette " + kPalette +
                                                        "\nflags uvs\n"
                                                        "image vent 64 32 4 bmp vent.bmp key\n"
                                                        "frame solid 33\nframe vent\n");
  ASSERT_EQ(Run(std::string(WS_TEXPACK) + " " + description + " " + Path("vent.tex"), &error), 0) << error;
  TextureSet* set = g3d_texset_load(Path("vent.tex").c_str(), 0, 0);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->frame_count, 2u);
  // A solid frame has a colour index and no image, while the frame after it must point into the
  // set's own image array.
  EXPECT_EQ(set->frames[0]->image, nullptr);
  EXPECT_EQ(set->frames[0]->color, 33u);
  ASSERT_EQ(set->frames[1]->image, &set->images[0]);
  const TextureImage& image = set->images[0];
  EXPECT_TRUE(image.flags & G3D_IMAGE_KEYED);
  ASSERT_EQ(image.level_count, 4u);
  // Halving both sides quarters the size each time: 64 x 32, 32 x 16, 16 x 8 and 8 x 4.
  const int bytes[4] = {2048, 512, 128, 32};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(image.levels[k]->format.frame_bytes, bytes[k]);
  const uint8_t* level1 = image.levels[1]->pixels;
  // Level 1 is 32 texels wide. Its texel 0 covers columns 0 and 1, one of them key, and texel 1
  // covers columns 2 and 3, which have no key. Row 12 covers rows 24 and 25, of which only row 24
  // is keyed.
  EXPECT_EQ(level1[0 * 32 + 0], 0);    // top half: key column survives
  EXPECT_NE(level1[0 * 32 + 1], 0);
  EXPECT_NE(level1[12 * 32 + 0], 0);   // bottom half: one key texel, opaque
  const int near_black = Demo().Nearest(9, 9, 9, 1);  // texpack maps to the description's palette
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < bytes[k]; ++i) {
      uint8_t t = image.levels[k]->pixels[i];
      // Holds at every level, so halving must not mix key texels into the opaque colour and
      // produce a third index.
      ASSERT_TRUE(t == 0 || t == near_black) << k << " " << i;
    }
  g3d_texset_free(set);
}

TEST_F(TextureToolsTest, TexpackReportsDescriptionErrorsWithFileAndLine) {
  struct Case {
    const char* body;
    const char* message;
  };
  const Case cases[] = {
      {"frame solid 3\n", "no palette line"},
      {"palette P\nimage a 48 16 1 panels #808080\nframe a\n", "vent.txt:2: width and height"},
      {"palette P\nimage a 16 16 6 panels #808080\nframe a\n", "vent.txt:2: level count must be 1..4"},
      {"palette P\nimage a 16 16 1 waves #808080\nframe a\n", "vent.txt:2: unknown pattern"},
      {"palette P\nimage a 16 16 1 grille #808080 4\nframe a\n", "vent.txt:2: grille makes holes"},
      {"palette P\nframe b\n", "vent.txt:2: no image named b"},
      {"palette P\nflags shiny\n", "vent.txt:2: unknown flag"},
      {"palette P\n", "at least one frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::string body = c.body;
    size_t at = body.find("palette P");
    // The nine characters of the placeholder give way to the real palette path. The body without
    // it is left alone, as it tests the missing palette line.
    if (at != std::string::npos) body.replace(at, 9, "palette " + kPalette);
    std::string errors;
    EXPECT_EQ(Run(std::string(WS_TEXPACK) + " " + WriteText("vent.txt", body) + " " + Path("o.tex"), &errors), 1);
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

TEST_F(TextureToolsTest, DemoSetsLoadWithTheirShapes) {
  struct Case {
    const char* name;
    uint32_t frames, images;
    int width, height;
    uint32_t levels;
    bool keyed;
  };
  // The paints row has frames but no images, so its size, level and key columns are unused: the
  // checks on them are skipped when the image count is 0.
  const Case cases[] = {
      {"checker", 1, 1, 8, 8, 1, false},   {"floorgrid", 1, 1, 16, 16, 2, false},
      {"hazard", 1, 1, 32, 32, 3, false},  {"plates", 1, 1, 64, 64, 4, false},
      {"bricks", 1, 1, 128, 64, 4, false}, {"grass", 1, 1, 256, 256, 4, false},
      {"grille", 1, 1, 64, 64, 3, true},   {"conveyor", 4, 4, 32, 16, 2, false},
      {"paints", 5, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string(WS_DATA_DIR) + "/textures/" + c.name + ".tex";
    TextureSet* set = g3d_texset_load(path.c_str(), 0, 0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->frame_count, c.frames);
    EXPECT_EQ(set->image_count, c.images);
    // Frame i must show image i, which for the four conveyor frames also checks their order.
    for (uint32_t i = 0; i < c.frames && c.images > 0; ++i) EXPECT_EQ(set->frames[i]->image, &set->images[i]);
    if (c.images > 0) {
      EXPECT_EQ(set->images[0].levels[0]->format.width, c.width);
      EXPECT_EQ(set->images[0].levels[0]->format.height, c.height);
      EXPECT_EQ(set->images[0].level_count, c.levels);
      EXPECT_EQ((set->images[0].flags & G3D_IMAGE_KEYED) != 0, c.keyed);
    }
    g3d_texset_free(set);
  }
}

TEST_F(TextureToolsTest, TexviewWritesAReadableBmpOfAFrameLevelAndOfAShadeTable) {
  std::string set = std::string(WS_DATA_DIR) + "/textures/conveyor.tex";
  Bmp8 bmp;
  std::string error;
  const std::string bmp_path = Path("belt.bmp");
  // The same request in three argument orders: file first, file between the flags, and file after
  // a double dash.
  for (const std::string& args : {set + " --frame 2 --level 1 --out " + bmp_path,
                                  "--frame 2 --level 1 " + set + " --out " + bmp_path,
                                  "--frame 2 --level 1 --out " + bmp_path + " -- " + set}) {
    SCOPED_TRACE(args);
    // Without this, the file from the previous order would let a run that wrote nothing pass.
    fs::remove(bmp_path);
    ASSERT_EQ(Run(std::string(WS_TEXVIEW) + " " + args), 0);
    ASSERT_TRUE(ReadBmp8(Path("belt.bmp"), &bmp, &error)) << error;
    EXPECT_EQ(bmp.width, 16);
    EXPECT_EQ(bmp.height, 8);
    // A file header of 14 bytes, an info header of 40, 256 palette entries of 4 bytes and 128
    // pixels. The rows are 16 wide, already a multiple of four, so they need no padding.
    EXPECT_EQ(fs::file_size(Path("belt.bmp")), 14u + 40u + 1024u + 16u * 8u);
  }

  std::string map = std::string(WS_DATA_DIR) + "/palettes/demo.cmp";
  // Given a colour map instead of a set, the tool draws the shade table with a column per colour
  // and a row per level.
  ASSERT_EQ(Run(std::string(WS_TEXVIEW) + " " + map + " --out " + Path("shade.bmp")), 0);
  ASSERT_TRUE(ReadBmp8(Path("shade.bmp"), &bmp, &error)) << error;
  EXPECT_EQ(bmp.width, 256);
  EXPECT_EQ(bmp.height, 64);
  EXPECT_EQ(bmp.pixels[100], 100);  // the top row is level 63: the colours themselves

  // The conveyor set has four frames, so 9 is out of range and must end in exit code 1 with a
  // message.
  EXPECT_EQ(Run(std::string(WS_TEXVIEW) + " " + set + " --frame 9 --out " + Path("none.bmp"), &error), 1);
  EXPECT_NE(error.find("no frame 9"), std::string::npos);
}

}  // namespace
