// Shared ground of the script tests: a global table, console lines and
// diagnostics captured, and programs compiled from source text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/program.h"

// Compiles `source` (written to a scratch file of that name) and keeps the
// diagnostics; the program is released when the fixture ends.
class ScriptTest : public ::testing::Test {
 public:
  static std::vector<std::string> lines;        // console lines
  static std::vector<std::string> diagnostics;  // reported diagnostics

 protected:
  void SetUp() override;
  void TearDown() override;

  // True when it compiled; `program` holds it.
  bool compile(const std::string& source, const char* name = "test.scp");
  // An instance of the compiled program (its own copy of the variables).
  ScriptInstance* instance();
  // Sends event `event` to the instance with no arguments; -1 when no handler.
  float send(ScriptInstance* in, int32_t event, float r1 = 0.0f);
  int32_t handler_index(int32_t event) const;

  ScriptProgram program{};
  std::vector<ScriptInstance*> instances;
};
