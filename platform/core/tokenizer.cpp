#include "platform/tokenizer.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace {

enum class ContextKind { kBase, kFile, kPushed };

struct TokContext {
  ContextKind kind = ContextKind::kBase;
  HostFile file = nullptr;
  std::string name;
  int line_number = 0;
  // Room for a line at the limit, a CR, an LF and the terminator, so a line that
  // fits is always read whole; after a read it holds the raw line.
  char line[kTokLineMax + 4] = {};
  char split[kTokLineMax + 1] = {};
  TokenPair pairs[kTokMaxPairs] = {};
  int count = 0;
};

std::vector<std::unique_ptr<TokContext>>& contexts() {
  static std::vector<std::unique_ptr<TokContext>> stack = [] {
    std::vector<std::unique_ptr<TokContext>> s;
    s.push_back(std::make_unique<TokContext>());
    return s;
  }();
  return stack;
}

TokContext& top() { return *contexts().back(); }

bool is_separator(unsigned char c) { return c != 0 && c <= ' '; }

// Cuts `text` into tokens in place; see docs/formats/line-tokens.md.
void split_text(TokContext& ctx, char* text) {
  ctx.count = 0;
  if (!text) return;
  char* r = text;
  bool reported = false;
  for (;;) {
    while (is_separator(static_cast<unsigned char>(*r))) ++r;
    if (*r == 0 || *r == '#') return;
    char* start = r;  // unquoting only ever shortens, so writes trail reads
    char* w = r;
    char* marker = nullptr;
    bool quoted = false;
    while (*r) {
      char c = *r;
      if (c == '"') {
        quoted = !quoted;
        ++r;
        continue;
      }
      if (!quoted && is_separator(static_cast<unsigned char>(c))) break;
      if (!quoted && c == '=' && !marker) marker = w;
      *w++ = c;
      ++r;
    }
    if (*r) ++r;  // past the separator; the terminator below may overwrite it
    *w = 0;
    if (ctx.count == kTokMaxPairs) {
      if (!reported) SYS_REPORT("more than %d tokens on a line: the rest are dropped", kTokMaxPairs);
      reported = true;
      continue;
    }
    TokenPair& pair = ctx.pairs[ctx.count++];
    pair.key = start;
    pair.value = start;
    if (marker) {
      *marker = 0;
      pair.value = marker + 1;
    }
  }
}

// Reads one line into ctx.line without its line end; 0 at the end of the file.
int read_line(TokContext& ctx) {
  ctx.count = 0;
  ctx.line[0] = 0;
  if (!ctx.file) return 0;
  HostServices* host = sys_services();
  const int size = static_cast<int>(sizeof ctx.line);
  if (!host->ReadLine(ctx.file, ctx.line, size)) {
    ctx.line[0] = 0;
    return 0;
  }
  ++ctx.line_number;
  size_t n = std::strlen(ctx.line);
  bool too_long = n == static_cast<size_t>(size - 1) && ctx.line[n - 1] != '\n';
  if (too_long) {  // skip to the end of this line, so the next read starts on the next one
    char* scratch = ctx.split;
    while (char* piece = host->ReadLine(ctx.file, scratch, static_cast<int>(sizeof ctx.split))) {
      size_t m = std::strlen(piece);
      if (m > 0 && piece[m - 1] == '\n') break;
    }
  }
  if (n > 0 && ctx.line[n - 1] == '\n') --n;
  if (n > 0 && ctx.line[n - 1] == '\r') --n;
  ctx.line[n] = 0;
  if (too_long || n > static_cast<size_t>(kTokLineMax)) {
    SYS_REPORT("%s(%d): line longer than %d characters, ignored", ctx.name.c_str(), ctx.line_number,
               kTokLineMax);
    ctx.line[0] = 0;
  }
  return 1;
}

void push(ContextKind kind) {
  auto ctx = std::make_unique<TokContext>();
  ctx->kind = kind;
  contexts().push_back(std::move(ctx));
}

}  // namespace

int tok_open(const char* name) {
  push(ContextKind::kFile);
  TokContext& ctx = top();
  ctx.name = name ? name : "";
  ctx.file = name ? sys_services()->Open(name, "r") : nullptr;
  if (!ctx.file) SYS_REPORT("cannot open %s", ctx.name.c_str());
  return ctx.file != nullptr;
}

void tok_close() {
  TokContext& ctx = top();
  if (ctx.kind != ContextKind::kFile) {
    SYS_REPORT("tok_close without a matching tok_open");
    return;
  }
  if (ctx.file) sys_services()->Close(ctx.file);
  contexts().pop_back();
}

void tok_push() { push(ContextKind::kPushed); }

void tok_pop() {
  if (top().kind != ContextKind::kPushed) {
    SYS_REPORT("tok_pop without a matching tok_push");
    return;
  }
  contexts().pop_back();
}

int tok_next() {
  TokContext& ctx = top();
  if (!read_line(ctx)) return 0;
  std::memcpy(ctx.split, ctx.line, std::strlen(ctx.line) + 1);
  split_text(ctx, ctx.split);
  return 1;
}

int tok_next_raw() { return read_line(top()); }

void tok_split(char* text) { split_text(top(), text); }

int tok_count() { return top().count; }
TokenPair* tok_pairs() { return top().pairs; }
const char* tok_raw_line() { return top().line; }
HostFile tok_file() { return top().file; }
const char* tok_file_name() { return top().name.c_str(); }
int tok_line_number() { return top().line_number; }
