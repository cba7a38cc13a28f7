/*
 * Turns a compiled program into a readable listing. script_disasm walks the code twice: the first
 * pass collects jump and call targets, the second prints each instruction with its operands and
 * puts handler names and target labels above the words they belong to. Between the passes it lists
 * the handlers. Both walks must step by the same instruction sizes, or operands would be read as
 * opcodes.
 */
#include "script/disasm.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "script/program.h"
#include "script/symtab.h"

namespace {

// The position is the opcode: entry 26 is jump_zero and entry 31 is call. script_disasm tests
// these numbers directly, so moving an entry means changing the tests too.
constexpr const char* kOpNames[] = {
    "nop",       "push_int",  "push_real", "push_ref", "index", "call_native", "assign", "push_vector",
    "add",       "sub",       "mul",       "div",      "mod",   "not",         "neg",    "gt",
    "lt",        "eq",        "le",        "ge",       "and",   "or",          "ne",     "bit_and",
    "bit_or",    "bit_xor",   "jump_zero", "jump_true", "jump", "return",      "drop2",  "call",
};

// Operands are stored as int32_t words; memcpy takes over the bit pattern without converting the
// value.
float bits_to_float(int32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Prefers the symbol's name, then its text in quotes for an unnamed text literal. An id that is
// not in the table is shown with its number.
std::string symbol_text(const ScriptProgram& program, int32_t id) {
  const ScriptSymbol* s = scc_symtab_get(program.symbols, id);
  if (!s) return "<none " + std::to_string(id) + ">";
  if (s->name) return s->name;
  if (const char* text = script_value_text(s->value)) return std::string("\"") + text + "\"";
  return "<unnamed>";
}

void append(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string* out, const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  *out += line;
}

}  // namespace

const char* script_op_name(int32_t op) {
  // Numbers outside the table also read "drop2"; script_disasm prints the number beside them.
  return op >= 0 && op < static_cast<int32_t>(sizeof kOpNames / sizeof kOpNames[0]) ? kOpNames[op] : "drop2";
}

std::string script_disasm(const ScriptProgram& p) {
  std::string out;
  append(&out, "program %s: %d words, flags 0x%x\n", p.name, p.code_count, static_cast<unsigned>(p.flags));
  std::set<int32_t> targets;
  for (int32_t pc = 0; pc < p.code_count;) {
    int32_t op = p.code[pc];
    if ((op >= 26 && op <= 28) || op == 31) {
      if (pc + 1 < p.code_count) targets.insert(p.code[pc + 1]);
    }
    // Pushes of an int, real or reference, jumps and calls take an operand word, and a vector
    // takes three. For the words 1 5 28 0, push_int is at 0 and the jump at 2, with target 0.
    pc += (op == 1 || op == 2 || op == 3 || (op >= 26 && op <= 28) || op == 31) ? 2 : op == 7 ? 4 : 1;
  }
  std::map<int32_t, std::string> starts;
  for (int32_t i = 0; i < p.handler_count; ++i) {
    const ScriptHandler& h = p.handlers[i];
    const ScriptSymbol* s = nullptr;
    for (int32_t k = 0; k < p.symbols->count; ++k) {
      // The search goes on after a match, so the last symbol with the handler's label supplies the
      // name.
      if (p.symbols->entries[k].label == h.label) s = &p.symbols->entries[k];
    }
    std::string name = s && s->name ? s->name : "?";
    append(&out, "handler %s (event %d) at %d\n", name.c_str(), h.event, h.start_pc);
    // Handlers that start at the same word add up, one name per line. A negative start appears in
    // the list above but gets no label in the code.
    if (h.start_pc >= 0) starts[h.start_pc] += name + ":\n";
  }
  for (int32_t pc = 0; pc < p.code_count;) {
    int32_t op = p.code[pc];
    // An operand missing at the end of the code is shown as 0 instead of reading past the array.
    int32_t operand = pc + 1 < p.code_count ? p.code[pc + 1] : 0;
    if (starts.count(pc)) out += starts[pc];
    if (targets.count(pc)) append(&out, "%d:\n", pc);
    append(&out, "%5d  %s", pc, script_op_name(op));
    int32_t size = 1;
    if (op == 1) {
      append(&out, " %d", operand);
      size = 2;
    } else if (op == 2) {
      append(&out, " %g", static_cast<double>(bits_to_float(operand)));
      size = 2;
    } else if (op == 3) {
      append(&out, " %s", symbol_text(p, operand).c_str());
      size = 2;
    } else if (op == 7) {
      float v[3];
      for (int k = 0; k < 3; ++k) v[k] = pc + 1 + k < p.code_count ? bits_to_float(p.code[pc + 1 + k]) : 0.0f;
      append(&out, " (%g, %g, %g)", static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2]));
      size = 4;
    } else if ((op >= 26 && op <= 28) || op == 31) {
      append(&out, " -> %d", operand);
      size = 2;
    } else if (op > 31 || op < 0) {
      append(&out, " (op %d)", op);
    }
    out += '\n';
    pc += size;
  }
  return out;
}
