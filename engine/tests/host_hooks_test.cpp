/*
 * Checks that level messages and spoken lines print to the console until the host sets its own
 * hook, using a recording print hook and a counting speaker.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/console.h"
#include "engine/host_hooks.h"

namespace {

std::string printed;
int record_print(const char* text) {
  printed += text;
  printed += "\n";
  return 0;
}
int32_t spoken;
int32_t speak(int32_t, const char*, int32_t) { return ++spoken; }

TEST(HostHooks, DefaultsPrintToTheConsoleUntilTheHostInstallsItsOwn) {
  ConsoleHook saved = con_print_hook;
  con_print_hook = record_print;
  printed.clear();
  ShowLevelMessage("rooms.wld", "Level");
  SpeakLine(0, "nothing_here", 0);
  EXPECT_NE(printed.find("rooms.wld"), std::string::npos) << printed;
  EXPECT_NE(printed.find("nothing_here"), std::string::npos) << printed;
  spoken = 0;
  host_hooks_set_speak_line(speak);
  EXPECT_EQ(SpeakLine(0, "x", 1), 1);
  // Null brings the printing default back: it answers 0, and the speaker's count stays at 1.
  host_hooks_set_speak_line(nullptr);
  printed.clear();
  EXPECT_EQ(SpeakLine(0, "again", 0), 0);
  EXPECT_EQ(spoken, 1);
  EXPECT_NE(printed.find("again"), std::string::npos);
  con_print_hook = saved;
}

}  // namespace
