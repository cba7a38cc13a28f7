// The AI-profile registry. Profiles live in the array of the world that loaded
// them and in one hash shared by both worlds; freeing a world's profiles takes
// them out of the hash first, so the next level can load those names again.
#include "engine/defs_aiprof.h"

#include <cstring>

#include "engine/defs_names.h"
#include "engine/entries.h"
#include "engine/world.h"
#include "engine/world_words.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "../tuning.h"
#include "defs_common.h"

namespace {

// Null before init and after shutdown; lookup, insert and remove all test for that.
NameHash* aiprof_hash = nullptr;

bool get_item(const char* name) { return defs_aiprof_get(name) != nullptr; }

// A failed item fails the section, but a profile that does not load is first replaced by the
// fallback. A line fails when the fallback cannot be had either, when no slot is left, or when it
// names the word for none.
constexpr DefsSection kSection = {world_words.aiprofiles, kWorldOnceAiprofiles, "AI profile", defs_aiprof_alloc,
                                  get_item, true, -1, -1};

// The world has a free slot.
AiProfile* load_into_next_slot(World* world, const char* name, const char* key) {
  // The slot is counted only at the end, so a failure before that just clears it and leaves it for
  // the next load.
  AiProfile* slot = &world->aiprofiles[world->aiprofile_count];
  char file[128];
  defs_file_name(file, name);
  if (!defs_aiprof_load(file, slot)) {
    std::memset(slot, 0, sizeof(*slot));
    return nullptr;
  }
  // Index and name are set after the load because defs_aiprof_load zeroes the whole profile first.
  // The name must be in place before the insert, which uses it as the key.
  slot->profile_index = world->aiprofile_count;
  std::memcpy(slot->name, key, sizeof(slot->name));
  if (!defs_aiprof_insert(slot)) {
    std::memset(slot, 0, sizeof(*slot));
    return nullptr;
  }
  ++world->aiprofile_count;
  return slot;
}

}  // namespace

int defs_aiprof_init() {
  if (!aiprof_hash) aiprof_hash = hash_create(kAiprofHashBuckets);
  if (!aiprof_hash) return 0;
  eng_entries.free_aiprofiles = defs_aiprof_free_all;
  return world_register_section(world_words.aiprofiles, defs_aiprof_parse_section);
}

void defs_aiprof_shutdown() {
  hash_destroy(aiprof_hash);
  aiprof_hash = nullptr;
}

AiProfile* defs_aiprof_lookup(const char* name) {
  if (!aiprof_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  return static_cast<AiProfile*>(hash_find(aiprof_hash, key));
}

int defs_aiprof_insert(AiProfile* profile) {
  return aiprof_hash && hash_insert(aiprof_hash, profile->name, profile);
}

// The pointer is compared so that another profile registered under the same name stays in the
// hash.
void defs_aiprof_remove(AiProfile* profile) {
  if (aiprof_hash && hash_find(aiprof_hash, profile->name) == profile) hash_remove(aiprof_hash, profile->name);
}

AiProfile* defs_aiprof_get(const char* name) {
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (AiProfile* found = defs_aiprof_lookup(key)) return found;
  // New profiles are loaded only while a world is loading and has a free slot; at other times just
  // the names already in the hash are found.
  World* world = world_loading;
  if (!world || !world->aiprofiles || world->aiprofile_count >= world->aiprofile_capacity) return nullptr;
  if (AiProfile* loaded = load_into_next_slot(world, name, key)) return loaded;
  // Ends the recursion when the fallback itself does not load.
  if (std::strcmp(key, DEFS_AIPROF_FALLBACK) == 0) return nullptr;
  SYS_REPORT("AI profile %s does not load: %s instead", key, DEFS_AIPROF_FALLBACK);
  // The fallback is filed under its own name, not the missing one. Three lines of which two do not
  // load therefore take two slots: one for the good profile and one shared fallback.
  return defs_aiprof_get(DEFS_AIPROF_FALLBACK);
}

int defs_aiprof_alloc(World* world, int32_t count) {
  world->aiprofiles = static_cast<AiProfile*>(world_calloc(count, sizeof(AiProfile)));
  // A null array counts as a failure only if slots were asked for.
  if (count && !world->aiprofiles) {
    defs_aiprof_free_all(world);
    return 0;
  }
  world->aiprofile_capacity = count;
  world->aiprofile_count = 0;
  return 1;
}

void defs_aiprof_free_all(World* world) {
  for (int32_t i = 0; i < world->aiprofile_count; ++i) defs_aiprof_remove(&world->aiprofiles[i]);
  world_release(world->aiprofiles);
  world->aiprofiles = nullptr;
  world->aiprofile_count = world->aiprofile_capacity = 0;
}

int defs_aiprof_parse_section(World* world, int reload) {
  return defs_parse_block_section(world, reload, kSection, world->aiprofiles != nullptr);
}
