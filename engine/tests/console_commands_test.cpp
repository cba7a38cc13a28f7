/*
 * Runs the normal start's two console commands through con_execute and checks the returned values,
 * the flag words and the status text. con_commands_install comes first because con_init is where
 * commands get registered, and the hooks follow con_init because it clears them. Shutdown and
 * eng_entries_reset at the end keep the registration from reaching other tests.
 */
#include "engine/console_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/console.h"
#include "engine/engine_state.h"
#include "engine/entries.h"
#include "engine/portal.h"
#include "engine/world.h"
#include "engine_fixture.h"

namespace {

using ConsoleCommandsTest = EngineTest;

std::string last_status;

TEST_F(ConsoleCommandsTest, NormalStartRegistersTwoAndToggleSetsClearsAndReports) {
  con_commands_install();
  con_init(64);
  con_ring_init(8);
  con_set_hooks(nullptr, [](const char* text) {
    last_status = text;
    return 1;
  });
  EXPECT_EQ(con_command_count, 2);
  ASSERT_NE(con_find_command("where"), nullptr);
  // Starting from 0 lets the comparisons with the whole word show that no other bit changes.
  eng_option_word = 0;
  EXPECT_EQ(con_execute("report_faces on"), 1);
  EXPECT_EQ(eng_option_word, ENG_OPTION_REPORT_PROJECTILE_FACES);
  EXPECT_EQ(last_status, "report_faces on");
  // An unknown word still returns 1 but leaves the flag as it was.
  EXPECT_EQ(con_execute("report_faces maybe"), 1);
  EXPECT_EQ(eng_option_word, ENG_OPTION_REPORT_PROJECTILE_FACES);
  EXPECT_EQ(con_execute("report_faces 0"), 1);
  EXPECT_EQ(eng_option_word, 0u);
  EXPECT_EQ(last_status, "report_faces off");

  // Each argument's flag; the player's flag and unknown arguments need more.
  ConsoleCommand record{"t", con_cmd_toggle, 1};
  portal_render_flags = 0;
  EXPECT_EQ(con_cmd_toggle(&record, "1"), 1);
  EXPECT_EQ(portal_render_flags, 2u);
  portal_render_flags = 0;
  for (int32_t argument : {5, 8, -1}) {
    record.argument = argument;
    EXPECT_EQ(con_cmd_toggle(&record, "on"), 0) << argument;
  }
  // Without a level the position report prints the no-level text.
  EXPECT_EQ(con_execute("where"), 0);
  ASSERT_GE(con_ring_line_count(), 1);
  EXPECT_STREQ(con_ring_line(con_ring_line_count() - 1)->text, "no level");
  con_set_hooks(nullptr, nullptr);
  con_shutdown();
  eng_entries_reset();
}

}  // namespace
