// guiart: the description's keywords and faults, the bevelled buttons and
// panels, and the same bytes from two runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "art_description.h"
#include "panel_art.h"
#include "tools/tool_files.h"

namespace {

std::string Scratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  tools::ReadWholeFile(path, &bytes);
  return bytes;
}

// Entry i is the grey of level i, so an expected pixel value can be read as a brightness. The
// exceptions are the ends: black gives 1 because 0 is transparent, and white gives 254.
Palette Grey() {
  Palette p;
  uint8_t bytes[768];
  for (int i = 0; i < 256; ++i) bytes[i * 3] = bytes[i * 3 + 1] = bytes[i * 3 + 2] = uint8_t(i);
  p.FromBytes(bytes);
  return p;
}

TEST(ArtDescription, ReadsItsKeywords) {
  std::vector<ArtItem> items;
  std::string error;
  ASSERT_TRUE(ParseArtDescription("a.txt",
                                  "# art\n\npanel p.bmp 10 8 fill 1 2 3 border 4 5 6 thickness 1\n"
                                  "button b 20 10 face 100 100 100 bevel 2 rle\n"
                                  "background g.bmp 4 4 top 0 0 0 bottom 255 255 255 grid 2 9 9 9\n",
                                  &items, &error))
      << error;
  // The comment and the blank line yield no items.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, ArtItem::kPanel);
  // The third channel being 6 shows that the colour took exactly its three words, leaving
  // "thickness" to be read as the next option.
  EXPECT_EQ(items[0].second.b, 6);
  EXPECT_EQ(items[0].thickness, 1);
  EXPECT_TRUE(items[1].rle8);
  EXPECT_EQ(items[1].thickness, 2);
  EXPECT_EQ(items[2].grid, 2);
}

TEST(ArtDescription, FaultsNameFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"panel p.bmp 10 8\n", "d.txt:1: 'panel' needs 'fill'"},
      {"\nbutton b 0 10 face 1 1 1\n", "d.txt:2: width must be 1..4096, not '0'"},
      {"button b 10 10 face 1 1 300\n", "d.txt:1: face blue must be 0..255, not '300'"},
      {"background g 4 4 top 1 1 1\n", "d.txt:1: 'background' needs 'bottom'"},
      {"panel p 4 4 fill 1 1 1 bevel 2\n", "d.txt:1: 'panel' takes no 'bevel'"},
      {"sprite s 4 4\n", "d.txt:1: unknown keyword 'sprite'"},
      {"panel\n", "d.txt:1: 'panel' needs a name"},
      {"panel p 8 8 fill 1 1 1 canvas 4 9\n", "d.txt:1: canvas width must be 8..4096, not '4'"},
      {"background g 4 4 top 1 1 1 bottom 1 1 1 twinkle 1\n", "d.txt:1: 'twinkle' needs 'stars'"},
      {"background g 4 4 top 1 1 1 bottom 1 1 1 stars 5 1 twinkle 8\n", "d.txt:1: twinkle must be 0..7, not '8'"},
      {"panel p 4 4 fill 1 1 1 stars 5 1\n", "d.txt:1: 'panel' takes no 'stars'"},
  };
  for (auto [text, where] : cases) {
    std::vector<ArtItem> items;
    std::string error;
    EXPECT_FALSE(ParseArtDescription("d.txt", text, &items, &error)) << text;
    EXPECT_EQ(error, where);
  }
}

TEST(DescribedArt, BevelsPanelsAndGradients) {
  std::vector<ArtItem> items;
  std::string error;
  ASSERT_TRUE(ParseArtDescription("a.txt",
                                  "button b 6 4 face 100 100 100 bevel 1\npanel p 4 3 fill 50 50 50 border 200 200 200\n"
                                  "background g 2 3 top 0 0 0 bottom 200 200 200\n"
                                  "panel c 3 3 fill 50 50 50 thickness 0 canvas 5 3\n",
                                  &items, &error));
  std::vector<ArtImage> art = MakeDescribedArt(items, Grey());
  // Three pictures for the button, then one each for the panel, the background and the panel on a
  // canvas.
  ASSERT_EQ(art.size(), 6u);
  EXPECT_EQ(art[0].name, "b_up.bmp");
  EXPECT_EQ(art[1].name, "b_down.bmp");
  EXPECT_EQ(art[2].name, "b_blink.bmp");
  // Raised: light top and left, dark bottom and right; pressed the other way.
  const std::vector<uint8_t> up = {150, 150, 150, 150, 150, 50,  150, 100, 100, 100, 100, 50,
                                   150, 100, 100, 100, 100, 50,  50,  50,  50,  50,  50,  50};
  EXPECT_EQ(art[0].pixels, up);
  EXPECT_EQ(art[1].pixels[0], 50);
  // Index 6 + 1 is pixel (1, 1), just inside the bevel: 85 % of the face when pressed.
  EXPECT_EQ(art[1].pixels[6 + 1], 85);
  // Pixel 23 is the bottom right corner of 6 x 4, which is light when pressed.
  EXPECT_EQ(art[1].pixels[23], 150);
  // No "blink" colour is given, so the face is scaled to 140 %.
  EXPECT_EQ(art[2].pixels[6 + 1], 140);
  // A border of 2 around 4x3 leaves no fill; corners transparent.
  EXPECT_EQ(art[3].pixels, (std::vector<uint8_t>{0, 200, 200, 0, 200, 200, 200, 200, 0, 200, 200, 0}));
  // Three rows mix 0/2, 1/2 and 2/2 of the way from 0 to 200; the black first row becomes 1, as 0
  // would be transparent.
  EXPECT_EQ(art[4].pixels, (std::vector<uint8_t>{1, 1, 100, 100, 200, 200}));
  // On a canvas: centred, its corners and the canvas around it transparent.
  EXPECT_EQ(art[5].width, 5);
  // The 3 x 3 box starts at column (5 - 3) / 2 = 1. A thickness of 0 leaves only fill, yet the
  // corners are still cleared.
  EXPECT_EQ(art[5].pixels, (std::vector<uint8_t>{0, 0, 50, 0, 0, 0, 50, 50, 50, 0, 0, 0, 50, 0, 0}));
}

// Stars lie where their seed puts them in every phase; a twinkle phase only
// dims stars; another seed moves them.
TEST(DescribedArt, StarsKeepTheirPlacesAndTwinkle) {
  std::vector<ArtItem> items;
  std::string error;
  ASSERT_TRUE(ParseArtDescription("s.txt",
                                  "background a 64 48 top 0 0 0 bottom 0 0 0 stars 200 5\n"
                                  "background b 64 48 top 0 0 0 bottom 0 0 0 stars 200 5 twinkle 3\n"
                                  "background c 64 48 top 0 0 0 bottom 0 0 0 stars 200 6\n",
                                  &items, &error))
      << error;
  const std::vector<ArtImage> art = MakeDescribedArt(items, Grey());
  ASSERT_EQ(art.size(), 3u);
  int stars = 0, dimmed = 0;
  for (size_t i = 0; i < art[0].pixels.size(); ++i) {
    // The black gradient is drawn with index 1, so anything above it belongs to a star.
    stars += art[0].pixels[i] > 1;
    // Holds because every star draws its place, level and shape from the generator before the
    // twinkle phase is looked at; the phase cannot shift the stars that follow.
    if (art[1].pixels[i] != art[0].pixels[i]) ASSERT_GT(art[0].pixels[i], 1) << i;  // only stars change
    dimmed += art[1].pixels[i] < art[0].pixels[i];
  }
  // Counts pixels, not stars: stars may cover one another and crosses add arms, so the limit stays
  // below the 200 asked for.
  EXPECT_GT(stars, 150);
  // Phase 3 touches stars 3, 11, 19 and so on, 25 of the 200; those at the lowest level vanish
  // altogether.
  EXPECT_GT(dimmed, 0);
  EXPECT_NE(art[2].pixels, art[0].pixels);
  // The generator's state starts anew from the seed for each picture, so a second run gives the
  // same pixels.
  EXPECT_EQ(MakeDescribedArt(items, Grey())[1].pixels, art[1].pixels);
}

// A map of 2 x 1 cells on 6 x 3 pixels: cells (1..2, 1..1) and (4..5, 1..1)
// inside one-pixel gaps; the mask numbers them, each lit picture lights one.
TEST(DescribedArt, MapPicturesMaskAndLitCells) {
  std::vector<ArtItem> items;
  std::string error;
  ASSERT_TRUE(ParseArtDescription("m.txt", "map m 6 3 cells 2 1 face 100 100 100 lit 200 200 200\n", &items, &error))
      << error;
  std::vector<ArtImage> art = MakeDescribedArt(items, Grey());
  // The plain picture, the mask, then one lit picture per cell, so art[2] lights cell 1 and art[3]
  // cell 2.
  ASSERT_EQ(art.size(), 4u);
  EXPECT_EQ(art[0].name, "m.bmp");
  EXPECT_EQ(art[1].name, "m_mask.bmp");
  EXPECT_EQ(art[3].name, "m_2.bmp");
  // Cell 1 starts at 0 * 6 / 2 + 1 = 1 and ends before 1 * 6 / 2 = 3; its rows run from 1 to
  // before 3. Row 0 and columns 0 and 3 are therefore gaps.
  EXPECT_EQ(art[1].pixels, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 2, 2, 0, 1, 1, 0, 2, 2}));
  // Bevelled cells: the top-left corner light, the bottom-right dark.
  EXPECT_EQ(art[0].pixels[6 + 1], 150);
  // Pixel (2, 2) is the last one of cell 1.
  EXPECT_EQ(art[0].pixels[12 + 2], 50);
  EXPECT_EQ(art[2].pixels[6 + 1], 254);  // cell 1 lit: 300 % clamped, the palette's last ink
  EXPECT_EQ(art[2].pixels[6 + 4], 150);  // cell 2 as in the plain picture
  // Pixel (5, 2), the dark corner of cell 2, at half of the lit 200.
  EXPECT_EQ(art[3].pixels[12 + 5], 100);

  // Cell 5 is within the limit for a single swatch word but past the 2 x 2 = 4 cells, so the check
  // after the loop must catch it.
  const std::pair<const char*, const char*> faults[] = {
      {"map m 4 4 face 1 1 1\n", "m.txt:1: 'map' needs 'cells'"},
      {"map m 4 4 cells 2 2 face 1 1 1 swatch 5 1 1 1\n", "m.txt:1: swatch cell 5 is past the map's cells"},
      {"map m 4 4 cells 0 2 face 1 1 1\n", "m.txt:1: columns must be 1..16, not '0'"},
  };
  for (auto [text, where] : faults) {
    std::vector<ArtItem> bad;
    EXPECT_FALSE(ParseArtDescription("m.txt", text, &bad, &error)) << text;
    EXPECT_EQ(error, where);
  }
}

// Runs the built program itself: twice into separate directories to compare the files byte for
// byte, then once on a faulty description. WS_SOURCE_DIR and WS_GUIART must be defined by the
// build.
TEST(Guiart, SameBytesTwiceAndBadInputNamed) {
  const std::string palette = std::string(WS_SOURCE_DIR) + "/data/palettes/demo.txt";
  const std::string desc = std::string(WS_SOURCE_DIR) + "/data/gui/gallery.txt";
  const std::string a = Scratch("art_a"), b = Scratch("art_b");
  for (const std::string& dir : {a, b}) {
    std::system(("mkdir -p " + dir).c_str());
    ASSERT_EQ(std::system((std::string(WS_GUIART) + " --palette " + palette + " --out " + dir + " " + desc).c_str()),
              0);
  }
  // cursor13.bmp is the cursor written as RLE8, so the compressed form is compared as well.
  for (const char* name : {"gallery_back.bmp", "dialog_panel.bmp", "gallery_button_up.bmp",
                           "gallery_button_down.bmp", "gallery_button_blink.bmp", "cursor13.bmp"}) {
    const std::string bytes = ReadAll(a + "/" + name);
    // A BMP's two headers alone take 14 + 40 = 54 bytes. Without this check two empty results
    // would count as equal.
    EXPECT_GT(bytes.size(), 54u) << name;
    EXPECT_EQ(bytes, ReadAll(b + "/" + name)) << name;
  }
  const std::string bad = Scratch("bad_art.txt");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program starts.
  std::ofstream(bad) << "# art\npanel p.bmp 10 x fill 1 1 1\n";
  const std::string log = Scratch("bad_art.log");
  // Descriptions are parsed before any image is written, so this run ends with an error and leaves
  // the files in `a` as they were.
  EXPECT_NE(std::system((std::string(WS_GUIART) + " --palette " + palette + " --out " + a + " " + bad + " 2>" + log)
                            .c_str()),
            0);
  EXPECT_NE(ReadAll(log).find(bad + ":2: height must be 1..4096, not 'x'"), std::string::npos) << ReadAll(log);
}

}  // namespace
