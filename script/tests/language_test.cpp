// Compiled bodies run: statements, undeclared names, strings stored in globals.
#include <gtest/gtest.h>

#include <string>

#include "script/compiler.h"
#include "script_fixture.h"

namespace {

using LanguageTest = ScriptTest;


// Each body is compiled as the handler of ev_use, run by one event, and judged by the lines its
// print natives leave in the fixture.
TEST_F(LanguageTest, StatementsRunAsWritten) {
  // Some expected values need working out. 0b101 + 0x10 is 5 + 16 = 21, and or-ing 1 changes
  // nothing because + binds tighter than |. The remainder takes the sign of the dividend, so -7 %
  // 2 is -1. 1 / 4 gives 0.25, so dividing two ints is not cut to an int. In the x and y row, y
  // keeps 7 after x becomes 2.5, hence 9.5.
  const struct {
    const char* body;
    std::vector<std::string> lines;
  } rows[] = {
      {"if (0) print_int(1); else print_int(2);", {"2"}},
      {"if (3 > 2) print_int(1);", {"1"}},
      {"a = 5; do { print_int(a); } while (a > 9);", {"5"}},
      {"i = 0; while (i < 3) { print_int(i); i = i + 1; }", {"0", "1", "2"}},
      {"for (i = 0; i < 2; i = i + 1) print_real(i / 4);", {"0", "0.25"}},
      {"print_real(fresh);", {"0"}},
      {"goto later; print_int(1); later: print_int(2);", {"2"}},
      {"call sub; print_int(2); return; sub: print_int(1); return;", {"1", "2"}},
      {"x = 7; y = x; x = 2.5; print_real(x + y);", {"9.5"}},
      {"print_vector(@(1, -2, .5)); print_vector(3);", {"(1, -2, 0.5)", "not a vector"}},
      {"print_int(0b101 + 0x10 | 1);", {"21"}},
      {"print_int(-7 % 2); print_int(2e3);", {"-1", "2000"}},
      // An assignment leaves nothing, so the outer one finds no value to store.
      {"a = b = 4; print_int(a * b);", {"0"}},
      {"print_int(1 && 0 || 1); print_int(!(2 != 2.5));", {"1", "1"}},
      {"print_string(\"hi there\");", {"hi there"}},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(compile(std::string("declare\non ev_use\nend\ncode\nev_use:\n") + row.body + "\n")) << row.body;
    // The fixture appends printed lines, so those of the previous row must go before this one
    // runs.
    lines.clear();
    send(instance(), 1);
    EXPECT_EQ(lines, row.lines) << row.body;
  }
}

// s takes the string g0 holds at that moment, so storing "b" in g0 afterwards must leave s at "a".
TEST_F(LanguageTest, AGlobalKeepsItsOwnCopyOfAString) {
  ASSERT_TRUE(compile(
      "declare\non ev_use\nend\ncode\nev_use: g0 = \"a\"; s = g0; g0 = \"b\"; print_string(s); print_string(g0);\n"));
  ScriptInstance* in = instance();
  send(in, 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  // The literal outlives the program that wrote it.
  scc_release_program(&program);
  // This second program reads g0 without assigning it, so the "b" it prints can come only from the
  // global that the first program stored.
  ASSERT_TRUE(compile("declare\non ev_use\nend\ncode\nev_use: print_string(g0);\n", "other.scp"));
  lines.clear();
  send(instance(), 1);
  EXPECT_EQ(lines, std::vector<std::string>{"b"});
}

}  // namespace
