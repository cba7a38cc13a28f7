// The animation-set and clip registries: the name hashes, the per-world
// arrays, the clips and animsets sections and the set files. Sets and clips
// live in the array of the world that read them; freeing unhashes them first.
#include "engine/anim_sets.h"

#include <cstring>

#include "engine/defs_names.h"
#include "engine/entries.h"
#include "engine/object_entries.h"
#include "engine/world.h"
#include "engine/world_words.h"
#include "g3d/keyframe.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "../defs/defs_common.h"
#include "../tuning.h"

namespace {

// Resolves animation sets and clips by name, reading each from its file on first request into the
// loading world's arrays. A set's file names slots and clips, so loading a set pulls in its clips
// through aset_clip_get. The hash tables point straight into the world arrays, which is why
// freeing a world removes its names before releasing the memory. aset_init must come first: it
// creates the tables, fills the entry pointers used by other modules and registers the two
// sections.
NameHash* set_hash = nullptr;
NameHash* clip_hash = nullptr;
// Stores slot numbers from 1 upwards cast to pointers, which leaves 0 to mean an unknown name.
NameHash* slot_hash = nullptr;

// Set-file words.
constexpr const char* kModeKey = "mode";
constexpr const char* kCopyKey = "copy";
constexpr const char* kMarksWord = "marks";
constexpr const char* kMarksEnd = "end";

bool get_set(const char* name) { return aset_get(name) != nullptr; }
bool get_clip(const char* name) { return aset_clip_get(name) != nullptr; }

constexpr DefsSection kSetsSection = {world_words.animsets, kWorldOnceAnimsets, "animation set", aset_alloc,
                                      get_set, false, -1, -1};
constexpr DefsSection kClipsSection = {world_words.clips, kWorldOnceClips, "clip", aset_clips_alloc, get_clip,
                                       true, 80, 95};

int32_t clip_bytes(const World* world) {
  int32_t bytes = 0;
  // Counts loaded clips, not the capacity. A clip with two tracks of 10 and 5 keys adds one clip
  // header, two track headers and 15 keys.
  for (int32_t i = 0; i < world->clip_count; ++i) {
    const KeyframeAnimation& clip = world->clips[i];
    bytes += int32_t(sizeof(KeyframeAnimation));
    for (uint32_t t = 0; t < clip.track_count; ++t)
      bytes += int32_t(sizeof(KeyframeTrack) + clip.tracks[t].key_count * sizeof(Keyframe));
  }
  return bytes;
}

// `key=value` with the key given and the value a whole number in 0..1.
bool mode_token(const TokenPair& pair, const char* key, int32_t* value) {
  if (pair.key == pair.value || std::strcmp(pair.key, key) != 0) return false;
  *value = -1;
  // The range is left to aset_load_file. The -1 stored above lies outside it, so a value that is
  // never filled in gets the line skipped.
  defs_read_int(pair.value, value);
  return true;
}

// Takes over the reading of lines until the end word or the end of the file. A line such as 3=12
// sets mark 3 to node 12; malformed pairs and positions out of range are passed over.
void read_marks(AnimSet* set) {
  while (tok_next()) {
    if (tok_count() == 0) continue;
    TokenPair* w = tok_pairs();
    if (std::strcmp(w[0].key, kMarksEnd) == 0) return;
    int32_t position, node;
    if (w[0].key == w[0].value || !defs_read_int(w[0].key, &position) || !defs_read_int(w[0].value, &node))
      continue;
    if (position >= 0 && position < ASET_NODE_MARKS) set->node_marks[position] = node;
  }
}

void read_slot_line(AnimSet* set, int32_t mode) {
  TokenPair* w = tok_pairs();
  int n = tok_count();
  int32_t slot = aset_slot_number(w[0].key);
  // Unknown slot names drop the line. Slot 0 cannot be set from a file, as named slots start at 1.
  if (slot < 1) return;
  KeyframeAnimation* clip = nullptr;
  char key[32];
  defs_key(key, w[1].key);
  // The none word leaves the clip null, but the line still stores its record and so can empty a
  // slot copied from another mode.
  if (!defs_is_none(key)) clip = aset_clip_get(w[1].key);
  ActionSlot record = {clip, 0, 0, 0};
  if (n > 2 && !defs_read_flags(w[2].key, &record.flags)) return;
  if (n > 3 && !defs_read_int(w[3].key, &record.priority)) return;
  // One priority serves for both: a fourth word of 5 gives 5 and 5, and a fifth word of 2 makes it
  // 5 and 2.
  record.priority2 = record.priority;
  if (n > 4 && !defs_read_int(w[4].key, &record.priority2)) return;
  // Stored last, so a line with an unreadable number leaves the slot as it was.
  set->modes[mode][slot] = record;
}

}  // namespace

namespace {
uint32_t no_controller_state(const GameObject*) { return 0; }
void no_controller_state_add(GameObject*, uint32_t) {}
void no_jump(GameObject*, float) {}
}  // namespace

// Starts with a do-nothing function, like the two pointers below, so the animation code can call
// all three without a null test.
uint32_t (*aset_controller_state)(const GameObject*) = no_controller_state;
void (*aset_controller_state_add)(GameObject*, uint32_t) = no_controller_state_add;
void (*aset_jump)(GameObject*, float) = no_jump;

int32_t aset_slot_number(const char* name) {
  if (!slot_hash || !name) return 0;
  return int32_t(reinterpret_cast<intptr_t>(hash_find(slot_hash, name)));
}

int aset_init() {
  // Only missing tables are made, so a repeated call keeps the names already entered.
  if (!set_hash) set_hash = hash_create(kAnimSetHashBuckets);
  if (!clip_hash) clip_hash = hash_create(kClipHashBuckets);
  if (!slot_hash) {
    slot_hash = hash_create(kActionSlotHashBuckets);
    for (int32_t i = 0; slot_hash && i < ASET_SLOT_NAME_COUNT; ++i)
      hash_insert(slot_hash, aset_slot_names[i], reinterpret_cast<void*>(intptr_t(i + 1)));
  }
  if (!set_hash || !clip_hash || !slot_hash) {
    SYS_REPORT("animation sets: no memory for the name tables");
    return 0;
  }
  eng_entries.free_clips = aset_clips_free_all;
  eng_entries.free_animsets = aset_free_all;
  eng_entries.clip_bytes = clip_bytes;
  obj_entries.animset_get = aset_get;
  obj_entries.anim_state_create = [](GameObject* o) { aset_state_create(o); };
  obj_entries.anim_state_free = aset_state_free;
  obj_entries.anim_update = aset_update;
  obj_entries.anim_liquid_mode = aset_set_submode;
  // Both sections must register for success; if the clips section fails, the sets section is not
  // tried.
  return world_register_section(world_words.clips, aset_parse_clips_section) &&
         world_register_section(world_words.animsets, aset_parse_sets_section);
}

void aset_shutdown() {
  hash_destroy(set_hash);
  hash_destroy(clip_hash);
  hash_destroy(slot_hash);
  set_hash = clip_hash = slot_hash = nullptr;
}

// Searches only. Unlike aset_get it never reads a file, and it gives null before aset_init.
AnimSet* aset_lookup(const char* name) {
  if (!set_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  return static_cast<AnimSet*>(hash_find(set_hash, key));
}
int aset_insert(AnimSet* set) { return set_hash && hash_insert(set_hash, set->name, set); }
void aset_remove(AnimSet* set) {
  // The name is removed only if it leads to this very set, so an entry of the same name held by
  // another set survives.
  if (set_hash && hash_find(set_hash, set->name) == set) hash_remove(set_hash, set->name);
}

KeyframeAnimation* aset_clip_lookup(const char* name) {
  if (!clip_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  return static_cast<KeyframeAnimation*>(hash_find(clip_hash, key));
}
int aset_clip_insert(KeyframeAnimation* clip) { return clip_hash && hash_insert(clip_hash, clip->name, clip); }
void aset_clip_remove(KeyframeAnimation* clip) {
  if (clip_hash && hash_find(clip_hash, clip->name) == clip) hash_remove(clip_hash, clip->name);
}

int aset_load_file(AnimSet* set, const char* file_name) {
  if (!tok_open(file_name)) {
    // The tokenizer is closed even when opening failed.
    tok_close();
    return 0;
  }
  int32_t mode = 0;
  while (tok_next()) {
    int n = tok_count();
    if (n == 0) continue;
    TokenPair* w = tok_pairs();
    int32_t value;
    if (mode_token(w[0], kModeKey, &value)) {
      int32_t copy = 0;
      bool has_copy = n > 1 && mode_token(w[1], kCopyKey, &copy);
      // A bad mode or copy number skips the whole line, and the lines after it go on filling the
      // earlier mode.
      if (value < 0 || value >= ASET_MODES || (has_copy && (copy < 0 || copy >= ASET_MODES))) continue;
      mode = value;
      // Takes the slots as read so far: mode=1 copy=0 starts mode 1 from mode 0, and later lines
      // replace single slots.
      if (has_copy) std::memcpy(set->modes[mode], set->modes[copy], sizeof(set->modes[mode]));
    } else if (n == 1 && std::strcmp(w[0].key, kMarksWord) == 0) {
      read_marks(set);
    } else if (n >= 2) {
      read_slot_line(set, mode);
    }
  }
  tok_close();
  return 1;
}

AnimSet* aset_get(const char* name) {
  if (!set_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  // A set already known is returned even when no world is loading or its array is full.
  if (AnimSet* found = aset_lookup(key)) return found;
  World* world = world_loading;
  if (!world || !world->animsets || world->animset_count >= world->animset_capacity) return nullptr;
  // The next entry is filled in place but counted only after loading and hashing succeed. On
  // failure it is zeroed and used again by the next request.
  AnimSet* set = &world->animsets[world->animset_count];
  std::memset(set, 0, sizeof(*set));
  std::memcpy(set->name, key, sizeof(set->name));
  // Tells an unset mark from node 0.
  for (int32_t& mark : set->node_marks) mark = -1;
  char file[128];
  defs_file_name(file, name);
  if (!aset_load_file(set, file) || !aset_insert(set)) {
    std::memset(set, 0, sizeof(*set));
    return nullptr;
  }
  ++world->animset_count;
  return set;
}

KeyframeAnimation* aset_clip_get(const char* name) {
  if (!clip_hash || !name) return nullptr;
  char key[32];
  defs_key(key, name);
  if (defs_is_none(key)) return nullptr;
  if (KeyframeAnimation* found = aset_clip_lookup(key)) return found;
  World* world = world_loading;
  if (!world || !world->clips || world->clip_count >= world->clip_capacity) return nullptr;
  KeyframeAnimation* clip = &world->clips[world->clip_count];
  g3d_anim_init(clip);
  char file[128];
  defs_file_name(file, name);
  if (!g3d_anim_parse(file, clip)) {
    // Parsing may have failed after some tracks were made, so these are freed before the entry is
    // zeroed; zeroing first would lose their pointers.
    g3d_anim_free_tracks(clip);
    std::memset(clip, 0, sizeof(*clip));
    return nullptr;
  }
  // Must precede the insertion, which hashes the clip under its own name field.
  std::memcpy(clip->name, key, sizeof(clip->name));
  if (!aset_clip_insert(clip)) {
    g3d_anim_free_tracks(clip);
    std::memset(clip, 0, sizeof(*clip));
    return nullptr;
  }
  ++world->clip_count;
  return clip;
}

int aset_alloc(World* world, int32_t n) {
  world->animsets = static_cast<AnimSet*>(world_calloc(size_t(n), sizeof(AnimSet)));
  // A count of 0 succeeds even with a null array; aset_get then finds no room and returns null.
  if (n && !world->animsets) return 0;
  world->animset_capacity = n;
  world->animset_count = 0;
  return 1;
}

int aset_clips_alloc(World* world, int32_t n) {
  world->clips = static_cast<KeyframeAnimation*>(world_calloc(size_t(n), sizeof(KeyframeAnimation)));
  if (n && !world->clips) return 0;
  world->clip_capacity = n;
  world->clip_count = 0;
  return 1;
}

void aset_free_all(World* world) {
  // Unhashing reads the names inside the array, so it has to come before the release.
  for (int32_t i = 0; i < world->animset_count; ++i) aset_remove(&world->animsets[i]);
  world_release(world->animsets);
  world->animsets = nullptr;
  world->animset_count = world->animset_capacity = 0;
}

// Set slots point into this array, so a set that used these clips must not be played afterwards.
void aset_clips_free_all(World* world) {
  for (int32_t i = 0; i < world->clip_count; ++i) {
    aset_clip_remove(&world->clips[i]);
    // Tracks are allocated apart from the array and would leak if only the array were released.
    g3d_anim_free_tracks(&world->clips[i]);
  }
  world_release(world->clips);
  world->clips = nullptr;
  world->clip_count = world->clip_capacity = 0;
}

int aset_parse_sets_section(World* world, int reload) {
  return defs_parse_block_section(world, reload, kSetsSection, world->animsets != nullptr);
}

int aset_parse_clips_section(World* world, int reload) {
  return defs_parse_block_section(world, reload, kClipsSection, world->clips != nullptr);
}
