/*
 * Steps the tokenizer through one section of the world file for the program and instance readers.
 * section_open comes first, then section_next_line before each item; section_is_end reads word 0
 * and needs a line that has one.
 */
#include "src/system/section_lines.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/world_words.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "script/system.h"

bool section_next_line() {
  while (tok_next()) {
    if (tok_count() > 0) return true;
  }
  return false;
}

bool section_is_end() { return std::strcmp(tok_pairs()[0].value, world_words.block_end) == 0; }

bool section_fail(const char* what) {
  sys_trace(sys_services()->ReportMessage, tok_file_name(), tok_line_number(), "%s", what);
  return false;
}

bool section_open(const char* keyword, int32_t* count) {
  if (!section_next_line() || tok_count() < 3 || std::strcmp(tok_pairs()[0].value, world_words.block_begin) != 0 ||
      std::strcmp(tok_pairs()[1].value, keyword) != 0) {
    return section_fail("expected the section's opening line: begin <keyword> <count>");
  }
  char* end = nullptr;
  errno = 0;
  long n = std::strtol(tok_pairs()[2].value, &end, 10);
  // *end rejects trailing characters, as in 12x, and errno a number too large for long. The range
  // test also keeps the cast to int32_t exact.
  if (*end || errno || n < 0 || n > kScriptMaxSectionCount) return section_fail("the section's count is out of range");
  *count = static_cast<int32_t>(n);
  return true;
}
