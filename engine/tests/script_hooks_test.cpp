/*
 * Checks the table of script entry points, first while no scripts are installed and then while a
 * partly filled table is. The first test calls entries of the global table and expects neutral
 * answers. The second installs a table with one entry set, expects another entry to answer as
 * before, and resets the table. The table is shared state, so a test that installs one has to put
 * the defaults back.
 */
#include "engine/script_hooks.h"

#include <gtest/gtest.h>

#include "engine/script_value.h"
#include "engine_fixture.h"

namespace {

using ScriptHooksTest = EngineTest;

TEST_F(ScriptHooksTest, DefaultsMeanNoScripts) {
  const ScriptHooks& h = script_hooks;
  EXPECT_EQ(h.init(), 1);
  EXPECT_EQ(h.instance_create("door.scp", 0), nullptr);
  EXPECT_FALSE(h.object_hooked(nullptr));
  EXPECT_EQ(h.send_real(nullptr, kEventDamage, 3, 0, 0, -1, 0, 25.0f, 0, 0, 0), kScriptNoAnswer);
  // Without scripts an object's damage event hands back the amount passed in, 25, so damage goes
  // through unchanged. The touch event, and damage to a sector or a face, give 0.
  EXPECT_EQ(h.object_event_real(nullptr, nullptr, kEventDamage, 25.0f, 2.0f, 0, 0), 25.0f);
  EXPECT_EQ(h.object_event_real(nullptr, nullptr, kEventTouched, 25.0f, 0, 0, 0), 0.0f);
  EXPECT_EQ(h.sector_event_real(nullptr, nullptr, kEventDamage, 25.0f, 0, 0, 0), 0.0f);
  EXPECT_EQ(h.face_event_real(nullptr, nullptr, kEventDamage, 25.0f, 0, 0, 0), 0.0f);
  ScriptMemoryStats stats{1, 2, 3, 4};
  h.memory_stats(nullptr, &stats);
  EXPECT_EQ(stats.program_bytes, 0);
}

TEST_F(ScriptHooksTest, InstalledRecordersKeepDefaultsForTheRest) {
  // The lambda captures nothing, so its counter is static. Setting it to 0 by hand keeps a
  // repeated run in the same process from starting at 1.
  static int ticks = 0;
  ticks = 0;
  ScriptHooks recorder{};
  recorder.tick_all = [] { ++ticks; };
  script_hooks_install(recorder);
  script_hooks.tick_all();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(script_hooks.send_real(nullptr, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0), kScriptNoAnswer);
  script_hooks_reset();
  script_hooks.tick_all();
  EXPECT_EQ(ticks, 1);
}

TEST(ScriptValue, PayloadsRoundTrip) {
  const char* text = "door";
  ScriptValue s = script_value_string(text);
  EXPECT_EQ(s.tag, kScriptString);
  EXPECT_EQ(script_value_text(s), text);
  EXPECT_EQ(script_value_text(script_value_int(5)), nullptr);
  EXPECT_EQ(script_value_as_int(script_value_int(-3)), -3);
  EXPECT_EQ(script_value_as_real(script_value_real(2.5f)), 2.5f);
  ScriptValue v = script_value_vector(1, 2, 3);
  EXPECT_EQ(v.word[2], 0x40400000u);  // 3.0f
  SchedPayload p{};
  p.timer = {0x8001, 7, 0.5f, 1.5f};
  EXPECT_EQ(sizeof p, 16u);
  EXPECT_EQ(p.timer.handle, 0x8001);
}

}  // namespace
