// The listing of a compiled program: one op a line with its operands and
// label targets, handlers first. Symbols are shown by name (globals too, so a
// listing never depends on global ids); string literals by their text.
#pragma once
#include <string>

struct ScriptProgram;

std::string script_disasm(const ScriptProgram& program);
// The mnemonic of an op word.
const char* script_op_name(int32_t op);
