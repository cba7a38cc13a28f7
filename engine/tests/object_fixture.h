// The two rooms with the object module and the template registry started,
// their entries at their defaults, and a log that recording entries write to.
#pragma once
#include <string>
#include <vector>

#include "engine/ai_behaviour_kinds.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "world_fixture.h"

class ObjectTest : public WorldTest {
 protected:
  static inline std::vector<std::string> calls;

  static void Log(const std::string& call) { calls.push_back(call); }
  static std::string Calls() {
    std::string all;
    for (const std::string& c : calls) all += (all.empty() ? "" : " ") + c;
    return all;
  }

  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_EQ(obj_init(), 1);
    ASSERT_EQ(defs_template_init(), 1);
    ASSERT_EQ(defs_aiprof_init(), 1);
    ASSERT_EQ(defs_sprite_init(), 1);
    ASSERT_EQ(defs_model_init(), 1);
    defs_install_load_hooks();
    obj_entries_reset();
    calls.clear();
  }

  void TearDown() override {
    world_shutdown();
    obj_shutdown();
    defs_template_shutdown();
    defs_aiprof_shutdown();
    defs_sprite_shutdown();
    defs_model_shutdown();
    g3d_texset_set_load_hook(nullptr);
    g3d_model_set_load_hook(nullptr);
    aictl_kinds_clear();
    defs_template_table = nullptr;
    obj_entries_reset();
    obj_host_hook = nullptr;
    WorldTest::TearDown();
  }

  // The two rooms with a templates block and an objects block before the end section.
  static std::vector<std::string> WithObjects(const std::vector<std::string>& templates,
                                              const std::vector<std::string>& objects,
                                              int object_count = -1) {
    std::vector<std::string> lines = TwoRoomLines();
    lines.pop_back();
    // Room for texture sets, models, sprites and profiles got by name.
    lines[LineOf(lines, "texsets") + 1] = "12";
    for (const char* list : {"models", "sprites", "aiprofiles"})
      lines.insert(lines.end(), {list, std::string("begin ") + list + " 4", "end"});
    if (!templates.empty()) {
      lines.push_back("templates");
      lines.push_back("begin templates " + std::to_string(templates.size()));
      lines.insert(lines.end(), templates.begin(), templates.end());
      lines.push_back("end");
    }
    lines.push_back("objects");
    lines.push_back("begin objects " + std::to_string(object_count < 0 ? int(objects.size()) : object_count));
    lines.insert(lines.end(), objects.begin(), objects.end());
    lines.push_back("end");
    lines.push_back("endworld");
    return lines;
  }

  // The two rooms, loaded, with an empty object array of the given size.
  World* Rooms(int32_t capacity = 16) {
    World* world = LoadLevel(TwoRoomLines());
    if (world && !obj_alloc_array(capacity)) return nullptr;
    return world;
  }

  // A template record of the given class outside any registry.
  static GameObject Template(int32_t klass) {
    GameObject t{};
    obj_clear(&t);
    t.klass = klass;
    return t;
  }

  static int SectorCount(const Sector* sector) {
    int n = 0;
    for (const GameObject* o = sector->first_object; o; o = o->sector_next) ++n;
    return n;
  }
};
