// The engine started as worldsim starts it, with the natives' test world
// (data/worlds/natives.wld) as the level: the first player selected, the level
// started. Natives are called directly on one of the world's instances, with
// their arguments pushed first to last.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script_value.h"
#include "engine/world.h"
#include "script/native_table.h"
#include "script/program.h"

class NativesWorld : public ::testing::Test {
 public:
  static std::vector<std::string> lines;

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The row of that registered name; fails the test when there is none.
  static const NativeRow* row(const char* name);
  // Calls the native with the arguments; the values it pushed.
  std::vector<ScriptValue> call(const char* name, const std::vector<ScriptValue>& arguments);
  // The same for a single pushed value (the test fails unless exactly one was pushed).
  ScriptValue call1(const char* name, const std::vector<ScriptValue>& arguments);
  // The named object, template, sector or face index of the world.
  static int32_t object(const char* name);
  static int32_t templ(const char* name);
  // A reference to a global holding the text, for string arguments.
  static ScriptValue text(const char* value);

  static World* world;
  ScriptInstance* in = nullptr;  // the door script's instance, idle
};

ScriptValue V(int32_t n);
ScriptValue V(double f);
ScriptValue V(float x, float y, float z);
