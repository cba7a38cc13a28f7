// Builds descriptions given as text in the tests, and reads the demo worlds.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "world_compiler.h"

namespace worldc {

struct Built {
  bool ok = false;
  CompiledWorld world;
  Diagnostics diagnostics;
  std::string Messages() const {
    std::string all;
    for (const std::string& m : diagnostics.Messages()) all += m + "\n";
    return all;
  }
};

inline Built Build(const std::string& text) {
  Built b;
  b.ok = BuildWorld(text, "test.wdl", &b.world, &b.diagnostics);
  return b;
}

inline std::string DemoWorld(const std::string& name) {
  std::ifstream in(std::string(WS_SOURCE_DIR) + "/data/worlds/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Two 1 x 1 rooms side by side along x, heights 0..1, joined by `portal`
// options (empty: the whole common wall, open).
inline std::string TwoRooms(const std::string& portal_options, const std::string& extra = "") {
  return "colormap demo.cmp\n"
         "material m plates.tex texels=16\n"
         "sector a\n corners 0 0 1 0 1 1 0 1\n heights 0 1\n floor m\n walls m\nend\n"
         "sector b\n corners 1 0 2 0 2 1 1 1\n heights 0 1\n floor m\n walls m\nend\n"
         "portal a 1 b 3 " + portal_options + "\n" + extra;
}

}  // namespace worldc
