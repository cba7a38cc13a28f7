// flicenc's encoder round-trips through the decoder byte for byte, and flicview's
// BMPs of its frames show the same pixels and palettes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "flic_encoder.h"
#include "media/flic.h"
#include "platform/bmp.h"
#include "tools/le_writer.h"
#include "tools/tool_files.h"

namespace {

struct Lcg {
  uint32_t state;
  uint8_t Next(uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return uint8_t((state >> 16) % below);
  }
};

std::string Scratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

FlicFrameImage Grey(int32_t w, int32_t h, uint8_t step) {
  FlicFrameImage f;
  f.pixels.assign(size_t(w) * size_t(h), 0);
  for (int i = 0; i < 768; ++i) f.palette[i] = uint8_t((i / 3) * step);
  return f;
}

// Odd width, sparse and dense changes, a palette change, an unchanged frame,
// a long skip and the last column alone.
std::vector<FlicFrameImage> FlcFrames(int32_t w, int32_t h) {
  Lcg rng{7};
  std::vector<FlicFrameImage> frames;
  FlicFrameImage f = Grey(w, h, 1);
  for (uint8_t& p : f.pixels) p = rng.Next(4) ? rng.Next(256) : 0;
  frames.push_back(f);
  f.palette[30] = 200;
  f.palette[767] = 1;
  for (int i = 0; i < 40; ++i) f.pixels[rng.Next(255) * 7 % f.pixels.size()] = rng.Next(256);
  frames.push_back(f);
  frames.push_back(f);
  for (int x = 0; x < w; ++x) f.pixels[size_t(w + x)] = uint8_t(x < w / 2 ? 5 : x);  // a long run then literals
  frames.push_back(f);
  f.pixels[0] ^= 1;
  f.pixels[size_t(w - 1)] ^= 1;  // the first and the last column of a line
  f.pixels[size_t(2 * w + w - 1)] ^= 1;
  frames.push_back(f);
  for (uint8_t& p : f.pixels) p = 0;
  frames.push_back(f);
  return frames;
}

std::vector<FlicFrameImage> FliFrames() {
  Lcg rng{11};
  std::vector<FlicFrameImage> frames;
  FlicFrameImage f = Grey(320, 200, 4);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) f.pixels[size_t(y * 320 + x)] = uint8_t((x / 8 + y / 8) % 3 ? x / 5 : 0);
  frames.push_back(f);
  for (int i = 0; i < 500; ++i) f.pixels[size_t(rng.Next(200)) * 320 + rng.Next(255) + 30] = rng.Next(256);
  f.palette[9] = 252;
  frames.push_back(f);
  frames.push_back(f);
  for (uint8_t& p : f.pixels) p = rng.Next(256);  // noise: raw copy is smallest
  frames.push_back(f);
  for (uint8_t& p : f.pixels) p = 0;  // black
  frames.push_back(f);
  return frames;
}

std::string Encode(const char* name, int32_t w, int32_t h, const std::vector<FlicFrameImage>& frames,
                   FlicEncodeOptions options) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(flic_encode(w, h, frames, options, &bytes, &error)) << error;
  const std::string path = Scratch(name);
  EXPECT_TRUE(WriteFileBytes(path.c_str(), bytes, &error)) << error;
  return path;
}

// Decodes `count` frames and compares each with the expected frames in turn.
void ExpectDecodes(const std::string& path, int32_t w, int32_t h, const std::vector<FlicFrameImage>& expected) {
  FlicFile state{};
  ASSERT_EQ(FlicOpen(&state, path.c_str()), 0);
  std::vector<uint8_t> pixels(size_t(w) * size_t(h), 0);
  FlicTarget target{pixels.data(), int16_t(w), int16_t(h), w, 8};
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(FlicDecodeFrame(&state, &target, nullptr), 0) << i;
    EXPECT_EQ(pixels, expected[i].pixels) << "frame " << i;
    EXPECT_EQ(0, std::memcmp(state.palette, expected[i].palette, 768)) << "palette " << i;
  }
  EXPECT_EQ(FlicDecodeFrame(&state, &target, nullptr), kFlicAllRead);
  FlicClose(&state);
}

TEST(FlicEncoder, FlcRoundTripsWithRingFrame) {
  for (int32_t w : {7, 601, 1}) {
    SCOPED_TRACE(w);
    const std::vector<FlicFrameImage> frames = FlcFrames(w, 3);
    const std::string path = Encode("round.flc", w, 3, frames, {false, true});
    ExpectDecodes(path, w, 3, frames);
    // Counting the ring frame too, it takes the last frame back to the first.
    std::string bytes;
    ASSERT_TRUE(tools::ReadWholeFile(path, &bytes));
    bytes[6] = char(frames.size() + 1);
    std::vector<FlicFrameImage> with_ring = frames;
    with_ring.push_back(frames[0]);
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path.c_str(), std::vector<uint8_t>(bytes.begin(), bytes.end()), &error));
    ExpectDecodes(path, w, 3, with_ring);
  }
}

TEST(FlicEncoder, FliRoundTrips) {
  const std::vector<FlicFrameImage> frames = FliFrames();
  ExpectDecodes(Encode("round.fli", 320, 200, frames, {true, false}), 320, 200, frames);
}

TEST(FlicEncoder, RefusesWhatNoFlicHolds) {
  const FlicFrameImage small = Grey(4, 4, 1);
  const struct {
    int32_t w, h;
    bool fli;
  } cases[] = {{0, 4, false}, {4, 5000, false}, {4, 4, true}, {4, 3, false}};
  for (const auto& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(flic_encode(c.w, c.h, {small}, {c.fli, false}, &out, &error)) << c.w << "x" << c.h;
    EXPECT_FALSE(error.empty());
  }
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(flic_encode(4, 4, {}, {}, &out, &error));
}

// flicenc from BMP files, then flicview's BMP of each frame: the same image.
TEST(FlicTools, FlicviewShowsWhatFlicencWrote) {
  const std::vector<FlicFrameImage> frames = FlcFrames(7, 3);
  std::string command = std::string(WS_FLICENC) + " " + Scratch("tools.flc");
  for (size_t i = 0; i < frames.size(); ++i) {
    const BmpIndexedSource source{7, 3, frames[i].pixels.data(), 7, frames[i].palette, 256};
    const std::string name = Scratch("in" + std::to_string(i) + ".bmp");
    ASSERT_TRUE(bmp_save_file(name.c_str(), bmp_encode_indexed(source, i % 2 == 1)));
    command += " " + name;
  }
  ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string out = Scratch("out.bmp");
    const std::string view = std::string(WS_FLICVIEW) + " " + Scratch("tools.flc") + " --frame " + std::to_string(i) +
                             " --out " + out + " > /dev/null";
    ASSERT_EQ(std::system(view.c_str()), 0);
    std::string bytes, error;
    ASSERT_TRUE(tools::ReadWholeFile(out, &bytes));
    BmpIndexedImage image;
    ASSERT_TRUE(bmp_decode_indexed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &error));
    EXPECT_EQ(image.pixels, frames[i].pixels);
    EXPECT_EQ(0, std::memcmp(image.palette, frames[i].palette, 768));
  }
  const std::string past = std::string(WS_FLICVIEW) + " " + Scratch("tools.flc") + " --frame 99 --out " +
                           Scratch("x.bmp") + " > /dev/null 2>&1";
  EXPECT_NE(std::system(past.c_str()), 0);
}

}  // namespace

namespace {

// Another decoder as the judge: ffmpeg's RGB of each frame of flicenc's FLC equals
// flicview's BMP of that frame seen through its palette. The width is even: ffmpeg
// puts the last-byte word of odd-width lines at the end of its own padded row, so
// it never shows that column.
TEST(FlicTools, FfmpegDecodesTheFlcAsFlicviewDoes) {
  ASSERT_EQ(std::system("ffmpeg -version > /dev/null 2>&1"), 0) << "ffmpeg is missing: scripts/install-deps.sh installs it";
  const int32_t w = 34, h = 9;
  const std::vector<FlicFrameImage> frames = FlcFrames(w, h);
  const std::string flc = Encode("cross.flc", w, h, frames, {false, false});
  const std::string rgb = Scratch("cross.rgb");
  const std::string command = "ffmpeg -v error -y -i " + flc + " -f rawvideo -pix_fmt rgb24 -fps_mode passthrough " + rgb;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string decoded;
  ASSERT_TRUE(tools::ReadWholeFile(rgb, &decoded));
  const size_t frame_bytes = size_t(w) * size_t(h) * 3;
  ASSERT_EQ(decoded.size(), frame_bytes * frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string out = Scratch("cross.bmp");
    const std::string view = std::string(WS_FLICVIEW) + " " + flc + " --frame " + std::to_string(i) + " --out " + out +
                             " > /dev/null";
    ASSERT_EQ(std::system(view.c_str()), 0);
    std::string bytes, error;
    ASSERT_TRUE(tools::ReadWholeFile(out, &bytes));
    BmpIndexedImage image;
    ASSERT_TRUE(bmp_decode_indexed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &error));
    std::string expected;
    for (uint8_t p : image.pixels) expected.append(reinterpret_cast<const char*>(image.palette + 3 * p), 3);
    EXPECT_TRUE(decoded.compare(i * frame_bytes, frame_bytes, expected) == 0);
  }
}

}  // namespace
