// The head of a script file: the optional header line, the declaration block
// and the body line, read through the line tokenizer (word k of a line is the
// value of its token k; blank and comment lines come back without tokens).
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/tokenizer.h"
#include "script/program.h"
#include "script/symtab.h"
#include "script/words.h"
#include "src/compile/compile_state.h"

namespace {

// The next line that has tokens; false at the end of the file.
bool next_line() {
  // Lines without tokens are passed over here, so callers can test word(0) on the result without
  // checking for an empty line first.
  while (tok_next()) {
    if (tok_count() > 0) return true;
  }
  return false;
}

// Past the last token this gives an empty string instead of reading outside the pairs, so callers
// can compare word(k) with strcmp without checking the count first.
const char* word(int k) { return k < tok_count() ? tok_pairs()[k].value : ""; }
const char* key(int k) { return k < tok_count() ? tok_pairs()[k].key : ""; }
// Compares the two pointers, not their text: a token is plain when its key and value are the same
// string in memory. A token with separate key and value strings is not plain even if both read
// alike.
bool plain(int k) { return k < tok_count() && tok_pairs()[k].key == tok_pairs()[k].value; }

// Head integers: decimal with an optional sign, or 0x hex.
bool parse_head_int(const char* text, int32_t* out) {
  const char* digits = text;
  int base = 10;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    digits = text + 2;
    base = 16;
  }
  // A bare 0x leaves nothing to convert. strtoull would return 0 for it without an error, so it
  // has to be refused here.
  if (!*digits) return false;
  char* end = nullptr;
  errno = 0;
  long long v = base == 16 ? static_cast<long long>(std::strtoull(digits, &end, 16)) : std::strtoll(digits, &end, 10);
  // Trailing characters, a range error from the library and a minus sign after 0x are refused.
  // Decimal text may run from INT32_MIN up to 4294967295; the upper half is kept as a bit pattern,
  // so 4294967295 is stored as -1.
  if (*end || errno || (base == 16 && *digits == '-') || v > 0xFFFFFFFFll || v < INT32_MIN) return false;
  *out = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

// Reports at the tokenizer's current line, so it must be called before the next line is read.
bool head_int(const char* text, int32_t* out) {
  if (parse_head_int(text, out)) return true;
  scc_error(tok_line_number(), "'%s' is not an integer (decimal or 0x hex)", text);
  return false;
}

bool head_real(const char* text, float* out) {
  char* end = nullptr;
  *out = std::strtof(text, &end);
  // The text must be non-empty and used up entirely: 1.5 passes, while 1.5x stops at x and is
  // reported.
  if (*text && !*end) return true;
  scc_error(tok_line_number(), "'%s' is not a number", text);
  return false;
}

bool has_upper(const char* name) {
  for (const char* c = name; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') return true;
  }
  return false;
}

// The lint is about spelling alone and does not stop the declaration. A null result has already
// been reported, so callers just return false.
ScriptSymbol* declare_name(const char* name) {
  if (has_upper(name)) {
    scc_lint(tok_line_number(), "'%s' is written in upper case: it registers folded to lower case", name);
  }
  return scc_add_symbol(name, tok_line_number());
}

// Takes the next slot of decls without a bounds check, so callers must first make sure decl_count
// is below kScriptMaxDecls. The slot is cleared and given the default mask; the caller then
// overrides fields from the line's options.
ScriptPropertyDesc* new_desc(int32_t kind, int32_t hook_id, const ScriptSymbol* symbol) {
  ScriptPropertyDesc* desc = &scc.program->decls[scc.program->decl_count++];
  *desc = ScriptPropertyDesc{};
  desc->kind = kind;
  desc->hook_id = hook_id;
  desc->mask = kDeclDefaultMask;
  desc->symbol = symbol->id;
  return desc;
}

bool declare_reference(int32_t kind) {
  // With the descriptor array full the line is skipped and reading goes on: true means the head
  // can continue, not that the name was registered.
  if (scc.program->decl_count >= kScriptMaxDecls) return true;
  ScriptSymbol* symbol = declare_name(key(1));
  if (!symbol) return false;
  symbol->value = script_value_int(0);
  ScriptPropertyDesc* desc = new_desc(kind, 0, symbol);
  // Token 1 gives the name as its key and, when it is not plain, the default text as its value.
  if (!plain(1)) std::strncpy(desc->default_text, word(1), kScriptNameMax);
  // Options are applied from left to right, so where two of them set hook_id the later one wins. A
  // token matching none of the four is ignored.
  for (int k = 2; k < tok_count(); ++k) {
    if (plain(k) && std::strcmp(word(k), kScpFixedOption) == 0) {
      desc->flags |= kDeclFixed;
    } else if (plain(k) && std::strcmp(word(k), kScpNoHookOption) == 0) {
      desc->hook_id = -1;
    } else if (!plain(k) && std::strcmp(key(k), kScpMaskKey) == 0) {
      if (!head_int(word(k), &desc->mask)) return false;
    } else if (!plain(k) && std::strcmp(key(k), kScpHookKey) == 0) {
      if (!head_int(word(k), &desc->hook_id)) return false;
    }
  }
  return true;
}

bool declare_value(int32_t kind) {
  bool fixed = false;
  // Looked for before anything else because a fixed value gets no descriptor, so a full decls
  // array does not keep it from being declared.
  for (int k = 2; k < tok_count(); ++k) fixed = fixed || (plain(k) && std::strcmp(word(k), kScpFixedOption) == 0);
  if (!fixed && scc.program->decl_count >= kScriptMaxDecls) return true;
  // The zero vector stays in place for the vector kind, whose token 1 supplies the name alone.
  // Real and integer kinds replace it, with 0 when no value is written.
  ScriptValue value = script_value_vector(0.0f, 0.0f, 0.0f);
  if (kind == kDeclReal) {
    float f = 0.0f;
    // The value is parsed before the name is declared, so a malformed number leaves no symbol
    // behind.
    if (!plain(1) && !head_real(word(1), &f)) return false;
    value = script_value_real(f);
  } else if (kind == kDeclInt) {
    int32_t n = 0;
    if (!plain(1) && !head_int(word(1), &n)) return false;
    value = script_value_int(n);
  }
  ScriptSymbol* symbol = declare_name(key(1));
  if (!symbol) return false;
  symbol->value = value;
  if (!fixed) new_desc(kind, -1, symbol);
  return true;
}

bool declare_handler() {
  if (scc.program->handler_count >= kScriptMaxHandlers) return true;
  // The name must already be a global integer constant, whose value is the event number. Other
  // names are skipped without an error.
  ScriptSymbol* constant = scc_symtab_lookup(script_globals(), word(1));
  if (!constant || constant->value.tag != kScriptInt) return true;
  int32_t event = script_value_as_int(constant->value);
  // Adds a program symbol of the same name. Lookups search the program's table before the globals,
  // so the body then finds this one, which has a label of its own and can mark where the handler
  // starts.
  ScriptSymbol* symbol = declare_name(word(1));
  if (!symbol) return false;
  symbol->value = script_value_int(event);
  // The code position starts at -1 because the body has not been parsed yet; the label number is
  // what ties this entry to a place in it.
  scc.program->handlers[scc.program->handler_count++] = {event, -1, symbol->label};
  return true;
}

bool read_declaration() {
  // Once the symbol table is full, the remaining declaration lines are skipped up to the end word.
  if (scc.table->count >= kScriptProgramSymbols) return true;
  for (const ScpDeclWord& d : kScpDeclWords) {
    if (std::strcmp(word(0), d.word) != 0) continue;
    if (tok_count() < 2) return true;
    if (d.kind == kScpHandlerKind) return declare_handler();
    if (d.kind == kDeclReal || d.kind == kDeclInt || d.kind == kDeclVector) return declare_value(d.kind);
    return declare_reference(d.kind);
  }
  return true;  // not a declaration keyword: skipped
}

}  // namespace

bool scc_read_head() {
  if (!next_line()) {
    scc_error(tok_line_number(), "no '%s' line", kScpDeclareWord);
    return false;
  }
  if (std::strcmp(key(0), kScpFlagsKey) == 0) {
    if (!head_int(word(0), &scc.program->flags)) return false;
    if (!next_line()) {
      scc_error(tok_line_number(), "no '%s' line", kScpDeclareWord);
      return false;
    }
  }
  if (std::strcmp(word(0), kScpDeclareWord) != 0) {
    scc_error(tok_line_number(), "expected '%s', found '%s'", kScpDeclareWord, word(0));
    return false;
  }
  scc.table = scc_symtab_create(kScriptProgramSymbols, 0);
  if (!scc.table) return false;
  // Attached to the program before the first declaration is read, so the table stays reachable
  // from it if a later line fails.
  scc.program->symbols = scc.table;
  for (;;) {
    if (!next_line()) {
      scc_error(tok_line_number(), "no '%s' line after the declarations", kScpEndWord);
      return false;
    }
    if (std::strcmp(word(0), kScpEndWord) == 0) break;
    if (!read_declaration()) return false;
  }
  // The line with tokens right after the end word must be the body keyword. Its line number
  // becomes the base from which the scanner counts, so this has to succeed before scc_parse_body
  // runs.
  if (!next_line() || std::strcmp(word(0), kScpCodeWord) != 0) {
    scc_error(tok_line_number(), "no '%s' line after the declarations", kScpCodeWord);
    return false;
  }
  scc.body_line = tok_line_number();
  return true;
}
