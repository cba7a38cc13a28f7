// The engine started over the test's services (a heap that counts its
// allocations) and a small level: the two rooms with a prop, a creature and a
// player object; everything is stopped again in the game's order.
#pragma once
#include <string>
#include <vector>

#include "engine/defs_template.h"
#include "engine/engine_state.h"
#include "engine/host_hooks.h"
#include "engine/lifecycle.h"
#include "engine/object_entries.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "world_fixture.h"

class LevelTest : public WorldTest {
 protected:
  static inline std::vector<std::string> log;
  static inline int allocations = 0;
  static inline void* (*heap)(size_t) = nullptr;

  static void Trace(const char* step) { log.push_back(step); }
  static std::string Log() {
    std::string all;
    for (const std::string& s : log) all += (all.empty() ? "" : " ") + s;
    return all;
  }
  static void* CountingAllocate(size_t n) {
    ++allocations;
    return heap(n);
  }

  void SetUp() override {
    WorldTest::SetUp();
    log.clear();
    allocations = 0;
    heap = host.Allocate;
    host.Allocate = CountingAllocate;
  }

  void TearDown() override {
    eng_trace_hook = nullptr;
    eng_level_end();
    eng_free_persistent_world();
    eng_shutdown();
    eng_mode_word = 0;
    eng_option_word = 0;
    host_hooks_set_level_message(nullptr);
    g3d_texset_set_load_hook(nullptr);
    g3d_model_set_load_hook(nullptr);
    defs_template_table = nullptr;
    obj_entries_reset();
    WorldTest::TearDown();
  }

  // The two rooms with a creature (health 40), a prop and an object of the
  // player class.
  std::string Level() {
    std::vector<std::string> lines = TwoRoomLines();
    lines.pop_back();
    lines[LineOf(lines, "texsets") + 1] = "12";
    for (const char* list : {"models", "sprites", "aiprofiles"})
      lines.insert(lines.end(), {list, std::string("begin ") + list + " 4", "end"});
    lines.insert(lines.end(), {"templates", "begin templates 3", "crate none class=prop radius=0.2",
                               "ghoul none class=creature motion=physics health=40",
                               "hero none class=player motion=physics health=100", "end"});
    lines.insert(lines.end(), {"objects", "begin objects 3", "0 crate c 0.5 0.5 0.3 0 0 0 0",
                               "1 ghoul g 0.5 0.5 0.4 0 0 0 0", "2 hero h 1.5 0.5 0.4 0 0 0 1", "end",
                               "endworld"});
    return WriteWorld(Joined(lines), "level.wld");
  }
};
