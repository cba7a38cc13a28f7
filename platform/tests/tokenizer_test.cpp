/*
 * Exercises a tokenizer that splits lines into key and value pairs, fed from a file or from a
 * caller's buffer. Its current file, line and pairs live in a context on a stack: opening a file
 * or pushing starts a new context, and closing or popping brings back the one below. Each open
 * therefore needs its close, even when the open failed. Problems go to the host's message
 * callback, which the fixture redirects into a list that the tests inspect.
 */
#include "platform/tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host_table.h"

namespace {

std::vector<std::string> reports;
int Report(const char* text) {
  reports.push_back(text);
  return 0;
}

class TokenizerTest : public HostTableTest {
 protected:
  void SetUp() override {
    HostTableTest::SetUp();
    // Installed after the base set-up, so nothing that does to the host table can undo it.
    host.ReportMessage = Report;
    reports.clear();
  }
  void TearDown() override {
    for (const std::string& p : paths) std::remove(p.c_str());
    HostTableTest::TearDown();
  }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string path = testing::TempDir() + "tokenizer_test_" + name;
    // Binary mode keeps CR LF and byte offsets exactly as given, on which the position and line
    // end tests depend.
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    paths.push_back(path);
    return path;
  }
  std::vector<std::string> paths;
};

struct Tok {
  std::string key, value;
  bool plain;  // key and value are the same text
  // Compares the flag too, so a bare "word" differs from "word=word" although both texts match.
  bool operator==(const Tok&) const = default;
};

std::vector<Tok> Pairs() {
  std::vector<Tok> out;
  for (int i = 0; i < tok_count(); ++i) {
    const TokenPair& p = tok_pairs()[i];
    // This compares pointers, not characters: a word without '=' has its key and value at the same
    // address.
    out.push_back({p.key, p.value, p.key == p.value});
  }
  return out;
}

// Found by gtest through the argument type, so that a failed comparison prints the pairs in
// readable form.
void PrintTo(const Tok& t, std::ostream* os) { *os << "{" << t.key << "," << t.value << "," << t.plain << "}"; }

TEST_F(TokenizerTest, SplitSyntax) {
  // The first unquoted '=' splits a token, so "a=b=c" gives "a" and "b=c". Quotes are removed and
  // protect blanks, '=' and '#', even in the middle of a word. A '#' starts a comment at the
  // beginning of a token but is plain text inside one, as in "in#side".
  const struct {
    const char* text;
    std::vector<Tok> tokens;
  } rows[] = {
      {"word", {{"word", "word", true}}},
      {"  obj \t 12  -3.5 ", {{"obj", "obj", true}, {"12", "12", true}, {"-3.5", "-3.5", true}}},
      {"health=100 name=", {{"health", "100", false}, {"name", "", false}}},
      {"a=b=c =x", {{"a", "b=c", false}, {"", "x", false}}},
      {"title=\"two words\" \"a=b\" \"\"", {{"title", "two words", false}, {"a=b", "a=b", true}, {"", "", true}}},
      {"x\"y z\"w", {{"xy zw", "xy zw", true}}},
      {"open \"unclosed quote", {{"open", "open", true}, {"unclosed quote", "unclosed quote", true}}},
      {"one # two three", {{"one", "one", true}}},
      {"# comment", {}},
      {"in#side \"#quoted\"", {{"in#side", "in#side", true}, {"#quoted", "#quoted", true}}},
      {"path=c:\\data\\x.wld", {{"path", "c:\\data\\x.wld", false}}},
      {"", {}},
      {" \t\r\n", {}},
  };
  for (const auto& r : rows) {
    // The split needs a writable buffer, because it ends the tokens in place.
    std::string buffer = r.text;
    tok_split(buffer.data());
    EXPECT_EQ(Pairs(), r.tokens) << r.text;
    for (int i = 0; i < tok_count(); ++i) {  // pairs point into the caller's buffer
      EXPECT_GE(tok_pairs()[i].key, buffer.data());
      // The extra 1 admits a value that points at the final terminator, as the empty one in
      // "name=" does.
      EXPECT_LT(tok_pairs()[i].value, buffer.data() + buffer.size() + 1);
    }
  }
  // Null text is accepted and clears the pairs of the previous split.
  tok_split(nullptr);
  EXPECT_EQ(tok_count(), 0);
}

TEST_F(TokenizerTest, FullSplitBufferOfOneCharacterTokens) {
  char buffer[1800];
  // Letters stand at the even positions 0 to 1798, which makes 900 tokens, the most that 1799
  // characters can hold when blanks separate them.
  for (int i = 0; i < 1799; ++i) buffer[i] = i % 2 ? ' ' : static_cast<char>('a' + (i / 2) % 26);
  buffer[1799] = 0;
  tok_split(buffer);
  ASSERT_EQ(tok_count(), 900);
  for (int i = 0; i < 900; ++i) {
    EXPECT_EQ(tok_pairs()[i].key, tok_pairs()[i].value);
    EXPECT_EQ(tok_pairs()[i].key[0], 'a' + i % 26);
    EXPECT_EQ(tok_pairs()[i].key[1], 0);
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(TokenizerTest, LinesAtAndBeyondTheLengthLimit) {
  std::string at_limit(kTokLineMax, 'a');
  at_limit[100] = ' ';
  std::string beyond(kTokLineMax + 1, 'b');
  std::string far_beyond(5000, 'c');
  std::string path = File("limit.txt", at_limit + "\r\n" + beyond + "\n" + far_beyond + "\nnext line\n" +
                                           std::string(kTokLineMax + 3, 'd'));
  ASSERT_TRUE(tok_open(path.c_str()));
  ASSERT_TRUE(tok_next());  // fits, CR LF included
  EXPECT_EQ(tok_count(), 2);
  // The blank at 100 ends the first token, so the second takes the rest: 1799 - 101 = 1698
  // characters.
  EXPECT_EQ(std::strlen(tok_pairs()[1].key), static_cast<size_t>(kTokLineMax - 101));
  EXPECT_EQ(std::string(tok_raw_line()), at_limit);

  for (int line = 2; line <= 3; ++line) {  // too long: an empty line, reported
    ASSERT_TRUE(tok_next());
    EXPECT_EQ(tok_count(), 0);
    EXPECT_STREQ(tok_raw_line(), "");
    ASSERT_EQ(reports.size(), static_cast<size_t>(line - 1));
    EXPECT_NE(reports.back().find("limit.txt(" + std::to_string(line) + "): line longer than 1799"),
              std::string::npos)
        << reports.back();
  }
  ASSERT_TRUE(tok_next_raw());  // the line after a long one is read whole
  EXPECT_STREQ(tok_raw_line(), "next line");
  // The rejected lines still count, so later messages name the right line.
  EXPECT_EQ(tok_line_number(), 4);
  ASSERT_TRUE(tok_next_raw());  // a long last line without a line end
  EXPECT_STREQ(tok_raw_line(), "");
  EXPECT_FALSE(tok_next());
  EXPECT_EQ(reports.size(), 3u);
  tok_close();
}

TEST_F(TokenizerTest, RawLinesKeepCommentsAndBlanksAndMixWithSplitLines) {
  std::string path = File("raw.txt", "# header\n\n  # indented\n3 4\r\nkey=v # note\n");
  ASSERT_TRUE(tok_open(path.c_str()));
  // Before the first read the raw line is empty text, not null.
  EXPECT_EQ(tok_raw_line(), std::string());
  ASSERT_TRUE(tok_next_raw());
  EXPECT_STREQ(tok_raw_line(), "# header");
  ASSERT_TRUE(tok_next());  // blank
  EXPECT_EQ(tok_count(), 0);
  ASSERT_TRUE(tok_next());  // comment only
  EXPECT_EQ(tok_count(), 0);
  ASSERT_TRUE(tok_next_raw());
  EXPECT_STREQ(tok_raw_line(), "3 4");
  int a = 0, b = 0;
  // The raw line is complete text, so a caller can parse it with its own format and skip the
  // pairs.
  EXPECT_EQ(std::sscanf(tok_raw_line(), "%d %d", &a, &b), 2);
  ASSERT_TRUE(tok_next());
  EXPECT_EQ(Pairs(), (std::vector<Tok>{{"key", "v", false}}));
  EXPECT_STREQ(tok_raw_line(), "key=v # note");  // the split works on a copy
  EXPECT_FALSE(tok_next());
  EXPECT_FALSE(tok_next_raw());
  tok_close();
}

TEST_F(TokenizerTest, FileIsPositionedAfterTheLastLineRead) {
  std::string path = File("script.txt", "header 1\r\nbody\nrest of the file\r\n");
  ASSERT_TRUE(tok_open(path.c_str()));
  ASSERT_TRUE(tok_next());
  ASSERT_TRUE(tok_next());
  EXPECT_EQ(Pairs(), (std::vector<Tok>{{"body", "body", true}}));
  // "header 1" with CR LF takes 10 bytes and "body" with LF takes 5. The position must be exactly
  // 15, with nothing read ahead, so that a caller can go on reading the file itself.
  EXPECT_EQ(host.Tell(tok_file()), 15);
  char rest[64] = {};
  EXPECT_EQ(host.Read(tok_file(), rest, sizeof rest), 18u);
  EXPECT_STREQ(rest, "rest of the file\r\n");
  tok_close();
}

TEST_F(TokenizerTest, InnerFilesLeaveTheOuterContextIntact) {
  std::string outer = File("outer.txt", "world 1\nmodel=ship.txt x=2\nafter\n");
  std::string inner = File("inner.txt", "inner line one\ninner two\n");
  ASSERT_TRUE(tok_open(outer.c_str()));
  ASSERT_TRUE(tok_next());
  ASSERT_TRUE(tok_next());
  const std::vector<Tok> outer_pairs = Pairs();
  // The address is kept as well as the contents, because callers may still hold pointers into the
  // outer pairs while an inner file is read.
  TokenPair* outer_array = tok_pairs();
  const HostFile outer_file = tok_file();
  const long outer_position = host.Tell(outer_file);

  ASSERT_TRUE(tok_open(inner.c_str()));
  EXPECT_NE(tok_file(), outer_file);
  EXPECT_EQ(tok_count(), 0);
  ASSERT_TRUE(tok_next());
  EXPECT_EQ(tok_count(), 3);
  ASSERT_TRUE(tok_next_raw());
  EXPECT_STREQ(tok_raw_line(), "inner two");
  {
    // A failed open still starts a context, one without a file: reads return false, but splitting
    // a buffer works. The close below is what removes it.
    EXPECT_FALSE(tok_open((inner + ".missing").c_str()));  // failed, nested deeper still
    EXPECT_EQ(tok_file(), nullptr);
    EXPECT_FALSE(tok_next());
    char text[] = "a=1 b";
    tok_split(text);
    EXPECT_EQ(tok_count(), 2);
    tok_close();
  }
  EXPECT_STREQ(tok_raw_line(), "inner two");
  tok_close();

  EXPECT_FALSE(tok_open((inner + ".missing").c_str()));
  // Needed although the open failed; without it the checks below would look at the empty context
  // and not at the outer file.
  tok_close();

  EXPECT_EQ(tok_file(), outer_file);
  EXPECT_EQ(tok_pairs(), outer_array);
  EXPECT_EQ(Pairs(), outer_pairs);
  EXPECT_STREQ(tok_raw_line(), "model=ship.txt x=2");
  EXPECT_EQ(host.Tell(outer_file), outer_position);
  EXPECT_EQ(tok_line_number(), 2);
  // Reading goes on with the third line, as if the inner files had never been opened.
  ASSERT_TRUE(tok_next());
  EXPECT_EQ(Pairs(), (std::vector<Tok>{{"after", "after", true}}));
  tok_close();
}

TEST_F(TokenizerTest, BracketedSplitKeepsTheOuterPairs) {
  std::string path = File("objects.txt", "obj 1 2 3 health=5\n");
  ASSERT_TRUE(tok_open(path.c_str()));
  ASSERT_TRUE(tok_next());
  const std::vector<Tok> before = Pairs();
  {
    // Starts an empty context and drops it at the closing brace, so the split inside cannot
    // overwrite the pairs of the line being handled.
    TokScope scope;
    EXPECT_EQ(tok_count(), 0);
    char text[] = "speed=3 armour=1 heavy";
    tok_split(text);
    EXPECT_EQ(tok_count(), 3);
  }
  EXPECT_EQ(Pairs(), before);
  EXPECT_STREQ(tok_raw_line(), "obj 1 2 3 health=5");
  tok_close();
}

TEST_F(TokenizerTest, UnmatchedCloseAndPopAreReportedAndHarmless) {
  tok_close();
  tok_pop();
  // One report for the close and one for the pop; the base context stays usable, as the split
  // below shows.
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(tok_file(), nullptr);
  char text[] = "still works";
  tok_split(text);
  EXPECT_EQ(tok_count(), 2);
  tok_push();
  tok_close();  // a pushed context is not a file: left alone
  // Zero pairs show that the pushed context is still on top; had the close removed it, the two
  // earlier pairs would be back already.
  EXPECT_EQ(tok_count(), 0);
  tok_pop();
  EXPECT_EQ(tok_count(), 2);
}

}  // namespace
