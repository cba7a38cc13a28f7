// Source that must not compile: one diagnostic at the right file line, and the
// compiler returns (no exit) with nothing kept.
#include <gtest/gtest.h>

#include <string>

#include "script_fixture.h"

namespace {

using RejectionTest = ScriptTest;

std::string repeat(const char* line, int n, bool numbered = false) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (numbered) {
      s += std::string(line) + std::to_string(i) + ";\n";
    } else {
      s += std::string(line) + "\n";
    }
  }
  return s;
}

TEST_F(RejectionTest, OneDiagnosticAtTheLine) {
  const std::string head = "declare\nend\ncode\n";  // the body starts on line 4
  const struct {
    std::string source;
    int line;
  } rows[] = {
      {head + "a = 1;\nb = a.c;\n", 5},
      {head + "a = ~b;\n", 4},
      {head + "while (1) { break; }\n", 4},
      {head + "continue;\n", 4},
      {head + "for (;;) a = 1;\n", 4},
      {head + "a + b = c;\n", 4},
      {head, 4},
      {head + "// nothing but a comment\n", 5},
      {head + "v = @(1,2);\n", 4},
      {"declare\nend\n", 2},
      {"declare\nint a=1\n", 2},
      {"flags=1\nint a=1\nend\ncode\n;\n", 2},
      {head + "a = 1;\nx" + std::string(20 * 1024, 'y') + " = 1;\n", 5},
      {head + "a = \"never closed;\n", 4},
      {head + "/* never closed\n", 4},
      {head + "print_string: a = 1;\n", 4},
      {head + "goto ev_use;\n", 4},
      {head + "call g3;\n", 4},
      {head + repeat("if (1) ;", 512), 4 + 511},
      {head + repeat("a", 257, true), 4 + 256},
      {head + "a = 99999999999;\n", 4},
      {"flags=abc\ndeclare\nend\ncode\n;\n", 1},
      {"declare\nreal r=fast\nend\ncode\n;\n", 2},
      {head + std::string(300, '(') + "1" + std::string(300, ')') + ";\n", 4},
  };
  for (const auto& row : rows) {
    // SetUp runs once for the whole table, so the list is emptied for each row.
    diagnostics.clear();
    EXPECT_FALSE(compile(row.source)) << row.source.substr(0, 80);
    ASSERT_EQ(diagnostics.size(), 1u) << row.source.substr(0, 80);
    // Only this prefix is compared; the wording after it is free.
    std::string want = "test.scp(" + std::to_string(row.line) + "):";
    EXPECT_EQ(diagnostics[0].substr(0, want.size()), want) << diagnostics[0];
    EXPECT_EQ(program.code, nullptr);
    EXPECT_EQ(program.symbols, nullptr);
  }
}

TEST_F(RejectionTest, LimitsJustBelowStillCompile) {
  const std::string head = "declare\nend\ncode\n";
  EXPECT_TRUE(compile(head + repeat("if (1) ;", 511)));
  EXPECT_TRUE(compile(head + repeat("a", 256, true)));
  // The replace swaps all the digits for one name of 16000 characters.
  EXPECT_TRUE(compile(head + "a = " + std::string(16000, '9').replace(0, 16000, "x" + std::string(15999, 'y')) + ";\n"));
  EXPECT_TRUE(diagnostics.empty());
}

}  // namespace
