// The BMP codec: header checks, the RLE8 walk, the tools' reader and the writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/message_box.h"
#include "platform/nearest_colour.h"

namespace {

// A file of the given header fields around `data`, with a 4-entry grey table.
std::vector<uint8_t> BuildFile(int32_t width, int32_t height, uint32_t compression, const std::vector<uint8_t>& data,
                               uint32_t info = 40, uint16_t bits = 8, uint16_t planes = 1) {
  std::vector<uint8_t> b;
  auto u16 = [&](uint32_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  // Pixel data follows the 14-byte file header, the info header and four palette entries of 4
  // bytes, so it starts at 14 + 40 + 16 = 70 for the default header.
  const uint32_t offset = 14 + info + 16;
  b.push_back('B');
  b.push_back('M');
  u32(offset + uint32_t(data.size()));
  u32(0);
  u32(offset);
  u32(info);
  u32(uint32_t(width));
  // A negative height is stored as its two's complement bits, which is how the top-down files are
  // made.
  u32(uint32_t(height));
  u16(planes);
  u16(bits);
  u32(compression);
  u32(uint32_t(data.size()));
  u32(2835);
  u32(2835);
  u32(4);
  u32(0);
  // Info headers above 40 bytes are filled up with zeros here, while a size of 12 cuts the file
  // back to 26 bytes before the palette is added.
  b.resize(14 + info, 0);
  for (uint8_t i = 0; i < 4; ++i) b.insert(b.end(), {uint8_t(i * 10), uint8_t(i * 20), uint8_t(i * 30), 0});
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Gives the pixels in reading order, top row first. An empty result means that the file was
// refused, and the reason is passed on only if the caller asked for it.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& file, std::string* error = nullptr) {
  BmpIndexedImage image;
  std::string why;
  if (!bmp_decode_indexed(file.data(), file.size(), &image, &why)) {
    if (error) *error = why;
    return {};
  }
  return image.pixels;
}

// Every RLE8 code on a 6x4 image (bottom row first in the data).
const std::vector<uint8_t> kEveryCode = {
    3, 7, 0, 3, 1, 2, 3, 0,  // row 3 (bottom): run of 3, odd literal and its pad
    0, 0,                    // end of line
    0, 2, 2, 1,              // delta: 2 right, 1 up -> row 1, column 2
    2, 9, 0, 0,              // run of 2 at columns 2, 3; end of line
    0, 4, 4, 5, 6, 8,        // row 0: even literal, no pad
    0, 1,                    // end of bitmap
    5, 5,                    // never read
};
const std::vector<uint8_t> kEveryCodePixels = {
    4, 5, 6, 8, 0, 0,  // row 0
    0, 0, 9, 9, 0, 0,  // row 1
    0, 0, 0, 0, 0, 0,  // row 2 (skipped by the delta)
    7, 7, 7, 1, 2, 3,  // row 3
};

TEST(BmpRle8, EveryCodeGivesItsPixels) {
  // The skipped pixels are not in the data, so they must start at 0 to match the table. The same
  // block then goes through the whole file reader, which has to agree with the bare unpacker.
  std::vector<uint8_t> pixels(24, 0);
  bmp_rle8_unpack(kEveryCode.data(), kEveryCode.size(), 6, 4, pixels.data());
  EXPECT_EQ(pixels, kEveryCodePixels);
  EXPECT_EQ(Decode(BuildFile(6, 4, kBmpRle8, kEveryCode)), kEveryCodePixels);
}

TEST(BmpRle8, WalkStopsAtTheBlockEnd) {
  // Counts the codes that reach the sink, to show that a code cut off by the block's end is not
  // passed on.
  struct Count {
    int codes = 0;
    bool Run(int, uint8_t) { return ++codes, true; }
    bool Literal(const uint8_t*, int) { return ++codes, true; }
    bool EndOfLine() { return ++codes, true; }
    bool Delta(int, int) { return ++codes, true; }
  };
  // A literal of 5 announced with only 3 bytes left, a delta cut after its escape.
  for (const std::vector<uint8_t>& block : {std::vector<uint8_t>{2, 1, 0, 5, 1, 2, 3}, std::vector<uint8_t>{2, 1, 0, 2, 4}}) {
    std::vector<uint8_t> exact(block);  // heap block of the exact size: ASan sees any over-read
    Count sink;
    // Both blocks begin with a complete run (2, 1), so one code is counted, yet the walk reports
    // the whole block as used.
    EXPECT_EQ(bmp_rle8_walk(exact.data(), exact.size(), sink), exact.size());
    EXPECT_EQ(sink.codes, 1);
  }
}

TEST(BmpDecode, TopDownEqualsBottomUpAndRowsArePadded) {
  // 3 wide: 4 bytes a row.
  const std::vector<uint8_t> bottom_up = {7, 8, 9, 0, 1, 2, 3, 0};
  // The same picture with its rows in the other order. The fourth byte of each row is padding and
  // must not turn up among the expected pixels.
  const std::vector<uint8_t> top_down = {1, 2, 3, 0, 7, 8, 9, 0};
  const std::vector<uint8_t> expected = {1, 2, 3, 7, 8, 9};
  EXPECT_EQ(Decode(BuildFile(3, 2, kBmpPlain, bottom_up)), expected);
  EXPECT_EQ(Decode(BuildFile(3, -2, kBmpPlain, top_down)), expected);
}

TEST(BmpDecode, ToolsTakeTheLongInfoHeaders) {
  // These are the sizes of the version 4 and version 5 Windows info headers. The tools' rule and
  // the decoder take both, and the game's rule takes neither.
  for (uint32_t info : {108u, 124u}) {
    std::vector<uint8_t> file = BuildFile(6, 4, kBmpRle8, kEveryCode, info);
    EXPECT_EQ(Decode(file), kEveryCodePixels) << info;
    BmpHeader h;
    const char* why = nullptr;
    EXPECT_FALSE(bmp_parse_header(file.data(), BmpInfoRule::kGame, &h, &why)) << info;
    EXPECT_TRUE(bmp_parse_header(file.data(), BmpInfoRule::kTools, &h, &why)) << info;
  }
}

TEST(BmpHeaderCheck, RefusesWhatNoReaderTakes) {
  const std::vector<uint8_t> row = {1, 2, 3, 4};
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"24 bits", BuildFile(4, 1, kBmpPlain, row, 40, 24)},
      {"2 planes", BuildFile(4, 1, kBmpPlain, row, 40, 8, 2)},
      {"compression 2", BuildFile(4, 1, 2, row)},
      {"header 12", BuildFile(4, 1, kBmpPlain, row, 12)},
      {"width 0", BuildFile(0, 1, kBmpPlain, row)},
      {"5000 wide", BuildFile(5000, 1, kBmpPlain, row)},
      {"65537 wide (low 16 bits 1)", BuildFile(65537, 1, kBmpPlain, row)},
      {"height 0", BuildFile(4, 0, kBmpPlain, row)},
      {"4097 high top-down", BuildFile(4, -4097, kBmpPlain, row)},
      {"top-down RLE8", BuildFile(6, -4, kBmpRle8, kEveryCode)},
  };
  // Each file must fail twice: in the header check, which also has to give a reason, and in the
  // full decode, which must return no pixels.
  for (Case& c : cases) {
    BmpHeader h;
    const char* why = nullptr;
    EXPECT_FALSE(bmp_parse_header(c.file.data(), BmpInfoRule::kTools, &h, &why)) << c.what;
    EXPECT_NE(why, nullptr) << c.what;
    EXPECT_TRUE(Decode(c.file).empty()) << c.what;
  }
  std::vector<uint8_t> magic = BuildFile(4, 1, kBmpPlain, row);
  // The signature is tested through the decoder, here with only the first byte wrong.
  magic[0] = 'X';
  EXPECT_TRUE(Decode(magic).empty());
  std::vector<uint8_t> short_header = BuildFile(4, 1, kBmpPlain, row);
  // Ends inside the 54 bytes of the two headers. bmp_parse_header is not told the size, so only
  // the full decoder can notice this.
  short_header.resize(40);
  EXPECT_TRUE(Decode(short_header).empty());
  std::string error;
  std::vector<uint8_t> past_end = BuildFile(6, 4, kBmpRle8, kEveryCode);
  past_end.resize(past_end.size() - 4);  // the stated image size now runs past the end
  EXPECT_TRUE(Decode(past_end, &error).empty());
  EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}

TEST(BmpEncode, PlainAndRleReadBackEqual) {
  // Runs, single bytes, pairs and literal stretches of odd and even length.
  const int32_t w = 19, h = 3;
  std::vector<uint8_t> pixels(w * h);
  // The first row mixes runs and literals, the second has no runs at all, and the third is one
  // long run with a single byte after it.
  const uint8_t rows[3][19] = {
      {5, 5, 5, 5, 1, 2, 3, 9, 9, 4, 8, 1, 2, 3, 4, 7, 7, 7, 0},
      {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
      {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 2},
  };
  for (int y = 0; y < h; ++y) std::memcpy(&pixels[y * w], rows[y], w);
  uint8_t palette[768];
  // The products wrap at 256, so byte 37 holds 259 - 256 = 3.
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 7);
  for (bool rle : {false, true}) {
    // The palette holds 256 entries but only 17 are handed over, enough for pixel values up to 9.
    std::vector<uint8_t> file = bmp_encode_indexed({w, h, pixels.data(), w, palette, 17}, rle);
    BmpIndexedImage image;
    std::string why;
    ASSERT_TRUE(bmp_decode_indexed(file.data(), file.size(), &image, &why)) << why;
    EXPECT_EQ(image.pixels, pixels) << rle;
    EXPECT_EQ(image.colours, 17);
    // Covers just the 17 entries that were written, at 3 bytes each.
    EXPECT_EQ(std::memcmp(image.palette, palette, 17 * 3), 0);
    BmpHeader header;
    const char* reason = nullptr;
    // The game's rule refuses the long info headers tested above, so passing it shows that the
    // writer keeps to a header the game can read.
    ASSERT_TRUE(bmp_parse_header(file.data(), BmpInfoRule::kGame, &header, &reason));
    EXPECT_EQ(header.compression, rle ? kBmpRle8 : kBmpPlain);
    EXPECT_EQ(header.file_size, file.size());
    // The stated image size must cover exactly what follows the data offset, with nothing left
    // over at the end.
    EXPECT_EQ(header.image_size, file.size() - header.data_offset);
  }
}

TEST(BmpEncode, RgbRowsAreBottomUpBlueFirst) {
  const uint32_t xrgb[2] = {0x112233, 0x445566};
  std::vector<uint8_t> file = bmp_encode_rgb(1, 2, xrgb, 1);
  // There is no palette, so 54 header bytes are followed by two rows of 3 bytes, each padded to 4.
  ASSERT_EQ(file.size(), 54u + 8u);
  // Byte 28 is the low byte of the bits per pixel field: 14 bytes of file header plus 14 into the
  // info header.
  EXPECT_EQ(file[28], 24);
  const std::vector<uint8_t> data(file.begin() + 54, file.end());
  // 0x445566 is the lower pixel, so it comes first, stored as 66 55 44 and a pad byte.
  EXPECT_EQ(data, (std::vector<uint8_t>{0x66, 0x55, 0x44, 0, 0x33, 0x22, 0x11, 0}));
}

TEST(NearestColour, LeastDistanceLowestIndexOnTies) {
  // Entries 2 and 3 are equal, so a search for green ties and has to settle on 2.
  const uint8_t entries[] = {0, 0, 0, 250, 250, 250, 10, 240, 10, 10, 240, 10};
  EXPECT_EQ(NearestPaletteColour(entries, 4, 255, 255, 255), 1);
  EXPECT_EQ(NearestPaletteColour(entries, 4, 0, 255, 0), 2);
  EXPECT_EQ(NearestPaletteColour(entries, 4, 1, 1, 1), 0);
  // Starting one entry later renumbers the rest from 0. Black is then closest to 10, 240, 10, at a
  // squared distance of 57800 against 187500, and the lower of the two equal entries is 1.
  EXPECT_EQ(NearestPaletteColour(entries + 3, 3, 0, 0, 0), 1);
}

TEST(MessageBox, HeadlessWritesCaptionAndTextToStandardError) {
  // Capturing has to start before the call, or the text would go to the real stream.
  testing::internal::CaptureStderr();
  ShowPlatformMessageBox("Workshop", "out of memory");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Workshop: out of memory\n");
}

}  // namespace
