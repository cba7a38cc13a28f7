// The object natives that the machinery itself needs.
#include "engine/world.h"
#include "src/system/object_access.h"
#include "script/natives.h"
#include "script/program.h"
#include "script/vm.h"
#include "src/system/script_print.h"

namespace {

// A moving or turning mover makes the running instance wait until its mode
// bits clear; wake_time holds the object's index.
void nat_obj_wait_mover(ScriptInstance* in) {
  int32_t index = vm_pop_int(in);
  GameObject* object = script_object_at(world_current, index);
  if (!object || script_object_mover_bits(object) == 0) return;
  in->state = kStateWaiting;
  in->wake_time = index;
  if (in->flags & kScriptTrace) script_printf("script %s: waits for the mover of object %d", in->name, index);
}

}  // namespace

void script_register_object_natives(ScriptSymbolTable* table) {
  script_register_native(table, nat_obj_wait_mover, "obj_wait_mover");
}
