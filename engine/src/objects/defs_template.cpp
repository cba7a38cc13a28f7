// The template registry. A template is a game object record that is never
// updated: templates live in the array of the world that loaded them and in
// one hash shared by both worlds. A child starts as a copy of its parent made
// as objects are copied from templates, so each owns its visual and waypoints.
#include "engine/defs_template.h"

#include <cstdio>
#include <cstring>

#include "engine/entries.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "engine/world_words.h"
#include "g3d/anim_player.h"
#include "platform/name_hash.h"
#include "platform/tokenizer.h"
#include "../tuning.h"
#include "../world/world_lines.h"
#include "../world/world_private.h"
#include "objects_private.h"

const DefsTemplateTable* defs_template_table = nullptr;

namespace {

// Maps folded template names to records that sit in the worlds' own arrays. It owns no record, so
// a name must leave the hash before its array is released. It stays null until defs_template_init,
// and lookup, insert and remove test for that.
NameHash* template_hash = nullptr;
// A line is parsed into this record first, so one that is dropped uses up no slot in the world's
// array.
GameObject scratch;

// What a template owns: its visual's arrays and player, a mover's waypoints.
void free_owned(GameObject* object) {
  g3d_inst_free(&object->visual);
  // The unsigned comparison turns away a negative kind as well as one past the table's end.
  if (uint32_t(object->motion_kind) < OBJ_MOTION_COUNT) obj_entries.motion[object->motion_kind].free_waypoints(object);
}

// The record moved into its slot names the slot as its visual's owner.
void take_record(GameObject* slot, const GameObject& record) {
  // The slot's index may carry the persistent bit set by defs_template_alloc, so it has to survive
  // the copy of the whole record.
  int32_t index = slot->index;
  *slot = record;
  slot->index = index;
  slot->visual.user = slot;
  // The player came across by pointer, and its owner must be the visual in the slot, not the one
  // in the record it was copied from.
  if (slot->visual.player) slot->visual.player->owner = &slot->visual;
}

void report(const char* format, const char* name) {
  WorldLines note;
  wl_start(&note);
  wl_fail(&note, format, name);
}

const DefsTemplateEntry* table_entry(const char* name) {
  const DefsTemplateTable* table = defs_template_table;
  if (!table || !table->entries) return nullptr;
  for (int32_t i = 0; i < table->count; ++i)
    if (table->entries[i].name && std::strcmp(table->entries[i].name, name) == 0) return &table->entries[i];
  return nullptr;
}

// Finds a registered template or builds it from the built-in table, ancestors first. If c has
// parent b and b has parent a, the calls go c, b, a at depths 0, 1 and 2, and the lines are then
// parsed in the order a, b, c. DEFS_NONE ends the chain with null.
GameObject* get_at_depth(const char* name, int depth) {
  if (!name || std::strcmp(name, DEFS_NONE) == 0) return nullptr;
  if (GameObject* found = defs_template_lookup(name)) return found;
  const DefsTemplateEntry* entry = table_entry(name);
  // A new record needs the loading world's array to live in. The depth limit ends the recursion
  // when table entries name each other as parents.
  if (!entry || !world_loading || depth >= DEFS_TEMPLATE_DEPTH_MAX) return nullptr;
  const char* parent = entry->parent && *entry->parent ? entry->parent : DEFS_NONE;
  // The result is not needed, because defs_template_parse looks the parent up by name. A parent
  // that could not be made leaves the child starting from a cleared record.
  get_at_depth(parent, depth + 1);
  char line[kTokLineMax + 1];
  std::snprintf(line, sizeof(line), "%s %s %s", entry->name, parent, entry->text ? entry->text : "");
  TokScope scope;
  tok_split(line);
  return defs_template_parse(world_loading);
}

}  // namespace

int defs_template_init() {
  if (!template_hash) template_hash = hash_create(kTemplateHashBuckets);
  if (!template_hash) return 0;
  eng_entries.free_templates = defs_template_free_all;
  return world_register_section(world_words.templates, defs_template_parse_section);
}

// Destroys the hash but not the records, which belong to their worlds. With the pointer null,
// lookups find nothing and inserts fail.
void defs_template_shutdown() {
  hash_destroy(template_hash);
  template_hash = nullptr;
  eng_entries.free_templates = eng_entries_defaults().free_templates;
}

GameObject* defs_template_lookup(const char* name) {
  if (!template_hash || !name) return nullptr;
  char key[32];
  wl_fold_name(key, name);
  return static_cast<GameObject*>(hash_find(template_hash, key));
}

int defs_template_insert(GameObject* object) {
  return template_hash && hash_insert(template_hash, object->name, object);
}

void defs_template_remove(GameObject* object) {
  // The pointer is compared as well as the name, so a record that was never registered cannot
  // remove another one of the same name.
  if (template_hash && hash_find(template_hash, object->name) == object) hash_remove(template_hash, object->name);
}

GameObject* defs_template_get(const char* name) {
  char key[32];
  // The comparison with the built-in table is exact, so a table name can match here only if it is
  // already in folded form.
  wl_fold_name(key, name ? name : "");
  return get_at_depth(key, 0);
}

int defs_template_alloc(World* world, int32_t count) {
  world->templates = static_cast<GameObject*>(world_calloc(count, sizeof(GameObject)));
  // A null array counts as failure only when records were asked for.
  if (count && !world->templates) return 0;
  int32_t persistent = (world->flags & WORLD_PERSISTENT) ? WORLD_PERSISTENT_INDEX : 0;
  for (int32_t i = 0; i < count; ++i) {
    world->templates[i].index = i | persistent;
    obj_clear(&world->templates[i]);
  }
  world->template_capacity = count;
  world->template_count = 0;
  return 1;
}

void defs_template_free_all(World* world) {
  for (int32_t i = 0; i < world->template_count; ++i) {
    // The hash is shared by both worlds, so the name goes before the array does; otherwise a later
    // lookup would return released memory.
    defs_template_remove(&world->templates[i]);
    free_owned(&world->templates[i]);
  }
  world_release(world->templates);
  world->templates = nullptr;
  world->template_count = world->template_capacity = 0;
}

GameObject* defs_template_parse(World* world) {
  if (tok_count() < 2) {
    report("template line without a parent: %s", tok_count() ? tok_pairs()[0].key : "");
    return nullptr;
  }
  // The first definition of a name wins: the rest of a repeated line is ignored and the existing
  // record is returned.
  if (GameObject* found = defs_template_lookup(wl_word(0))) return found;
  std::memset(&scratch, 0, sizeof(scratch));
  obj_clear(&scratch);
  obj_copy_template(&scratch, defs_template_lookup(wl_word(1)));
  // obj_copy_template has just set this to the parent, but a template does not count as an object
  // spawned from one.
  scratch.template_ = nullptr;
  wl_fold_name(scratch.name, wl_word(0));
  obj_apply_properties(&scratch, 2, scratch.name);
  // The class is tested after the properties, since it may come from the parent or from a word on
  // this line.
  if (scratch.klass == OBJ_CLASS_FREE || !world->templates || world->template_count >= world->template_capacity) {
    report(scratch.klass == OBJ_CLASS_FREE ? "template %s has no class: dropped" : "template %s past the count",
           scratch.name);
    free_owned(&scratch);
    return nullptr;
  }
  GameObject* slot = &world->templates[world->template_count];
  // Ownership passes with the copy. Both records now hold the same pointers, so from here on the
  // slot is freed and scratch is not.
  take_record(slot, scratch);
  if (!defs_template_insert(slot)) {
    free_owned(slot);
    obj_clear(slot);
    return nullptr;
  }
  // Counted only once registered, so a slot whose insert failed is used again by the next line.
  ++world->template_count;
  return slot;
}

int defs_template_load_listed(World* world) {
  WorldLines in;
  wl_start(&in);
  int32_t lines = 0;
  while (wl_block_item(&in, &lines, world->template_capacity)) defs_template_parse(world);
  return in.ok;
}

int defs_template_parse_section(World* world, int reload) {
  WorldLines in;
  wl_start(&in);
  if (reload != 0) return 0;
  if (!world_once_claim(kWorldOnceTemplates, world_words.templates)) return 0;
  if (world->templates) return wl_fail(&in, "the world already has its templates");
  int32_t count;
  if (!wl_block_open(&in, world_words.templates, &count)) return 0;
  if (count == 0) return 1;
  if (!defs_template_alloc(world, count)) return wl_fail(&in, "no memory for %d templates", count);
  return defs_template_load_listed(world);
}
