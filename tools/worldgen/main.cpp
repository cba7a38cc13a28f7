// worldgen: writes a seeded world description of a chain or a maze of rooms.
//
//   worldgen chain|maze [--rooms N] [--seed S] [--loops L] -o OUT.wdl
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "layout.h"
#include "tools/arguments.h"

namespace {

// Turns the command line into layout options, has the layout built as one text and writes that
// text to the -o file. Entries of args.options are applied in turn, so a later one overrides an
// earlier one of the same name. The exit status is 2 for a bad command line, 1 when the output
// fails and 0 otherwise.
int Usage() {
  std::fprintf(stderr, "usage: worldgen chain|maze [--rooms N] [--seed S] [--loops L] -o OUT.wdl\n");
  return 2;
}

// strtol stops at the first character it cannot use, so "12x" leaves end at the x and is refused.
// On failure out keeps its old value.
bool ParseCount(const std::string& text, long limit, long* out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < 0 || v > limit) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("worldgen", argc, argv, {{"--rooms", 1}, {"--seed", 1}, {"--loops", 1}, {"-o", 1}}, &args) ||
      args.files.size() != 1)
    return Usage();
  worldgen::LayoutOptions options;
  if (args.files[0] == "chain") options.shape = worldgen::Shape::kChain;
  else if (args.files[0] != "maze") return Usage();
  std::string out;
  for (const GivenOption& o : args.options) {
    long v = 0;
    if (o.name == "-o") {
      out = o.values[0];
    } else if (o.name == "--rooms") {
      // Zero passes ParseCount, so it is refused separately.
      if (!ParseCount(o.values[0], 8192, &v) || v == 0) return Usage();
      options.rooms = int(v);
    } else if (o.name == "--seed") {
      if (!ParseCount(o.values[0], 0xFFFFFFFFl, &v)) return Usage();
      options.seed = uint32_t(v);
    } else if (!ParseCount(o.values[0], 8192, &v)) {
      return Usage();
    } else {
      // ParseCount refuses negatives, so the default of -1 stays only when --loops is absent.
      options.loops = int(v);
    }
  }
  if (out.empty()) return Usage();
  std::ofstream file(out);
  file << worldgen::make_layout(options);
  if (!file) {
    std::fprintf(stderr, "worldgen: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
