// The compiler of script source files (docs/formats/script.md): head and
// declarations through the line tokenizer, the body through the scanner and
// parser, code words for the interpreter. One compilation at a time.
#pragma once
#include <cstdint>

struct ScriptProgram;

// Compiles the file into the zero-filled program; 1 on success. On failure a
// diagnostic names the file and line and nothing is kept.
int scc_compile_file(const char* path, ScriptProgram* program);
// Frees what a compiled program holds (code and symbol table) and clears it.
void scc_release_program(ScriptProgram* program);
// The parser's node pool, kept between files; freed at script shutdown.
void scc_free_node_pool();

// Receives the linter's warnings while it is set (null: none are made):
// declared names written in upper case, handlers that run on into the next,
// names that the body creates as reals.
using ScriptLintSink = void (*)(const char* path, int32_t line, const char* text);
void scc_set_lint_sink(ScriptLintSink sink);
