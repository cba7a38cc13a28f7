// Worlds whose asset sections name AI profiles, sprites and models, with the
// three registries started, the load hooks installed and the behaviour kinds
// emptied for each test.
#pragma once
#include <string>
#include <vector>

#include "engine/ai_behaviour_kinds.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "world_fixture.h"

// A block section of the asset lists.
inline std::string Block(const std::string& keyword, const std::vector<std::string>& names) {
  std::string text = keyword + "\nbegin " + keyword + " " + std::to_string(names.size()) + "\n";
  for (size_t i = 0; i < names.size(); ++i) text += std::to_string(i) + " " + names[i] + "\n";
  return text + "end\n";
}

// A world of a texsets section with room for `spare_sets` sets (models'
// materials, sprites' sets) and the given sections.
inline std::string DefsWorld(const std::string& sections, int spare_sets = 16) {
  return "texsets\n" + std::to_string(spare_sets) + "\nend\n" + sections + "endworld\n";
}

class DefsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    aictl_kinds_clear();
    ASSERT_EQ(defs_aiprof_init(), 1);
    ASSERT_EQ(defs_sprite_init(), 1);
    ASSERT_EQ(defs_model_init(), 1);
    defs_install_load_hooks();
  }

  void TearDown() override {
    WorldTest::TearDown();
    defs_aiprof_shutdown();
    defs_sprite_shutdown();
    defs_model_shutdown();
    g3d_texset_set_load_hook(nullptr);
    g3d_model_set_load_hook(nullptr);
    aictl_kinds_clear();
  }

  void WriteFile(const std::string& name, const std::string& text) { WriteWorld(text, name); }
};
