/*
 * Runs the runtime's stream functions on real temporary files and fixes where line ends are
 * translated: line reads in text mode fold CR LF, while raw reads and positions work on the bytes
 * as stored. Each test has a file named after itself, removed afterwards. Prepared input is
 * written through stdio in binary mode, so the stream functions meet exactly the given bytes.
 */
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host_table.h"
#include "platform/runtime.h"

namespace {

class FileStreamTest : public HostTableTest {
 protected:
  std::string path;
  void SetUp() override {
    HostTableTest::SetUp();
    path = testing::TempDir() + "file_stream_test_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  }
  void TearDown() override {
    std::remove(path.c_str());
    HostTableTest::TearDown();
  }
  void Write(const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // max includes the terminator, so a longer line arrives in pieces of at most max - 1 characters,
  // which are joined here. The end-of-file check confirms why the loop stopped.
  std::string ReadAllLines(const char* mode, int max) {
    HostFile f = sys_file_open(path.c_str(), mode);
    EXPECT_NE(f, nullptr);
    std::string out;
    std::string buffer(static_cast<size_t>(max), '\0');
    while (char* line = sys_file_gets(f, buffer.data(), max)) {
      EXPECT_LE(std::string(line).size(), static_cast<size_t>(max - 1));
      out += line;
    }
    EXPECT_NE(sys_file_eof(f), 0);
    sys_file_close(f);
    return out;
  }
};

// Every buffer size puts a CR LF pair across the limit somewhere.
TEST_F(FileStreamTest, TextModeFoldsCrLfAtEveryReadBoundary) {
  const std::string crlf = "ab\r\ncd\r\r\n\r\nlone\rcr\r\nend\r";
  // Only a CR directly before an LF is dropped: "\r\r\n" keeps its first CR, and the lone and
  // final CRs stay.
  const std::string folded = "ab\ncd\r\n\nlone\rcr\nend\r";
  Write(crlf);
  for (int max = 2; max <= 24; ++max) {
    EXPECT_EQ(ReadAllLines("r", max), folded) << "max " << max;
    EXPECT_EQ(ReadAllLines("rb", max), crlf) << "max " << max;
  }
}

TEST_F(FileStreamTest, PairAcrossTheStreamsOwnBufferRefill) {
  std::string bytes, folded;
  for (int i = 0; i < 3000; ++i) {
    // Lengths cycle from 0 to 12, giving 23985 bytes in all, so pairs fall at shifting offsets
    // over several refills of a buffer of a few kilobytes.
    std::string line = std::string(static_cast<size_t>(i % 13), 'x');
    bytes += line + "\r\n";
    folded += line + "\n";
  }
  Write(bytes);
  EXPECT_EQ(ReadAllLines("r", 1024), folded);
}

TEST_F(FileStreamTest, ReadIsBinaryInTextMode) {
  Write("a\r\nb\r\n");
  HostFile f = sys_file_open(path.c_str(), "r");
  char line[8];
  ASSERT_NE(sys_file_gets(f, line, sizeof line), nullptr);
  EXPECT_STREQ(line, "a\n");
  // The position counts stored bytes: a, CR and LF make 3, although the line read gave two
  // characters.
  EXPECT_EQ(sys_file_tell(f), 3);
  char rest[8] = {};
  EXPECT_EQ(sys_file_read(f, rest, sizeof rest), 3u);
  EXPECT_EQ(std::string(rest, 3), "b\r\n");
  EXPECT_EQ(sys_file_seek(f, 1, 0), 0);
  EXPECT_EQ(sys_file_read(f, rest, 2), 2u);
  EXPECT_EQ(std::string(rest, 2), "\r\n");
  // 7 is no valid origin, so the seek must report failure.
  EXPECT_NE(sys_file_seek(f, 0, 7), 0);
  sys_file_close(f);
}

TEST_F(FileStreamTest, PrintFWritesEveryByteOfALongLine) {
  HostFile f = sys_file_open(path.c_str(), "w");
  std::string longline(5000, 'q');
  // 5000 letters, the bar, two digits and the newline make 5004. The single character written next
  // brings the file to 5005.
  EXPECT_EQ(sys_services()->PrintF(f, "%s|%d\n", longline.c_str(), 12), 5004);
  EXPECT_EQ(sys_file_putc('z', f), 1);
  sys_file_close(f);
  EXPECT_EQ(sys_file_size(path.c_str()), 5005);
  EXPECT_EQ(ReadAllLines("r", 8192), longline + "|12\nz");
}

TEST_F(FileStreamTest, SizeOfMissingOrNonRegularFileIsZero) {
  EXPECT_EQ(sys_file_size((path + ".missing").c_str()), 0);
  // The folder exists but is not a regular file, so it answers like a missing one.
  EXPECT_EQ(sys_file_size(testing::TempDir().c_str()), 0);
  EXPECT_EQ(sys_file_open((path + ".missing").c_str(), "r"), nullptr);
}

}  // namespace
