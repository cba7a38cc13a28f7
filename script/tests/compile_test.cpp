/*
 * Compiles a small script, sends it event 1 and checks that operator precedence prints 7 and the
 * instance ends idle.
 */
#include <gtest/gtest.h>

#include "script/program.h"
#include "script/symtab.h"
#include "script_fixture.h"

using CompileTest = ScriptTest;

TEST_F(CompileTest, SmokeCompilesAndRuns) {
  ASSERT_TRUE(compile("declare\non ev_use\nend\ncode\nev_use: print_int(1 + 2 * 3); return;\n"));
  ScriptInstance* in = instance();
  send(in, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "7");
  EXPECT_EQ(in->state, kStateIdle);
}
