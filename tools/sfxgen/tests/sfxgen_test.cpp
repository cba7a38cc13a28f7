// sfxgen: descriptions, what the platform's sample reader makes of its files,
// loop seams, fixed bytes and the broken fixtures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "sound_description.h"
#include "sound_synth.h"

namespace {

namespace fs = std::filesystem;

// The same name gives the same path, so a later run overwrites the files of an earlier one.
std::string Scratch(const std::string& name) {
  return (fs::temp_directory_path() / ("sfxgen_" + name)).string();
}

// A file that can't be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs sfxgen on a description text; returns the exit code.
int RunSfxgen(const std::string& text, const std::string& out, const std::string& extra = "") {
  // The name does not end in .mus, so the tool reads the text as a sound description.
  std::string in = Scratch("in.sfx");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // command starts.
  std::ofstream(in) << text;
  std::string command = std::string(WS_SFXGEN) + " " + in + " " + out + " " + extra + " 2>/dev/null";
  // The tests compare this status with zero and nothing else.
  return std::system(command.c_str());
}

// The zeros stand when a file can't be opened; the tests take 0 bytes as a refusal.
struct Header {
  uint32_t bytes = 0;
  int rate = 0, bits = 0, stereo = 0;
  uint32_t offset = 0;
};

// Goes through the platform's own reader, so the tests see what it accepts and not what WaveFile
// meant to write.
Header ReadHeader(const std::string& path) {
  Header h;
  HostServices* s = sys_services();
  HostFile file = s->Open(path.c_str(), "rb");
  if (!file) return h;
  h.bytes = sdev_wave_read_header(file, &h.rate, &h.bits, &h.stereo, &h.offset);
  s->Close(file);
  return h;
}

// Renders in process, without the tool or a file. The text must keep the default 16 bits and one
// channel, because the bytes are paired below as single samples.
std::vector<int> Mono16(const std::string& text) {
  sfxgen::SoundDescription d;
  std::string error;
  EXPECT_TRUE(sfxgen::ParseSoundDescription(text, "t.sfx", &d, &error)) << error;
  std::vector<uint8_t> pcm = sfxgen::EncodePcm(d, sfxgen::RenderSound(d));
  std::vector<int> v;
  // The low byte comes first, and the cast to int16_t restores the sign: FF FF becomes -1, not
  // 65535.
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) v.push_back(int16_t(pcm[i] | (pcm[i + 1] << 8)));
  return v;
}

// The index wraps, so the step at the last sample leads to the first, as when a loop is played.
// `v` must not be empty.
int Step(const std::vector<int>& v, size_t i) { return std::abs(v[(i + 1) % v.size()] - v[i]); }

// The step from the last sample to the first, and the largest step within
// `window` samples either side of it.
void SeamSteps(const std::vector<int>& v, size_t window, int* seam, int* largest_near) {
  *seam = Step(v, v.size() - 1);
  *largest_near = 0;
  // Starting at 1 leaves out the seam itself: k = 1 takes the step into the last sample and the
  // step out of the first. `window` must be smaller than the sample count, or the unsigned index
  // wraps; 0.3 s gives 6615 samples against 64.
  for (size_t k = 1; k <= window; ++k) {
    *largest_near = std::max({*largest_near, Step(v, v.size() - 1 - k), Step(v, k - 1)});
  }
}

TEST(Sfxgen, FilesLoadWithTheDescribedFormatAndLength) {
  struct Row {
    const char* format;
    int rate, bits, stereo;
    uint32_t bytes, length_ms;
  } rows[] = {
      {"rate 11025\nbits 8\n", 11025, 8, 0, 11025, 1002},  // 11025 / 11 integer divisions
      {"rate 22050\nbits 16\nstereo\n", 22050, 16, 1, 88200, 1002},
      {"rate 22050\nbits 8\nstereo\n", 22050, 8, 1, 44100, 1002},
      {"rate 11025\nbits 16\n", 11025, 16, 0, 22050, 1002},
  };
  for (const Row& r : rows) {
    std::string out = Scratch("format.wav");
    // One second makes the byte counts easy to check: 22050 frames * 2 channels * 2 bytes = 88200.
    ASSERT_EQ(RunSfxgen(std::string(r.format) + "length 1\ntone 440 level 0.5\n", out), 0) << r.format;
    Header h = ReadHeader(out);
    EXPECT_EQ(h.bytes, r.bytes) << r.format;
    EXPECT_EQ(h.rate, r.rate);
    EXPECT_EQ(h.bits, r.bits);
    EXPECT_EQ(h.stereo, r.stereo);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header come before the
    // samples.
    EXPECT_EQ(h.offset, 44u);
    // Dividing by whole samples per millisecond makes a second slightly long: 88200 / 22 = 4009,
    // halved to 2004 for 16 bits and to 1002 for stereo.
    uint32_t ms = h.bytes / uint32_t(h.rate / 1000);
    if (h.bits == 16) ms /= 2;
    if (h.stereo) ms /= 2;
    EXPECT_EQ(ms, r.length_ms) << r.format;
    std::remove(out.c_str());
  }
}

TEST(Sfxgen, BrokenFixturesAreRefusedByTheSampleReader) {
  const std::string text = "length 0.2\ntone 300\n";
  std::string good = Scratch("good.wav");
  ASSERT_EQ(RunSfxgen(text, good), 0);
  // The same text unspoiled must be accepted, so the refusals below come from the spoiling alone.
  EXPECT_GT(ReadHeader(good).bytes, 0u);
  for (const char* kind : {"truncated", "rate800", "lying-size", "not-pcm"}) {
    std::string out = Scratch(std::string(kind) + ".wav");
    // The tool has to succeed here, as a file that was not written would also read as 0 bytes and
    // pass the next check.
    ASSERT_EQ(RunSfxgen(text, out, std::string("--broken ") + kind), 0) << kind;
    EXPECT_EQ(ReadHeader(out).bytes, 0u) << kind;
    std::remove(out.c_str());
  }
  EXPECT_NE(RunSfxgen(text, good, "--broken sideways"), 0);
  std::remove(good.c_str());
}

TEST(Sfxgen, LoopSeamHasNoStepLargerThanItsNeighbours) {
  // 0.3 s at 22050 Hz is not a whole number of cycles of 333 Hz: unlooped, the
  // seam jumps.
  const std::string tone = "length 0.3\ntone 333 level 0.8\ntone 1000 level 0.1 wave triangle\n";
  // A fixed seed gives the same noise in each run, so the result does not depend on chance.
  const std::string noise = "length 0.3\nseed 5\nnoise 400 level 0.6\ntone 90 level 0.2\n";
  for (const std::string& body : {tone, noise}) {
    int seam, near;
    SeamSteps(Mono16("loop 0.05\n" + body), 64, &seam, &near);
    EXPECT_LE(seam, near) << body;
  }
  // The counter-check without a loop: 0.3 s holds 99.9 cycles of 333 Hz, so the sound stops near
  // -0.47 and restarts at 0, far more than a usual step. It shows that SeamSteps does notice a
  // jump.
  int seam, near;
  SeamSteps(Mono16(tone), 64, &seam, &near);
  EXPECT_GT(seam, 4 * near);
}

TEST(Sfxgen, SameDescriptionSameBytesInEveryBuild) {
  // One text brings together a sweep, overlapping repeats, noise, envelopes, panning and the loop
  // crossfade, so a change in the arithmetic of one of them can show in the hash.
  const std::string text =
      "rate 11025\nbits 16\nstereo\nlength 0.25\nseed 77\nloop 0.04\n"
      "tone 200 800 wave saw level 0.3 attack 0.02 decay 0.05 pan -0.4 repeat 3 0.08\n"
      "noise 1500 level 0.4 at 0.05 for 0.1 decay 0.05 pan 0.7\n";
  std::string a = Scratch("a.wav"), b = Scratch("b.wav");
  ASSERT_EQ(RunSfxgen(text, a), 0);
  ASSERT_EQ(RunSfxgen(text, b), 0);
  std::vector<uint8_t> bytes = ReadBytes(a);
  EXPECT_EQ(bytes, ReadBytes(b));
  uint32_t hash = 2166136261u;  // FNV-1a, pinned: Debug and Release write these bytes
  // The product is meant to wrap at 32 bits, and the order, xor before multiply, is what makes it
  // FNV-1a.
  for (uint8_t c : bytes) hash = (hash ^ c) * 16777619u;
  // The pinned value also rules out two empty reads, which would compare equal above. On a
  // mismatch the new hash is printed in hex; an intended change to the rendering or the header
  // needs it put here.
  EXPECT_EQ(hash, 0xf0a378b5u) << std::hex << hash;
  std::remove(a.c_str());
  std::remove(b.c_str());
}

TEST(Sfxgen, PanLowersTheFarSide) {
  sfxgen::SoundDescription d;
  std::string error;
  // Pan -0.75 leaves the left gain at 1 and lowers the right to 1 - 0.75 = 0.25.
  ASSERT_TRUE(sfxgen::ParseSoundDescription("stereo\nlength 0.1\ntone 500 level 1 pan -0.75\n", "p.sfx", &d, &error));
  std::vector<double> v = sfxgen::RenderSound(d);
  double left = 0, right = 0;
  // Frames are interleaved with the left value first.
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    left = std::max(left, v[i]);
    right = std::max(right, v[i + 1]);
  }
  // Samples need not fall exactly on a crest, hence the tolerance; at 44.1 samples a cycle, some
  // of the 50 cycles come very close.
  EXPECT_NEAR(left, 1.0, 1e-3);
  EXPECT_NEAR(right, 0.25, 1e-3);
}

TEST(Sfxgen, FaultsNameTheFileAndLine) {
  // Rows that fail on a numbered line stop there, so what they leave out later does not matter.
  // The last three pass line by line and fail in the closing checks: a tail of 0.08 s is in range
  // by itself but exceeds half of 0.1 s.
  struct Row {
    const char* text;
    const char* message;
  } rows[] = {
      {"length 1\nrate 44100\ntone 1\n", "t.sfx:2: rate must be 11025 or 22050"},
      {"length 1\nbits 12\ntone 1\n", "t.sfx:2: bits must be 8 or 16"},
      {"length 0\ntone 1\n", "t.sfx:1: length 0 is outside 0.01..30"},
      {"length 1\nlength 2\n", "t.sfx:2: 'length' given twice"},
      {"length 1\ntone 440 wave bell\n", "t.sfx:2: unknown wave 'bell'"},
      {"length 1\nnoise 500 wave sine\n", "t.sfx:2: a noise layer has no wave"},
      {"length 1\ntone 440 level\n", "t.sfx:2: option 'level' needs a value"},
      {"length 1\ntone 440 repeat 3\n", "t.sfx:2: repeat needs a count and a period"},
      {"length 1\ntone 440 repeat 1.5 0.1\n", "t.sfx:2: repeat count must be a whole number"},
      {"length 1\ntone x\n", "t.sfx:2: frequency is not a number: 'x'"},
      {"length 1\nchirp 4\n", "t.sfx:2: unknown statement 'chirp'"},
      {"tone 100\n", "t.sfx: no length given"},
      {"length 1\n# nothing\n", "t.sfx: no tone or noise layer"},
      {"length 0.1\nloop 0.08\ntone 50\n", "t.sfx: loop tail longer than half the length"},
  };
  for (const Row& r : rows) {
    sfxgen::SoundDescription d;
    std::string error;
    EXPECT_FALSE(sfxgen::ParseSoundDescription(r.text, "t.sfx", &d, &error)) << r.text;
    EXPECT_EQ(error, r.message);
  }
}

}  // namespace
