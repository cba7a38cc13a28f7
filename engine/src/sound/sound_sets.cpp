// The sound-set registry: the set and slot-name hashes, the per-world arrays,
// the soundsets section and the set files. Sets live in the array of the world
// that read them; freeing a world's sets unhashes them first.
#include "engine/sound_sets.h"

#include <cstring>

#include "engine/defs_names.h"
#include "engine/entries.h"
#include "engine/object_entries.h"
#include "engine/sound_samples.h"
#include "engine/world.h"
#include "engine/world_words.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "../defs/defs_common.h"
#include "../tuning.h"

namespace {

NameHash* set_hash = nullptr;
NameHash* slot_hash = nullptr;

bool get_item(const char* name) { return sfx_set_get(name) != nullptr; }

constexpr DefsSection kSection = {world_words.soundsets, kWorldOnceSoundsets, "sound set", sfx_sets_alloc, get_item,
                                  false, -1, -1};

// The variant comes from the host's allocator and belongs to the chain it is put in. sfx_set_free
// gives it back to the same allocator.
SoundVariant* new_variant() {
  auto* v = static_cast<SoundVariant*>(sys_services()->Allocate(sizeof(SoundVariant)));
  if (!v) return nullptr;
  *v = SoundVariant{nullptr, 0x40, 1.0f, 0.5f, 2.5f, 0, nullptr};
  return v;
}

// One line of a set file; a line that cannot be read adds nothing.
void read_line(SoundSet* set) {
  // The words are slot, sample, flags, near, far and volume. The first two are required.
  TokenPair* w = tok_pairs();
  int n = tok_count();
  if (n < 2) return;
  int32_t slot = sfx_slot_number(w[0].key);
  if (slot < 1) return;
  char key[32];
  defs_key(key, w[1].key);
  SoundSample* sample = nullptr;
  // A name that means none still adds a variant, one without a sample. A name that cannot be found
  // drops the line.
  if (!defs_is_none(key)) {
    sample = sfx_sample_get(w[1].key, 0);
    if (!sample) return;
  }
  uint32_t flags = 0x40;
  float reals[3] = {0.5f, 2.5f, 1.0f};  // near, far, volume
  if (n > 2 && !defs_read_flags(w[2].key, &flags)) return;
  // Missing words keep their defaults: a line of five words sets near and far and leaves the
  // volume at 1.
  for (int i = 3; i < n && i < 6; ++i)
    if (!defs_read_real(w[i].key, &reals[i - 3])) return;
  // Allocated after the last word is read, so a bad line has nothing to free.
  SoundVariant* v = new_variant();
  if (!v) return;
  v->sample = sample;
  v->flags = flags;
  v->near_distance = reals[0];
  v->far_distance = reals[1];
  v->volume = reals[2];
  if ((flags & SFX_VARIANT_PRELOAD) && sample) sfx_sample_load(sample);
  // Walking a pointer to the link treats an empty slot and a filled chain alike. Length starts at
  // 1 for the new variant, so with two already there it ends at 3.
  SoundVariant** tail = &set->slots[slot];
  uint32_t length = 1;
  while (*tail) {
    tail = &(*tail)->next;
    ++length;
  }
  *tail = v;
  // Written to the head, where pick reads it. In an empty slot the head is the new variant itself.
  set->slots[slot]->variant_count = length;
}

}  // namespace

// The table stores the number itself in place of a pointer. A missing name comes back as null,
// which reads as 0, so real slots begin at 1.
int32_t sfx_slot_number(const char* name) {
  if (!slot_hash || !name) return 0;
  return int32_t(reinterpret_cast<intptr_t>(hash_find(slot_hash, name)));
}

int sfx_sets_init() {
  if (!set_hash) set_hash = hash_create(kSoundSetHashBuckets);
  // The names are entered once, when the table is created; a second call leaves them as they are.
  if (!slot_hash) {
    slot_hash = hash_create(kSlotNameHashBuckets);
    for (int32_t i = 0; slot_hash && i < SFX_SLOT_COUNT; ++i)
      hash_insert(slot_hash, sfx_slot_names[i], reinterpret_cast<void*>(intptr_t(i + 1)));
  }
  if (!set_hash || !slot_hash) {
    SYS_REPORT("sound sets: no memory for the name tables");
    return 0;
  }
  eng_entries.free_soundsets = sfx_sets_free_all;
  obj_entries.soundset_get = sfx_set_get;
  // Wrapped because the entry has no use for the voice that sfx_set_play returns.
  obj_entries.sound_slot = [](GameObject* object, int32_t slot) { sfx_set_play(object, slot); };
  return world_register_section(world_words.soundsets, sfx_parse_sets_section);
}

// The sets stay in their worlds and can still be freed later, because sfx_set_remove accepts a
// missing table.
void sfx_sets_shutdown() {
  hash_destroy(set_hash);
  hash_destroy(slot_hash);
  set_hash = slot_hash = nullptr;
}

SoundSet* sfx_set_lookup(const char* name) {
  if (!set_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  return static_cast<SoundSet*>(hash_find(set_hash, key));
}

int sfx_set_insert(SoundSet* set) { return set_hash && hash_insert(set_hash, set->name, set); }

void sfx_set_remove(SoundSet* set) {
  // A set that was never entered must not remove another set of the same name.
  if (set_hash && hash_find(set_hash, set->name) == set) hash_remove(set_hash, set->name);
}

// Succeeds once the file opens, even if lines in it were skipped. The tokenizer is closed on both
// paths.
int sfx_set_load_file(SoundSet* set, const char* file_name) {
  if (!tok_open(file_name)) {
    tok_close();
    return 0;
  }
  while (tok_next()) read_line(set);
  tok_close();
  return 1;
}

// Returns the set already known by this name, or reads its file into the next free entry of the
// world being loaded. Without such a world, or when its array is full, an unknown name gives null.
SoundSet* sfx_set_get(const char* name) {
  if (!set_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (SoundSet* found = sfx_set_lookup(key)) return found;
  World* world = world_loading;
  if (!world || !world->soundsets || world->soundset_count >= world->soundset_capacity) return nullptr;
  SoundSet* set = &world->soundsets[world->soundset_count];
  // read_line and sfx_set_free both walk the slot chains, so these must start out null.
  std::memset(set, 0, sizeof(*set));
  std::memcpy(set->name, key, sizeof(set->name));
  char file[128];
  defs_file_name(file, name);
  // The set enters the table after its file is read, so a lookup does not find a half-filled one.
  // On failure the variants are freed and the entry is cleared; the count has not moved, so the
  // entry is used again.
  if (!sfx_set_load_file(set, file) || !sfx_set_insert(set)) {
    sfx_set_free(set);
    std::memset(set, 0, sizeof(*set));
    return nullptr;
  }
  ++world->soundset_count;
  return set;
}

void sfx_set_free(SoundSet* set) {
  sfx_set_remove(set);
  // The loop variable refers to the slot itself, so each slot ends up null and a second call finds
  // nothing to free.
  for (SoundVariant*& head : set->slots) {
    while (head) {
      SoundVariant* next = head->next;
      sys_services()->Free(head);
      head = next;
    }
  }
}

// The capacity is fixed here because the table keeps pointers to the sets, which growing the array
// could move.
int sfx_sets_alloc(World* world, int32_t n) {
  world->soundsets = static_cast<SoundSet*>(world_calloc(size_t(n), sizeof(SoundSet)));
  if (n && !world->soundsets) return 0;
  world->soundset_capacity = n;
  world->soundset_count = 0;
  return 1;
}

void sfx_sets_free_all(World* world) {
  // The variants are separate allocations, so each set is freed before the array that holds it.
  for (int32_t i = 0; i < world->soundset_count; ++i) sfx_set_free(&world->soundsets[i]);
  world_release(world->soundsets);
  world->soundsets = nullptr;
  world->soundset_count = world->soundset_capacity = 0;
}

// The last argument tells the shared parser whether this world already holds its sets.
int sfx_parse_sets_section(World* world, int reload) {
  return defs_parse_block_section(world, reload, kSection, world->soundsets != nullptr);
}
