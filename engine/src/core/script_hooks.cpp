/*
 * Holds the table of function pointers through which scripting is reached, and fills it with
 * handlers that do nothing until real ones are installed. Installing copies a given table entry by
 * entry and puts the default wherever an entry is null, so callers can call through the table
 * without testing for null. Resetting brings back the full set of defaults.
 */
#include "engine/script_hooks.h"

namespace {

int no_init() { return 1; }
void no_shutdown() {}
int no_level_start() { return 1; }
void no_level_end() {}
void no_tick_all() {}
void no_free_world(World*) {}
// The stats are cleared so that a caller reads zeros and not whatever its struct held before.
void no_memory_stats(const World*, ScriptMemoryStats* stats) {
  if (stats) *stats = ScriptMemoryStats{};
}
ScriptInstance* no_instance_create(const char*, int32_t) { return nullptr; }
bool no_object_hooked(const GameObject*) { return false; }
void no_object_timers(GameObject*) {}
void no_send(ScriptInstance*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
// Answers with the no-answer marker, whereas the event defaults below answer with a plain number.
float no_send_real(ScriptInstance*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float,
                   float, float, float) {
  return kScriptNoAnswer;
}
void no_broadcast(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void no_broadcast_args(int32_t, int32_t, int32_t, int32_t, int32_t, float, float, float, float) {}
void no_object_event(GameObject*, GameObject*, int32_t) {}
// Without handlers the damage amount passes unchanged.
float no_object_event_real(GameObject*, GameObject*, int32_t event, float r1, float, float, float) {
  // A damage event with r1 = 25 gives 25; another event with the same r1 gives 0.
  return event == kEventDamage ? r1 : 0.0f;
}
void no_sector_event(Sector*, GameObject*, int32_t) {}
float no_sector_event_real(Sector*, GameObject*, int32_t, float, float, float, float) { return 0.0f; }
void no_face_event(Face*, GameObject*, int32_t) {}
float no_face_event_real(Face*, GameObject*, int32_t, float, float, float, float) { return 0.0f; }
uint32_t no_use_event_bits(const GameObject*, const Face*) { return 0; }

// Each entry needs a function here: one left out would be null, and an install that also lacks it
// would leave a null pointer in the table. The initializers have to follow the order in which
// ScriptHooks declares its members.
constexpr ScriptHooks kDefaults = {
    .init = no_init,
    .shutdown = no_shutdown,
    .level_start = no_level_start,
    .level_end = no_level_end,
    .tick_all = no_tick_all,
    .free_world = no_free_world,
    .memory_stats = no_memory_stats,
    .instance_create = no_instance_create,
    .object_hooked = no_object_hooked,
    .object_timers = no_object_timers,
    .send = no_send,
    .send_real = no_send_real,
    .broadcast = no_broadcast,
    .broadcast_args = no_broadcast_args,
    .object_event = no_object_event,
    .object_event_real = no_object_event_real,
    .sector_event = no_sector_event,
    .sector_event_real = no_sector_event_real,
    .face_event = no_face_event,
    .face_event_real = no_face_event_real,
    .use_event_bits = no_use_event_bits,
};

// All three arguments must deduce the same function type, so pairing an entry with a default of
// another signature does not compile.
template <typename Fn>
void take(Fn* slot, Fn given, Fn fallback) {
  *slot = given ? given : fallback;
}

}  // namespace

// Begins as a copy of the defaults, so the entries can be called before any install.
ScriptHooks script_hooks = kDefaults;

// Replaces the whole table and does not add to an earlier install. If one install sets send and a
// second sets only tick_all, send is back at its default afterwards. A new member of ScriptHooks
// needs its own line here, or it keeps its old value whatever the caller passes.
void script_hooks_install(const ScriptHooks& h) {
  ScriptHooks& s = script_hooks;
  const ScriptHooks& d = kDefaults;
  take(&s.init, h.init, d.init);
  take(&s.shutdown, h.shutdown, d.shutdown);
  take(&s.level_start, h.level_start, d.level_start);
  take(&s.level_end, h.level_end, d.level_end);
  take(&s.tick_all, h.tick_all, d.tick_all);
  take(&s.free_world, h.free_world, d.free_world);
  take(&s.memory_stats, h.memory_stats, d.memory_stats);
  take(&s.instance_create, h.instance_create, d.instance_create);
  take(&s.object_hooked, h.object_hooked, d.object_hooked);
  take(&s.object_timers, h.object_timers, d.object_timers);
  take(&s.send, h.send, d.send);
  take(&s.send_real, h.send_real, d.send_real);
  take(&s.broadcast, h.broadcast, d.broadcast);
  take(&s.broadcast_args, h.broadcast_args, d.broadcast_args);
  take(&s.object_event, h.object_event, d.object_event);
  take(&s.object_event_real, h.object_event_real, d.object_event_real);
  take(&s.sector_event, h.sector_event, d.sector_event);
  take(&s.sector_event_real, h.sector_event_real, d.sector_event_real);
  take(&s.face_event, h.face_event, d.face_event);
  take(&s.face_event_real, h.face_event_real, d.face_event_real);
  take(&s.use_event_bits, h.use_event_bits, d.use_event_bits);
}

void script_hooks_reset() { script_hooks = kDefaults; }
