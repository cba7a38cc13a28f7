// The engine half's reader of its text files: lines read one at a time through
// the host services table's Open and ReadLine, split into tokens or kept raw.
// The syntax is described in docs/formats/line-tokens.md.
//
// State is a stack of contexts. tok_open pushes one (also when the open fails,
// because tok_close follows every open) and tok_close pops it; tok_push and
// tok_pop bracket a tok_split made while the enclosing file's line is still
// needed. tok_count, tok_pairs, tok_raw_line, tok_file, tok_file_name and
// tok_line_number describe the innermost context; with nothing open there is a
// base context without a file. Single-threaded: the main thread only.
#pragma once

#include "platform/host_services.h"

// A key=value token gives both parts; a plain word gives the same text as key
// and value (the same pointer), which callers test to tell the two forms apart.
struct TokenPair {
  char* key;
  char* value;
};

// Longest line, line end excluded. A longer line is read to its end, reported
// with its file and line number, and comes back as an empty line.
constexpr int kTokLineMax = 1799;
// Pairs held per context: every token of a line or an 1800-byte text fits.
constexpr int kTokMaxPairs = 1024;

// Opens a file for reading (text mode) and makes it the innermost context, no
// line read yet. Non-zero on success; on failure the pushed context has no
// file, tok_next reads nothing, and tok_split and tok_close work.
int tok_open(const char* name);
// Closes the innermost file and pops its context.
void tok_close();

// Reads and splits the next line; non-zero while a line was read, 0 at the end.
// Blank and comment-only lines come back with tok_count() 0.
int tok_next();
// Reads the next line unsplit (comment and blank lines included) into
// tok_raw_line(); non-zero while a line was read.
int tok_next_raw();
// Splits the caller's text in place: the pairs point into it, and the text is
// changed (terminators written, quotes removed).
void tok_split(char* text);

int tok_count();
TokenPair* tok_pairs();
// The last line read by tok_next or tok_next_raw, without its line end ("" when none).
const char* tok_raw_line();
// The innermost context's handle (null without a file), positioned after the
// last line read.
HostFile tok_file();
// The name given to tok_open ("" without a file) and the number of lines read.
const char* tok_file_name();
int tok_line_number();

// Save and restore the innermost pairs around a tok_split: the pushed context
// has no file of its own.
void tok_push();
void tok_pop();

class TokScope {
 public:
  TokScope() { tok_push(); }
  ~TokScope() { tok_pop(); }
  TokScope(const TokScope&) = delete;
  TokScope& operator=(const TokScope&) = delete;
};
