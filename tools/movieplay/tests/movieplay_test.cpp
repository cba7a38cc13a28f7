// movieplay run headless on the demo clips: the same hashes twice under the
// fake clock, the picture in step with the sound clock, a truncated movie that
// ends at once, and the FLICs frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kData = WS_DATA_DIR;

// The command goes through the shell unquoted, so no path in it may hold a space. Error output is
// merged into the returned text, which lets a test look for the player's messages. `status` gets
// the raw pclose value, and the tests only tell zero from non-zero.
std::string RunPlayer(const std::string& arguments, int* status = nullptr) {
  const std::string command = std::string(WS_MOVIEPLAY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int code = pclose(pipe);
  if (status) *status = code;
  return out;
}

struct FrameLine {
  int frame;
  unsigned at, sound;
};

// A hit that does not scan as all three numbers is skipped, so other text holding "frame " does no
// harm.
std::vector<FrameLine> Frames(const std::string& out) {
  std::vector<FrameLine> lines;
  size_t at = 0;
  while ((at = out.find("frame ", at)) != std::string::npos) {
    FrameLine l{};
    if (std::sscanf(out.c_str() + at, "frame %d at %u ms sound %u ms", &l.frame, &l.at, &l.sound) == 3) lines.push_back(l);
    // Steps past the six characters of "frame ", or find would return the same hit for ever.
    at += 6;
  }
  return lines;
}

// Gives 0 when the line is missing, so a caller has to rule out 0 before subtracting from it.
unsigned EndAt(const std::string& out) {
  const size_t at = out.find("end at ");
  unsigned ms = 0;
  if (at != std::string::npos) std::sscanf(out.c_str() + at, "end at %u ms", &ms);
  return ms;
}

TEST(MoviePlay, DemoMovieTwiceAlikeInStepWithTheSoundClock) {
  const std::string args = kData + "/movies/demo.cmv --headless --fake-clock 40 --hashes";
  int status = 0;
  const std::string first = RunPlayer(args, &status);
  EXPECT_EQ(status, 0) << first;
  EXPECT_EQ(RunPlayer(args), first);
  EXPECT_NE(first.find("prefetch thread off"), std::string::npos) << first;
  const std::vector<FrameLine> lines = Frames(first);
  // A few frames may be missing from the output, but the last one printed must be 119. Stopping
  // here on a short list also guards the uses of back() and lines[0].
  ASSERT_GE(lines.size(), 110u) << first;
  EXPECT_EQ(lines.back().frame, 119);
  for (const FrameLine& l : lines) {
    // The first second of sound is not judged. After it the picture may be one frame off at 12
    // frames a second: 2500 ms of sound makes frame 30 due, so 29 to 31 pass.
    if (l.sound - lines[0].sound < 1000) continue;
    const int due = int((l.sound - lines[0].sound) * 12 / 1000);
    EXPECT_LE(std::abs(due - l.frame), 1) << "frame " << l.frame << " at sound " << l.sound;
  }
}

TEST(MoviePlay, TruncatedDemoMovieEndsWithinASecond) {
  std::ifstream in(kData + "/movies/demo.cmv", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  const char* dir = std::getenv("TEST_TMPDIR");
  const std::string path = std::string(dir ? dir : "/tmp/") + "truncated_demo.cmv";
  // Keeps the first two fifths of the bytes. The temporary stream closes at the end of this
  // statement, so the file is complete before the player opens it.
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() * 2 / 5));
  const std::string out = RunPlayer(path + " --headless --fake-clock 40 --hashes --frames 2000");
  const std::vector<FrameLine> lines = Frames(out);
  ASSERT_FALSE(lines.empty()) << out;
  EXPECT_LT(lines.back().frame, 100);
  // Without an end line EndAt is 0 and the unsigned subtraction below would wrap to a huge number.
  ASSERT_GT(EndAt(out), 0u) << out;
  EXPECT_LE(EndAt(out) - lines.back().at, 1000u);
}

TEST(MoviePlay, FlicsShowEveryFrame) {
  for (const char* name : {"turntable.flc", "turntable.fli"}) {
    SCOPED_TRACE(name);
    int status = 0;
    const std::string out = RunPlayer(kData + "/movies/" + name + " --headless --fake-clock 20 --hashes", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("frame 35 at"), std::string::npos) << out;
    // Frame 35 must be the last number shown; the " at" closes the number, so "frame 360" would
    // not match.
    EXPECT_EQ(out.find("frame 36 at"), std::string::npos) << out;
  }
}

TEST(MoviePlay, AFileThatIsNoMovieFails) {
  int status = 0;
  const std::string out = RunPlayer("no-such.cmv --headless", &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("does not play"), std::string::npos) << out;
}

}  // namespace
