// Worlds that worldc compiles from descriptions in tests/worlds/ (or from text),
// loaded as the current level, with helpers that find faces by where they are.
#pragma once
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/world.h"
#include "engine/world_geometry.h"
#include "world_fixture.h"

class CollWorldTest : public WorldTest {
 protected:
  // Compiles the description and loads it; null when either fails.
  World* LoadDescription(const std::string& text) {
    std::string source = (folder / "world.wdl").string();
    std::string compiled = (folder / "world.wld").string();
    std::ofstream(source) << text;
    std::string command = std::string(WS_WORLDC) + " " + source + " -o " + compiled + " > /dev/null";
    if (std::system(command.c_str()) != 0) return nullptr;
    world_current = world_alloc();
    if (!world_load(world_current, compiled.c_str())) world_current = nullptr;
    return world_current;
  }
  World* LoadFixture(const std::string& name) {
    std::ifstream in(std::string(WS_SOURCE_DIR) + "/engine/tests/worlds/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return LoadDescription(text.str());
  }

  static Sector* SectorAt(int index) { return &world_current->sectors[index]; }
  // The first face of the sector whose normal is near n (and, when given,
  // whose link is present or absent as asked).
  static Face* FaceOf(int sector, Vec3 n, int linked = -1) {
    Sector* s = SectorAt(sector);
    for (int i = 0; i < s->face_count; ++i) {
      Face* f = &s->first_face[i];
      const Vec3& m = f->mesh_face.normal;
      if (std::fabs(m.x - n.x) + std::fabs(m.y - n.y) + std::fabs(m.z - n.z) > 1e-4f) continue;
      if (linked >= 0 && (f->link != nullptr) != (linked == 1)) continue;
      return f;
    }
    return nullptr;
  }
  static const Vec3* Vertices() { return world_current->vertices; }
};
