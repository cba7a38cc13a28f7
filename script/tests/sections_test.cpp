// The programs and instances sections read through the world loader, and
// strings and worlds across level loads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/world.h"
#include "script/symtab.h"
#include "script/system.h"
#include "system_fixture.h"

namespace {

using SectionsTest = SystemTest;

const char* kBinder =
    "declare\nint a=1\nreal b=2.5\nint c=7 fixed\nvector v\nint d=0\nobject o=3\nend\ncode\n;\n";

std::string world_text(const std::string& program_line, const std::string& instance_lines) {
  return "programs\nbegin programs 1\n" + program_line + "\nend\ninstances\nbegin instances 2\n" + instance_lines +
         "end\nendworld\n";
}

int32_t int_of(const ScriptInstance* in, const char* name) {
  for (int32_t i = 0; i < in->vars->count; ++i) {
    if (in->vars->entries[i].name && std::strcmp(in->vars->entries[i].name, name) == 0) {
      return script_value_as_int(in->vars->entries[i].value);
    }
  }
  return -99;
}

TEST_F(SectionsTest, InstancesTakeTheirTextsInDeclarationOrder) {
  std::string prog = script("binder.scp", kBinder);
  std::string file = script("level.wld", world_text("0 " + prog, "0 " + prog + " 5 0.5 1,2,3\n1 " + prog + "\n"));
  World* world = world_alloc();
  ASSERT_EQ(world_load(world, file.c_str()), 1) << (diagnostics.empty() ? "" : diagnostics[0]);
  world_current = world;
  ASSERT_EQ(world->program_count, 1);
  ASSERT_EQ(world->instance_count, 2);
  EXPECT_STREQ(world->programs[0].name, "binder.scp");
  EXPECT_STREQ(world->instances[0].texts[0], "5");
  script_level_start();
  const ScriptInstance* first = &world->instances[0];
  const ScriptInstance* second = &world->instances[1];
  EXPECT_EQ(int_of(first, "a"), 5);
  EXPECT_EQ(script_value_as_real(first->vars->entries[1].value), 0.5f);
  EXPECT_EQ(int_of(first, "c"), 7);
  float z;
  std::memcpy(&z, &first->vars->entries[3].value.word[2], sizeof z);
  EXPECT_EQ(z, 3.0f);
  EXPECT_EQ(int_of(first, "o"), 3);  // its default text: no per-instance text was given
  EXPECT_EQ(int_of(second, "a"), 1);  // fewer texts: the declarations keep their defaults
  EXPECT_EQ(second->handle, 1);
}

TEST_F(SectionsTest, BadSectionsFailTheLoad) {
  std::string prog = script("binder.scp", kBinder);
  const std::string bad[] = {
      world_text(prog, "0 " + prog + "\n"),                          // a one-word programs line
      world_text("0 " + prog, "0\n"),                                // a one-word instances line
      "programs\nbegin programs -1\nend\nendworld\n",                // a negative count
      "programs\nbegin programs 5000\nend\nendworld\n",              // beyond the limit
      "programs\nbegin instances 1\n0 x.scp\nend\nendworld\n",       // the wrong keyword
      "programs\nbegin programs 1\n0 " + prog + "\n",                // no end
  };
  for (const std::string& text : bad) {
    diagnostics.clear();
    World* world = world_alloc();
    EXPECT_EQ(world_load(world, script("bad.wld", text).c_str()), 0) << text;
    EXPECT_FALSE(diagnostics.empty()) << text;
  }
  // A program that does not compile is skipped, and so is its instance.
  std::string broken = script("broken.scp", "declare\nend\ncode\n.\n");
  World* world = world_alloc();
  ASSERT_EQ(world_load(world, script("skip.wld", world_text("0 " + broken, "0 " + broken + "\n")).c_str()), 1);
  EXPECT_EQ(world->program_count, 0);
  EXPECT_EQ(world->instance_count, 0);
  world_free(world);
}

// A level script's literal stored in a shared variable is printed by a
// persistent script in the next level; two level loads and shutdown leave
// nothing behind.
TEST_F(SectionsTest, StringsOutliveTheLevelThatWroteThem) {
  std::string keeper = script("keeper.scp",
      "declare\non ev_start\nend\ncode\nev_start: print_string(g1); return;\n");
  std::string writer = script("writer.scp",
      "declare\non ev_start\nend\ncode\nev_start: g1 = \"from the first level\"; return;\n");
  World* persistent = world_alloc();
  persistent->flags |= WORLD_PERSISTENT;
  ASSERT_EQ(world_load(persistent, script("keep.wld", world_text("0 " + keeper, "0 " + keeper + "\n")).c_str()), 1);
  world_persistent = persistent;
  EXPECT_EQ(persistent->instances[0].handle, 0x8000);
  for (int level = 0; level < 2; ++level) {
    World* world = world_alloc();
    std::string text = level == 0 ? world_text("0 " + writer, "0 " + writer + "\n") : "endworld\n";
    ASSERT_EQ(world_load(world, script("level.wld", text).c_str()), 1);
    world_current = world;
    lines.clear();
    script_level_start();
    end_level();
    if (level == 1) EXPECT_EQ(lines, std::vector<std::string>{"from the first level"});
  }
  EXPECT_EQ(script_program_get("writer.scp"), nullptr);  // freed with its world, not in the hash
}

}  // namespace
