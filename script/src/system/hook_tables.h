// The three hook tables: filled at level start, emptied at level end.
#pragma once
#include <cstdint>

#include "script/events.h"

struct ObjectHook {
  GameObject* object;
  uint32_t serial;  // the object's serial when hooked: a reused slot no longer matches
  ScriptInstance* instance;
  int32_t hook_id;
  int32_t mask;
};

// A sector or face hook.
struct PlaceHook {
  const void* place;
  ScriptInstance* instance;
  int32_t hook_id;
  int32_t mask;
};

struct HookTables {
  ObjectHook objects[kScriptHookTableSize];
  int32_t object_count;
  PlaceHook sectors[kScriptHookTableSize];
  int32_t sector_count;
  PlaceHook faces[kScriptHookTableSize];
  int32_t face_count;
};
extern HookTables hook_tables;

// Drops every hook of the instances in instances[0..count-1]: their world is
// being freed.
void script_hooks_drop_instances(const ScriptInstance* instances, int32_t count);
