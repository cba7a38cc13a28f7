// Handle pops: records of the level world or, with bit 0x8000, of the
// persistent world, range-tested against their arrays.
#include "engine/defs_aiprof.h"
#include "engine/sound_samples.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "engine/game_object.h"
#include "src/system/object_access.h"
#include "script/system.h"
#include "script/vm.h"

namespace {

// The world and index a handle names; false for -1 or a missing world.
bool resolve(int32_t handle, bool persistent_allowed, World** world, int32_t* index) {
  // Tested before the persistent bit, because -1 has that bit set as well. On this and the next
  // early return the outputs stay unset, so callers must not use them after false.
  if (handle < 0) return false;
  bool persistent = (handle & kScriptPersistentHandle) != 0;
  // Objects, sectors and faces are looked up in the level world only, so their pops pass false
  // here.
  if (persistent && !persistent_allowed) return false;
  *world = persistent ? world_persistent : world_current;
  *index = handle & ~kScriptPersistentHandle;
  return *world != nullptr;
}

// The shared range test: a null array or an index outside 0..count-1 gives null, so natives must
// be ready for a null record.
template <class T>
T* pick(T* array, int32_t count, int32_t index) {
  return array && index >= 0 && index < count ? &array[index] : nullptr;
}

}  // namespace

// Instances skip resolve, since script_instance_from_handle does the same split into world and
// index.
ScriptInstance* vm_pop_instance(ScriptInstance* in) { return script_instance_from_handle(vm_pop_int(in)); }

// The value is popped before any test, so the stack shrinks by the same amount for good and bad
// handles. script_object_at also refuses a slot that is not in use.
GameObject* vm_pop_object(ScriptInstance* in) {
  World* world;
  int32_t index;
  if (!resolve(vm_pop_int(in), false, &world, &index)) return nullptr;
  return script_object_at(world, index);
}

// Templates from 1: index 0 is no template.
GameObject* vm_pop_template(ScriptInstance* in) {
  World* world;
  int32_t index;
  // Handle 0x8000 is refused like 0, since both have index 0 once the bit is off.
  if (!resolve(vm_pop_int(in), true, &world, &index) || index < 1) return nullptr;
  return pick(world->templates, world->template_count, index);
}

Sector* vm_pop_sector(ScriptInstance* in) {
  World* world;
  int32_t index;
  return resolve(vm_pop_int(in), false, &world, &index) ? pick(world->sectors, world->sector_count, index) : nullptr;
}

Face* vm_pop_face(ScriptInstance* in) {
  World* world;
  int32_t index;
  return resolve(vm_pop_int(in), false, &world, &index) ? pick(world->faces, world->face_count, index) : nullptr;
}

// Sets may come from either world: 3 is the fourth set of the level, and 0x8003 the fourth of the
// persistent world.
TextureSet* vm_pop_texset(ScriptInstance* in) {
  World* world;
  int32_t index;
  return resolve(vm_pop_int(in), true, &world, &index) ? pick(world->texsets, world->texset_count, index) : nullptr;
}

Model* vm_pop_model(ScriptInstance* in) {
  World* world;
  int32_t index;
  return resolve(vm_pop_int(in), true, &world, &index) ? pick(world->models, world->model_count, index) : nullptr;
}

// Takes the handles that script_links.clip_index makes, with the same bit for the persistent
// world.
KeyframeAnimation* vm_pop_anim_clip(ScriptInstance* in) {
  World* world;
  int32_t index;
  return resolve(vm_pop_int(in), true, &world, &index) ? pick(world->clips, world->clip_count, index) : nullptr;
}

SoundSample* vm_pop_sample(ScriptInstance* in) {
  World* world;
  int32_t index;
  return resolve(vm_pop_int(in), true, &world, &index) ? pick(world->samples, world->sample_count, index) : nullptr;
}

AiProfile* vm_pop_aiprof(ScriptInstance* in) {
  World* world;
  int32_t index;
  return resolve(vm_pop_int(in), false, &world, &index) ? pick(world->aiprofiles, world->aiprofile_count, index)
                                                        : nullptr;
}
