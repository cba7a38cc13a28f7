/*
 * Holds the state shared by the steps of a compile, with its error and lint reports, labels,
 * symbols and syntax nodes. Nodes live in one growing array and refer to each other by index,
 * where 0 means no node. An error only sets a flag, so parsing may go on until the flag is tested.
 */
#include "src/compile/compile_state.h"

#include <cstdarg>
#include <cstdio>

#include "platform/runtime.h"
#include "script/compiler.h"
#include "script/program.h"
#include "script/symtab.h"
#include "src/script_memory.h"

CompileState scc;

namespace {

ScriptLintSink lint_sink = nullptr;

// Nodes handed out in order; index 0 stands for "no node".
SyntaxNode* pool = nullptr;
int32_t pool_size = 0;
int32_t pool_used = 0;
constexpr int32_t kPoolFirstSize = 8096;

int32_t new_node() {
  if (pool_used >= pool_size) {
    int32_t size = pool_size ? pool_size * 2 : kPoolFirstSize;
    // Growth can move the array, so a pointer from scc_node holds only until the next node is
    // made; indices stay good. Sizes run 8096, 16192 and so on, and on failure the old array is
    // kept.
    void* grown = sys_services()->Reallocate(pool, sizeof(SyntaxNode) * static_cast<size_t>(size));
    if (!grown) {
      scc_error(scc.body_line, "out of memory for syntax nodes");
      return 0;
    }
    pool = static_cast<SyntaxNode*>(grown);
    pool_size = size;
    if (pool_used == 0) pool_used = 1;
  }
  // A reused slot still holds a node of an earlier file, hence the clearing.
  SyntaxNode* node = &pool[pool_used];
  *node = SyntaxNode{};
  return pool_used++;
}

}  // namespace

void scc_error(int32_t file_line, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  sys_trace(sys_services()->ReportMessage, scc.path ? scc.path : "script", file_line, "%s", text);
  scc.failed = true;
}

void scc_lint(int32_t file_line, const char* format, ...) {
  if (!lint_sink) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  lint_sink(scc.path, file_line, text);
}

bool scc_linting() { return lint_sink != nullptr; }

void scc_set_lint_sink(ScriptLintSink sink) { lint_sink = sink; }

void scc_lint_created_names() {
  if (!lint_sink) return;
  for (int32_t id = 0; id < scc.table->count && id < 256; ++id) {
    // A nonzero line marks a created name; both marks are needed for a report.
    if (scc.created_line[id] && scc.read_as_value[id]) {
      scc_lint(scc.created_line[id], "'%s' is not declared: it becomes a real variable", scc.table->entries[id].name);
    }
  }
}

int32_t scc_new_label(int32_t file_line) {
  if (scc.label_counter >= kSccLabelCount) {
    // Labels run from 1; running out yields 0 and is reported only if nothing failed before.
    if (!scc.failed) scc_error(file_line, "more than %d labels", kSccLabelCount - 1);
    return 0;
  }
  return scc.label_counter++;
}

ScriptSymbol* scc_add_symbol(const char* name, int32_t file_line) {
  ScriptSymbol* symbol = scc_symtab_add(scc.table, name);
  if (!symbol) {
    scc_error(file_line, "'%s' cannot be added: the program has %d symbols", name, scc.table->capacity);
    return nullptr;
  }
  // When labels run out the caller gets null, though the entry stays in the table.
  symbol->label = scc_new_label(file_line);
  return symbol->label ? symbol : nullptr;
}

int32_t scc_node_leaf(int32_t op, int32_t value) {
  int32_t index = new_node();
  if (index) {
    pool[index].op = op;
    pool[index].value = value;
  }
  return index;
}

int32_t scc_node_vector(int32_t op, float x, float y, float z) {
  int32_t index = new_node();
  if (index) {
    pool[index].op = op;
    pool[index].vec[0] = x;
    pool[index].vec[1] = y;
    pool[index].vec[2] = z;
  }
  return index;
}

// A child index of 0 leaves that side empty, and the emission walk skips it.
int32_t scc_node_binary(int32_t left, int32_t right, int32_t op, int32_t value) {
  int32_t index = new_node();
  if (index) {
    pool[index].left = left;
    pool[index].right = right;
    pool[index].op = op;
    pool[index].value = value;
  }
  return index;
}

SyntaxNode* scc_node(int32_t index) { return &pool[index]; }

// Keeps the memory for the next file and restarts at 1, so index 0 stays reserved.
void scc_empty_node_pool() { pool_used = pool_size ? 1 : 0; }

void scc_free_node_pool() {
  script_free(pool);
  pool = nullptr;
  pool_size = pool_used = 0;
}
