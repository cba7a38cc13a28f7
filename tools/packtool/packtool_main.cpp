// packtool build <folder> <archive> | list <archive> | extract <archive> <folder>
#include <cstdio>
#include <cstring>

#include "pack_tool.h"
#include "platform/archive.h"
#include "platform/runtime.h"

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
  ArchiveLibraryInit(sys_services());
  if (argc == 4 && std::strcmp(argv[1], "build") == 0) return PackBuild(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "list") == 0) return PackList(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "extract") == 0) return PackExtract(argv[2], argv[3]);
  return Usage();
}
