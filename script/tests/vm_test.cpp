// The interpreter over hand-made code: every op with its edge rows, the pops
// and the stack's overflow rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "g3d/vec3.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/vm.h"
#include "script_fixture.h"

namespace {

ScriptValue I(int32_t n) { return script_value_int(n); }
ScriptValue R(float f) { return script_value_real(f); }
ScriptValue Ref(int32_t id) { return script_value_varref(id); }
ScriptValue V(float x, float y, float z) { return script_value_vector(x, y, z); }
int32_t bits(float f) {
  int32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Compares raw bytes, so the tag and all the words must match: 2 as an integer differs from 2.0,
// and -0.0 differs from 0.0.
bool same(const ScriptValue& a, const ScriptValue& b) {
  return a.tag == b.tag && std::memcmp(a.word, b.word, sizeof a.word) == 0;
}

std::string show(const std::vector<ScriptValue>& stack) {
  std::string s;
  for (const ScriptValue& v : stack) {
    s += "[" + std::to_string(v.tag) + ":";
    if (v.tag == kScriptReal) s += std::to_string(script_value_as_real(v));
    else s += std::to_string(script_value_as_int(v));
    s += "]";
  }
  return s;
}

// Runs hand-written words in place of compiled ones: `raw` borrows `words` and the symbols of the
// compiled program, and `in` runs it on `vars`, a private copy of those symbols. They are members
// because the instance returned by run points into them and tests go on reading it afterwards.
class VmTest : public ScriptTest {
 protected:
  // An instance running `code` (op 29 appended) from pc 0 on `stack`.
  ScriptInstance* run(std::vector<int32_t> code, const std::vector<ScriptValue>& stack) {
    // Op 29 is the return that ends the run. As the last word it is fetched without moving pc, so
    // a row of one word ends with pc 1, not 2.
    code.push_back(29);
    words = code;
    raw.code = words.data();
    raw.code_count = static_cast<int32_t>(words.size());
    raw.symbols = program.symbols;
    in = ScriptInstance{};
    in.program = &raw;
    // The variables aren't reset between runs, so what one run assigns, the next run in the same
    // test sees.
    in.vars = vars;
    for (const ScriptValue& v : stack) vm_push_value(&in, v);
    vm_run(&in);
    return &in;
  }
  std::vector<ScriptValue> stack_of(const ScriptInstance* i) {
    return std::vector<ScriptValue>(i->stack, i->stack + i->stack_count);
  }
  void SetUp() override {
    ScriptTest::SetUp();
    // Declaration order gives the ids the tests use: a is 0 and holds 1, b is 1 and holds 2.
    ASSERT_TRUE(compile("declare\nint a=1\nint b=2\nend\ncode\n;\n"));
    vars = scc_symtab_copy(program.symbols);
  }
  void TearDown() override {
    scc_symtab_free(vars);
    ScriptTest::TearDown();
  }
  std::vector<int32_t> words;
  ScriptProgram raw{};
  ScriptInstance in{};
  ScriptSymbolTable* vars = nullptr;
};

// Stacks are listed bottom first, and `code` leaves out the final 29 that run adds; `pc` is where
// the run must stop.
struct OpRow {
  const char* what;
  std::vector<ScriptValue> before;
  std::vector<int32_t> code;
  std::vector<ScriptValue> after;
  int32_t pc;
};

TEST_F(VmTest, EveryOp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  (void)nan;
  // In the jump rows word 4 is the added 29, so a taken jump skips the push of 7. In the first
  // call row the call goes to word 5, pushes 8, returns to word 2, pushes 9 and stops at the 29 in
  // word 4; that isn't the last word, so pc moves on to 5.
  const OpRow rows[] = {
      {"0 nothing", {}, {0}, {}, 1},
      {"1 push int", {}, {1, -7}, {I(-7)}, 2},
      {"2 push real bits", {}, {2, bits(1.5f)}, {R(1.5f)}, 2},
      {"3 push reference", {}, {3, 5}, {Ref(5)}, 2},
      {"4 index adds", {Ref(3), I(2)}, {4}, {Ref(5)}, 1},
      {"4 index floors a real", {Ref(3), R(-1.5f)}, {4}, {Ref(1)}, 1},
      {"4 negative id names nothing", {Ref(0), I(-3)}, {4}, {Ref(-3)}, 1},
      {"7 vector", {}, {7, bits(1.0f), bits(2.0f), bits(3.0f)}, {V(1, 2, 3)}, 4},
      {"8 add int and real", {R(2.0f), I(3)}, {8}, {R(5.0f)}, 1},
      {"9 sub", {R(2.0f), R(3.0f)}, {9}, {R(-1.0f)}, 1},
      {"10 mul", {R(2.0f), R(3.0f)}, {10}, {R(6.0f)}, 1},
      {"11 div", {I(7), I(2)}, {11}, {R(3.5f)}, 1},
      {"11 div by zero", {R(1.0f), R(0.0f)}, {11}, {R(0.0f)}, 1},
      {"12 mod keeps the sign of L", {R(-7.0f), R(2.0f)}, {12}, {R(-1.0f)}, 1},
      {"12 mod by zero", {R(5.0f), R(0.0f)}, {12}, {R(0.0f)}, 1},
      {"13 not 0", {I(0)}, {13}, {I(1)}, 1},
      {"13 not floors 0.5 to 0", {R(0.5f)}, {13}, {I(1)}, 1},
      {"13 not 3", {I(3)}, {13}, {I(0)}, 1},
      {"13 not on empty (-1)", {}, {13}, {I(0)}, 1},
      {"14 negate", {I(2)}, {14}, {R(-2.0f)}, 1},
      {"15 gt", {R(1.0f), R(2.0f)}, {15}, {I(0)}, 1},
      {"16 lt", {R(1.0f), R(2.0f)}, {16}, {I(1)}, 1},
      {"17 eq reals", {R(2.2f), R(2.7f)}, {17}, {I(0)}, 1},
      {"18 le", {R(2.0f), R(2.0f)}, {18}, {I(1)}, 1},
      {"19 ge", {R(1.0f), R(2.0f)}, {19}, {I(0)}, 1},
      {"20 and pops both", {I(9), I(0), I(5)}, {20}, {I(9), I(0)}, 1},
      {"20 and", {I(3), I(5)}, {20}, {I(1)}, 1},
      {"21 or", {I(0), I(5)}, {21}, {I(1)}, 1},
      {"22 ne compares floored", {R(2.2f), R(2.7f)}, {22}, {I(0)}, 1},
      {"22 ne", {I(2), I(3)}, {22}, {I(1)}, 1},
      {"23 bit and", {I(12), I(10)}, {23}, {I(8)}, 1},
      {"24 bit or", {I(12), I(10)}, {24}, {I(14)}, 1},
      {"25 bit xor", {I(12), I(10)}, {25}, {I(6)}, 1},
      {"26 jumps on 0", {I(0)}, {26, 4, 1, 7}, {}, 4},
      {"26 falls through", {I(1)}, {26, 4, 1, 7}, {I(7)}, 4},
      {"27 empty stack jumps", {}, {27, 4, 1, 7}, {}, 4},
      {"27 falls through on 0", {I(0)}, {27, 4, 1, 7}, {I(7)}, 4},
      {"28 jump", {}, {28, 4, 1, 7}, {}, 4},
      {"28 past the code returns", {}, {28, 100, 1, 7}, {}, 100},
      {"30 pops two", {I(1), I(2), I(3)}, {30}, {I(1)}, 1},
      {"32 pops two", {I(1), I(2), I(3)}, {32}, {I(1)}, 1},
      {"negative word pops two", {I(1), I(2), I(3)}, {-5}, {I(1)}, 1},
      {"31 call and return", {}, {31, 5, 1, 9, 29, 1, 8}, {I(8), I(9)}, 5},
      {"31 past the code is ignored", {}, {31, 100, 1, 9}, {I(9)}, 4},
  };
  for (const OpRow& row : rows) {
    ScriptInstance* i = run(row.code, row.before);
    std::vector<ScriptValue> got = stack_of(i);
    bool equal = got.size() == row.after.size();
    for (size_t k = 0; equal && k < got.size(); ++k) equal = same(got[k], row.after[k]);
    EXPECT_TRUE(equal) << row.what << ": " << show(got) << " want " << show(row.after);
    EXPECT_EQ(i->pc, row.pc) << row.what;
    EXPECT_EQ(i->state, kStateIdle) << row.what;
    EXPECT_EQ(i->frame_count, 0) << row.what;
  }
}

TEST_F(VmTest, AFifthCallIsSkippedAndRunsOn) {
  in = ScriptInstance{};
  words = {31, 4, 1, 9, 29};
  raw.code = words.data();
  raw.code_count = 5;
  in.program = &raw;
  in.vars = vars;
  // Four frames count as full here. run can't set this up, because it starts from a cleared
  // instance with no frames.
  in.frame_count = 4;
  vm_run(&in);  // the call consumes its operand and execution goes on at word 2
  ASSERT_EQ(in.stack_count, 1);
  EXPECT_TRUE(same(in.stack[0], I(9)));
  EXPECT_EQ(in.frame_count, 3);  // the final return took one of the four frames back
}

TEST_F(VmTest, AssignAndIndexReachVariables) {
  // b = a[1] - 0.5, then a = b: a real replaces an integer variable.
  int32_t a = 0, b = 1;
  // Word by word: push the reference b, then a indexed by 1, which is id 0 + 1 and so b again; 2 -
  // 0.5 gives 1.5, and op 6 stores the top value through the reference beneath it. The second half
  // stores b's value, not a reference to b, in a.
  ScriptInstance* i = run({3, b, 3, a, 1, 1, 4, 2, bits(0.5f), 9, 6, 3, a, 3, b, 6}, {});
  EXPECT_TRUE(same(vars->entries[b].value, R(1.5f)));
  EXPECT_TRUE(same(vars->entries[a].value, R(1.5f)));
  EXPECT_EQ(i->stack_count, 0);
  // Assigning through something that is not a reference, or to no symbol, does nothing.
  run({1, 3, 1, 4, 6, 3, 300, 1, 4, 6, 3, -1, 1, 4, 6}, {});
  EXPECT_TRUE(same(vars->entries[a].value, R(1.5f)));
}

// Flooring differs from a cast for negatives: -2.5 gives -3 where a cast gives -2. NaN and 3e9,
// which is above the largest int32_t, give INT32_MIN, while a vector gives the same -1 as an empty
// stack.
TEST_F(VmTest, PopIntRoundsTowardMinusInfinity) {
  const struct {
    ScriptValue value;
    bool empty;
    int32_t want;
  } rows[] = {
      {R(2.7f), false, 2},
      {R(-2.5f), false, -3},
      {R(-0.5f), false, -1},
      {R(3.999f), false, 3},
      {R(std::numeric_limits<float>::quiet_NaN()), false, INT32_MIN},
      {R(3e9f), false, INT32_MIN},
      {I(42), false, 42},
      {V(1, 2, 3), false, -1},
      {I(0), true, -1},
  };
  for (const auto& row : rows) {
    in = ScriptInstance{};
    in.vars = vars;
    if (!row.empty) vm_push_value(&in, row.value);
    EXPECT_EQ(vm_pop_int(&in), row.want);
    EXPECT_EQ(in.stack_count, 0);
  }
}

TEST_F(VmTest, PopsOfOtherKindsAndReferences) {
  in = ScriptInstance{};
  in.vars = vars;
  vm_push_value(&in, Ref(1));  // b = 2
  EXPECT_EQ(vm_pop_real(&in), 2.0f);
  vm_push_value(&in, V(1, 2, 3));
  EXPECT_EQ(vm_pop_real(&in), 0.0f);
  Vec3 v;
  vm_push_int(&in, 4);
  // A value of the wrong kind is still removed, so a failed pop leaves no leftover for the next
  // one.
  EXPECT_FALSE(vm_pop_vector(&in, &v));
  EXPECT_EQ(in.stack_count, 0);
  EXPECT_EQ(v.x, 0.0f);
  vm_push_int(&in, 4);
  EXPECT_EQ(vm_pop_varref(&in), 0);
  vm_push_value(&in, Ref(7));
  EXPECT_EQ(vm_pop_varref(&in), 7);
  vm_push_value(&in, Ref(1));
  EXPECT_EQ(vm_pop_string(&in), nullptr);
  vm_push_value(&in, Ref(-4));
  EXPECT_TRUE(same(vm_deref(&in, Ref(-4)), I(0)));
}

TEST_F(VmTest, AFullStackDropsItsOldestValue) {
  in = ScriptInstance{};
  in.vars = vars;
  // Pushes 0 to 64 into 64 slots: the last push drops 0 and the rest move down one, leaving 1 at
  // the bottom and 64 on top.
  for (int32_t n = 0; n < 65; ++n) vm_push_int(&in, n);
  EXPECT_EQ(in.stack_count, 64);
  EXPECT_TRUE(same(in.stack[0], I(1)));
  EXPECT_TRUE(same(in.stack[63], I(64)));
  for (int32_t n = 64; n >= 1; --n) EXPECT_EQ(vm_pop_int(&in), n);
  EXPECT_EQ(vm_pop_int(&in), -1);
  EXPECT_EQ(vm_pop_real(&in), 0.0f);
}

TEST_F(VmTest, FetchNeverReadsTheLastWordByIndex) {
  ScriptInstance* i = run({}, {});
  // With no code but the added 29, word 0 is also the last word: fetching it returns 29 and leaves
  // pc alone, so a further fetch gives it again. A negative pc yields that word too.
  i->pc = 0;
  EXPECT_EQ(vm_fetch_word(i), 29);
  EXPECT_EQ(i->pc, 0);
  i->pc = -3;
  EXPECT_EQ(vm_fetch_word(i), 29);
}

}  // namespace
