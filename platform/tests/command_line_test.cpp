/*
 * Checks the command line from raw arguments to settings in force: what each flag stores, which
 * value wins, the exact error texts and how file names are set aside. The parse helper passes no
 * file list, and without one a plain argument is an error. Only the last test applies its
 * settings; that changes state shared by the whole program, so it resets the clock when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/command_line.h"

namespace {

// The arguments start at index 0 with a real flag; no program name goes in front.
CommandLineResult parse(std::vector<const char*> args, PlatformSettings* s, std::string* error) {
  return cmdline_parse(static_cast<int>(args.size()), args.data(), s, error);
}

TEST(CommandLine, EveryFlagLandsInTheSettings) {
  PlatformSettings s;
  std::string error;
  ASSERT_EQ(parse({"--headless", "--frames", "3", "--screenshot", "shot.bmp", "--data", "/d",
                   "--user", "/u", "--seed", "4294967295", "--journal", "in.jnl", "--record",
                   "out.jnl", "--fake-clock", "16", "--verbose", "--fullscreen"},
                  &s, &error),
            CommandLineResult::kRun)
      << error;
  EXPECT_TRUE(s.headless);
  EXPECT_TRUE(s.has_frame_limit);
  EXPECT_EQ(s.frame_limit, 3u);
  EXPECT_EQ(s.screenshot, "shot.bmp");
  EXPECT_EQ(s.data_dir, "/d");
  EXPECT_EQ(s.user_dir, "/u");
  EXPECT_TRUE(s.has_seed);
  // The largest 32-bit value has to come through unchanged; one more is an error in the fault
  // table below.
  EXPECT_EQ(s.seed, 4294967295u);
  EXPECT_EQ(s.journal, "in.jnl");
  EXPECT_EQ(s.record, "out.jnl");
  EXPECT_EQ(s.fake_clock_ms, 16u);
  EXPECT_TRUE(s.verbose);
  EXPECT_EQ(s.display, DisplayChoice::kFullscreen);
  EXPECT_FALSE(s.help);
}

TEST(CommandLine, DefaultsAndLastValueWins) {
  PlatformSettings s;
  std::string error;
  // With no arguments the count is 0 and data() may be null, so the parser must not read the
  // array.
  ASSERT_EQ(parse({}, &s, &error), CommandLineResult::kRun);
  EXPECT_FALSE(s.headless);
  EXPECT_FALSE(s.has_frame_limit);
  EXPECT_FALSE(s.has_seed);
  EXPECT_EQ(s.fake_clock_ms, 0u);
  EXPECT_EQ(s.display, DisplayChoice::kDefault);
  // Both pairs contradict themselves, and in each the later argument has to win.
  ASSERT_EQ(parse({"--fullscreen", "--windowed", "--frames", "9", "--frames", "0"}, &s, &error),
            CommandLineResult::kRun);
  EXPECT_EQ(s.display, DisplayChoice::kWindowed);
  // A limit of 0 is a real value, so a separate flag is needed to tell it from no limit at all.
  EXPECT_TRUE(s.has_frame_limit);
  EXPECT_EQ(s.frame_limit, 0u);
  // Help gets its own result even when other valid flags come before it.
  EXPECT_EQ(parse({"--headless", "--help"}, &s, &error), CommandLineResult::kHelp);
}

TEST(CommandLine, FaultsAreErrorsWithTheirReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  };
  // Each list holds one fault. Note that "-1" is taken as the value of --frames and refused as a
  // number, while "--headless" after --data counts as a missing value. The fake clock does not
  // accept 0, which is what the setting holds when the flag is not given.
  const Case cases[] = {
      {{"--bogus"}, "Unknown option: --bogus"},
      {{"-h"}, "Unknown option: -h"},
      {{"--headless", "stray"}, "Unexpected argument: stray"},
      {{"--frames"}, "--frames needs a value"},
      {{"--data", ""}, "--data needs a value"},
      {{"--data", "--headless"}, "--data needs a value"},
      {{"--frames", "-1"}, "--frames needs a whole number from 0 to 4294967295, not -1"},
      {{"--frames", "3x"}, "--frames needs a whole number from 0 to 4294967295, not 3x"},
      {{"--frames", "+3"}, "--frames needs a whole number from 0 to 4294967295, not +3"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not 4294967296"},
      {{"--fake-clock", "0"}, "--fake-clock needs a number of at least 1"},
  };
  for (const Case& c : cases) {
    PlatformSettings s;
    std::string error;
    // The message is compared whole, so rewording one in the parser means changing it here too.
    EXPECT_EQ(parse(c.args, &s, &error), CommandLineResult::kError) << c.reason;
    EXPECT_EQ(error, c.reason);
  }
}

TEST(CommandLine, FilesGoAsideInAnyOrderWhenTheProgramTakesThem) {
  // The same three settings in four orders; the double dash in the last one must not end up among
  // the files.
  const std::vector<const char*> orders[] = {
      {"--headless", "--frames", "3", "a.wav"},
      {"a.wav", "--headless", "--frames", "3"},
      {"--headless", "a.wav", "--frames", "3"},
      {"--headless", "--frames", "3", "--", "a.wav"},
  };
  for (const auto& args : orders) {
    PlatformSettings s;
    std::string error;
    std::vector<std::string> files;
    ASSERT_EQ(cmdline_parse(int(args.size()), args.data(), &s, &error, &files), CommandLineResult::kRun)
        << error;
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frame_limit, 3u);
    EXPECT_EQ(files, std::vector<std::string>{"a.wav"});
  }
  PlatformSettings s;
  std::string error;
  std::vector<std::string> files;
  // After the double dash even a known flag is a file name, so headless must stay off.
  const char* dashed[] = {"--", "--headless"};
  ASSERT_EQ(cmdline_parse(2, dashed, &s, &error, &files), CommandLineResult::kRun);
  EXPECT_FALSE(s.headless);
  EXPECT_EQ(files, std::vector<std::string>{"--headless"});
  // The double dash does not replace the file list: without one, the name after it is still
  // refused.
  EXPECT_EQ(parse({"--", "a.wav"}, &s, &error), CommandLineResult::kError);
  EXPECT_EQ(error, "Unexpected argument: a.wav");
}

TEST(CommandLine, UsageNamesEveryFlag) {
  std::string usage = cmdline_usage();
  // The names of the values are part of the search, so usage text that lists a flag without its
  // value fails as well.
  for (const char* flag : {"--headless", "--frames N", "--screenshot FILE", "--data DIR", "--user DIR",
                           "--seed N", "--journal FILE", "--record FILE", "--fake-clock MS",
                           "--verbose", "--windowed", "--fullscreen", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, ApplyMakesTheSettingsCurrentAndStartsTheFakeClock) {
  PlatformSettings s;
  std::string error;
  ASSERT_EQ(parse({"--fake-clock", "25", "--data", "/install"}, &s, &error), CommandLineResult::kRun);
  cmdline_apply(s);
  EXPECT_EQ(platform_settings().data_dir, "/install");
  EXPECT_TRUE(PlatformClockIsFake());
  // Applying the settings starts the fake clock at 0, and it then moves by the flag's 25 ms for
  // each frame, not with real time.
  EXPECT_EQ(PlatformTicks(), 0u);
  PlatformClockAdvanceFrame();
  EXPECT_EQ(PlatformTicks(), 25u);
  // The clock is shared by the whole program, so it must not stay fake for the tests that follow.
  PlatformClockSetFake(0, 0);
}

}  // namespace
