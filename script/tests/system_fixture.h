// The script system started as the engine starts it, worlds made by hand or
// loaded from text, scripts written to a scratch folder, and fake game objects
// behind the script links.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "script/program.h"

class SystemTest : public ::testing::Test {
 public:
  static std::vector<std::string> lines;
  static std::vector<std::string> diagnostics;

 protected:
  void SetUp() override;
  void TearDown() override;

  // A script file in the scratch folder; its path.
  std::string script(const std::string& name, const std::string& source);
  // A world (persistent or a level) with room for n programs and instances.
  World* make_world(bool persistent, int32_t n);
  // An instance of the program at `path` in `world`.
  ScriptInstance* instance(World* world, const std::string& path);
  // n frames of 33 ms: clock, scheduler, tick.
  void frames(int n);
  // Ends the level (if started), frees the level world.
  void end_level();
  // n objects in use (class 1) in the world's object array, slot i index i.
  void add_objects(World* world, int32_t n);
  GameObject* object(int32_t i);  // of the current world
};
