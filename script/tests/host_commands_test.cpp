// The game's command names after the natives, their stand-ins' stack effect,
// the interaction value native and the sleep of a spoken line.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "engine/clock.h"
#include "engine/probe.h"
#include "script/host_commands.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/vm.h"

namespace {

// Serves purely as a marker: the table test compares its address with the registered handler and
// never runs it, so the 77 is not read anywhere.
void Custom(ScriptInstance* in) { vm_push_int(in, 77); }

// Counts the entries of a comma-separated kind list as commas plus one. An empty list has to be
// caught first, since it would otherwise count as 1.
int32_t ArgumentCount(const char* kinds) {
  if (!*kinds) return 0;
  int32_t n = 1;
  for (const char* p = kinds; *p; ++p) n += *p == ',';
  return n;
}

TEST(HostCommands, ThirtyFiveNamesFollowTheNativesWithTheirHandlers) {
  ASSERT_TRUE(script_globals_create());
  const int32_t before = script_globals()->count;
  ScriptNative handlers[kHostCommandCount] = {};
  handlers[3] = Custom;
  script_register_host_commands(script_globals(), handlers);
  // No name is taken already: every one adds a global.
  EXPECT_EQ(script_globals()->count, before + kHostCommandCount);
  std::set<std::string> seen;
  for (int32_t i = 0; i < kHostCommandCount; ++i) {
    const std::string name = kHostCommands[i].name;
    EXPECT_TRUE(seen.insert(name).second) << name;
    for (char c : name) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || c == '_') << name;
    const ScriptSymbol* symbol = scc_symtab_lookup(script_globals(), name.c_str());
    ASSERT_NE(symbol, nullptr) << name;
    ScriptNative expected = i == 3 ? Custom : script_host_command_stand_in(i);
    // The value of a command's symbol is an int that indexes the native table, so the handler is
    // reached in two steps: name to symbol, then index to function.
    EXPECT_EQ(script_native_at(script_value_as_int(symbol->value)), expected) << name;
  }
  EXPECT_EQ(script_host_command_stand_in(kHostCommandProbeValue), nat_probe_value);
  EXPECT_STREQ(kHostCommands[kHostCommandProbeValue].name, "probe_value");
  script_globals_free();
}

TEST(HostCommands, StandInsTakeTheirArgumentsAndAnswerZero) {
  for (int32_t i = 0; i < kHostCommandCount; ++i) {
    if (i == kHostCommandProbeValue) continue;
    const HostCommandRow& row = kHostCommands[i];
    SCOPED_TRACE(row.name);
    ScriptInstance in{};
    // Six ints are more than a row is expected to take, so a wrong pop count shows in the stack
    // depth. A row with two arguments and a result must leave 6 - 2 + 1 = 5 values.
    for (int32_t k = 0; k < 6; ++k) vm_push_int(&in, 100 + k);
    script_host_command_stand_in(i)(&in);
    const bool pushes = std::strcmp(row.result, "-") != 0;
    ASSERT_EQ(in.stack_count, 6 - ArgumentCount(row.arguments) + (pushes ? 1 : 0));
    if (!pushes) continue;
    ScriptValue top{};
    ASSERT_TRUE(vm_pop_raw(&in, &top));
    if (std::strcmp(row.result, "vector") == 0) {
      EXPECT_EQ(top.tag, kScriptVector);
    } else {
      EXPECT_EQ(std::strcmp(row.result, "int") == 0 ? script_value_as_int(top) : 0, 0);
    }
  }
}

TEST(HostCommands, ProbeValueAndTheLineSleep) {
  ScriptInstance in{};
  // probe and clock_game_ms are globals shared with the rest of the test program, so both are
  // saved here and put back after use.
  const int32_t saved_value = probe.value;
  probe.value = 42;
  nat_probe_value(&in);
  EXPECT_EQ(vm_pop_int(&in), 42);
  probe.value = saved_value;

  const uint32_t saved_clock = clock_game_ms;
  clock_game_ms = 1000;
  script_instance_sleep(&in, 250);
  EXPECT_EQ(in.state, kStateSleeping);
  // The wake time is a point on the game clock and not a duration: 1000 + 250 = 1250.
  EXPECT_EQ(in.wake_time, 1250);
  clock_game_ms = 1100;
  // Waking early pulls the wake time back to the current clock, here from 1250 to 1100.
  script_instance_wake(&in);
  EXPECT_EQ(in.wake_time, 1100);
  // Only a sleeper is woken: a waiting instance keeps the object it waits on.
  ScriptInstance waiting{};
  waiting.state = kStateWaiting;
  waiting.wake_time = 7;
  script_instance_wake(&waiting);
  EXPECT_EQ(waiting.wake_time, 7);
  // A null instance must be accepted without effect.
  script_instance_wake(nullptr);
  clock_game_ms = saved_clock;
}

}  // namespace
