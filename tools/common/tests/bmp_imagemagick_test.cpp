// Cross-checks of the BMP codec with ImageMagick (installed by the install
// script): its 8-bit files read as it wrote them, and it reads ours as we do.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "tools/bmp8.h"

namespace {

std::string Scratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Error output is dropped, so the exit status alone tells whether the conversion worked.
bool Convert(const std::string& arguments) {
  return std::system(("convert " + arguments + " 2>/dev/null").c_str()) == 0;
}

// Another program may also be called convert, so the version text is searched for the name; the
// pipeline's status is that of grep.
bool HaveImageMagick() { return std::system("convert -version 2>/dev/null | grep -q ImageMagick") == 0; }

struct Rgb24 {
  int width, height;
  std::vector<uint8_t> rgb;  // top row first
};

void WritePpm(const std::string& path, const Rgb24& image) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // A maximum of 255 means one byte per channel, which lets the pixels follow as they are.
  std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
  std::fwrite(image.rgb.data(), 1, image.rgb.size(), f);
  std::fclose(f);
}

// ImageMagick's own decoding of a file, as RGB.
bool ToRgb(const std::string& bmp, Rgb24* out) {
  const std::string ppm = bmp + ".ppm";
  if (!Convert(bmp + " -depth 8 ppm:" + ppm)) return false;
  std::vector<uint8_t> b = ReadAll(ppm);
  int w = 0, h = 0, max = 0, used = 0;
  // %n stores the number of characters consumed and is not counted in the result, so a full match
  // returns 3.
  if (std::sscanf(reinterpret_cast<const char*>(b.data()), "P6 %d %d %d%n", &w, &h, &max, &used) != 3) return false;
  out->width = w;
  out->height = h;
  // One whitespace byte separates the header from the pixels, hence the + 1.
  out->rgb.assign(b.begin() + used + 1, b.end());
  // Refuses pixel data that is cut short or has more than one byte per channel.
  return out->rgb.size() == size_t(w) * h * 3;
}

// `colours` distinct colours spread over a w x h picture.
Rgb24 Picture(int w, int h, int colours) {
  Rgb24 p{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The index changes every 3 pixels, which gives RLE8 short runs to work on, and shifts by 7
      // from row to row.
      const int c = (x / 3 + y * 7) % colours;
      // Blue is 255 - c, so different indexes below 256 never give the same colour.
      p.rgb.insert(p.rgb.end(), {uint8_t(c * 37 % 256), uint8_t(c * 11 % 256), uint8_t(255 - c)});
    }
  return p;
}

// Skipping in SetUp keeps the test bodies from running, so a machine without the program reports
// skipped tests and not failures.
class ImageMagick : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed (scripts/install-deps.sh installs it)";
  }
};

// Compares colours and not indexes, since the converter may order its palette as it likes. Both
// colour counts are above 16, more than 4 bits a pixel can hold.
TEST_F(ImageMagick, ItsEightBitFilesReadAsTheyWereWritten) {
  for (int colours : {17, 256}) {
    for (bool rle : {false, true}) {
      const Rgb24 picture = Picture(37, 21, colours);
      const std::string ppm = Scratch("im.ppm"), bmp = Scratch("im.bmp");
      WritePpm(ppm, picture);
      // BMP3 asks for the version 3 format, whose info header is the 40 bytes checked below.
      ASSERT_TRUE(Convert(ppm + " -type Palette -compress " + (rle ? "RLE" : "None") + " BMP3:" + bmp));
      const std::vector<uint8_t> file = ReadAll(bmp);
      BmpHeader header;
      const char* why = nullptr;
      ASSERT_TRUE(bmp_parse_header(file.data(), BmpInfoRule::kGame, &header, &why)) << why;
      EXPECT_EQ(header.info_size, 40u);
      EXPECT_EQ(header.bits, 8);
      EXPECT_EQ(header.compression, rle ? kBmpRle8 : kBmpPlain) << colours;
      BmpIndexedImage image;
      std::string error;
      ASSERT_TRUE(bmp_decode_indexed(file.data(), file.size(), &image, &error)) << error;
      ASSERT_EQ(image.width, picture.width);
      for (size_t i = 0; i < image.pixels.size(); ++i)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(image.palette[image.pixels[i] * 3 + c], picture.rgb[i * 3 + c]) << colours << " rle " << rle << " at " << i;
    }
  }
}

// First both decoders read a hand-made RLE8 stream, then ImageMagick alone judges the writer. The
// stream's first line, the bottom row, decodes to 1 1 1 2 3 1 and its second to 3 3 1 2 3 1.
TEST_F(ImageMagick, ItReadsOurFilesAsWeDo) {
  // Byte-built RLE8: runs, odd and even literals with their pad, end of line, end of bitmap.
  const std::vector<uint8_t> codes = {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 2, 3, 0, 4, 1, 2, 3, 1, 0, 1};
  uint8_t palette[12] = {0, 0, 0, 250, 10, 10, 10, 250, 10, 10, 10, 250};
  uint8_t pixels[12] = {};
  // The encoder supplies the headers and palette; its plain pixel rows are cut off and the codes
  // put in their place.
  std::vector<uint8_t> file = bmp_encode_indexed({6, 2, pixels, 6, palette, 4}, false);
  // A row of 6 bytes is padded to 8, so the two rows fill the last 16 bytes.
  const size_t offset = file.size() - 2 * 8;
  file.resize(offset);
  file.insert(file.end(), codes.begin(), codes.end());
  file[30] = 1;  // compression
  // Brings the file size at offset 2 and the image data size at offset 34, both 32-bit
  // little-endian, in line with the new data.
  for (int i = 0; i < 4; ++i) {
    file[2 + i] = uint8_t(file.size() >> (8 * i));
    file[34 + i] = uint8_t(codes.size() >> (8 * i));
  }
  const std::string ours = Scratch("ours.bmp");
  std::FILE* f = std::fopen(ours.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  BmpIndexedImage image;
  std::string error;
  ASSERT_TRUE(bmp_decode_indexed(file.data(), file.size(), &image, &error)) << error;
  Rgb24 theirs;
  ASSERT_TRUE(ToRgb(ours, &theirs));
  ASSERT_EQ(theirs.width, 6);
  for (size_t i = 0; i < image.pixels.size(); ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(palette[image.pixels[i] * 3 + c], theirs.rgb[i * 3 + c]) << i;
  // And our writer's RLE8 output.
  Bmp8 written{5, 3, {1, 1, 1, 2, 3, 0, 2, 0, 2, 0, 3, 3, 1, 1, 1}, {}};
  // The picture uses indexes 0 to 3 only; the other entries stay black.
  for (int i = 0; i < 4; ++i) written.palette.colours[i] = Rgb{palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
  const std::string rle = Scratch("ours_rle.bmp");
  ASSERT_TRUE(WriteBmp8(rle, written, &error, true)) << error;
  ASSERT_TRUE(ToRgb(rle, &theirs));
  // Compares with the source pixels directly, so our own decoder plays no part in the result.
  for (size_t i = 0; i < written.pixels.size(); ++i)
    EXPECT_EQ(palette[written.pixels[i] * 3], theirs.rgb[i * 3]) << i;
}

TEST_F(ImageMagick, ToolsReadItsLongHeaderFiles) {
  const Rgb24 picture = Picture(37, 21, 17);  // 17 colours: 8 bits a pixel
  const std::string ppm = Scratch("long.ppm"), bmp = Scratch("long.bmp");
  WritePpm(ppm, picture);
  // Without the 3 in BMP3 the converter is free to write its longer header.
  ASSERT_TRUE(Convert(ppm + " -type Palette -compress None BMP:" + bmp));
  const std::vector<uint8_t> file = ReadAll(bmp);
  ASSERT_GT(file.size(), 18u);
  // The info header starts after the 14-byte file header with its own size, of which this is the
  // low byte.
  EXPECT_EQ(file[14], 124);
  Bmp8 image;
  std::string error;
  ASSERT_TRUE(ReadBmp8(bmp, &image, &error)) << error;
  // Blue alone identifies a colour here, because Picture gives each index its own blue value.
  for (size_t i = 0; i < image.pixels.size(); ++i)
    EXPECT_EQ(image.palette.colours[image.pixels[i]].b, picture.rgb[i * 3 + 2]) << i;
}

}  // namespace
