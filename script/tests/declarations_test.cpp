// The head: header flags, the declaration kinds and their options, limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/symtab.h"
#include "script_fixture.h"

namespace {

using DeclarationTest = ScriptTest;

const ScriptSymbol* find(const ScriptProgram& p, const char* name) {
  for (int32_t i = 0; i < p.symbols->count; ++i) {
    // Entries without a name, such as string literals, are passed over. The compare is exact, so a
    // variable declared as Count has to be looked up as count.
    if (p.symbols->entries[i].name && std::strcmp(p.symbols->entries[i].name, name) == 0) return &p.symbols->entries[i];
  }
  return nullptr;
}

TEST_F(DeclarationTest, KindsOptionsAndDefaults) {
  ASSERT_TRUE(compile(
      "# a comment line\n\ndeclare\n"
      "object door=12 mask=0x401 hook=3\n"
      "sector room nohook fixed\n"
      "face wall\n"
      "template crate=box.tpl\n"
      "real speed=2.5\n"
      "float fixed_speed=-1.25 fixed\n"
      "int Count=0x10\n"
      "vector where=1,2,3\n"
      "instance other\n"
      "colour red\n"
      "on ev_use\n"
      "on no_such_event\n"
      "end\ncode\nev_use: return;\n"));
  EXPECT_EQ(program.flags, 0);
  // Two handlers are declared, but no_such_event is not a known event and is dropped without a
  // diagnostic.
  EXPECT_EQ(program.handler_count, 1);
  EXPECT_EQ(program.handlers[0].event, 1);
  EXPECT_EQ(program.handlers[0].start_pc, 0);
  // Nine of the lines have a known kind; fixed_speed is left out, which gives eight, and colour is
  // not a kind at all.
  ASSERT_EQ(program.decl_count, 8);  // the fixed real takes no description
  // Rows follow the order of the declarations. Mask 1025 is 0x401, which the declarations without
  // a mask get too. Hook is 0 by default for the face, template and instance, and -1 for the plain
  // variables and for the sector marked nohook.
  const struct {
    int32_t kind, flags, hook, mask;
    const char* name;
    const char* text;
  } want[] = {
      {3, 0, 3, 0x401, "door", "12"},  {5, 1, -1, 1025, "room", ""},    {6, 0, 0, 1025, "wall", ""},
      {4, 0, 0, 1025, "crate", "box.tpl"}, {2, 0, -1, 1025, "speed", ""}, {1, 0, -1, 1025, "count", ""},
      {11, 0, -1, 1025, "where", ""},  {9, 0, 0, 1025, "other", ""},
  };
  for (int32_t i = 0; i < program.decl_count; ++i) {
    const ScriptPropertyDesc& d = program.decls[i];
    EXPECT_EQ(d.kind, want[i].kind) << i;
    EXPECT_EQ(d.flags, want[i].flags) << i;
    EXPECT_EQ(d.hook_id, want[i].hook) << i;
    EXPECT_EQ(d.mask, want[i].mask) << i;
    EXPECT_STREQ(d.default_text, want[i].text) << i;
    // A description names its variable by index into the symbol table, not by its own position:
    // the skipped fixed_speed makes the two differ.
    EXPECT_STREQ(program.symbols->entries[d.symbol].name, want[i].name) << i;
  }
  EXPECT_EQ(script_value_as_real(find(program, "speed")->value), 2.5f);
  EXPECT_EQ(script_value_as_real(find(program, "fixed_speed")->value), -1.25f);
  // Hexadecimal input is accepted: 0x10 is 16.
  EXPECT_EQ(script_value_as_int(find(program, "count")->value), 16);
  const ScriptValue& where = find(program, "where")->value;
  EXPECT_EQ(where.tag, kScriptVector);
  // The text =1,2,3 is not taken as a default for a vector; joining the three words checks in one
  // go that they are zero.
  EXPECT_EQ(where.word[0] | where.word[1] | where.word[2], 0u);
  // An object variable is an integer; its text "12" is kept in the description.
  EXPECT_EQ(find(program, "door")->value.tag, kScriptInt);
  EXPECT_EQ(find(program, "no_such_event"), nullptr);
  EXPECT_EQ(find(program, "red"), nullptr);
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(DeclarationTest, HeaderFlagsAndUnplacedHandlers) {
  ASSERT_TRUE(compile("flags=0x11\ndeclare\non ev_use\non ev_timer\nend\ncode\nev_timer: ;\n"));
  EXPECT_EQ(program.flags, 0x11);
  // ev_use is declared but has no label in the code, so it stays at -1 while ev_timer starts at
  // the first word.
  EXPECT_EQ(program.handlers[0].start_pc, -1);
  EXPECT_EQ(program.handlers[1].start_pc, 0);
}

TEST_F(DeclarationTest, The129thDeclarationAnd33rdHandlerAreDropped) {
  std::string source = "declare\n";
  // Names run from v0 to v128, so v127 is the 128th declaration and the last one kept.
  for (int i = 0; i < 129; ++i) source += "int v" + std::to_string(i) + "=1\n";
  // The list holds 33 names; ev_effect_a is the one past the limit of 32.
  const char* events[] = {"ev_use", "ev_level_start", "ev_timer", "ev_mover_blocked", "ev_enter", "ev_leave",
                          "ev_cross", "ev_seen", "ev_damage", "ev_arrived", "ev_death", "ev_periodic",
                          "ev_touch", "ev_object_start", "ev_start", "ev_weapon_select", "ev_weapon_away",
                          "ev_item_count", "ev_weapon_release", "ev_level_end", "ev_respawned", "ev_destroyed",
                          "ev_weapon_query", "ev_ai_state", "ev_query", "ev_pickup", "ev_debug", "ev_user28",
                          "ev_user29", "ev_user30", "ev_user31", "ev_user32", "ev_effect_a"};
  for (const char* e : events) source += std::string("on ") + e + "\n";
  source += "end\ncode\n;\n";
  ASSERT_TRUE(compile(source));
  EXPECT_EQ(program.decl_count, 128);
  EXPECT_EQ(find(program, "v128"), nullptr);
  EXPECT_NE(find(program, "v127"), nullptr);
  EXPECT_EQ(program.handler_count, 32);
  EXPECT_EQ(find(program, "ev_effect_a"), nullptr);
  // Declarations over the limits are dropped silently and the compile still succeeds.
  EXPECT_TRUE(diagnostics.empty());
}

}  // namespace
