// Loading BMP files into surfaces, and what the loader refuses.
#include <memory>

#include "gui/image_file.h"
#include "gui_fixture.h"

namespace {

// Writes the bytes to the scratch folder and loads them by path. The result is null when the
// loader refuses the file; otherwise the caller owns the surface.
std::unique_ptr<Surface> Load(const std::vector<uint8_t>& file, bool unpacked, const char* name = "image.bmp") {
  return std::unique_ptr<Surface>(LoadImageFile(WriteFile(name, file).c_str(), unpacked));
}

// Reads the picture by drawing it, so plain and run-length surfaces can be compared alike. The
// canvas starts at 0, so pixels the surface does not draw come out as 0, and rows are joined top
// first without their padding.
std::vector<uint8_t> Pixels(Surface* s) {
  TestCanvas target(s->width, s->height, 0);
  s->DrawTo(&target.canvas, 0, 0, nullptr);
  std::vector<uint8_t> all;
  for (int y = 0; y < s->height; ++y) {
    std::vector<uint8_t> row = target.Row(y);
    all.insert(all.end(), row.begin(), row.end());
  }
  return all;
}

const std::vector<uint8_t> kEveryCode = {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 0, 0, 4, 4, 5, 6, 8, 0, 1};
// Six pixels a row, top row first. The file is stored bottom up, so the start of the stream shows
// up in the last row, and zeros stand where it sets no pixel.
const std::vector<uint8_t> kEveryCodePixels = {4, 5, 6, 8, 0, 0, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7, 1, 2, 3};

TEST(ImageFiles, PlainRowsAreBottomUpAndPaddedAndTopDownReadsAlike) {
  // 3 wide: 4 bytes a row, pitch 4.
  std::unique_ptr<Surface> up = Load(BuildBmp({.width = 3, .height = 2}, {7, 8, 9, 0, 1, 2, 3, 0}), false);
  ASSERT_TRUE(up);
  EXPECT_EQ(static_cast<MemorySurface*>(up.get())->pitch, 4);
  // The file's first row, 7 8 9, is the bottom one and comes out last. With height -2 the rows are
  // stored top first, so the swapped data gives the same picture.
  EXPECT_EQ(Pixels(up.get()), (std::vector<uint8_t>{1, 2, 3, 7, 8, 9}));
  std::unique_ptr<Surface> down = Load(BuildBmp({.width = 3, .height = -2}, {1, 2, 3, 0, 7, 8, 9, 0}), false);
  ASSERT_TRUE(down);
  EXPECT_EQ(Pixels(down.get()), Pixels(up.get()));
}

TEST(ImageFiles, ShortPlainRowsLeaveTheRestZero) {
  // 6 bytes for 12 pixels: the bottom row is full, the middle one gets two pixels and the top one
  // none.
  std::unique_ptr<Surface> s = Load(BuildBmp({.width = 4, .height = 3}, {1, 1, 1, 1, 2, 2}), false);
  ASSERT_TRUE(s);
  EXPECT_EQ(Pixels(s.get()), (std::vector<uint8_t>{0, 0, 0, 0, 2, 2, 0, 0, 1, 1, 1, 1}));  // the short row keeps what was read
}

TEST(ImageFiles, RleStaysRunsOrIsUnpacked) {
  const std::vector<uint8_t> file = BuildBmp({.width = 6, .height = 4, .compression = 1}, kEveryCode);
  std::unique_ptr<Surface> runs = Load(file, false);
  // The flag decides the surface type: false keeps the runs, true expands them into a
  // MemorySurface. Both must draw the same pixels.
  ASSERT_TRUE(dynamic_cast<RleSurface*>(runs.get()));
  EXPECT_EQ(Pixels(runs.get()), kEveryCodePixels);
  std::unique_ptr<Surface> unpacked = Load(file, true);
  ASSERT_TRUE(dynamic_cast<MemorySurface*>(unpacked.get()));
  EXPECT_EQ(Pixels(unpacked.get()), kEveryCodePixels);
  // Image size 0: the file size minus the data offset.
  std::unique_ptr<Surface> derived = Load(BuildBmp({.width = 6, .height = 4, .compression = 1, .image_size = 0}, kEveryCode), false);
  ASSERT_TRUE(derived);
  EXPECT_EQ(Pixels(derived.get()), kEveryCodePixels);
}

TEST(ImageFiles, NamesAndExtensions) {
  const std::vector<uint8_t> file = BuildBmp({}, {1, 2, 3, 4});
  // The content is the same valid BMP each time, so only the extension decides; its case does not
  // matter.
  for (const char* good : {"a.bmp", "b.BMP", "c.dib"}) EXPECT_TRUE(Load(file, false, good)) << good;
  for (const char* bad : {"d.png", "e"}) EXPECT_FALSE(Load(file, false, bad)) << bad;
  EXPECT_EQ(LoadImageFile(nullptr, false), nullptr);
  EXPECT_EQ(LoadImageFile("", false), nullptr);
  EXPECT_EQ(LoadImageFile(ScratchPath("missing.bmp").c_str(), false), nullptr);
}

TEST(ImageFiles, RefusedFiles) {
  const std::vector<uint8_t> row = {1, 2, 3, 4};
  struct Case {
    const char* what;
    // Each case spoils one property of an otherwise loadable file. 65540 is 65536 + 4, so a width
    // cut to 16 bits would pass as 4. The sizes of 1 << 30 reach far beyond the few bytes present,
    // once as the stated image size and once through the file size from which it is derived.
    std::vector<uint8_t> file;
  } cases[] = {
      {"24 bpp", BuildBmp({.bits = 24}, row)},
      {"2 planes", BuildBmp({.planes = 2}, row)},
      {"compression 2", BuildBmp({.compression = 2}, row)},
      {"header 12", BuildBmp({.info = 12}, row)},
      {"header 108", BuildBmp({.info = 108}, row)},
      {"width 0", BuildBmp({.width = 0}, row)},
      {"5000 wide", BuildBmp({.width = 5000}, row)},
      {"65540 wide", BuildBmp({.width = 65540}, row)},
      {"height beyond 4096 top-down", BuildBmp({.height = -5000}, row)},
      {"negative-height RLE8", BuildBmp({.width = 6, .height = -4, .compression = 1}, kEveryCode)},
      {"RLE size past the end", BuildBmp({.width = 6, .height = 4, .compression = 1, .image_size = 1 << 30}, kEveryCode)},
      {"derived RLE size past the end",
       BuildBmp({.width = 6, .height = 4, .compression = 1, .image_size = 0, .file_size = 1 << 30}, kEveryCode)},
  };
  // Both modes are tried, since a refusal must not depend on how the pixels would be stored.
  for (const Case& c : cases)
    for (bool unpacked : {false, true}) EXPECT_FALSE(Load(c.file, unpacked)) << c.what << " unpacked " << unpacked;
  std::vector<uint8_t> magic = BuildBmp({}, row);
  magic[1] = 'N';
  EXPECT_FALSE(Load(magic, false));
  std::vector<uint8_t> short_header = BuildBmp({}, row);
  // The two headers take 14 + 40 = 54 bytes, so 50 ends inside the second one.
  short_header.resize(50);
  EXPECT_FALSE(Load(short_header, false));
}

}  // namespace
