// Every tool's command line, split by the one parser of the platform layer:
// options before, between or after the file arguments, and "--" ending them.
#pragma once
#include <initializer_list>

#include "platform/command_line.h"

namespace tools {

// Splits argv after the program name by the tool's option table. On a fault
// prints "<tool>: <reason>" to standard error and returns false.
bool SplitArguments(const char* tool, int argc, const char* const* argv,
                    std::initializer_list<CommandOption> options, SplitCommandLine* out);

}  // namespace tools
