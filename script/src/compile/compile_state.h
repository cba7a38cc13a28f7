// The compiler's state for the file being compiled, and its syntax nodes.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

struct ScriptProgram;
struct ScriptSymbolTable;
struct ScriptSymbol;

inline constexpr int32_t kSccLabelCount = 512;  // label numbers 1..511
inline constexpr int32_t kSccMaxNesting = 256;

struct CompileState {
  ScriptProgram* program;
  ScriptSymbolTable* table;
  const char* path;
  int32_t labels[kSccLabelCount];  // code position of each label; -1 not placed
  int32_t label_counter;
  int32_t body_line;  // file line of the body keyword: script line n is file line body_line + n
  bool failed;
  // For the linter: the file line where the body created each program symbol
  // (0: not created by the body), and the symbols read as values.
  int32_t created_line[256];
  bool read_as_value[256];
};
extern CompileState scc;

// A diagnostic at a file line; marks the compilation failed.
void scc_error(int32_t file_line, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A lint warning at a file line, when a lint sink is set.
void scc_lint(int32_t file_line, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool scc_linting();
// Warns about the names the body created that it reads as values (names used
// only as labels are not variables).
void scc_lint_created_names();

// The next label number; 0 (and an error) once 511 are taken.
int32_t scc_new_label(int32_t file_line);
// Adds a named symbol with its label number; null (and an error) on failure.
ScriptSymbol* scc_add_symbol(const char* name, int32_t file_line);

// Syntax nodes, referred to by index into the pool (0: none), so that growing
// the pool leaves every reference valid.
struct SyntaxNode {
  int32_t label_before;  // 0 none
  int32_t label_after;
  int32_t left;
  int32_t right;
  int32_t op;     // the word it emits; 0 emits nothing
  int32_t value;  // literal, symbol id or label number
  float vec[3];
};

int32_t scc_node_leaf(int32_t op, int32_t value);
int32_t scc_node_vector(int32_t op, float x, float y, float z);
int32_t scc_node_binary(int32_t left, int32_t right, int32_t op, int32_t value);
SyntaxNode* scc_node(int32_t index);
void scc_empty_node_pool();

// The body: parsed from the stream (positioned after the body line) into a
// tree whose root is returned; 0 on failure (reported).
int32_t scc_parse_body(HostFile file);
// Sizes and emits the tree into the program's code; false on failure.
bool scc_emit_code(int32_t root);
// Reads the head (header, declarations, body line) from the open tokenizer
// file; false on failure (reported).
bool scc_read_head();
