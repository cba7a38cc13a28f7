// The native tables as registered: counts per family, the developer rows,
// the global table's layout, and the names.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "engine/engine_state.h"
#include "script/native_table.h"
#include "script/natives.h"
#include "script/symtab.h"

namespace {

// Walks the native table from index 0 to the first null entry. This gives the full count because
// natives sit at consecutive indices and a lookup just past the last one returns null.
int32_t registered_natives() {
  int32_t n = 0;
  while (script_native_at(n)) ++n;
  return n;
}

// Both sizes are copied out while the global table exists, so the two setups can be compared after
// each table is freed.
struct Registered {
  int32_t natives;
  int32_t globals;
};

// Creates the globals under the given option word and restores the old word right after, since the
// word matters only while the table is being built. The counts must be read before
// script_globals_free.
Registered register_with(uint32_t option_word) {
  uint32_t saved = eng_option_word;
  eng_option_word = option_word;
  EXPECT_TRUE(script_globals_create());
  eng_option_word = saved;
  Registered r{registered_natives(), script_globals()->count};
  script_globals_free();
  return r;
}

// The global counts follow from the native counts: 376 + 49 + 16 = 441 without the developer bit
// and 379 + 65 = 444 with it.
TEST(NativeRegistration, TheDeveloperBitAddsThreeNatives) {
  Registered plain = register_with(0);
  Registered developer = register_with(ENG_OPTION_DEVELOPER);
  EXPECT_EQ(developer.natives - plain.natives, 3);
  // The natives, then 49 event constants and the 16 shared reals.
  EXPECT_EQ(plain.globals, plain.natives + 49 + 16);
  EXPECT_EQ(developer.globals, developer.natives + 49 + 16);
  int32_t rows = 0;
  // The family tables list the developer rows whatever the option word says, so their sum matches
  // the developer count and not the plain one.
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) rows += script_native_family(f).count;
  EXPECT_EQ(developer.natives, rows);
  EXPECT_EQ(developer.natives, 379);
  EXPECT_EQ(plain.natives, 376);
  EXPECT_EQ(developer.globals, 444);
  EXPECT_EQ(plain.globals, 441);
}

TEST(NativeRegistration, FamiliesHoldTheirNamesInOrder) {
  // These add up to 379, the developer total, so adding a native means changing its family's entry
  // here as well as the totals in the test above.
  const int32_t expected[kNativeFamilyCount] = {106, 162, 18, 42, 15, 29, 7};
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    EXPECT_EQ(script_native_family(f).count, expected[f]) << script_native_family(f).name;
  }
}

TEST(NativeRegistration, NamesAreLowerCaseAndUnique) {
  // The developer bit must be set before creation. Without it three rows of the families would
  // have no symbol and the lookups below would fail.
  eng_option_word = ENG_OPTION_DEVELOPER;
  ASSERT_TRUE(script_globals_create());
  eng_option_word = 0;
  // Declared outside the family loop, so a name used by two different families is caught too.
  std::set<std::string> seen;
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    const NativeFamily& family = script_native_family(f);
    for (int32_t i = 0; i < family.count; ++i) {
      std::string name = family.rows[i].name;
      EXPECT_TRUE(seen.insert(name).second) << name;
      for (char c : name) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_') << name;
      // Each name finds the native registered for its row.
      const ScriptSymbol* symbol = scc_symtab_lookup(script_globals(), name.c_str());
      ASSERT_NE(symbol, nullptr) << name;
      EXPECT_EQ(script_native_at(script_value_as_int(symbol->value)), family.rows[i].function) << name;
    }
  }
  script_globals_free();
}

}  // namespace
