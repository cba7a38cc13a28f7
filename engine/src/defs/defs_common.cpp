/*
 * Gives the definition registries their common groundwork: it turns names into keys and file
 * names, reads numbers strictly from words, and runs the block section that lists a world's
 * definitions. The section parser knows nothing of the kind it loads; a DefsSection supplies the
 * allocator, called once with the count, and the getter, called for each item line. The number
 * readers write their output only on success, so a caller's default survives a bad word.
 */
#include "defs_common.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/defs_names.h"
#include "engine/world.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "../world/world_lines.h"

void defs_key(char (&key)[32], const char* name) { wl_fold_name(key, sys_path_base_name(name ? name : "")); }

void defs_file_name(char (&file)[128], const char* name) {
  // Zeroing the buffer provides the terminator, as at most 127 characters are copied.
  std::memset(file, 0, sizeof(file));
  for (int i = 0; name && i < 127 && name[i]; ++i)
    file[i] = name[i] >= 'A' && name[i] <= 'Z' ? char(name[i] - 'A' + 'a') : name[i];
}

bool defs_is_none(const char* key) { return std::strcmp(key, DEFS_NONE) == 0; }

bool defs_read_real(const char* text, float* value) {
  if (!text || !*text) return false;
  char* end;
  float v = std::strtof(text, &end);
  // Refuses trailing characters as in 1.5x, and also inf, nan and values too large for a float,
  // which strtof turns into infinity.
  if (*end || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool defs_read_int(const char* text, int32_t* value) {
  if (!text || !*text) return false;
  char* end;
  // strtoll sets errno on overflow but does not clear it, so an old value would look like a
  // failure.
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (*end || errno || v < INT32_MIN || v > INT32_MAX) return false;
  *value = int32_t(v);
  return true;
}

bool defs_read_flags(const char* text, uint32_t* value) {
  if (!text) return false;
  bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = hex ? text + 2 : text;
  // Signs are refused because strtoull would accept -1 and wrap it to a huge number.
  if (!*digits || digits[0] == '-' || digits[0] == '+' || (hex && std::strlen(digits) > 8)) return false;
  char* end;
  errno = 0;
  unsigned long long v = std::strtoull(digits, &end, hex ? 16 : 10);
  if (*end || errno || v > UINT32_MAX) return false;
  *value = uint32_t(v);
  return true;
}

bool defs_next_tokens() {
  while (tok_next())
    if (tok_count() > 0) return true;
  return false;
}

int defs_parse_block_section(World* world, int reload, const DefsSection& section, bool has_array) {
  if (reload != 0) return 0;
  if (!world_once_claim(section.once, section.keyword)) return 0;
  WorldLines in;
  wl_start(&in);
  int32_t count;
  if (!wl_block_open(&in, section.keyword, &count)) return 0;
  if (count == 0) return 1;
  if (has_array) return wl_fail(&in, "the world already holds its %ss", section.what);
  if (!section.alloc(world, count)) return wl_fail(&in, "no memory for %d %ss", count, section.what);
  if (section.progress_from >= 0) world_report_progress(section.progress_from);
  int32_t lines = 0;
  while (wl_block_item(&in, &lines, count)) {
    if (wl_token_count() < 2) return wl_fail(&in, "%s line: expected <index> <name>", section.what);
    if (!section.get(wl_word(1)) && section.failure_fails)
      return wl_fail(&in, "%s %s cannot be had", section.what, wl_word(1));
    if (section.progress_from >= 0)
      world_report_progress(section.progress_from + (section.progress_to - section.progress_from) * lines / count);
  }
  if (in.ok && section.progress_from >= 0) world_report_progress(section.progress_to);
  return in.ok;
}
