// Listings of compiled bodies: the emission examples, every statement shape,
// a label never placed and the empty statement.
#include <gtest/gtest.h>

#include "script/disasm.h"
#include "script_fixture.h"

namespace {

using DisasmTest = ScriptTest;

struct Golden {
  const char* body;
  const char* listing;  // without the program line
};

TEST_F(DisasmTest, Goldens) {
  // The number before each op is its word offset. Ops with an operand take two words, push_vector
  // takes four (9 to 13) and the others one. A line such as 9: marks a jump target. The compiler
  // closes each body with a return of its own, which is why the body with call sub, ending in
  // return; lists two in a row.
  const Golden rows[] = {
      {"a = 1 + 2 * 3;",
       "    0  push_ref a\n    2  push_int 1\n    4  push_int 2\n    6  push_int 3\n"
       "    8  mul\n    9  add\n   10  assign\n   11  return\n"},
      {"f(1, 2);",
       "    0  push_int 1\n    2  push_int 2\n    4  push_ref f\n    6  call_native\n    7  return\n"},
      {"!-x;", "    0  push_ref x\n    2  neg\n    3  not\n    4  return\n"},
      {"x[i + 1];",
       "    0  push_ref x\n    2  push_ref i\n    4  push_int 1\n    6  add\n    7  index\n    8  return\n"},
      {"if (a) b = 1;",
       "    0  push_ref a\n    2  jump_zero -> 9\n    4  push_ref b\n    6  push_int 1\n    8  assign\n"
       "9:\n    9  return\n"},
      {"if (0) b = 1; else b = 2;",
       "    0  push_int 0\n    2  jump_zero -> 11\n    4  push_ref b\n    6  push_int 1\n    8  assign\n"
       "    9  jump -> 16\n11:\n   11  push_ref b\n   13  push_int 2\n   15  assign\n16:\n   16  return\n"},
      {"while (a < 3) a = a + 1;",
       "0:\n    0  push_ref a\n    2  push_int 3\n    4  lt\n    5  jump_zero -> 17\n    7  push_ref a\n"
       "    9  push_ref a\n   11  push_int 1\n   13  add\n   14  assign\n   15  jump -> 0\n17:\n   17  return\n"},
      {"do a = a + 1; while (a < 3);",
       "0:\n    0  push_ref a\n    2  push_ref a\n    4  push_int 1\n    6  add\n    7  assign\n"
       "    8  push_ref a\n   10  push_int 3\n   12  lt\n   13  jump_true -> 0\n   15  return\n"},
      {"for (i = 0; i < 2; i = i + 1) f(i);",
       "    0  push_ref i\n    2  push_int 0\n    4  assign\n5:\n    5  push_ref i\n    7  push_int 2\n    9  lt\n"
       "   10  jump_zero -> 27\n   12  push_ref i\n   14  push_ref f\n   16  call_native\n   17  push_ref i\n"
       "   19  push_ref i\n   21  push_int 1\n   23  add\n   24  assign\n   25  jump -> 5\n27:\n   27  return\n"},
      {"goto later; a = 1; later: b = @(1, -2, .5);",
       "    0  jump -> 7\n    2  push_ref a\n    4  push_int 1\n    6  assign\n7:\n    7  push_ref b\n"
       "    9  push_vector (1, -2, 0.5)\n   13  assign\n   14  return\n"},
      {"call sub; return; sub: print_string(\"hi\"); return;",
       "    0  call -> 3\n    2  return\n3:\n    3  push_ref \"hi\"\n    5  push_ref print_string\n"
       "    7  call_native\n    8  return\n    9  return\n"},
      {"goto nowhere;", "    0  jump -> -1\n    2  return\n"},
      {"x = 2.5; { } ;", "    0  push_ref x\n    2  push_real 2.5\n    4  assign\n    5  return\n"},
      {";", "    0  return\n"},
  };
  for (const Golden& row : rows) {
    // The declare block is empty, so names such as a, x and f enter the symbol table through their
    // use in the code.
    ASSERT_TRUE(compile(std::string("declare\nend\ncode\n") + row.body + "\n")) << row.body;
    std::string listing = script_disasm(program);
    // Cuts up to and including the first newline, because the program line holds a word count that
    // differs from row to row.
    listing = listing.substr(listing.find('\n') + 1);
    EXPECT_EQ(listing, row.listing) << row.body;
  }
}

TEST_F(DisasmTest, ALoneSemicolonIsTheSingleWordReturn) {
  ASSERT_TRUE(compile("declare\nend\ncode\n;\n"));
  // An empty statement emits nothing, so what remains is the closing return.
  ASSERT_EQ(program.code_count, 1);
  // Op 29 is the return. The interpreter also answers 29 when it reaches the final word, so this
  // program ends at once.
  EXPECT_EQ(program.code[0], 29);
}

TEST_F(DisasmTest, HandlersListTheirStart) {
  ASSERT_TRUE(compile("flags=0x1\ndeclare\non ev_use\non ev_start\nend\ncode\nev_use: return;\n"));
  // The two words are the script's own return and the closing one. ev_start has no label, so it is
  // listed at -1 and gets no heading in the body.
  EXPECT_EQ(script_disasm(program),
            "program test.scp: 2 words, flags 0x1\nhandler ev_use (event 1) at 0\n"
            "handler ev_start (event 16) at -1\nev_use:\n    0  return\n    1  return\n");
}

}  // namespace
