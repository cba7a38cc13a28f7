// movieenc's encoder in memory, judged by the media library's splitter and
// codec: a lossless clip that uses every sub-type and block code decodes byte
// for byte; a lossy one stays within its bound; the sound and the fade are
// where the player looks for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "media/movie_codec_tables.h"
#include "media/movie_frame.h"
#include "media/movie_sound.h"
#include "movie_encoder.h"
#include "movie_sound_encoder.h"

namespace {

// Builds frames in memory, encodes them with movie_encode and plays the result back through the
// media library. Decode is the shared harness: it walks the records of a finished file, feeds the
// frame records to a splitter and collects the images, sound chunks and header fields for the
// tests to compare. Clip supplies frames shaped to provoke particular sub-types and block codes.
// Random input comes from fixed seeds, so a failure repeats on the next run.
constexpr int32_t kW = 320, kH = 240;
using Bytes = std::vector<uint8_t>;

// Record sizes are stored high byte first, unlike the header's frame count and rate, which Decode
// reads low byte first.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// A palette with entry 0 black and a spread of colours.
void Palette(uint8_t* p) {
  // Red equals the index, so no two entries share a colour. The byte-for-byte test depends on
  // this: the encoder treats different entries of the same colour as equal even at bound 0. Entry
  // 3, for example, is (3, 21, 39).
  for (int i = 0; i < 256; ++i) {
    p[3 * i] = uint8_t(i);
    p[3 * i + 1] = uint8_t((i * 7) & 255);
    p[3 * i + 2] = uint8_t((i * 13) & 255);
  }
  p[0] = p[1] = p[2] = 0;
}

// Every record's chunks through a splitter with the block codec; the images shown, and the IACT chunks.
struct Decoded {
  std::vector<Bytes> frames;
  std::vector<Bytes> iact;
  // Parallel to iact: the index of the frame whose record carried that chunk.
  std::vector<int> iact_frame;
  uint16_t frame_count = 0, rate = 0;
  Bytes header_palette;
};

Decoded Decode(const Bytes& file, int32_t w, int32_t h) {
  Decoded out;
  auto splitter = std::make_unique<MovieSplitter>();
  auto codec = std::make_unique<MovieCodec>();
  // The callbacks are plain function pointers without captures, so everything they touch reaches
  // them through the user pointer.
  struct Ctx {
    Decoded* out;
    int32_t w, h;
    // Kept from record to record, so a record that delivers no image counts as showing the
    // previous one again.
    Bytes image;
    int frame = 0;
  } ctx{&out, w, h, Bytes(size_t(w) * size_t(h)), 0};
  MovieFrameOpen(splitter.get(), [](void* u, const uint8_t* d, uint32_t n, uint32_t) {
    auto* c = static_cast<Ctx*>(u);
    c->out->iact.emplace_back(d, d + n);
    c->out->iact_frame.push_back(c->frame);
  }, &ctx);
  splitter->image_sink = [](void* u, const MovieFrameImage& im) {
    auto* c = static_cast<Ctx*>(u);
    // Copied row by row because the delivered image may have a stride wider than the frame.
    for (int32_t y = 0; y < c->h; ++y)
      std::memcpy(c->image.data() + size_t(y) * size_t(c->w), im.image + size_t(y) * size_t(im.stride), size_t(c->w));
  };
  splitter->image_user = &ctx;
  const MovieCodecEntry entry{MovieBlockCodecEntry, codec.get()};
  const uint8_t byte = kMovieBlockCodec;
  MovieCodecRegister(splitter.get(), 1, &entry, &byte, w, h);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "WMOV");
  // The stored size leaves out the 8 bytes of tag and size themselves.
  EXPECT_EQ(Be32(file.data() + 4), file.size() - 8);
  for (size_t at = 8; at + 8 <= file.size();) {
    EXPECT_EQ(at % 2, 0u);  // records at even offsets
    const uint32_t n = Be32(file.data() + at + 4);
    const uint8_t* body = file.data() + at + 8;
    // The header record is told apart by its first letter alone. Its palette fills bytes 6 to 773,
    // which puts the rate at 774.
    if (file[at] == 'A') {
      out.frame_count = uint16_t(body[2] | body[3] << 8);
      out.rate = uint16_t(body[774] | body[775] << 8);
      out.header_palette.assign(body + 6, body + 774);
    } else {
      const MoviePlacement all{0, 0, int16_t(w), int16_t(h)};
      EXPECT_EQ(MovieFrameSplit(splitter.get(), all, 0, 0, body, n, 0), 0);
      out.frames.push_back(ctx.image);
      // Counted after the split, so the sound callback running inside it sees the index of the
      // current frame.
      ++ctx.frame;
    }
    // No padding is skipped here, so the even-offset check above holds only if the writer made
    // every record's size even.
    at += 8 + n;
  }
  MovieCodecCloseAll(splitter.get());
  MovieFrameClose(splitter.get());
  return out;
}

// The 60-frame clip: noise scrolled (motion), repeats of the previous and the
// older image, flat frames, one-line stripes (runs), exact half-size frames,
// two-colour patterns and blocks of older images.
std::vector<MovieFrameInput> Clip(MovieVideoEncoder* halves) {
  std::mt19937 random(5);
  std::vector<MovieFrameInput> frames(60);
  for (MovieFrameInput& f : frames) Palette(f.palette);
  const size_t n = size_t(kW) * size_t(kH);
  // A margin of 32 pixels on each side lets window shift by up to 32 either way without leaving
  // the buffer; the offsets used stay within -12..9 across and -2..3 down.
  Bytes wide(size_t(kW + 64) * size_t(kH + 64));
  for (uint8_t& v : wide) v = uint8_t(1 + random() % 255);
  // All windows are cut from the same noise, so two of them agree exactly where they overlap, and
  // a block can be copied from a shifted position.
  auto window = [&](int dx, int dy) {
    Bytes f(n);
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) f[size_t(y * kW + x)] = wide[size_t((y + 32 + dy) * (kW + 64) + x + 32 + dx)];
    return f;
  };
  // The view moves one pixel right per frame and one down every third frame.
  for (int i = 0; i < 10; ++i) frames[size_t(i)].pixels = window(i, i / 3);
  frames[10].pixels = frames[9].pixels;  // the previous image again
  // Frame 10 equals frame 9, so frame 8 is still the latest image that differs from the one shown.
  frames[11].pixels = frames[8].pixels;  // the older one
  for (int i = 12; i < 15; ++i) frames[size_t(i)].pixels.assign(n, uint8_t(20 + i));
  // Neighbouring rows are 37 apart modulo 255, so every row is a single run that ends at the row's
  // edge: in frame 15, row 0 is 16 and row 1 is 53.
  for (int i = 15; i < 20; ++i) {
    frames[size_t(i)].pixels.resize(n);
    for (int32_t y = 0; y < kH; ++y)
      std::fill_n(frames[size_t(i)].pixels.begin() + y * kW, kW, uint8_t(1 + (y * 37 + i) % 255));
  }
  // Expanding random half-size images with the decoder's own table gives frames that a half-size
  // object can reproduce exactly. The helper encoder must already have the clip's palette, because
  // the table depends on it.
  for (int i = 20; i < 25; ++i) {
    Bytes half(n / 4);
    for (uint8_t& v : half) v = uint8_t(random() % 256);
    frames[size_t(i)].pixels = halves->ExpandHalf(half.data());
  }
  for (int i = 25; i < 35; ++i) {
    Bytes f(n);
    for (int32_t by = 0; by < kH; by += 8)
      for (int32_t bx = 0; bx < kW; bx += 8) {
        // Squares alternate like a chessboard between one 8x8 pattern and four 4x4 ones, so both
        // whole and split blocks are needed.
        const int size = (bx / 8 + by / 8) % 2 ? 8 : 4;
        for (int32_t sy = 0; sy < 8; sy += size)
          for (int32_t sx = 0; sx < 8; sx += size) {
            // Bit c + size * r of the mask chooses between the two colours for column c of row r.
            const uint64_t mask = MovieCodecPatternMask(size, int(random() % 256));
            const uint8_t a = uint8_t(1 + random() % 255), b = uint8_t(1 + random() % 255);
            for (int r = 0; r < size; ++r)
              for (int c = 0; c < size; ++c)
                f[size_t((by + sy + r) * kW + bx + sx + c)] = (mask >> (c + size * r)) & 1 ? a : b;
          }
      }
    frames[size_t(i)].pixels = f;
  }
  // The view drifts left one pixel every two frames while the vertical offset cycles through
  // -2..2, so it jumps back by 4 rows every fifth frame.
  for (int i = 35; i < 60; ++i) {
    Bytes f = window(-(i - 35) / 2, (i - 35) % 5 - 2);
    // The left half keeps the frame before the last: blocks of the older image.
    if (i % 2 && i > 36)
      for (int32_t y = 0; y < kH; ++y)
        std::copy_n(frames[size_t(i - 2)].pixels.begin() + y * kW, kW / 2, f.begin() + y * kW);
    frames[size_t(i)].pixels = f;
  }
  return frames;
}

TEST(MovieEncoder, LosslessClipUsesEverySubTypeAndDecodesByteForByte) {
  uint8_t palette[768];
  Palette(palette);
  MovieVideoEncoder halves(kW, kH, {});
  halves.SetPalette(palette);
  const std::vector<MovieFrameInput> frames = Clip(&halves);
  MovieEncodeOptions options;
  MovieEncodeResult result;
  std::string error;
  ASSERT_TRUE(movie_encode(kW, kH, frames, options, &result, &error)) << error;
  const MovieVideoStats& s = result.video;
  // Without these counts the clip could decode correctly while some path of the encoder was never
  // exercised.
  for (int t = 0; t < 6; ++t) EXPECT_GT(s.sub_types[t], 0) << "sub-type " << t;
  EXPECT_GT(s.motion, 0);
  EXPECT_GT(s.older, 0);
  EXPECT_GT(s.pattern, 0);
  EXPECT_GT(s.head_fill, 0);
  EXPECT_GT(s.split, 0);
  EXPECT_GT(s.literal, 0);
  const Decoded d = Decode(result.bytes, kW, kH);
  EXPECT_EQ(d.frame_count, 60);
  // The options are left alone, so this is the default rate.
  EXPECT_EQ(d.rate, 12);
  ASSERT_EQ(d.frames.size(), 60u);
  for (size_t i = 0; i < 60; ++i) EXPECT_EQ(d.frames[i], frames[i].pixels) << "frame " << i;
}

TEST(MovieEncoder, WithinTheErrorBoundAndSmaller) {
  // Neighbouring entries differ by 2 in each channel: noise of +-1 entry is within a bound of 2.
  std::vector<MovieFrameInput> frames(6);
  std::mt19937 random(9);
  for (size_t i = 0; i < frames.size(); ++i) {
    // Entry e is the grey (e, e, e), so the distance between two indices is also their colour
    // difference. Two noisy pixels over the same base value are at most 2 apart, just inside the
    // bound.
    for (int e = 0; e < 256; ++e) frames[i].palette[3 * e] = frames[i].palette[3 * e + 1] = frames[i].palette[3 * e + 2] = uint8_t(e);
    frames[i].pixels.resize(size_t(kW) * kH);
    // Squares of 16 pixels take the bases 100 to 170 in steps of 10. Adding i to the sum shifts
    // the whole pattern 16 pixels left per frame, so apart from the noise each frame can be
    // predicted from the one before.
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        frames[i].pixels[size_t(y * kW + x)] = uint8_t(100 + (x / 16 + y / 16 + int(i)) % 8 * 10 + int(random() % 3) - 1);
  }
  MovieEncodeOptions lossy;
  lossy.video.error_bound = 2;
  MovieEncodeResult exact, near;
  std::string error;
  ASSERT_TRUE(movie_encode(kW, kH, frames, MovieEncodeOptions{}, &exact, &error)) << error;
  ASSERT_TRUE(movie_encode(kW, kH, frames, lossy, &near, &error)) << error;
  // The lossy file must be less than a quarter of the exact one.
  EXPECT_LT(near.bytes.size() * 4, exact.bytes.size());
  const Decoded d = Decode(near.bytes, kW, kH);
  ASSERT_EQ(d.frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i)
    for (size_t p = 0; p < d.frames[i].size(); ++p)
      ASSERT_LE(std::abs(int(d.frames[i][p]) - int(frames[i].pixels[p])), 2) << i << " " << p;
}

TEST(MovieEncoder, SoundLeadsBySecondAndAHalfCoversTheMovieAndTheFadeEndsIt) {
  std::vector<MovieFrameInput> frames(36);
  for (MovieFrameInput& f : frames) {
    Palette(f.palette);
    f.pixels.assign(64 * 48, 7);
  }
  MovieEncodeOptions options;
  options.sound = movie_sound_tone(440, 1.0, 6000);  // a second, then silence
  options.fade_out = 10;
  MovieEncodeResult result;
  std::string error;
  ASSERT_TRUE(movie_encode(64, 48, frames, options, &result, &error)) << error;
  const Decoded d = Decode(result.bytes, 64, 48);
  MovieSoundRing ring;
  std::vector<uint8_t> data(kMovieSoundRingBytes);
  // The ring only points at the buffer, so the vector has to outlive it.
  ring.data = data.data();
  auto assembler = std::make_unique<MovieSoundAssembler>();
  std::vector<uint32_t> written_by_frame(36, 0);
  int fade_frame = -1, fade_sub = 0;
  for (size_t i = 0; i < d.iact.size(); ++i) {
    const int32_t sub = MovieOnSoundChunk(assembler.get(), &ring, d.iact[i].data(), uint32_t(d.iact[i].size()),
                                          d.iact_frame[i]);
    // A positive result marks the fade chunk, which carries a 768-byte palette after 18 bytes of
    // header.
    if (sub > 0) {
      fade_frame = d.iact_frame[i];
      fade_sub = sub;
      EXPECT_EQ(d.iact[i].size(), 18u + 768u);
    }
    // Overwritten by each chunk, so it ends up as the total after the frame's last one.
    written_by_frame[size_t(d.iact_frame[i])] = ring.written;
  }
  // 11025 Hz stereo at 16 bits is 44100 bytes a second, so 1.5 s is 66150 bytes. Sixteen blocks of
  // 4096 hold 65536, just too few, so it takes 17.
  EXPECT_EQ(written_by_frame[0], 17u * 4096u);  // 1.5 s in the first frame
  EXPECT_GE(uint64_t(ring.written) * 12 / 44100, 35u);  // covers the movie: 3 s
  EXPECT_EQ(fade_sub, 2);
  // A fade of 10 frames starting at 26 covers 26 to 35, and 35 is the last index of 36 frames.
  EXPECT_EQ(fade_frame, 26);  // reaches black at the last frame
  // The tone's first samples come back within its shift's rounding.
  const int16_t first = int16_t(data[4 * 10] | data[4 * 10 + 1] << 8);
  // Byte 40 is the left sample of stereo pair 10, which is element 20 of the interleaved input.
  EXPECT_NEAR(first, options.sound[20], 32);
}

TEST(MovieEncoder, RefusesWhatPlayersCannotShow) {
  std::vector<MovieFrameInput> frames(2);
  for (MovieFrameInput& f : frames) {
    Palette(f.palette);
    f.pixels.assign(16 * 16, 1);
  }
  MovieEncodeResult result;
  std::string error;
  frames[1].palette[0] = 9;
  EXPECT_FALSE(movie_encode(16, 16, frames, {}, &result, &error));
  EXPECT_NE(error.find("entry 0"), std::string::npos);
  ASSERT_TRUE(movie_black_entry_zero(&frames, &error));  // its colour moves to the first free entry
  EXPECT_EQ(frames[1].palette[0], 0);
  // The pixels use entry 1 and entry 0 becomes black, so entry 2 is the first free one.
  EXPECT_EQ(frames[1].palette[3 * 2], 9);
  // With the palettes now valid, only the short pixel buffer (10 bytes, not 256) can cause the
  // refusal.
  frames[1].pixels.resize(10);
  EXPECT_FALSE(movie_encode(16, 16, frames, {}, &result, &error));
  EXPECT_FALSE(movie_encode(16, 16, {}, {}, &result, &error));
}

TEST(MovieSound, WaveFilesBecome11025HzStereo) {
  // 22050 Hz mono 16-bit: every other sample, on both channels.
  std::string wav = "RIFF____WAVEfmt ";
  // Appends the low n bytes of v, lowest first, as WAV headers need.
  auto le = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) wav.push_back(char(v >> (8 * i)));
  };
  le(16, 4);
  le(1, 2);
  le(1, 2);
  le(22050, 4);
  le(44100, 4);
  le(2, 2);
  le(16, 2);
  wav += "data";
  le(8, 4);
  for (int16_t s : {100, 200, -300, 400}) le(uint16_t(s), 2);
  std::vector<int16_t> out;
  std::string error;
  ASSERT_TRUE(movie_sound_from_wave(wav, &out, &error)) << error;
  // Samples 0 and 2 of the four are kept, each written twice for left and right.
  EXPECT_EQ(out, (std::vector<int16_t>{100, 100, -300, -300}));
  EXPECT_FALSE(movie_sound_from_wave("RIFF", &out, &error));
}

TEST(MovieEncoderTool, ListsTheChunks) {
  const std::string dir = std::string(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp/");
  std::vector<MovieFrameInput> frames(2);
  for (MovieFrameInput& f : frames) {
    Palette(f.palette);
    f.pixels.assign(16 * 16, 3);
  }
  MovieEncodeResult result;
  std::string error;
  ASSERT_TRUE(movie_encode(16, 16, frames, {}, &result, &error));
  const std::string text = movie_list(result.bytes.data(), result.bytes.size());
  // 776 is 6 bytes of fields, 768 of palette and 2 for the rate.
  EXPECT_NE(text.find("AHDR 776 bytes: version 2, 2 frames, 12 a second"), std::string::npos) << text;
  EXPECT_NE(text.find("FOBJ"), std::string::npos);
  EXPECT_NE(text.find("sub-type 3"), std::string::npos);  // the second frame repeats the first
  EXPECT_NE(text.find("IACT"), std::string::npos);
  // Only the missing-file case runs the real program; its exit code must not be 0.
  const std::string bad = dir + "no_movie.cmv";
  EXPECT_NE(std::system((std::string(WS_MOVIEENC) + " --list " + bad + " 2>/dev/null").c_str()), 0);
}

}  // namespace
