// Worlds that worldc compiles from descriptions in tests/worlds/ (or from
// text), loaded as the current level with the object module, the collision
// matrix and the physics entries started; objects placed by hand; a log that
// recording handlers and entries write to.
#pragma once
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/collision.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "object_fixture.h"

class CollWorldTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    coll_shutdown();
    ASSERT_EQ(coll_init(), 1);
    phys_install_entries();
  }

  void TearDown() override {
    world_shutdown();
    eng_entries_reset();
    coll_shutdown();
    ObjectTest::TearDown();
  }

  // Compiles the description and loads it with room for objects; null when
  // either fails.
  World* LoadDescription(const std::string& text, int32_t objects = 200) {
    std::string source = (folder / "world.wdl").string();
    std::string compiled = (folder / "world.wld").string();
    std::ofstream(source) << text;
    std::string command = std::string(WS_WORLDC) + " " + source + " -o " + compiled + " > /dev/null";
    if (std::system(command.c_str()) != 0) return nullptr;
    world_current = world_alloc();
    if (!world_load(world_current, compiled.c_str())) return world_current = nullptr;
    if (objects && !obj_alloc_array(objects)) return nullptr;
    return world_current;
  }
  World* LoadFixture(const std::string& name, int32_t objects = 200) {
    std::ifstream in(std::string(WS_SOURCE_DIR) + "/engine/tests/worlds/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return LoadDescription(text.str(), objects);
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

  // An object of the class at the position, in the sector, a sphere of the
  // radius for its own moves and of the height for others'.
  static GameObject* Place(int32_t klass, Vec3 at, int sector, float radius = 0.25f, float height = 0.25f,
                           int32_t group = 1) {
    GameObject* o = obj_alloc(klass);
    if (!o) return nullptr;
    obj_place(o, &at, nullptr);
    o->radius = radius;
    o->height = height;
    o->group = group;
    obj_enter_sector(o, SectorAt(sector), 1, 1);
    return o;
  }
  // A physics body (motion kind 1) with the mass and physics flags.
  static GameObject* Body(int32_t klass, Vec3 at, int sector, float mass, uint32_t physics_flags,
                          float radius = 0.25f) {
    GameObject* o = Place(klass, at, sector, radius, radius);
    if (!o) return nullptr;
    o->motion_kind = OBJ_MOTION_PHYSICS;
    o->phys.mass = mass;
    o->phys.physics_flags = physics_flags;
    return o;
  }
};
