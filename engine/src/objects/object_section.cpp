// The objects section of world files: one object line per object, left out
// by difficulty and game mode, and the module's start and shutdown.
#include <cmath>
#include <cstring>

#include "engine/defs_template.h"
#include "engine/engine_state.h"
#include "engine/entries.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "platform/tokenizer.h"
#include "../world/world_lines.h"
#include "../world/world_private.h"
#include "objects_private.h"

namespace {

// Turns the objects section into filled records of the current world's object array. obj_init
// creates the key hash and registers obj_parse_section, which sizes the array and calls
// obj_parse_line for each line with a mask of exclusion flags. A line is checked before its record
// is written; the record is then copied from a template, placed, linked into a sector and given
// its properties, and only after that is it decided whether the object stays. Lines choose their
// own indices, so the free-index stack is rebuilt at the end.
constexpr int kObjectLineWords = 10;

bool started = false;

// The current line's words 3..9: position, then the rotation of the angles.
bool read_placement(WorldLines* in, Vec3* position, Matrix34* orientation) {
  float v[6];
  for (int i = 0; i < 6; ++i) {
    // i = 0..2 reads words 3..5 as the position, i = 3..5 reads words 6..8 as the angles. The
    // outputs are written only after all six have passed.
    if (!wl_real(in, 3 + i, &v[i], i < 3 ? "object position" : "object angle")) return false;
    if (!std::isfinite(v[i])) return wl_fail(in, "object line: %s is not finite", wl_word(3 + i));
  }
  *position = Vec3{v[0], v[1], v[2]};
  Vec3 angles{v[3], v[4], v[5]};
  g3d_matrix_from_euler(orientation, &angles);
  orientation->translation = Vec3{0, 0, 0};
  return true;
}

}  // namespace

void obj_apply_properties(GameObject* object, int first, const char* owner) {
  for (int i = first; i < tok_count(); ++i) {
    const TokenPair& pair = tok_pairs()[i];
    // A pair whose key and value compare equal counts as a bare word and is not offered to the
    // parser. The loop goes on after a word it could not use.
    if (pair.key != pair.value && obj_parse_property(pair.key, pair.value, object)) continue;
    // The note is local, so a skipped property does not touch the caller's line state and the
    // object is still built.
    WorldLines note;
    wl_start(&note);
    if (pair.key == pair.value) wl_fail(&note, "word '%s' of %s is no property", pair.key, owner);
    else wl_fail(&note, "property %s=%s of %s skipped", pair.key, pair.value, owner);
  }
}

// Returns 1 only when this call started the module. A failed registration takes the key hash down
// again, so a later call begins from nothing.
int obj_init() {
  if (started) return 0;
  if (!obj_keys_create()) return 0;
  obj_reset_serials();
  if (!world_register_section(world_words.objects, obj_parse_section)) {
    obj_keys_destroy();
    return 0;
  }
  eng_entries.free_objects = obj_free_array;
  started = true;
  return 1;
}

void obj_shutdown() {
  obj_keys_destroy();
  eng_entries.free_objects = eng_entries_defaults().free_objects;
  started = false;
}

// Returns 1 for an object kept or left out on purpose, 0 for a line that could not be used.
// obj_parse_section ignores the result, so a bad line costs only its own object.
int obj_parse_line(uint32_t exclusion_mask) {
  WorldLines in;
  wl_start(&in);
  World* world = world_current;
  if (tok_count() < kObjectLineWords)
    return wl_fail(&in, "object line: %d words, expected at least %d", tok_count(), kObjectLineWords);
  int32_t index, sector_index;
  if (!wl_index(&in, 0, 0, world->object_capacity - 1, &index, "object index")) return 0;
  GameObject* object = &world->objects[index];
  if (object->klass != OBJ_CLASS_FREE || object->serial || object->sector)
    return wl_fail(&in, "object index %d is in use", index);
  GameObject* source = defs_template_get(wl_word(1));
  Vec3 position;
  Matrix34 orientation;
  // Every word that can fail is read before the copy below, so a bad line leaves the record free.
  if (!read_placement(&in, &position, &orientation)) return 0;
  if (!wl_index(&in, 9, 0, world->sector_count - 1, &sector_index, "sector index")) return 0;
  obj_copy_template(object, source);
  obj_place(object, &position, &orientation);
  obj_enter_sector(object, &world->sectors[sector_index], 1, 1);
  obj_setup_by_type(object);
  // Objects from the file use their index as handle; obj_alloc builds its handles from a counter
  // instead.
  object->handle = index;
  object->serial = obj_next_serial();
  obj_apply_properties(object, kObjectLineWords, wl_word(2));
  // An object that never joined the level leaves it without events.
  bool left_out = object->flags & exclusion_mask;
  // The test waits until template and properties have filled the record, and by then the object is
  // already linked into its sector, so it has to be unlinked.
  if (left_out || object->klass == OBJ_CLASS_FREE) {
    obj_quiet_release = true;
    obj_unlink(object);
    obj_quiet_release = false;
    if (left_out) return 1;
    return wl_fail(&in, "object %s: template '%s' unknown and no class given", wl_word(2), wl_word(1));
  }
  wl_fold_name(object->name, wl_word(2));
  return 1;
}

int obj_parse_section(World* world, int reload) {
  WorldLines in;
  wl_start(&in);
  if (world != world_current || !world)
    return wl_fail(&in, "an objects section belongs to the current level world");
  if (!world_once_claim(kWorldOnceObjects, world_words.objects)) return 0;
  obj_reset_serials();
  // Only a reload may replace an existing array; otherwise the check below refuses it.
  if (reload) obj_free_array(world);
  if (world->objects) return wl_fail(&in, "the world already has its objects");
  int32_t count;
  if (!wl_block_open(&in, world_words.objects, &count)) return 0;
  if (count > OBJ_MAX_OBJECTS) return wl_fail(&in, "%d objects, at most %d", count, OBJ_MAX_OBJECTS);
  if (!obj_alloc_array(count)) return wl_fail(&in, "no memory for %d objects", count);
  // A difficulty outside 0..2 counts as 0. Difficulty 2 shifts the first flag left by two, and the
  // mode's flag is joined to it.
  int32_t difficulty = eng_difficulty >= 0 && eng_difficulty <= 2 ? eng_difficulty : 0;
  uint32_t mask = (OBJ_OUT_DIFFICULTY0 << difficulty) |
                  ((eng_mode_word & 1) ? OBJ_OUT_WITH_MODE : OBJ_OUT_WITHOUT_MODE);
  int32_t lines = 0;
  while (wl_block_item(&in, &lines, count)) obj_parse_line(mask);
  obj_rebuild_free_list();
  return in.ok;
}
