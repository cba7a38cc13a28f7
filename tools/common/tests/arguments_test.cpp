/*
 * Checks the splitting of tool command lines with two tables: one compares the files and options
 * of accepted lines, the other the exact message for refused ones. Each case gets a program name
 * in front, since the splitter skips argv[0]. The expected results depend on the value counts in
 * the option table passed with each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/arguments.h"

namespace {

// "name=value,value" per option, in the order given.
std::string OptionsOf(const SplitCommandLine& split) {
  // An option without values leaves just its name, so --flat stays "--flat", while --event with
  // 1.5 and 7 becomes "--event=1.5,7".
  std::string text;
  for (const GivenOption& o : split.options) {
    text += (text.empty() ? "" : " ") + o.name;
    for (size_t v = 0; v < o.values.size(); ++v) text += (v ? "," : "=") + o.values[v];
  }
  return text;
}

// Value counts decide what a word is: --event takes two, so -3 after "--event 0" is a value, while
// -90 after a complete --event is a file despite its dash. A repeated option is kept twice, in
// order.
TEST(ToolArguments, OptionsBeforeBetweenOrAfterTheFilesAndDoubleDashEndsThem) {
  struct Case {
    std::vector<const char*> args;
    std::vector<std::string> files;
    const char* options;
  };
  const Case cases[] = {
      {{"a.tex", "--out", "x.bmp"}, {"a.tex"}, "--out=x.bmp"},
      {{"--out", "x.bmp", "a.tex"}, {"a.tex"}, "--out=x.bmp"},
      {{"--frame", "2", "a.tex", "--out", "x.bmp"}, {"a.tex"}, "--frame=2 --out=x.bmp"},
      {{"a", "--flat", "b"}, {"a", "b"}, "--flat"},
      {{"--event", "1.5", "7", "spin", "-90"}, {"spin", "-90"}, "--event=1.5,7"},
      {{"spin", "--event", "0", "-3", "x"}, {"spin", "x"}, "--event=0,-3"},
      {{"--out", "x.bmp", "--", "--frame", "-"}, {"--frame", "-"}, "--out=x.bmp"},
      {{"--", "--"}, {"--"}, ""},
      {{"--out", "1", "--out", "2"}, {}, "--out=1 --out=2"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"tool"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    // Names the command line in a failure message, as all cases share the same assertions.
    SCOPED_TRACE(line);
    SplitCommandLine split;
    ASSERT_TRUE(tools::SplitArguments("tool", int(argv.size()), argv.data(),
                                      {{"--out", 1}, {"--frame", 1}, {"--flat", 0}, {"--event", 2}},
                                      &split));
    EXPECT_EQ(split.files, c.files);
    EXPECT_EQ(OptionsOf(split), c.options);
  }
}

// A missing value, an empty one and an option name in its place give the same message, as does
// --event with one of its two values. Unlike -90 above, -x is refused as an unknown option.
TEST(ToolArguments, FaultsNameTheOption) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"a.tex", "--nope"}, "tool: Unknown option: --nope\n"},
      {{"-x", "a.tex"}, "tool: Unknown option: -x\n"},
      {{"a.tex", "--out"}, "tool: --out needs a value\n"},
      {{"--out", "--flat", "a.tex"}, "tool: --out needs a value\n"},
      {{"--out", ""}, "tool: --out needs a value\n"},
      {{"--event", "1"}, "tool: --event needs a value\n"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"tool"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SplitCommandLine split;
    // Capturing starts anew for each case, so one message cannot run into the next.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tools::SplitArguments("tool", int(argv.size()), argv.data(), {{"--out", 1}, {"--flat", 0}, {"--event", 2}},
                                       &split));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.reason);
  }
}

}  // namespace
