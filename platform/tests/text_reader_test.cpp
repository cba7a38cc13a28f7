/*
 * Exercises a line reader with a movable cursor, and the key and value table loaded from the same
 * kind of text. Test text is written to scratch files, then opened and read line by line; token
 * and number calls consume the current line from its cursor onwards. The tests pin down how
 * failures behave: number readers leave the cursor where it was, so the caller can try another
 * reading of the same text.
 */
#include "platform/text_reader.h"

#include <string>
#include <vector>

#include "files_fixture.h"
#include "platform/debug_trace.h"
#include "platform/key_value_table.h"
#include "platform/text_string.h"

namespace {

using namespace files_test;

class TextReaderTest : public HostTableTest {
 protected:
  ScratchFolder scratch;
  std::string File(const std::string& text) {
    // The running number gives a new name per call, so files made within one test do not overwrite
    // one another.
    std::string name = std::to_string(count++);
    name += ".txt";
    std::string path = (scratch.path() / name).string();
    WriteBytes(path, text);
    return path;
  }
  std::vector<std::string> AllLines(const std::string& text) {
    TextReader r;
    r.Open(File(text).c_str());
    std::vector<std::string> lines;
    while (r.NextLine()) lines.push_back(r.cursor);
    // The end flag must be set once the lines run out, which tells a finished read from one that
    // stopped early.
    EXPECT_TRUE(r.at_end);
    return lines;
  }
  int count = 0;
};

TEST_F(TextReaderTest, SkipsBlankAndCommentLinesAndRemovesLineEnds) {
  EXPECT_EQ(AllLines("first line\r\n\n   \n  # indented comment\n;comment\n\t second\nlast"),
            (std::vector<std::string>{"first line", "second", "last"}));
  EXPECT_TRUE(AllLines("# only\n; comments\n\n   \n").empty());

  TextReader missing;
  // A file that cannot be opened behaves like an empty one: at its end from the start, with no
  // lines.
  missing.Open((scratch.path() / "nothing.txt").c_str());
  EXPECT_TRUE(missing.at_end);
  EXPECT_FALSE(missing.NextLine());
}

// A piece holds at most 1023 characters, so 1500 split into 1023 and 477. The 'y' at 1200 lands at
// 1200 - 1023 = 177 in the second piece, which shows that no character is lost or repeated at the
// cut.
TEST_F(TextReaderTest, LongLineArrivesInPieces) {
  std::string text(1500, 'x');
  text[1200] = 'y';
  std::vector<std::string> lines = AllLines(text + "\nnext\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(1023, 'x'));
  EXPECT_EQ(lines[1].size(), 477u);
  EXPECT_EQ(lines[1][1200 - 1023], 'y');
  EXPECT_EQ(lines[2], "next");
}

TEST_F(TextReaderTest, CutsPlainAndQuotedTokens) {
  TextReader r;
  r.Open(File("word  \"two words\" 'x' \"unclosed rest\n\"\"  tail\n").c_str());
  ASSERT_TRUE(r.NextLine());
  EXPECT_STREQ(r.NextToken(), "word");
  EXPECT_STREQ(r.NextToken(), "two words");
  TextString s;
  r.NextQuotedInto(s);  // delimited by whatever character stands at the cursor
  EXPECT_STREQ(s.text, "x");
  // A quote that is never closed takes everything up to the end of the line.
  EXPECT_STREQ(r.NextToken(), "unclosed rest");
  // An exhausted line yields empty text, not null. An empty quoted token looks the same, so the
  // text alone does not tell a caller which it met.
  EXPECT_STREQ(r.NextToken(), "");
  ASSERT_TRUE(r.NextLine());
  EXPECT_STREQ(r.NextToken(), "");  // an empty quoted token
  r.NextTokenInto(s);
  EXPECT_STREQ(s.text, "tail");
  EXPECT_STREQ(r.NextToken(), "");
}

TEST_F(TextReaderTest, NumberFormsAndFailures) {
  // Form 1 takes decimal, form 2 decimal or hexadecimal after 0x, and form 3 hexadecimal with or
  // without 0x. Hexadecimal fills all 32 bits, so 0xFFFFFFFF reads as -1, while nine digits are
  // too many. Decimal overflow, such as 2147483648, fails and does not wrap.
  const struct {
    const char* text;
    int form;
    bool ok;
    int32_t value;
  } rows[] = {
      {"42", 1, true, 42},           {"-17", 1, true, -17},        {"+5", 1, true, 5},
      {"2147483647", 1, true, INT32_MAX}, {"-2147483648", 1, true, INT32_MIN}, {"2147483648", 1, false, 0},
      {"12abc", 1, false, 0},        {"word", 1, false, 0},        {"0x10", 1, false, 0},
      {"0x10", 2, true, 16},         {"-25", 2, true, -25},        {"0xFFFFFFFF", 2, true, -1},
      {"0x", 2, false, 0},           {"ff", 3, true, 255},         {"0x80000000", 3, true, INT32_MIN},
      {"-1", 3, false, 0},           {"123456789", 3, false, 0},
  };
  for (const auto& row : rows) {
    TextReader r;
    r.Open(File(std::string(row.text) + " after\n").c_str());
    ASSERT_TRUE(r.NextLine());
    // Neither a result nor the failure value, so a 0 afterwards proves that a failed read stores
    // 0.
    int32_t v = 99;
    if (row.form == 1) r.ReadInt(&v);
    if (row.form == 2) r.ReadIntForm2(&v);
    if (row.form == 3) r.ReadIntForm3(&v);
    EXPECT_EQ(v, row.value) << row.text << " form " << row.form;
    // Success moves past the number and the blank after it; failure leaves the cursor at the start
    // of the number.
    EXPECT_STREQ(r.cursor, row.ok ? "after" : (std::string(row.text) + " after").c_str()) << row.text;
  }

  TextReader r;
  r.Open(File("2.5 -1e3 nan junk\n").c_str());
  ASSERT_TRUE(r.NextLine());
  float f = 9.0f;
  r.ReadFloat(&f);
  EXPECT_EQ(f, 2.5f);
  r.ReadFloat(&f);
  EXPECT_EQ(f, -1000.0f);
  r.ReadFloat(&f);  // not a finite real
  EXPECT_EQ(f, 0.0f);
  EXPECT_STREQ(r.cursor, "nan junk");
}

TEST_F(TextReaderTest, RectAndPointStoreNothingUnlessComplete) {
  TextReader r;
  r.Open(File("10 20 30 40 rest\n1 2 3\n5 x\n-7 8\n1 2 3 70000\n").c_str());
  int16_t rect[4] = {-1, -1, -1, -1};
  ASSERT_TRUE(r.NextLine());
  r.ReadRect(&rect[0], &rect[1], &rect[2], &rect[3]);
  EXPECT_EQ(std::vector<int16_t>(rect, rect + 4), (std::vector<int16_t>{10, 20, 30, 40}));
  EXPECT_STREQ(r.cursor, "rest");

  ASSERT_TRUE(r.NextLine());
  int16_t kept[4] = {-1, -1, -1, -1};
  r.ReadRect(&kept[0], &kept[1], &kept[2], &kept[3]);  // three numbers
  EXPECT_EQ(std::vector<int16_t>(kept, kept + 4), (std::vector<int16_t>{-1, -1, -1, -1}));
  EXPECT_STREQ(r.cursor, "1 2 3");

  int16_t x = 9, y = 9;
  ASSERT_TRUE(r.NextLine());
  r.ReadPoint(&x, &y);
  // The 5 was readable but its partner was not, so x must keep its old value: nothing is stored
  // until both numbers are known to be good.
  EXPECT_EQ(x, 9);
  EXPECT_STREQ(r.cursor, "5 x");
  ASSERT_TRUE(r.NextLine());
  r.ReadPoint(&x, &y);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, 8);

  ASSERT_TRUE(r.NextLine());
  // The first three numbers fit, but 70000 exceeds 32767, so the whole rectangle is refused.
  r.ReadRect(&kept[0], &kept[1], &kept[2], &kept[3]);  // out of the 16-bit range
  EXPECT_EQ(kept[0], -1);
  EXPECT_STREQ(r.cursor, "1 2 3 70000");
}

TEST_F(TextReaderTest, KeyValueTableLoadsPairs) {
  KeyValueTable t;
  bool verbose = sys_is_verbose();
  // The load message is looked for in the captured error stream, so verbose output is switched on
  // for the load and the earlier setting is put back afterwards.
  sys_set_verbose(true);
  testing::internal::CaptureStderr();
  t.Load(File("title   The Workshop  \n"
              "\"two words\" value with blanks\n"
              "lonely\n"
              "  # hello world\n"
              "\"\" empty key\n"
              "dup first\n"
              "dup second\r\n")
             .c_str());
  std::string said = testing::internal::GetCapturedStderr();
  sys_set_verbose(verbose);
  EXPECT_NE(said.find(".txt(3): a key needs a value"), std::string::npos) << said;
  ASSERT_NE(t.Find("title"), nullptr);
  // Blanks between key and value are dropped, but those at the end belong to the value.
  EXPECT_STREQ(t.Find("title")->text, "The Workshop  ");
  EXPECT_STREQ(t.Find("two words")->text, "value with blanks");
  EXPECT_EQ(t.Find("lonely"), nullptr);
  EXPECT_EQ(t.Find("#"), nullptr);
  EXPECT_STREQ(t.Find("dup")->text, "second");  // the last value of a key wins, without its CR
  // The quoted empty key in the file cannot be looked up; empty and null names both find nothing.
  EXPECT_EQ(t.Find(""), nullptr);
  EXPECT_EQ(t.Find(nullptr), nullptr);
  EXPECT_EQ(t.pairs.Count(), 8);
  t.Free();
  EXPECT_EQ(t.Find("title"), nullptr);

  KeyValueTable comments;
  comments.Load(File("# nothing\n\n; here\n").c_str());
  // Text without a single pair leaves the table unset, exactly as a missing file does, and lookups
  // must cope with that.
  EXPECT_EQ(comments.table, nullptr);
  EXPECT_EQ(comments.Find("nothing"), nullptr);
  KeyValueTable missing;
  missing.Load((scratch.path() / "missing.str").c_str());
  EXPECT_EQ(missing.table, nullptr);
}

}  // namespace
