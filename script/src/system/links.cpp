#include "script/links.h"

namespace {

GameObject* no_object(World*, int32_t) { return nullptr; }
int32_t no_slots(const World*) { return 0; }
int32_t minus_one(const GameObject*) { return -1; }
uint32_t no_serial(const GameObject*) { return 0; }
ScriptInstance* no_script(const GameObject*, int32_t) { return nullptr; }
void no_mark(GameObject*) {}
int32_t no_mover(const GameObject*) { return 0; }
void no_timers(GameObject*, int32_t, bool* periodic, bool* oneshot) { *periodic = *oneshot = false; }
int32_t not_found(const char*) { return -1; }

constexpr ScriptLinks kDefaults = {
    no_object, no_slots,  minus_one, no_serial, minus_one, no_script, no_mark, no_mover, no_timers,
    not_found, not_found, not_found,
};

}  // namespace

ScriptLinks script_links = kDefaults;

void script_links_reset() { script_links = kDefaults; }
