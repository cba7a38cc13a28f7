// voicegen: the voice-line descriptions, the rewrite of streamed WAV output,
// and a spoken line read back by the game's sample reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "voice_lines.h"

namespace {

std::string Scratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

TEST(VoiceLines, KeysTextsAndFaults) {
  std::vector<VoiceLine> lines;
  std::string error;
  // The comment and the blank line give no entry. Spaces between key and text, trailing spaces and
  // the carriage return are dropped, while spaces inside the text stay.
  ASSERT_TRUE(ParseVoiceLines("v.txt", "# c\n\nhello   Hello there, friend.  \nbye Bye\r\n", &lines, &error)) << error;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].key, "hello");
  EXPECT_EQ(lines[0].text, "Hello there, friend.");
  EXPECT_EQ(lines[1].text, "Bye");
  const std::pair<const char*, const char*> faults[] = {
      {"a b\n../up text\n", "v.txt:2: '../up' is not a plain name"},
      {"\nsilent\n", "v.txt:2: 'silent' has no text"},
      {"a one\na two\n", "v.txt:2: 'a' is given twice"},
  };
  for (auto [text, where] : faults) {
    // A fresh list for each case, so a key left from one case cannot count as a duplicate in the
    // next.
    std::vector<VoiceLine> l;
    EXPECT_FALSE(ParseVoiceLines("v.txt", text, &l, &error));
    // rfind from position 0 matches only at the start, so the message may go on after the expected
    // text.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
  }
}

TEST(VoiceLines, StreamedSizesAreCutAndRewrittenPlainly) {
  // A streaming writer's header: RIFF and data sizes left at 0x7FFFFFFF, an odd
  // extra chunk before the data.
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'W', 'A', 'V', 'E',
                            'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0,
                            0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'L', 'I', 'S', 'T', 1, 0, 0, 0, 'x', 0,
                            'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5};
  PcmSound s;
  std::string error;
  ASSERT_TRUE(ReadPcmWave(b, &s, &error)) << error;
  // The rate is stored low byte first: 0x22, 0x56 is 0x5622, or 22050.
  EXPECT_EQ(s.rate, 22050);
  // The header claims far more data than the five bytes present. A 16-bit mono frame takes two
  // bytes, so two frames are kept and the fifth byte is dropped.
  EXPECT_EQ(s.data, (std::vector<uint8_t>{1, 2, 3, 4}));  // whole frames only
  const std::vector<uint8_t> out = WritePcmWave(s);
  // 44 bytes of header and 4 of data: the LIST chunk is not carried over.
  ASSERT_EQ(out.size(), 48u);
  EXPECT_EQ(out[4], 40);   // RIFF size 36 + 4
  EXPECT_EQ(out[40], 4);   // data size
  PcmSound again;
  ASSERT_TRUE(ReadPcmWave(out, &again, &error));
  EXPECT_EQ(again.data, s.data);
  // The first 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the input ends
  // just before LIST.
  EXPECT_FALSE(ReadPcmWave(std::vector<uint8_t>(b.begin(), b.begin() + 36), &again, &error));
  EXPECT_EQ(error, "no data chunk");
}

TEST(Voicegen, SpeaksALineTheSampleReaderTakes) {
  if (FindSynthesiser().empty()) GTEST_SKIP() << "espeak-ng is not installed";
  const std::string desc = Scratch("voice.txt");
  std::ofstream(desc) << "test_line Testing one two.\n";
  const std::string out = Scratch("");
  ASSERT_EQ(std::system((std::string(WS_VOICEGEN) + " --out " + out + " " + desc).c_str()), 0);
  HostServices* s = sys_services();
  HostFile f = s->Open((out + "test_line.wav").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  int rate = 0, bits = 0, stereo = 0;
  uint32_t offset = 0;
  const uint32_t bytes = sdev_wave_read_header(f, &rate, &bits, &stereo, &offset);
  s->Close(f);
  // At 22050 Hz in 16-bit mono, 10000 bytes is about 0.23 seconds, so a file with hardly any sound
  // fails here.
  EXPECT_GT(bytes, 10000u);
  EXPECT_EQ(bits, 16);
  // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header: nothing else stands
  // before the samples.
  EXPECT_EQ(offset, 44u);

  const std::string bad = Scratch("bad_voice.txt");
  std::ofstream(bad) << "# x\nlonely\n";
  const std::string log = Scratch("bad_voice.log");
  // The shell sends the program's stderr to the log, so the message can be checked along with the
  // exit status.
  EXPECT_NE(std::system((std::string(WS_VOICEGEN) + " --out " + out + " " + bad + " 2>" + log).c_str()), 0);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(bad + ":2: 'lonely' has no text"), std::string::npos) << text.str();
}

}  // namespace
