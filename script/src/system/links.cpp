#include "script/links.h"

#include <initializer_list>

#include "engine/anim_sets.h"
#include "engine/sound_samples.h"
#include "engine/world.h"
#include "g3d/keyframe.h"

namespace {

// The place of a record in the array of the world that holds it, with the
// persistent world's bit; -1 for none.
template <typename T>
int32_t place_of(const T* record, T*(World::*array), int32_t(World::*count)) {
  for (World* w : {world_loading, world_current, world_persistent}) {
    if (!record || !w || !(w->*array) || record < w->*array || record >= w->*array + w->*count) continue;
    return int32_t(record - w->*array) | (w->flags & WORLD_PERSISTENT ? WORLD_PERSISTENT_INDEX : 0);
  }
  return -1;
}

int32_t clip_index(const char* name) { return place_of(aset_clip_get(name), &World::clips, &World::clip_count); }
int32_t sample_index(const char* name) {
  return place_of(sfx_sample_get(name, 0), &World::samples, &World::sample_count);
}

constexpr ScriptLinks kDefaults = {clip_index, sample_index};

}  // namespace

ScriptLinks script_links = kDefaults;

void script_links_reset() { script_links = kDefaults; }
