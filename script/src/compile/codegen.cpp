// Code emission: a sizing walk places the labels, an emission walk writes the
// words, both in post-order (left, right, the node's own op). The walks keep
// their own stack, so a long statement list or operator chain nests no calls.
#include <cstring>
#include <vector>

#include "platform/runtime.h"
#include "script/program.h"
#include "src/compile/compile_state.h"
#include "src/script_memory.h"

namespace {

int32_t node_size(int32_t op) {
  switch (op) {
    case 0: return 0;
    case 1: case 2: case 3: case 26: case 27: case 28: case 31: return 2;
    case 7: return 4;
    default: return 1;
  }
}

int32_t label_position(int32_t label) {
  return label > 0 && label < kSccLabelCount ? scc.labels[label] : -1;
}

// Calls before(node) on entering a node and after(node) once its children are done.
template <class Before, class After>
void walk(int32_t root, Before before, After after) {
  struct Step {
    int32_t node;
    int32_t phase;  // 0 enter, 1 left done, 2 right done
  };
  static std::vector<Step> stack;  // kept between files: a walk allocates once
  stack.clear();
  stack.push_back({root, 0});
  while (!stack.empty()) {
    Step& step = stack.back();
    SyntaxNode* n = scc_node(step.node);
    if (step.phase == 0) {
      before(n);
      step.phase = 1;
      if (n->left) stack.push_back({n->left, 0});
    } else if (step.phase == 1) {
      step.phase = 2;
      if (n->right) stack.push_back({n->right, 0});
    } else {
      after(n);
      stack.pop_back();
    }
  }
}

}  // namespace

bool scc_emit_code(int32_t root) {
  int32_t size = 0;
  walk(
      root, [&](SyntaxNode* n) { if (n->label_before) scc.labels[n->label_before] = size; },
      [&](SyntaxNode* n) {
        size += node_size(n->op);
        if (n->label_after) scc.labels[n->label_after] = size;
      });
  ScriptProgram* program = scc.program;
  program->code = static_cast<int32_t*>(script_alloc(sizeof(int32_t) * static_cast<size_t>(size + 1)));
  if (!program->code) {
    scc_error(scc.body_line, "out of memory for %d code words", size + 1);
    return false;
  }
  program->code_count = size + 1;
  int32_t* out = program->code;
  walk(
      root, [](SyntaxNode*) {},
      [&](SyntaxNode* n) {
        if (n->op == 0) return;
        *out++ = n->op;
        switch (n->op) {
          case 1: case 2: case 3:
            *out++ = n->value;
            break;
          case 7:
            for (float f : n->vec) std::memcpy(out++, &f, sizeof f);
            break;
          case 26: case 27: case 28: case 31:
            *out++ = label_position(n->value);
            break;
          default:
            break;
        }
      });
  *out = 29;
  return true;
}
