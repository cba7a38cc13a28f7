// The body's parser: recursive descent with two tokens of lookahead, building
// the syntax nodes whose post-order walk emits the code. Precedence, loosest
// first: comma, assignment (right-associative, its left side any unary), ||,
// &&, |, ^, &, == !=, < > <= >=, + -, * / %, prefix - and !, postfix [] and ().
// The first syntax error ends the parse.
#include <cstring>

#include "script/program.h"
#include "script/symtab.h"
#include "script/words.h"
#include "src/compile/compile_state.h"
#include "src/compile/scanner.h"

namespace {

// Holds what the parse functions share: up to two scanned tokens, the current nesting depth and
// whether the last statement lets control go on. Functions look at tokens with peek, remove them
// with take, and return a node index, where 0 means failure and is passed up by each caller.
// Because tokens are scanned on demand, looking ahead can already add a symbol to the table.
struct Parser {
  ScanToken look[2];
  int32_t have;
  int32_t depth;
  bool ends_flow;  // the statement parsed last cannot run on into the next one
};

Parser p;

// Scans just as many tokens as are needed for place k, which may be 0 or 1. The pointer leads into
// p.look, so it shows a different token after the next take; copy what is needed before that.
const ScanToken* peek(int k = 0) {
  while (p.have <= k) {
    if (!scan_next(&p.look[p.have])) {
      // The scanner has reported the error already. Setting the flag keeps syntax_error from
      // adding a second message for the same place.
      scc.failed = true;
      return nullptr;
    }
    ++p.have;
  }
  return &p.look[k];
}

int32_t peek_code(int k = 0) {
  const ScanToken* t = peek(k);
  // -1 matches no token the parser asks for, so after a lexical error loops stop and expect fails
  // without special handling.
  return t ? t->code : -1;
}

// Needs a token already in p.look, so it follows a peek. The second token moves to the front and
// is not scanned again.
ScanToken take() {
  ScanToken t = p.look[0];
  p.look[0] = p.look[1];
  --p.have;
  return t;
}

int32_t syntax_error() {
  // One message per parse: after a first error, the failures met on the way out return 0 quietly.
  // Returning 0 also lets callers write return syntax_error().
  if (scc.failed) return 0;
  const ScanToken* t = peek();
  if (!t) return 0;
  if (t->code == kTokEnd) {
    scc_error(t->line, "syntax error: unexpected end of the body");
  } else if (t->code == kTokBreak || t->code == kTokContinue) {
    scc_error(t->line, "syntax error: '%s' is reserved", t->text);
  } else {
    scc_error(t->line, "syntax error at '%s'", t->text);
  }
  return 0;
}

bool expect(int32_t code) {
  if (peek_code() != code) {
    syntax_error();
    return false;
  }
  take();
  return true;
}

// Bounds the recursion, and with it the use of the machine stack. Statements, assignments and
// prefix operators count: for ((1)); the statement is 1, the outer expression 2, and the two
// parentheses bring it to 4. The destructor takes back the increment even when ok is false, so the
// count stays balanced on failure.
struct Depth {
  bool ok;
  Depth() : ok(++p.depth <= kSccMaxNesting) {
    if (!ok && !scc.failed) {
      const ScanToken* t = peek();
      scc_error(t ? t->line : scc.body_line, "nesting deeper than %d", kSccMaxNesting);
    }
  }
  ~Depth() { --p.depth; }
};

int32_t parse_expr();
int32_t parse_assign();
int32_t parse_stmt();

int32_t parse_primary() {
  const ScanToken* t = peek();
  if (!t) return 0;
  switch (t->code) {
    case kTokIdentifier:
      // Assignment targets come through here too and are marked; names used as labels or jump
      // targets are taken elsewhere and are not. The range test keeps other ids out of the array.
      if (t->value >= 0 && t->value < kScriptProgramSymbols) scc.read_as_value[t->value] = true;
      return scc_node_leaf(3, take().value);
    case kTokString:
      return scc_node_leaf(3, take().value);
    case kTokInteger:
      return scc_node_leaf(1, take().value);
    case kTokReal:
      return scc_node_leaf(2, take().value);
    case kTokVector: {
      ScanToken v = take();
      return scc_node_vector(7, v.vec[0], v.vec[1], v.vec[2]);
    }
    case '(': {
      take();
      int32_t e = parse_expr();
      // Parentheses leave no node of their own; the inner expression's index is returned and the
      // grouping survives in the tree's shape.
      return e && expect(')') ? e : 0;
    }
    default:
      return syntax_error();
  }
}

int32_t parse_postfix() {
  int32_t node = parse_primary();
  // Loops so that suffixes can follow one another: in a[1](2) the index node becomes the thing
  // that is called.
  while (node) {
    int32_t code = peek_code();
    if (code == '[') {
      take();
      int32_t index = parse_expr();
      if (!index || !expect(']')) return 0;
      node = scc_node_binary(node, index, 4, 0);
    } else if (code == '(') {
      take();
      if (peek_code() == ')') {
        take();
        // Without arguments the callee is the left child, so f() emits f and then op 5.
        node = scc_node_binary(node, 0, 5, 0);
        continue;
      }
      int32_t args = parse_assign();
      while (args && peek_code() == ',') {
        take();
        int32_t arg = parse_assign();
        // Arguments are joined by nodes with op 0, which emit nothing themselves and just keep the
        // order.
        args = arg ? scc_node_binary(args, arg, 0, 0) : 0;
      }
      if (!args || !expect(')')) return 0;
      // The arguments go on the left so that they are emitted before the callee: f(a, b) gives a,
      // b, f, 5.
      node = scc_node_binary(args, node, 5, 0);
    } else {
      break;
    }
  }
  return node;
}

int32_t parse_unary() {
  int32_t code = peek_code();
  if (code != '-' && code != '!') return parse_postfix();
  // Counted here because a run such as - - - x recurses without passing through parse_assign. A
  // plain operand has returned above and costs no level.
  Depth depth;
  if (!depth.ok) return 0;
  take();
  int32_t operand = parse_unary();
  if (!operand) return 0;
  // The operator is a leaf to the right of its operand under a node with op 0, so -x emits x and
  // then 14. The operand includes its suffixes: -a[1] negates the element.
  int32_t op = scc_node_leaf(code == '-' ? 14 : 13, 0);
  return op ? scc_node_binary(operand, op, 0, 0) : 0;
}

// The op of a two-operand operator at a precedence level (0 loosest), or 0.
int32_t binary_op(int level, int32_t code) {
  // A token that is no operator of this level gives 0, which ends the chain in parse_level and
  // hands the token to the looser level above.
  switch (level) {
    case 0: return code == kTokOrOr ? 21 : 0;
    case 1: return code == kTokAndAnd ? 20 : 0;
    case 2: return code == '|' ? 24 : 0;
    case 3: return code == '^' ? 25 : 0;
    case 4: return code == '&' ? 23 : 0;
    case 5: return code == kTokEqualEqual ? 17 : code == kTokNotEqual ? 22 : 0;
    case 6:
      return code == '<' ? 16 : code == '>' ? 15 : code == kTokLessEqual ? 18 : code == kTokGreaterEqual ? 19 : 0;
    case 7: return code == '+' ? 8 : code == '-' ? 9 : 0;
    case 8: return code == '*' ? 10 : code == '/' ? 11 : code == '%' ? 12 : 0;
    default: return 0;
  }
}
constexpr int kUnaryLevel = 9;

// A left-associative chain at `level`; `*first`, when set, is its leftmost
// unary, already parsed (and used up here).
int32_t parse_level(int level, int32_t* first) {
  // Each level asks the next tighter one for its operands, then joins them from the left. For 1 +
  // 2 * 3, level 7 takes 1 and +, and its right side at level 8 comes back as 2 * 3, so the code
  // is 1 2 3 10 8. 1 - 2 - 3 becomes 1 2 9 3 9.
  int32_t left;
  if (level == kUnaryLevel) {
    left = first && *first ? *first : parse_unary();
    // Cleared once used, so the unary that was parsed in advance can enter the tree just one time.
    if (first) *first = 0;
    return left;
  }
  left = parse_level(level + 1, first);
  while (left) {
    int32_t op = binary_op(level, peek_code());
    if (!op) break;
    take();
    // Right operands start at a fresh token, hence no unary is passed down.
    int32_t right = parse_level(level + 1, nullptr);
    left = right ? scc_node_binary(left, right, op, 0) : 0;
  }
  return left;
}

int32_t parse_assign() {
  Depth depth;
  if (!depth.ok) return 0;
  // Whether this is an assignment shows only after the left side, so one unary is parsed first. If
  // = follows, it is the target; otherwise it is handed to parse_level as the leftmost operand. In
  // a + b = c the unary is a, the sum is parsed, and the = is left over for the caller to reject.
  int32_t target = parse_unary();
  if (!target) return 0;
  if (peek_code() == '=') {
    take();
    // Recursing for the value makes assignment group to the right: a = b = 3 emits a, b, 3, 6, 6.
    int32_t value = parse_assign();
    return value ? scc_node_binary(target, value, 6, 0) : 0;
  }
  return parse_level(0, &target);
}

int32_t parse_expr() {
  int32_t e = parse_assign();
  while (e && peek_code() == ',') {
    take();
    int32_t next = parse_assign();
    // A comma joins two expressions with a node that emits nothing, so both sides are emitted in
    // order.
    e = next ? scc_node_binary(e, next, 0, 0) : 0;
  }
  return e;
}

// The label of an identifier used as a label or a jump target; globals have
// none of this file's labels.
int32_t label_of(const ScanToken& t, ScriptSymbol** out = nullptr) {
  if (t.value >= kScriptGlobalIdBase) {
    scc_error(t.line, "'%s' is a global name and cannot be a label", t.text);
    return 0;
  }
  // A name gets its label number when its symbol is added, not where the label stands, so a goto
  // can refer to a label further down.
  ScriptSymbol* symbol = scc_symtab_get(scc.table, t.value);
  if (out) *out = symbol;
  return symbol ? symbol->label : 0;
}

// Label 0 means no label, so the result is meaningful for real label numbers. Null means the label
// starts no handler.
const ScriptHandler* handler_with_label(int32_t label) {
  for (int32_t i = 0; i < scc.program->handler_count; ++i) {
    if (scc.program->handlers[i].label == label) return &scc.program->handlers[i];
  }
  return nullptr;
}

int32_t parse_list(int32_t closing);

int32_t parse_condition() {
  if (!expect('(')) return 0;
  int32_t e = parse_expr();
  return e && expect(')') ? e : 0;
}

int32_t parse_if(int32_t line) {
  int32_t cond = parse_condition();
  int32_t then_part = cond ? parse_stmt() : 0;
  if (!then_part) return 0;
  // Saved now because parsing the else part overwrites p.ends_flow.
  bool then_ends = p.ends_flow;
  int32_t skip = scc_new_label(line);
  // Emits cond, then op 26 with the label to go to when the then part is to be passed over.
  int32_t test = skip ? scc_node_binary(cond, 0, 26, skip) : 0;
  if (!test) return 0;
  // In nested ifs the inner one has already looked for an else when control returns here, so an
  // else belongs to the nearest if.
  if (peek_code() != kTokElse) {
    int32_t n = scc_node_binary(test, then_part, 0, 0);
    // The pointer from scc_node is used at once: creating another node may grow the pool and move
    // it, so keep the index, not the pointer.
    if (n) scc_node(n)->label_after = skip;
    // Even if the then part ends in a return, a false condition carries on after the if.
    p.ends_flow = false;
    return n;
  }
  take();
  int32_t else_part = parse_stmt();
  int32_t done = else_part ? scc_new_label(line) : 0;
  if (!done) return 0;
  // Control stops here only if both branches stop it; one that runs on is enough to reach the next
  // statement.
  p.ends_flow = p.ends_flow && then_ends;
  int32_t a = scc_node_binary(test, then_part, 0, 0);
  int32_t jump = a ? scc_node_binary(a, 0, 28, done) : 0;
  if (!jump) return 0;
  // The skip label comes after the jump over the else part. The order is: cond, 26 skip, then
  // part, 28 done, skip:, else part, done:.
  scc_node(jump)->label_after = skip;
  int32_t n = scc_node_binary(jump, else_part, 0, 0);
  if (n) scc_node(n)->label_after = done;
  return n;
}

int32_t parse_while(int32_t line) {
  int32_t cond = parse_condition();
  int32_t body = cond ? parse_stmt() : 0;
  int32_t top = body ? scc_new_label(line) : 0;
  int32_t done = top ? scc_new_label(line) : 0;
  int32_t test = done ? scc_node_binary(cond, 0, 26, done) : 0;
  if (!test) return 0;
  // The top label goes before the condition so that it is evaluated again on each round: top:,
  // cond, 26 done, body, 28 top, done:. A while uses two of the file's 511 label numbers.
  scc_node(test)->label_before = top;
  int32_t a = scc_node_binary(test, body, 0, 0);
  int32_t n = a ? scc_node_binary(a, 0, 28, top) : 0;
  if (n) scc_node(n)->label_after = done;
  p.ends_flow = false;
  return n;
}

int32_t parse_do(int32_t line) {
  int32_t body = parse_stmt();
  if (!body || !expect(kTokWhile)) return 0;
  int32_t cond = parse_condition();
  if (!cond || !expect(';')) return 0;
  int32_t top = scc_new_label(line);
  // Body and condition are the two children, so the code runs top:, body, cond, 27 top. The body
  // runs once before the first test, and no label for the exit is needed.
  int32_t n = top ? scc_node_binary(body, cond, 27, top) : 0;
  if (n) scc_node(n)->label_before = top;
  p.ends_flow = false;
  return n;
}

// An expression statement, or the empty one.
int32_t parse_exprstmt() {
  if (peek_code() == ';') {
    take();
    // An empty statement still needs a node, because index 0 would be taken for a failure.
    return scc_node_leaf(0, 0);
  }
  int32_t e = parse_expr();
  return e && expect(';') ? e : 0;
}

int32_t parse_for(int32_t line) {
  if (!expect('(')) return 0;
  int32_t init = parse_exprstmt();
  int32_t cond = init ? parse_exprstmt() : 0;
  // The step is read as an expression and cannot be left out, while the init part may be just a
  // semicolon.
  int32_t step = cond ? parse_expr() : 0;
  if (!step || !expect(')')) return 0;
  int32_t body = parse_stmt();
  int32_t top = body ? scc_new_label(line) : 0;
  int32_t done = top ? scc_new_label(line) : 0;
  int32_t next = done ? scc_new_label(line) : 0;
  int32_t test = next ? scc_node_binary(cond, 0, 26, done) : 0;
  if (!test) return 0;
  // The top label stands before the test and after init, so init runs once.
  scc_node(test)->label_before = top;
  int32_t a = scc_node_binary(init, test, 0, 0);
  int32_t b = a ? scc_node_binary(a, body, 0, 0) : 0;
  if (!b) return 0;
  scc_node(b)->label_after = next;
  // The step is written before the body but emitted after it: init, top:, cond, 26 done, body,
  // next:, step, 28 top, done:.
  int32_t n = scc_node_binary(b, step, 28, top);
  if (n) scc_node(n)->label_after = done;
  p.ends_flow = false;
  return n;
}

int32_t parse_jump(int32_t op) {
  if (peek_code() != kTokIdentifier) return syntax_error();
  ScanToken target = take();
  int32_t label = label_of(target);
  if (!label || !expect(';')) return 0;
  // Op 28 leaves for good, while a call comes back and goes on with the next statement.
  p.ends_flow = op == 28;
  return scc_node_leaf(op, label);
}

int32_t parse_stmt() {
  Depth depth;
  if (!depth.ok) return 0;
  const ScanToken* t = peek();
  if (!t) return 0;
  // Copied before any take, since t leads into the lookahead and would show a later token when the
  // labels are requested.
  int32_t line = t->line;
  // The default for statements that run on; return and goto set it to true, and the compound
  // statements work it out from their parts.
  p.ends_flow = false;
  switch (t->code) {
    case kTokIdentifier:
      // A name followed by a colon is a label; otherwise it begins an expression. This is where
      // the second lookahead token is needed.
      if (peek_code(1) == ':') {
        ScanToken name = take();
        take();
        int32_t label = label_of(name);
        int32_t s = label ? parse_stmt() : 0;
        // The label gets a wrapper node of its own because the statement's node may already use
        // label_before: a do loop keeps its top label there, and a second label in front would
        // overwrite the first.
        int32_t n = s ? scc_node_binary(s, 0, 0, 0) : 0;
        if (n) scc_node(n)->label_before = label;
        return n;
      }
      break;
    case '{': {
      take();
      if (peek_code() == '}') {
        take();
        return scc_node_leaf(0, 0);
      }
      int32_t list = parse_list('}');
      return list && expect('}') ? list : 0;
    }
    case ';':
      take();
      return scc_node_leaf(0, 0);
    case kTokIf:
      take();
      return parse_if(line);
    case kTokWhile:
      take();
      return parse_while(line);
    case kTokDo:
      take();
      return parse_do(line);
    case kTokFor:
      take();
      return parse_for(line);
    case kTokGoto:
      take();
      return parse_jump(28);
    case kTokCall:
      take();
      return parse_jump(31);
    case kTokReturn:
      take();
      if (!expect(';')) return 0;
      p.ends_flow = true;
      return scc_node_leaf(29, 0);
    default:
      break;
  }
  // The reserved words break and continue also end up here, and parse_primary turns them into an
  // error.
  return parse_exprstmt();
}

// Warns when the statement before a handler's label can run on into it.
void lint_handler_entry(bool previous_runs_on) {
  if (!scc_linting() || !previous_runs_on || peek_code() != kTokIdentifier || peek_code(1) != ':') return;
  const ScanToken* t = peek();
  if (t->value >= kScriptGlobalIdBase) return;
  ScriptSymbol* symbol = scc_symtab_get(scc.table, t->value);
  if (symbol && handler_with_label(symbol->label)) {
    scc_lint(t->line, "the code before handler '%s' runs on into it", t->text);
  }
}

int32_t parse_list(int32_t closing) {
  // Requires at least one statement, so callers deal with an empty block or body first. The
  // statements form a chain leaning left: s1 s2 s3 becomes ((s1, s2), s3), which emits them in
  // source order.
  int32_t list = parse_stmt();
  // Stopping at the end of the body as well lets the caller's expect('}') report a missing brace.
  while (list && peek_code() != closing && peek_code() != kTokEnd) {
    if (peek_code() < 0) return 0;
    // Must come before parse_stmt, which resets p.ends_flow for the statement it reads.
    lint_handler_entry(!p.ends_flow);
    int32_t s = parse_stmt();
    list = s ? scc_node_binary(list, s, 0, 0) : 0;
  }
  return list;
}

}  // namespace

int32_t scc_parse_body(HostFile file) {
  // Clears the lookahead and depth left by an earlier file. The scanner counts lines from
  // scc.body_line and adds names to scc.table, so the head has to be read first.
  p = Parser{};
  scan_start(file);
  const ScanToken* first = peek();
  if (!first) return 0;
  if (first->code == kTokEnd) {
    scc_error(first->line, "the body is empty");
    return 0;
  }
  int32_t root = parse_list(kTokEnd);
  // A root alone does not prove success: after a lexical error the next peek may scan on and the
  // parse may still finish, so the flag is checked as well.
  if (!root || scc.failed) return 0;
  if (peek_code() != kTokEnd) return syntax_error();
  // Done after the whole body, since a name may be read as a value further down than the line that
  // created it.
  scc_lint_created_names();
  return root;
}
