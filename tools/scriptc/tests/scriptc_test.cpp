// scriptc as a program: check, lint, the listing of the demo door, the natives page.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A status of -1 means the tool could not be started or did not exit normally, which no expected
// exit code here matches.
struct Result {
  int status;
  std::string out;  // standard output and error together
};

Result Scriptc(const std::string& arguments) {
  // The shell splits this line, so a path holding spaces would arrive as several arguments.
  std::string command = std::string(WS_SCRIPTC) + " " + arguments + " 2>&1";
  Result r{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  // The pipe is read to its end first; waiting earlier could hang on a child blocked by a full
  // pipe.
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Scratch(const std::string& name, const std::string& text) {
  const char* dir = std::getenv("TEST_TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp/") + name;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // tool opens the path.
  std::ofstream(path) << text;
  return path;
}

// A file that cannot be opened reads as an empty string, so a comparison with real output then
// fails.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kDoor = std::string(WS_SOURCE_DIR) + "/data/scripts/door.scp";

TEST(ScriptcTool, CheckPassesGoodFilesAndNamesTheLineOfABadOne) {
  EXPECT_EQ(Scriptc("check " + kDoor).status, 0);
  // The fault is on the fifth line, where an operand is absent after the plus. The good file goes
  // first to show that it adds no output and does not hide the later failure.
  std::string bad = Scratch("bad.scp", "declare\nend\ncode\na = 1;\nb = 2 +;\n");
  Result r = Scriptc("check " + kDoor + " " + bad);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "bad.scp(5): syntax error at ';'\n");
  // A command without a file stops at the argument count; the unknown command below has its file
  // and is refused only when no command name matches.
  EXPECT_EQ(Scriptc("check").status, 2);
  EXPECT_EQ(Scriptc("frobnicate " + kDoor).status, 2);
}

TEST(ScriptcTool, TheNativesPageIsTheOneInTheDocs) {
  Result r = Scriptc("natives");
  EXPECT_EQ(r.status, 0);
  // The comparison is exact, so a change to the native tables needs the same change in the page.
  EXPECT_EQ(r.out, ReadFile(std::string(WS_SOURCE_DIR) + "/docs/formats/script-natives.md"));
  EXPECT_EQ(Scriptc("natives extra").status, 2);
}

// The game's commands are stand-ins here: they take their arguments and answer 0.
TEST(ScriptcTool, TheCommandsPageIsTheOneInTheDocsAndScriptsUseTheStandIns) {
  Result r = Scriptc("commands");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, ReadFile(std::string(WS_SOURCE_DIR) + "/docs/formats/script-commands.md"));
  EXPECT_EQ(Scriptc("commands extra").status, 2);
  std::string talk = Scratch("talk.scp",
                             "declare\nint v=5\non ev_level_start\nend\ncode\nev_level_start:\n"
                             "    say_line(\"greeting\", \"\");\n"
                             "    choice_add(1, \"yes\", \"\", 511);\n"
                             "    v = choice_value();\n"
                             "    print_int(v);\n"
                             "    print_real(item_add(0, 3, 1.5));\n"
                             "    print_vector(camera_position());\n"
                             "    print_int(probe_value());\n"
                             "    level_end();\n"
                             "    return;\n");
  EXPECT_EQ(Scriptc("check " + talk).status, 0);
  Result run = Scriptc("run " + talk + " --frames 2 --fake-clock 33");
  EXPECT_EQ(run.status, 0);
  // The level-started event is broadcast before the frame loop, hence the prefix of frame 0.
  EXPECT_NE(run.out.find("frame 0: 0\n"), std::string::npos) << run.out;
}

TEST(ScriptcTool, LintWarnsWithoutFailing) {
  // Each warning has one cause: the capital in Count, no return before ev_timer, and the
  // undeclared name fresh.
  std::string file = Scratch("lint.scp",
                             "declare\nint Count=1\non ev_use\non ev_timer\nend\ncode\n"
                             "ev_use: count = fresh;\nev_timer: return;\n");
  Result r = Scriptc("lint " + file);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "lint.scp(2): warning: 'Count' is written in upper case: it registers folded to lower case\n"
            "lint.scp(8): warning: the code before handler 'ev_timer' runs on into it\n"
            "lint.scp(7): warning: 'fresh' is not declared: it becomes a real variable\n");
  EXPECT_EQ(Scriptc("lint " + kDoor).out, "");
}

TEST(ScriptcTool, DisasmOfTheDoorMatchesItsGolden) {
  Result r = Scriptc("disasm " + kDoor);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, ReadFile(std::string(WS_SOURCE_DIR) + "/tools/scriptc/tests/door.disasm"));
}

}  // namespace

namespace {

// With 33 ms fake frames the door's 1 s sleep wakes 31 frames after it began
// and its 0.5 s timer fires 16 frames after it was armed, in every run.
TEST(ScriptcTool, RunIsDeterministic) {
  const std::string run = "run " + kDoor + " --frames 100 --fake-clock 33";
  Result first = Scriptc(run);
  EXPECT_EQ(first.status, 0);
  // 31 frames make 1023 ms, the first count to reach 1000 (30 make 990). The timer needs 16 more,
  // 528 ms against 495 for 15, which gives frame 47.
  EXPECT_EQ(first.out, "frame 0: door opens\nframe 31: door closes\nframe 47: door shut\n");
  EXPECT_EQ(Scriptc(run).out, first.out);
  // Ten frames cover only 330 ms, so the door is still asleep at the end.
  EXPECT_EQ(Scriptc("run " + kDoor + " --frames 10 --fake-clock 33").out, "frame 0: door opens\n");
  EXPECT_EQ(Scriptc("run " + kDoor + " --frames x").status, 2);
}

}  // namespace
