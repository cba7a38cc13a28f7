/*
 * Builds small WAV images in memory and checks what sdev_wave_read_header makes of them. Build
 * turns a Wave description into bytes, and ReadHeader passes them through a temporary file opened
 * by the host services. One test compares size, format and data offset for playable files; the
 * other expects size 0 as the sign of a refusal.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sound_device.h"

namespace {

// Low byte first, as RIFF stores its numbers: 22050 (0x5622) becomes 0x22, 0x56.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
void PutTag(std::vector<uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

struct Wave {
  int channels = 1, bits = 16;
  uint32_t rate = 22050;
  uint32_t data_bytes = 400;
  uint32_t claimed_data = 0;  // lie about the data size when non-zero
  bool extra_chunk = false;
};

std::vector<uint8_t> Build(const Wave& w) {
  std::vector<uint8_t> v;
  PutTag(v, "RIFF");
  // The RIFF size stays 0 and ReadsPcmSamples still expects success, so the reader must not rely
  // on it.
  Put32(v, 0);
  PutTag(v, "WAVE");
  if (w.extra_chunk) {  // an odd-sized chunk before the format: padded to a word
    PutTag(v, "LIST");
    Put32(v, 3);
    v.insert(v.end(), {1, 2, 3, 0});
  }
  PutTag(v, "fmt ");
  Put32(v, 16);
  Put16(v, 1);
  Put16(v, w.channels);
  Put32(v, w.rate);
  Put32(v, w.rate * w.channels * w.bits / 8);
  Put16(v, w.channels * w.bits / 8);
  Put16(v, w.bits);
  PutTag(v, "data");
  Put32(v, w.claimed_data ? w.claimed_data : w.data_bytes);
  v.insert(v.end(), w.data_bytes, 0x80);
  return v;
}

uint32_t ReadHeader(const std::vector<uint8_t>& bytes, int* rate, int* bits, int* stereo,
                    uint32_t* offset) {
  std::string path = ::testing::TempDir() + "wave_header_test.wav";
  FILE* f = std::fopen(path.c_str(), "wb");
  // An empty vector leaves a zero-length file, which is the last case of RefusesWhatCannotPlay.
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  HostServices* s = sys_services();
  HostFile file = s->Open(path.c_str(), "rb");
  uint32_t size = sdev_wave_read_header(file, rate, bits, stereo, offset);
  s->Close(file);
  std::remove(path.c_str());
  return size;
}

TEST(WaveHeader, ReadsPcmSamples) {
  struct Row {
    Wave wave;
    // Bytes in whole frames: 401 bytes of 2-byte frames hold 200 frames, so 400.
    uint32_t size;
    // The RIFF header takes 12 bytes, the format chunk 24 and the data chunk's header 8, which
    // makes 44; the LIST chunk adds 8 + 4, giving 56.
    uint32_t offset;
  } rows[] = {
      {{1, 8, 11025, 300}, 300, 44},
      {{1, 16, 22050, 400}, 400, 44},
      {{2, 8, 22050, 401}, 400, 44},  // whole frames only
      {{2, 16, 44100, 800, 0, true}, 800, 56},
  };
  for (const Row& r : rows) {
    // Stereo starts at -1, so a reader that never sets it fails the mono rows too.
    int rate = 0, bits = 0, stereo = -1;
    uint32_t offset = 0;
    EXPECT_EQ(ReadHeader(Build(r.wave), &rate, &bits, &stereo, &offset), r.size);
    EXPECT_EQ(rate, static_cast<int>(r.wave.rate));
    EXPECT_EQ(bits, r.wave.bits);
    EXPECT_EQ(stereo, r.wave.channels == 2);
    EXPECT_EQ(offset, r.offset);
  }
}

TEST(WaveHeader, RefusesWhatCannotPlay) {
  std::vector<uint8_t> truncated = Build({});
  // The cut falls inside the format chunk's body, which spans bytes 20 to 35.
  truncated.resize(30);
  std::vector<uint8_t> not_wave = Build({});
  // Byte 8 is the W of the WAVE tag, after RIFF and its size.
  not_wave[8] = 'X';
  const std::vector<uint8_t> cases[] = {
      Build({1, 16, 800}),             // below 1000 Hz
      Build({1, 24, 22050}),           // 24 bits
      Build({3, 16, 22050}),           // three channels
      Build({1, 16, 22050, 400, 4000}),  // data size past the end of the file
      truncated,
      not_wave,
      {},
  };
  for (const auto& bytes : cases) {
    int rate = 0, bits = 0, stereo = 0;
    uint32_t offset = 0;
    EXPECT_EQ(ReadHeader(bytes, &rate, &bits, &stereo, &offset), 0u);
  }
}

}  // namespace
