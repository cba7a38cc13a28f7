// packtool build <folder> <archive> | list <archive> | extract <archive> <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "pack_tool.h"
#include "platform/archive.h"
#include "platform/runtime.h"
#include "tools/arguments.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: packtool build <folder> <archive>\n"
               "       packtool list <archive>\n"
               "       packtool extract <archive> <folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("packtool", argc, argv, {}, &args)) return Usage();
  const std::vector<std::string>& w = args.files;
  // Comes before the dispatch because the commands that list and extract go straight on to open an
  // archive.
  ArchiveLibraryInit(sys_services());
  // The word count includes the command itself and is part of the match, so "list" with two
  // archives falls through to the usage text and exit code 2.
  if (w.size() == 3 && w[0] == "build") return PackBuild(w[1], w[2]);
  if (w.size() == 2 && w[0] == "list") return PackList(w[1]);
  if (w.size() == 3 && w[0] == "extract") return PackExtract(w[1], w[2]);
  return Usage();
}
