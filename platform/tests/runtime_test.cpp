/*
 * Covers the small runtime services: integer log, path base names, trace output, start-up and the
 * default host table. Tests on the RuntimeTest fixture find the runtime already started with host;
 * the plain ones need no table. Verbose mode and the batch hook are process-wide, so tests that
 * change them put them back.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "host_table.h"
#include "platform/debug_trace.h"
#include "platform/global_lock.h"

namespace {

using RuntimeTest = HostTableTest;

// Zero and negative numbers have no logarithm and give 0, the same as 1. Otherwise the result is
// the highest set bit: 511 lies below 512 and gives 8.
TEST(Runtime, FloorLog2) {
  const struct {
    int32_t n;
    int expected;
  } rows[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {256, 8}, {511, 8}, {512, 9}, {INT32_MAX, 30}};
  for (const auto& r : rows) EXPECT_EQ(sys_floor_log2(r.n), r.expected) << r.n;
}

TEST(Runtime, PathBaseNameTakesEitherSeparator) {
  const struct {
    const char* path;
    const char* base;
  } rows[] = {{"c:\\src\\engine\\world.cpp", "world.cpp"},
              {"/work/src/engine/world.cpp", "world.cpp"},
              {"mixed/dir\\file.cpp", "file.cpp"},
              {"plain.cpp", "plain.cpp"},
              {"dir/", ""},
              {"", ""}};
  for (const auto& r : rows) EXPECT_STREQ(sys_path_base_name(r.path), r.base) << r.path;
  const char* whole = "nothing.cpp";
  EXPECT_EQ(sys_path_base_name(whole), whole);  // same storage, no copy
}

std::string last_output;
int Record(const char* text) {
  last_output = text;
  return 0;
}

TEST(Runtime, TraceFormatsBaseNameLineAndMessage) {
  EXPECT_EQ(sys_trace(Record, "/home/someone/src/world.cpp", 42, "bad count %d in %s", 7, "x.wld"), 0);
  EXPECT_EQ(last_output, "world.cpp(42): bad count 7 in x.wld");
  SYS_TRACE(Record, "%s", "here");
  // __LINE__ - 1 names the line of the macro call, so the two statements must stay on neighbouring
  // lines.
  EXPECT_EQ(last_output, "runtime_test.cpp(" + std::to_string(__LINE__ - 1) + "): here");

  std::string huge(5000, 'x');
  sys_trace(Record, "a.cpp", 1, "%s", huge.c_str());
  // The prefix "a.cpp(1): " counts towards the limit: its 10 characters leave room for 1789 of the
  // 5000.
  EXPECT_EQ(last_output.size(), 1799u);  // cut at the buffer, still terminated
}

// Another thread holds the global lock during the call. If the trace wanted it, the wait would
// time out and the test fail instead of hanging. The lock is released before the checks, so the
// call can end either way.
TEST(Runtime, TraceWithNullOutputTakesNoLock) {
  std::promise<void> locked, release;
  std::thread holder([&] {
    GlobalLockGuard hold;
    locked.set_value();
    release.get_future().wait();
  });
  locked.get_future().wait();
  auto call = std::async(std::launch::async, [] { return sys_trace(nullptr, "a.cpp", 1, "%s", "x"); });
  bool finished = call.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  release.set_value();
  holder.join();
  EXPECT_TRUE(finished);
  EXPECT_EQ(call.get(), 0);
}

TEST(Runtime, SilentOutputReachesStandardErrorOnlyWhenVerbose) {
  bool was = sys_is_verbose();
  sys_set_verbose(false);
  testing::internal::CaptureStderr();
  SilentTextOutput("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  sys_set_verbose(true);
  testing::internal::CaptureStderr();
  EXPECT_EQ(SilentTextOutput("cannot open 100%d.wld"), 0);  // a '%' is no format
  DebugTrace("line %d\n", 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot open 100%d.wld\nline 3\n");
  sys_set_verbose(was);
}

int batch_calls = 0;
int BatchFails() {
  ++batch_calls;
  return 0;
}
int BatchWorks() {
  ++batch_calls;
  return 1;
}

TEST_F(RuntimeTest, StartupKeepsTheTableAndRunsTheBatchHook) {
  EXPECT_EQ(sys_services(), &host);
  EXPECT_TRUE(sys_initialised);
  // The high byte holds the x87 rounding and precision fields: 0x07 rounds down and 0x0B up at
  // extended precision, 0x0C truncates at single precision. The low byte, with the exception
  // masks, must stay as in the default word.
  EXPECT_EQ(fpu_round_down_cw >> 8, 0x07);
  EXPECT_EQ(fpu_round_up_cw >> 8, 0x0B);
  EXPECT_EQ(fpu_truncate_single_cw >> 8, 0x0C);
  EXPECT_EQ(fpu_round_down_cw & 0xFF, fpu_default_cw & 0xFF);
  sys_shutdown();
  EXPECT_FALSE(sys_initialised);

  HostServices other;
  sys_services_fill_defaults(&other);
  batch_calls = 0;
  sys_set_batch_init_hook(BatchFails);
  EXPECT_EQ(sys_startup(&other), 0);
  EXPECT_FALSE(sys_initialised);
  EXPECT_EQ(sys_services(), &other);  // kept even though start-up failed
  sys_set_batch_init_hook(BatchWorks);
  // Starting again with host gives the fixture's teardown the state it set up. The hook is then
  // cleared, or later start-ups would call it too.
  EXPECT_EQ(sys_startup(&host), 1);
  EXPECT_EQ(batch_calls, 2);
  sys_set_batch_init_hook(nullptr);
}

TEST_F(RuntimeTest, DefaultsFillEverySlotThatIsCalled) {
  EXPECT_EQ(host.TicksPerSecond, 1000.0f);
  for (auto slot : {host.TextOutput1, host.TextOutput2, host.TextOutput3, host.ReportMessage, host.TextOutput5})
    EXPECT_EQ(slot, SilentTextOutput);
  EXPECT_TRUE(host.Allocate && host.Free && host.Reallocate && host.Ticks && host.Open && host.Close &&
              host.Read && host.ReadLine && host.Write && host.AtEnd && host.Tell && host.Seek &&
              host.ReservedStream && host.PrintF);
  // A replaced output shows that InitTextCallbackTable really writes the slot again and does not
  // just fill empty ones.
  host.TextOutput2 = Record;
  EXPECT_EQ(InitTextCallbackTable(&host), &host);
  EXPECT_EQ(host.TextOutput2, SilentTextOutput);
  EXPECT_TRUE(AlwaysTrue());
}

}  // namespace
