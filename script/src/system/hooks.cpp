/*
 * Fills and empties the three hook tables that event delivery walks. A hook call refuses null
 * arguments, then accepts a negative hook id without storing anything, and only then asks for
 * room. New hooks go at the end and removal keeps the order of the rest, so handlers are reached
 * in the order they were hooked.
 */
#include <functional>

#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/game_object.h"
#include "script/program.h"
#include "src/system/hook_tables.h"
#include "src/system/script_print.h"

HookTables hook_tables;

namespace {

// Must be asked before each append, since the tables are fixed arrays; a refusal is printed only
// for a traced instance.
bool table_full(const ScriptInstance* in, int32_t count, const char* what) {
  if (count < kScriptHookTableSize) return false;
  if (in->flags & kScriptTrace) script_printf("script %s: %s hook refused, the table is full", in->name, what);
  return true;
}

bool add_place(ScriptInstance* in, PlaceHook* table, int32_t* count, const void* place, int32_t hook_id,
               int32_t mask, const char* what) {
  if (table_full(in, *count, what)) return false;
  table[(*count)++] = PlaceHook{place, in, hook_id, mask};
  return true;
}

}  // namespace

bool script_hook_object(ScriptInstance* in, GameObject* object, int32_t hook_id, int32_t mask) {
  if (!in || !object) return false;
  if (hook_id < 0) return true;
  if (table_full(in, hook_tables.object_count, "object")) return false;
  // Set after the room check, so a refused hook leaves the object unmarked.
  object->flags |= OBJ_SCRIPTED;
  hook_tables.objects[hook_tables.object_count++] = ObjectHook{object, object->serial, in, hook_id, mask};
  return true;
}

bool script_hook_sector(ScriptInstance* in, Sector* sector, int32_t hook_id, int32_t mask) {
  if (!in || !sector) return false;
  if (hook_id < 0) return true;
  if (!add_place(in, hook_tables.sectors, &hook_tables.sector_count, sector, hook_id, mask, "sector")) return false;
  sector->sector_flags |= SECTOR_HOOKED;
  return true;
}

bool script_hook_face(ScriptInstance* in, Face* face, int32_t hook_id, int32_t mask) {
  if (!in || !face) return false;
  if (hook_id < 0) return true;
  if (!add_place(in, hook_tables.faces, &hook_tables.face_count, face, hook_id, mask, "face")) return false;
  face->face_flags |= FACE_HOOKED;
  return true;
}

bool script_object_hooked(const GameObject* object) {
  for (int32_t i = 0; i < hook_tables.object_count; ++i) {
    if (hook_tables.objects[i].object == object) return true;
  }
  return false;
}

void script_hooks_clear() {
  // Only the counts are reset; old entries stay in memory until overwritten, out of reach of the
  // loops.
  hook_tables.object_count = hook_tables.sector_count = hook_tables.face_count = 0;
}

namespace {

template <class Hook>
void drop(Hook* table, int32_t* count, const ScriptInstance* first, const ScriptInstance* end) {
  // std::less orders pointers into unrelated arrays consistently, which the built-in < does not
  // promise; hooks may belong to instances of another array.
  std::less<const ScriptInstance*> before;
  int32_t kept = 0;
  for (int32_t i = 0; i < *count; ++i) {
    // Keeps hooks whose instance lies outside first to end, end excluded. Since kept never passes
    // i, compacting in place overwrites no unread entry.
    if (before(table[i].instance, first) || !before(table[i].instance, end)) table[kept++] = table[i];
  }
  *count = kept;
}

}  // namespace

void script_hooks_drop_instances(const ScriptInstance* instances, int32_t count) {
  if (!instances || count <= 0) return;
  const ScriptInstance* end = instances + count;
  drop(hook_tables.objects, &hook_tables.object_count, instances, end);
  drop(hook_tables.sectors, &hook_tables.sector_count, instances, end);
  drop(hook_tables.faces, &hook_tables.face_count, instances, end);
}
