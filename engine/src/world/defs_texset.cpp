// The texture-set registry. Sets live in the array of the world that loaded
// them and in one hash shared by both worlds, so a set of the persistent world
// is found from the level world too. Freeing a world's sets takes them out of
// the hash first, so the next level can load those names again.
#include "engine/defs_texset.h"

#include <cstring>

#include "engine/world.h"
#include "engine/world_words.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "../defs/defs_common.h"
#include "../tuning.h"
#include "world_lines.h"
#include "world_private.h"

namespace {

// Holds pointers straight into the worlds' texsets arrays, so such an array must not move or be
// released while its sets are listed here.
NameHash* texset_hash = nullptr;

// The current section's list: one set per line read, in file order.
TextureSet** section_sets = nullptr;
// The capacity is the count the section announced, section_lines the lines stored so far. Both
// outlive the section parser, because the face lines name their sets by line number.
int32_t section_capacity = 0;
int32_t section_lines = 0;

// The world has a free slot.
TextureSet* load_into_next_slot(World* world, const char* name, const char* key,
                                int32_t on_driver_surface, int32_t in_video_memory) {
  // The slot is not taken until texset_count goes up at the end. A failure on the way leaves the
  // count alone, so the next load, often the fallback set, uses the same slot.
  TextureSet* slot = &world->texsets[world->texset_count];
  char file[128];
  defs_file_name(file, name);
  if (!g3d_texset_read(file, slot, on_driver_surface, in_video_memory)) {
    // Drops whatever a failed read left behind, then zeroes the slot so that the next load starts
    // from a blank one.
    g3d_texset_free_contents(slot);
    std::memset(slot, 0, sizeof(TextureSet));
    return nullptr;
  }
  // The name has to be in place before the insert, which files the set under slot->name. It is the
  // folded key, not the name as given, so later lookups match.
  std::memcpy(slot->name, key, sizeof(slot->name));
  if (!defs_texset_insert(slot)) {
    g3d_texset_free_contents(slot);
    std::memset(slot, 0, sizeof(TextureSet));
    return nullptr;
  }
  ++world->texset_count;
  return slot;
}

}  // namespace

// Must run after world_init, which wipes the section table and would lose this registration. A
// second call keeps the existing hash.
int defs_texset_init() {
  if (!texset_hash) texset_hash = hash_create(kTexsetHashBuckets);
  if (!texset_hash) return 0;
  return world_register_section(world_words.texsets, defs_texset_parse_section);
}

// Frees the hash and the section list but no sets, which belong to their worlds. Freeing a world
// afterwards still works, since defs_texset_remove does nothing without a hash.
void defs_texset_shutdown() {
  hash_destroy(texset_hash);
  texset_hash = nullptr;
  defs_texset_section_forget();
}

TextureSet* defs_texset_lookup(const char* name) {
  if (!texset_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  return static_cast<TextureSet*>(hash_find(texset_hash, key));
}

int defs_texset_insert(TextureSet* set) { return texset_hash && hash_insert(texset_hash, set->name, set); }

void defs_texset_remove(TextureSet* set) {
  // The pointer is compared as well as the name, so a set that is not the registered one cannot
  // push out another of the same name.
  if (texset_hash && hash_find(texset_hash, set->name) == set) hash_remove(texset_hash, set->name);
}

// Tries the hash, then a load into world_loading, then the fallback set. A set already loaded is
// returned as it is, whatever the two surface arguments ask for. With no world loading, or no free
// slot, the answer is null and the fallback is not tried.
TextureSet* defs_texset_get(const char* name, int32_t on_driver_surface, int32_t in_video_memory) {
  if (!name) name = "";
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (TextureSet* found = defs_texset_lookup(key)) return found;
  World* world = world_loading;
  if (!world || !world->texsets || world->texset_count >= world->texset_capacity) return nullptr;
  if (TextureSet* loaded = load_into_next_slot(world, name, key, on_driver_surface, in_video_memory)) return loaded;
  // Ends the recursion when the fallback itself does not load. This relies on DEFS_TEXSET_FALLBACK
  // being spelled as defs_key would write it.
  if (std::strcmp(key, DEFS_TEXSET_FALLBACK) == 0) return nullptr;
  return defs_texset_get(DEFS_TEXSET_FALLBACK, on_driver_surface, in_video_memory);
}

// Overwrites the world's pointers, so earlier sets must have been freed. A count of 0 succeeds
// even if the allocator returns null.
int defs_texset_alloc(World* world, int32_t count) {
  world->texsets = static_cast<TextureSet*>(world_calloc(count, sizeof(TextureSet)));
  world->texset_extras = static_cast<float(*)[2]>(world_calloc(count, sizeof(float[2])));
  if (count && (!world->texsets || !world->texset_extras)) {
    defs_texset_free_all(world);
    return 0;
  }
  world->texset_capacity = count;
  world->texset_count = 0;
  return 1;
}

void defs_texset_free_all(World* world) {
  for (int32_t i = 0; i < world->texset_count; ++i) {
    defs_texset_remove(&world->texsets[i]);
    g3d_texset_free_contents(&world->texsets[i]);
  }
  world_release(world->texsets);
  world_release(world->texset_extras);
  world->texsets = nullptr;
  world->texset_extras = nullptr;
  world->texset_count = world->texset_capacity = 0;
}

// An accounting figure built from fixed sizes plus the pixel data. One image with levels of 4096
// and 1024 bytes and two frames gives kMemTexsetBytes + 2 * kMemTexFrameBytes + kMemTexImageBytes
// + 5120. Levels that are null add nothing.
int32_t defs_texset_memory_size(const TextureSet* set) {
  int32_t bytes = kMemTexsetBytes + int32_t(set->frame_count) * kMemTexFrameBytes;
  for (uint32_t i = 0; i < set->image_count; ++i) {
    const TextureImage& image = set->images[i];
    bytes += kMemTexImageBytes;
    for (uint32_t level = 0; level < image.level_count && level < G3D_TEXSET_MAX_LEVELS; ++level)
      if (image.levels[level]) bytes += image.levels[level]->format.frame_bytes;
  }
  return bytes;
}

int32_t defs_texset_section_lines() { return section_lines; }

TextureSet* defs_texset_section_set(int32_t line) {
  return line >= 0 && line < section_lines ? section_sets[line] : nullptr;
}

// Releases the list only; the sets it points to stay in their world.
void defs_texset_section_forget() {
  world_release(section_sets);
  section_sets = nullptr;
  section_capacity = section_lines = 0;
}

int defs_texset_parse_section(World* world, int reload) {
  if (reload != 0 && reload != 3) return 0;
  if (!world_once_claim(kWorldOnceTexsets, world_words.texsets)) return 0;
  world_report_progress(5);
  WorldLines in;
  wl_start(&in);
  int32_t count;
  if (!wl_count(&in, &count, "texture-set count")) return 0;
  defs_texset_section_forget();
  if (!defs_texset_alloc(world, count)) return wl_fail(&in, "no memory for %d texture sets", count);
  section_sets = static_cast<TextureSet**>(world_calloc(count, sizeof(TextureSet*)));
  if (count && !section_sets) return wl_fail(&in, "no memory for %d texture sets", count);
  section_capacity = count;
  while (tok_next()) {
    if (tok_count() == 0) continue;
    if (std::strcmp(wl_word(0), world_words.block_end) == 0) break;
    // A lone section keyword means the end word was left out. Failing here keeps the next section
    // from being read as texture sets.
    if (wl_token_count() == 1 && world_find_section(wl_word(0)) >= 0)
      return wl_fail(&in, "texture sets end without '%s'", world_words.block_end);
    // The count is a ceiling: fewer lines pass, one more fails. It also keeps the arrays below in
    // bounds.
    if (section_lines >= section_capacity)
      return wl_fail(&in, "texture-set line past the count of %d", section_capacity);
    float extras[2];
    if (wl_token_count() < 4) return wl_fail(&in, "texture-set line: %d words, expected 4", wl_token_count());
    if (!wl_real(&in, 2, &extras[0], "texture-set value") || !wl_real(&in, 3, &extras[1], "texture-set value"))
      return 0;
    // A repeated name returns the same set, so texset_count can be lower than section_lines. Each
    // line adds at most one set, which is why count slots are enough.
    TextureSet* set = defs_texset_get(wl_word(1), 0, 0);
    if (!set) return wl_fail(&in, "texture set %s cannot be had", wl_word(1));
    section_sets[section_lines] = set;
    // Indexed by line, not by the set's slot, so two lines sharing a set keep their own values.
    world->texset_extras[section_lines][0] = extras[0];
    world->texset_extras[section_lines][1] = extras[1];
    ++section_lines;
    world_report_progress(5 + 45 * section_lines / section_capacity);
  }
  world_report_progress(50);
  return 1;
}
