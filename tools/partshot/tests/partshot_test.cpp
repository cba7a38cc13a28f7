// partshot run as a program over the demo catalogue.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bmp.h"

namespace {

namespace fs = std::filesystem;

// Each test starts the built program through the shell and judges it by its exit code, its
// standard output and the BMP it writes. The folder carries the test's name, so different tests
// running side by side do not share files.
class PartshotTest : public ::testing::Test {
 protected:
  fs::path folder;
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("partshot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run left behind, so an old picture cannot pass for a new one.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  // Blocks until the program ends, then returns its exit code and replaces out with its standard
  // output. args is pasted in unquoted, so the shell splits it at spaces.
  int Run(const std::string& args, std::string* out) const {
    const std::string command = std::string(WS_PARTSHOT) + " --data " + WS_DATA_DIR + " " + args + " >" +
                                Path("out.txt") + " 2>" + Path("err.txt");
    const int status = std::system(command.c_str());
    std::ifstream in(Path("out.txt"));
    std::stringstream s;
    s << in.rdbuf();
    *out = s.str();
    // std::system returns a wait status, in which exit code 2 appears as 512 on Linux.
    return WEXITSTATUS(status);
  }
  static bool Decode(const std::string& path, BmpIndexedImage* image) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return bmp_decode_indexed(bytes.data(), bytes.size(), image, &error);
  }
  // Counts the pixels whose index is not 0, the value PartCamera::Begin fills the frame with.
  static int Coloured(const BmpIndexedImage& image) {
    int n = 0;
    for (uint8_t p : image.pixels) n += p != 0;
    return n;
  }
};

TEST_F(PartshotTest, ARandomMachineIsDrawnWithItsStatistics) {
  std::string out, again;
  ASSERT_EQ(Run("--random 1 --seed 3 --out " + Path("machine.bmp") + " --stats", &out), 0);
  for (const char* line : {"parts ", "nodes ", "weight ", "capacity ", "flags 0x", "animations", "mount ", "checksum "})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_NE(out.find("hull_"), std::string::npos);
  // The same pixels in every build (clang ASan Debug, g++ Release); a change of
  // the catalogue, its models or the rasteriser moves this on purpose.
  EXPECT_NE(out.find("checksum d20ca890"), std::string::npos) << out;
  BmpIndexedImage image;
  ASSERT_TRUE(Decode(Path("machine.bmp"), &image));
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 240);
  // More than a tenth of the frame, 7680 pixels, must be drawn, so a blank picture fails.
  EXPECT_GT(Coloured(image), 320 * 240 / 10);
  // Only the file name differs from the first run, so the output compared below must not mention
  // it.
  ASSERT_EQ(Run("--random 1 --seed 3 --out " + Path("again.bmp") + " --stats", &again), 0);
  EXPECT_EQ(out, again);  // the seed decides everything
  ASSERT_EQ(Run("--random 2 --seed 3 --out " + Path("walker.bmp") + " --stats", &again), 0);
  EXPECT_NE(out, again);
}

TEST_F(PartshotTest, OnePartAndFaults) {
  std::string out;
  ASSERT_EQ(Run("--part wheel_big --out " + Path("wheel.bmp") + " --size 48 48", &out), 0);
  BmpIndexedImage image;
  ASSERT_TRUE(Decode(Path("wheel.bmp"), &image));
  EXPECT_EQ(image.width, 48);
  EXPECT_GT(Coloured(image), 48 * 48 / 10);
  // An unknown part exits with 1; a --random value of 3 or a missing --out exits with 2.
  EXPECT_EQ(Run("--part no_such_part --out " + Path("x.bmp"), &out), 1);
  EXPECT_EQ(Run("--random 3 --seed 1 --out " + Path("x.bmp"), &out), 2);
  EXPECT_EQ(Run("--part wheel_big", &out), 2);
}

}  // namespace
