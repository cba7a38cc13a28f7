/*
 * Hands the tool's arguments to the shared splitter and turns a failure into one line on standard
 * error.
 */
#include "tools/arguments.h"

#include <cstdio>
#include <string>

namespace tools {

bool SplitArguments(const char* tool, int argc, const char* const* argv,
                    std::initializer_list<CommandOption> options, SplitCommandLine* out) {
  std::string error;
  // argv[0] is the program name, so count and pointer both step past it.
  if (cmdline_split(argc - 1, argv + 1, options.begin(), options.size(), out, &error)) return true;
  std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
  return false;
}

}  // namespace tools
