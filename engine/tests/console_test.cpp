/*
 * Checks the console's line ring, its two output hooks, the command table and the splitting of a
 * command line. Printed text goes to the print hook when one is set and otherwise into the ring,
 * where it is stamped with now_ms. con_init clears the hooks, makes the table and calls the
 * registration entry. con_execute looks the first word up in that table and hands the rest to the
 * command's function, and con_shutdown takes the table away again.
 */
#include "engine/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using ConsoleTest = EngineTest;

std::vector<std::string> RingLines() {
  std::vector<std::string> out;
  for (int32_t i = 0; i < con_ring_line_count(); ++i) out.push_back(con_ring_line(i)->text);
  return out;
}

TEST_F(ConsoleTest, RingKeepsCapacityLessOneLines) {
  struct Case {
    int32_t asked, prints, held;
  } cases[] = {{16, 20, 15}, {16, 15, 15}, {16, 3, 3}, {40, 40, 31}, {32, 100, 31}, {1, 5, 0}};
  for (const Case& c : cases) {
    con_ring_init(c.asked);
    for (int i = 0; i < c.prints; ++i) con_print(("line " + std::to_string(i)).c_str());
    std::vector<std::string> lines = RingLines();
    ASSERT_EQ(int32_t(lines.size()), c.held) << c.asked << " " << c.prints;
    for (int32_t i = 0; i < c.held; ++i)  // the last ones, oldest first
      EXPECT_EQ(lines[i], "line " + std::to_string(c.prints - c.held + i));
  }
}

TEST_F(ConsoleTest, LinesAreCutAndStamped) {
  con_ring_init(16);
  now_ms = 4321;
  std::string long_line(200, 'x');
  // The return value is the stamp, here the clock set by hand. Of the 200 characters 127 are kept.
  EXPECT_EQ(con_print(long_line.c_str()), 4321);
  now_ms = 4400;
  EXPECT_EQ(con_printf("%d rooms", 3), 4400);
  ASSERT_EQ(con_ring_line_count(), 2);
  EXPECT_EQ(std::string(con_ring_line(0)->text), std::string(127, 'x'));
  EXPECT_EQ(con_ring_line(0)->stamp, 4321u);
  EXPECT_STREQ(con_ring_line(1)->text, "3 rooms");
  EXPECT_EQ(con_ring_line(2), nullptr);

  con_mark_seen();
  EXPECT_EQ(con_ring.seen, con_ring.newest);
}

TEST_F(ConsoleTest, WithoutRingOrWithHook) {
  EXPECT_EQ(con_print("dropped"), 0);  // no ring yet
  EXPECT_EQ(con_ring_line_count(), 0);

  // Static because a lambda passed as a hook cannot capture.
  static std::vector<std::string> heard;
  heard.clear();
  con_ring_init(16);
  con_set_hooks([](const char* t) { heard.push_back(t); return 7; }, nullptr);
  EXPECT_EQ(con_print("to the hook"), 7);
  EXPECT_EQ(heard, std::vector<std::string>{"to the hook"});
  // The ring exists but stays empty: the hook takes the line in its place.
  EXPECT_EQ(con_ring_line_count(), 0);

  EXPECT_EQ(con_print_status("status"), 0);  // no status hook
  con_set_hooks(nullptr, [](const char*) { return 9; });
  EXPECT_EQ(con_print_status("status"), 9);
}

int Answer(ConsoleCommand* command, const char*) { return command->argument; }

TEST_F(ConsoleTest, CommandTable) {
  static int registrations = 0;
  registrations = 0;
  eng_entries.register_console_commands = [] { ++registrations; };
  con_set_hooks([](const char*) { return 0; }, nullptr);
  con_init(64);
  EXPECT_TRUE(con_initialised);
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(con_print_hook, nullptr);  // init clears both hooks

  for (int i = 0; i < 64; ++i)
    ASSERT_TRUE(con_register_command(Answer, ("cmd" + std::to_string(i)).c_str(), i));
  EXPECT_FALSE(con_register_command(Answer, "cmd64", 64));  // the 65th
  EXPECT_EQ(con_command_count, 64);
  ConsoleCommand* found = con_find_command("cmd17");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->function(found, ""), 17);
  EXPECT_EQ(con_find_command("cmd64"), nullptr);

  con_shutdown();
  EXPECT_FALSE(con_initialised);
  EXPECT_EQ(con_find_command("cmd17"), nullptr);
  EXPECT_FALSE(con_register_command(Answer, "late", 0));
}

TEST_F(ConsoleTest, LongNamesAreCutAndFailedTablesLeaveNothing) {
  con_init(4);
  std::string name(40, 'n');
  ASSERT_TRUE(con_register_command(Answer, name.c_str(), 1));
  EXPECT_NE(con_find_command(std::string(31, 'n').c_str()), nullptr);
  con_shutdown();

  // The heap fails just while con_init asks for its table. That must leave a null table and the
  // flag unset, and later registration is then refused.
  FailHeap(true);
  con_init(4);
  FailHeap(false);
  EXPECT_FALSE(con_initialised);
  EXPECT_EQ(con_commands, nullptr);
  EXPECT_FALSE(con_register_command(Answer, "x", 0));
}

TEST_F(ConsoleTest, ExecuteSplitsTheNameFromItsText) {
  static std::string seen;
  static int32_t argument;
  con_init(4);
  con_ring_init(8);
  ASSERT_TRUE(con_register_command(
      [](ConsoleCommand* c, const char* text) {
        seen = text;
        argument = c->argument;
        return 5;
      },
      "echo", 9));
  // Blanks and tabs before the name and between name and text are dropped, while the blank after
  // "world" stays.
  const struct {
    const char* line;
    std::string text;
  } runs[] = {{"echo", ""}, {"  echo   hello world ", "hello world "}, {"\techo\t1 2", "1 2"}};
  for (const auto& r : runs) {
    seen = "?";
    EXPECT_EQ(con_execute(r.line), 5) << r.line;
    EXPECT_EQ(seen, r.text) << r.line;
    EXPECT_EQ(argument, 9);
  }
  seen = "?";
  for (const char* refused : {"", "   ", "echoes x", "ech", static_cast<const char*>(nullptr)}) EXPECT_EQ(con_execute(refused), 0);
  EXPECT_EQ(seen, "?");
  std::vector<std::string> lines = RingLines();
  // Two of the five refused lines are reported, echoes and ech; blank and null lines print
  // nothing. A name must match whole, so ech does not find echo.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "unknown command echoes");
  EXPECT_EQ(con_execute(std::string(300, 'e').c_str()), 0);  // too long for any name
  con_shutdown();
}

}  // namespace
