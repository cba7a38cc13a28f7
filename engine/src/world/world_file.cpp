// The world file: the table of section keywords, the parse loop that hands each
// keyword line to its section's parser, and the load that parses and links.
#include <cstring>

#include "engine/console.h"
#include "engine/defs_texset.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "world_lines.h"
#include "world_private.h"
#include "world_sections.h"

WorldSection world_section_table[WORLD_SECTION_SLOTS];
int world_section_count = 0;
bool world_started = false;
// Set by world_parse_end and cleared at the start of each parse; a file that never sets it fails
// to load.
bool world_end_seen = false;
void (*world_progress_callback)(int percent) = nullptr;

namespace {

// One bit per section already met in the current file, so each WorldOnceSection value needs a bit
// of its own.
uint32_t once_seen = 0;

// The parse loop splits each line in its own copy, so that a keyword stays
// readable while its parser reads further lines.
char loop_line[kTokLineMax + 1];

}  // namespace

void world_once_reset() { once_seen = 0; }

// The claim is made before the section is read and is not given back if reading fails. Only
// world_once_reset clears it, at the start of a file.
bool world_once_claim(WorldOnceSection section, const char* keyword) {
  if (once_seen & section) {
    SYS_REPORT("%s(%d): a second '%s' section", tok_file_name(), tok_line_number(), keyword);
    return false;
  }
  once_seen |= section;
  return true;
}

// Wipes the whole table, so modules that register their own sections must do so after this call.
int world_init() {
  std::memset(world_section_table, 0, sizeof(world_section_table));
  world_section_count = 0;
  world_register_section(world_words.geometry, world_parse_geometry);
  world_register_section(world_words.end_world, world_parse_end);
  world_register_section(world_words.header, world_parse_header);
  world_register_section(world_words.sectors, world_sector_parse_section);
  world_started = true;
  return 1;
}

// A keyword already known gets the new parser in its old slot. 0 means the table is full.
int world_register_section(const char* keyword, WorldSectionParser parser) {
  int slot = world_find_section(keyword);
  if (slot < 0) {
    if (world_section_count >= WORLD_SECTION_SLOTS) return 0;
    slot = world_section_count++;
    std::strncpy(world_section_table[slot].keyword, keyword, sizeof(world_section_table[slot].keyword) - 1);
  }
  world_section_table[slot].parser = parser;
  return 1;
}

int world_find_section(const char* keyword) {
  // Cuts the word to 31 characters before comparing, so an overlong keyword is found under its
  // shortened form.
  char cut[32] = {};
  std::strncpy(cut, keyword, sizeof(cut) - 1);
  for (int i = 0; i < world_section_count; ++i)
    if (std::strcmp(world_section_table[i].keyword, cut) == 0) return i;
  return -1;
}

// An unknown keyword is skipped and counts as success; only a parser that fails stops the file.
int world_dispatch_section(World* world, const char* keyword, int reload) {
  int slot = world_find_section(keyword);
  if (slot < 0) return 1;
  uint32_t start = sys_timer_ms();
  if (!world_section_table[slot].parser(world, reload)) return 0;
  con_printf("%s: %u ms", world_section_table[slot].keyword, sys_timer_ms() - start);
  return 1;
}

// Each parser reads on from its keyword line through the same tokenizer, and the loop resumes at
// whatever line follows. The sections' order is thus the file's, and what one section needs from
// another must come earlier in it.
int world_parse_file(World* world, const char* file_name, int reload) {
  world_end_seen = false;
  world_once_reset();
  defs_texset_section_forget();
  if (!tok_open(file_name)) {
    tok_close();
    SYS_REPORT("%s: cannot be opened", file_name);
    return 0;
  }
  int ok = 1;
  while (ok && tok_next_raw()) {
    std::memcpy(loop_line, tok_raw_line(), std::strlen(tok_raw_line()) + 1);
    tok_split(loop_line);
    if (tok_count() != 1) continue;  // a section starts with a line holding only its keyword
    char keyword[32] = {};
    std::strncpy(keyword, tok_pairs()[0].key, sizeof(keyword) - 1);
    ok = world_dispatch_section(world, keyword, reload);
  }
  if (ok) {
    world_report_progress(100);
    // Parsing every section is not enough: without the end section the file is taken as cut short.
    if (!world_end_seen) {
      SYS_REPORT("%s(%d): no '%s' section", file_name, tok_line_number(), world_words.end_world);
      ok = 0;
    }
  }
  tok_close();
  // Needed here as well, because a file with texture sets but no geometry section would otherwise
  // leave its list behind.
  defs_texset_section_forget();
  return ok && world_end_seen;
}

// A null file name skips parsing and only links the world as it stands. On failure the world's
// contents have been freed.
int world_load(World* world, const char* file_name) {
  if (!world) return 0;
  if (file_name) {
    wl_fold_name(world->name, file_name);
    std::memcpy(world->label, level_label, sizeof(world->label));
    world->label[sizeof(world->label) - 1] = 0;
    // Set before parsing, because defs_texset_get loads new sets into world_loading.
    world_loading = world;
    if (!world_parse_file(world, file_name, 0)) {
      SYS_REPORT("%s: the world did not load", file_name);
      world_free(world);
      return 0;
    }
  }
  if (!world_link(world)) {
    world_free(world);
    return 0;
  }
  world_level_loaded = true;
  return 1;
}

void world_set_progress_callback(void (*callback)(int percent)) { world_progress_callback = callback; }

void world_report_progress(int percent) {
  if (world_progress_callback) world_progress_callback(percent);
}
