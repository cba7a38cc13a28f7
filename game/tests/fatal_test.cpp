// The fatal paths: a failed allocation, a missing data file, what is shown and
// what is shut down.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "game_fixture.h"
#include "gui/scene.h"
#include "platform/command_line.h"
#include "platform/runtime.h"

namespace {

// Start-up as the runner would do it, without the runner: headless, verbose.
void StartHeadless(const std::string& user) {
  PlatformSettings settings;
  settings.headless = true;
  settings.verbose = true;
  settings.user_dir = user;
  cmdline_apply(settings);
  // An abort ends the process by a signal, so a failed start can't be mistaken for the expected
  // exit code.
  if (!AppInit()) std::abort();
}

void* NoMemory(size_t) { return nullptr; }

// A pattern for the log: other output may stand between the steps, but their order is fixed.
const char* kShutdownInOrder =
    "shutdown: scenes.*shutdown: movie player.*shutdown: sound.*shutdown: display.*shutdown: file hooks.*"
    "shutdown: file layer.*shutdown: runtime";

class FatalTest : public ::testing::Test {
 protected:
  std::string user = GameScratch("fatal-user");
  void SetUp() override {
    // This style runs the test program afresh for each death test, so the child doesn't inherit a
    // fork of a process with threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::create_directories(user);
  }
};

TEST_F(FatalTest, FailedAllocationShowsOneMessageShutsDownAndExits) {
  EXPECT_EXIT(
      {
        StartHeadless(user);
        HostServices failing = *AppServices();
        failing.Allocate = NoMemory;
        InstallFileHooks(&failing);  // the hook's previous allocation now fails
        failing.Allocate(64);
      },
      ::testing::ExitedWithCode(kFatalExitCode),
      std::string("Workshop: The workshop has run out of memory and must close.\n.*") + kShutdownInOrder);
}

TEST_F(FatalTest, MissingWriteIsNullWithoutAPrompt) {
  HostServices table{};
  sys_services_fill_defaults(&table);
  sys_startup(&table);  // the message table loads through this table, unhooked
  ASSERT_TRUE(InstallFileHooks(&table));
  testing::internal::CaptureStderr();
  // The folder doesn't exist, so opening for writing fails. The caller gets null, and the empty
  // error output shows that no prompt was made.
  EXPECT_EQ(table.Open(GameScratch("no/such/folder/file.txt").c_str(), "w"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  RemoveFileHooks();
  sys_shutdown();
}

TEST_F(FatalTest, DiscPromptSubstitutesItsPlaceholderLiterally) {
  char out[512];
  // Only the first %s is replaced. The other percent signs are copied as they stand and not
  // treated as a format.
  FormatDiscPrompt("%n%s and %s %d", "gui.cmp", out);
  EXPECT_STREQ(out, "%ngui.cmp and %s %d");
  const std::string long_name(600, 'x');
  FormatDiscPrompt("insert %s", long_name.c_str(), out);
  // 600 characters are cut to 511, which with the terminator fill the buffer of 512.
  EXPECT_EQ(std::strlen(out), 511u);
}

TEST_F(FatalTest, AFatalErrorDuringShutdownDoesNotShutDownAgain) {
  struct FatalOnLeave : Scene {
    // Shutting down the scenes calls Leave, which enters the fatal path a second time. The
    // expected log ends there, so the nested call exits without repeating or continuing the steps.
    void Leave() override { ExitAfterFatalError(); }
  };
  EXPECT_EXIT(
      {
        StartHeadless(user);
        SceneGoTo(new FatalOnLeave);
        SceneManagerTick();
        ExitAfterFatalError();
      },
      ::testing::ExitedWithCode(kFatalExitCode), "fatal error: shutting down\nshutdown: scenes\n$");
}

TEST_F(FatalTest, OffTheMainThreadNothingIsShutDown) {
  EXPECT_EXIT(
      {
        StartHeadless(user);
        std::fprintf(stderr, "started\n");
        std::thread([] { ExitAfterFatalError(); }).join();
      },
      ::testing::ExitedWithCode(kFatalExitCode), "started\n$");
}

// The program itself, reading an empty install folder: the palette is the
// first data file read after the hooks are in.
TEST_F(FatalTest, MissingPaletteMidStartUpPromptsTwiceShutsDownAndExits) {
  const std::string empty = GameScratch("empty-data");
  std::filesystem::create_directories(empty);
  // Error output is merged into the pipe, since popen alone would pass on only standard output.
  const std::string command = std::string(WORKSHOP_PATH) + " --headless --frames 5 --verbose --data " + empty +
                              " --user " + user + " 2>&1";
  std::FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  // A line longer than the buffer arrives in pieces, which are joined in `output`.
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p)) output += buffer;
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), kFatalExitCode) << output;
  size_t prompts = 0;
  for (size_t at = output.find("Workshop: The file "); at != std::string::npos;
       at = output.find("Workshop: The file ", at + 1)) {
    ++prompts;
    EXPECT_NE(output.find("gui.cmp", at), std::string::npos);
  }
  EXPECT_EQ(prompts, 2u) << output;
  // Start-up never got as far as the movie player, yet the full shutdown sequence is still
  // expected below.
  EXPECT_EQ(output.find("start-up: movie player"), std::string::npos) << output;
  EXPECT_TRUE(testing::internal::RE::PartialMatch(output, testing::internal::RE(kShutdownInOrder))) << output;
}

}  // namespace
