// worldc: compiles a world description (docs/formats/world-description.md)
// into a world file (docs/formats/world.md).
//
//   worldc IN.wdl -o OUT.wld [--textures DIR]
//
// With --textures, the texture sets the materials name are read from DIR to
// check that their faces get the texture coordinates the sets keep.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/le_writer.h"
#include "tools/tool_files.h"
#include "world_compiler.h"

int main(int argc, char** argv) {
  const char* in = nullptr;
  const char* out = nullptr;
  const char* textures = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) out = argv[++i];
    else if (std::strcmp(argv[i], "--textures") == 0 && i + 1 < argc) textures = argv[++i];
    else if (!in && argv[i][0] != '-') in = argv[i];
    else in = out = nullptr, i = argc;
  }
  if (!in || !out) {
    std::fprintf(stderr, "usage: worldc IN.wdl -o OUT.wld [--textures DIR]\n");
    return 2;
  }
  std::string text;
  if (!tools::ReadWholeFile(in, &text)) return tools::Fail("worldc", std::string(in) + ": cannot be read");
  worldc::Diagnostics diagnostics;
  std::string world;
  worldc::TexsetCoordinates texsets = textures ? worldc::TexsetCoordinatesIn(textures) : nullptr;
  if (!worldc::CompileWorld(text, in, &world, &diagnostics, texsets)) {
    for (const std::string& m : diagnostics.Messages()) std::fprintf(stderr, "%s\n", m.c_str());
    if (diagnostics.Count() > diagnostics.Messages().size())
      std::fprintf(stderr, "... and %zu more\n", diagnostics.Count() - diagnostics.Messages().size());
    return 1;
  }
  std::string error;
  if (!WriteFileBytes(out, std::vector<uint8_t>(world.begin(), world.end()), &error)) return tools::Fail("worldc", error);
  return 0;
}
