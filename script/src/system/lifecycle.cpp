// The script system's start and end, level start and end, and the tick.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_model.h"
#include "engine/defs_template.h"
#include "engine/game_object.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/entries.h"
#include "engine/scheduler.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "script/compiler.h"
#include "script/events.h"
#include "script/links.h"
#include "script/natives.h"
#include "script/symtab.h"
#include "script/system.h"
#include "script/vm.h"
#include "src/natives/native_support.h"
#include "src/system/hook_tables.h"
#include "src/system/object_access.h"
#include "src/system/script_print.h"
#include "src/system/system_state.h"

// Zero-initialised, so until script_init makes the hash, script_program_get returns null.
ScriptSystem script_system;

void script_free_programs(World* world);
void script_free_instances(World* world);

int32_t script_now() { return static_cast<int32_t>(clock_game_ms); }

namespace {

constexpr int32_t kProgramHashBuckets = 256;
// The quoted record sizes of the memory report.
constexpr int32_t kProgramRecordBytes = 7608;
constexpr int32_t kInstanceRecordBytes = 5316;

// A timer record carries a handle, not a pointer. It is resolved only when the timer fires, so a
// timer whose handle no longer names an instance sends nothing.
int32_t timer_callback(int32_t, SchedPayload* payload) {
  if (!payload) return 1;
  const ScriptTimerRecord& t = payload->timer;
  if (ScriptInstance* in = script_instance_from_handle(t.handle)) {
    script_send_real(in, kEventTimer, kScriptPartyInstance, t.handle, kScriptPartyNone, 0, t.id, t.r1, t.r2, 0.0f,
                     0.0f);
  }
  return 1;
}

// The handle of a record got by name: its index in the array of the world that
// holds it, with 0x8000 in the persistent world; -1 when none holds it.
template <class T>
int32_t handle_of(const T* record, T* World::*array, int32_t World::*count) {
  // The record is matched by address against each world's array. The third record of the
  // persistent world's array gives 2 | 0x8000 = 0x8002.
  for (World* world : {world_loading, world_current, world_persistent}) {
    if (record && world && world->*array && record >= world->*array && record < world->*array + world->*count) {
      return static_cast<int32_t>(record - world->*array) |
             (script_world_is_persistent(world) ? kScriptPersistentHandle : 0);
    }
  }
  return -1;
}

int32_t texset_index(const char* name) {
  return handle_of(defs_texset_get(name, 0, 0), &World::texsets, &World::texset_count);
}
int32_t template_index(const char* name) {
  return handle_of(defs_template_get(name), &World::templates, &World::template_count);
}
int32_t model_index(const char* name) { return handle_of(defs_model_get(name, 0), &World::models, &World::model_count); }
int32_t aiprofile_index(const char* name) {
  return handle_of(defs_aiprof_get(name), &World::aiprofiles, &World::aiprofile_count);
}

// Three reals separated by blanks or commas; (0, 0, 0) unless all three are there.
ScriptValue parse_vector(const char* text) {
  float v[3];
  const char* p = text;
  for (float& c : v) {
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    c = std::strtof(p, &end);
    // strtof leaves end at p when it finds no number. "1, 2.5 3" gives (1, 2.5, 3), but "1 2"
    // fails at the third component and gives the zero vector, not (1, 2, 0).
    if (end == p) return script_value_vector(0.0f, 0.0f, 0.0f);
    p = end;
  }
  return script_value_vector(v[0], v[1], v[2]);
}

// An index or integer text: decimal, or hexadecimal written 0x...
int32_t parse_index(const char* text) {
  // Base 10 would stop at the x and read 0x1F as 0, so the prefix is skipped and the rest read in
  // base 16, giving 31. A leading zero does not mean octal: 010 is ten. Text without digits gives
  // 0.
  bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  return static_cast<int32_t>(hex ? std::strtoul(text + 2, nullptr, 16) : std::strtol(text, nullptr, 10));
}

// A declared variable from its text, by the declaration's kind.
void bind(ScriptInstance* in, const ScriptPropertyDesc& d, const char* text) {
  // The declaration names its variable by symbol id, which is looked up in the instance's own
  // table. Without such a symbol the text is dropped.
  ScriptSymbol* symbol = scc_symtab_get(in->vars, d.symbol);
  if (!symbol) return;
  ScriptValue value;
  switch (d.kind) {
    case kDeclReal: value = script_value_real(std::strtof(text, nullptr)); break;
    // Kinds given by name store the record's handle, or -1 when no world holds the record.
    case kDeclTemplate: value = script_value_int(template_index(text)); break;
    case kDeclClip: value = script_value_int(script_links.clip_index(text)); break;
    case kDeclSample: value = script_value_int(script_links.sample_index(text)); break;
    case kDeclTexset: value = script_value_int(texset_index(text)); break;
    case kDeclVector: value = parse_vector(text); break;
    case kDeclModel: value = script_value_int(model_index(text)); break;
    case kDeclAiProfile: value = script_value_int(aiprofile_index(text)); break;
    // Objects, sectors and faces come here too: their text is already an index, which
    // hook_declaration reads back.
    default: value = script_value_int(parse_index(text)); break;
  }
  scc_symbol_set_value(symbol, value);
}

// Must run after bind, because it takes the index from the variable's value. Only object, sector
// and face declarations lead to a hook, and the index counts in the current world's arrays.
void hook_declaration(ScriptInstance* in, const ScriptPropertyDesc& d) {
  const ScriptSymbol* symbol = scc_symtab_get(in->vars, d.symbol);
  World* world = world_current;
  if (!symbol || !world || symbol->value.tag != kScriptInt) return;
  int32_t index = script_value_as_int(symbol->value);
  if (index < 0) return;
  if (d.kind == kDeclObject && index < world->object_capacity) {
    script_hook_object(in, script_object_at(world, index), d.hook_id, d.mask);
  } else if (d.kind == kDeclSector && index < world->sector_count) {
    script_hook_sector(in, &world->sectors[index], d.hook_id, d.mask);
  } else if (d.kind == kDeclFace && index < world->face_count) {
    script_hook_face(in, &world->faces[index], d.hook_id, d.mask);
  }
}

// Persistent instances keep absolute game times through a level but time left
// across the clock reset between levels.
void shift_times(ScriptInstance* in, int32_t by) {
  // wake_time is a time only while sleeping. In the waiting state it holds an object index, which
  // must not be shifted.
  if (in->state == kStateSleeping) in->wake_time += by;
  if (in->flags & kScriptPeriodicArmed) in->timer_next += by;
  if (in->flags & kScriptOneshotArmed) in->oneshot_time += by;
  // Saved frames have a state and wake time of their own, so each sleeping one is shifted as well.
  for (int32_t f = 0; f < in->frame_count; ++f) {
    if (in->frames[f].state == kStateSleeping) in->frames[f].wake_time += by;
  }
}

// Runs at every level start, so declared variables with a default text go back to it each time.
// The times are made absolute before the start event, so that its handler and later ticks can
// compare them with the game clock.
void start_persistent(ScriptInstance* in) {
  if (script_system.persistent_times_left) shift_times(in, script_now());
  for (int32_t i = 0; i < in->program->decl_count; ++i) {
    const ScriptPropertyDesc& d = in->program->decls[i];
    if (d.default_text[0]) bind(in, d, d.default_text);
  }
  script_send(in, kEventInstanceStart, 0, 0, 0, 0, 0);
}

// Own texts are matched to non-fixed declarations only, so `text` does not advance over fixed
// ones. With declarations fixed, A, B, the variable A takes texts[0] and B takes texts[1]. This
// must agree with how script_instances_parse_section fills them. Fixed declarations take their
// default and are not hooked.
void start_level_instance(ScriptInstance* in) {
  int32_t text = 0;
  for (int32_t i = 0; i < in->program->decl_count; ++i) {
    const ScriptPropertyDesc& d = in->program->decls[i];
    if (d.flags & kDeclFixed) {
      if (d.default_text[0]) bind(in, d, d.default_text);
      continue;
    }
    const char* own = text < kScriptMaxDecls ? in->texts[text++] : "";
    if (own[0]) {
      bind(in, d, own);
    } else if (d.default_text[0]) {
      bind(in, d, d.default_text);
    }
    hook_declaration(in, d);
  }
  // Sent last, so the start handler finds every variable bound and every hook in place.
  script_send(in, kEventInstanceStart, 0, 0, 0, 0, 0);
}

// Timers come before the wake test, and the state is read after their events have run, so a timer
// handler that changes the state decides what the last step does. A disabled instance gets neither
// timers nor wakes from here.
void tick(ScriptInstance* in, int32_t now) {
  if (in->flags & kScriptDisabled) return;
  if ((in->flags & kScriptPeriodicArmed) && script_time_reached(now, in->timer_next)) {
    // The next time counts from now, not from the missed time, so a late tick causes no burst of
    // events: due at 1000 with period 100 and ticked at 1030, it is next due at 1130. It is set
    // before the send, so a handler that changes the timer has the last word.
    in->timer_next = now + in->timer_period;
    script_send(in, kEventPeriodicTimer, 0, 0, 0, 0, 0);
  }
  if ((in->flags & kScriptOneshotArmed) && script_time_reached(now, in->oneshot_time)) {
    // Disarmed before the event goes out. Clearing the flag afterwards would undo a new one-shot
    // armed by the handler.
    in->flags &= ~kScriptOneshotArmed;
    in->oneshot_time = 0;
    script_send(in, kEventTimer, 0, 0, 0, 0, 0);
  }
  // The wake time itself is excluded: a sleep until 500 goes on at 501 or later.
  if (in->state == kStateSleeping && script_time_reached(now, in->wake_time) && now != in->wake_time) {
    if (in->flags & kScriptTrace) script_printf("script %s: wakes", in->name);
    vm_run(in);
  } else if (in->state == kStateWaiting) {
    // An index that names no object in use (the world changed) waits for nothing.
    GameObject* object = script_object_at(world_current, in->wake_time);
    // Zero bits mean the object neither moves nor turns, so the script can go on.
    if (!object || script_object_mover_bits(object) == 0) {
      if (in->flags & kScriptTrace) script_printf("script %s: mover done", in->name);
      vm_run(in);
    }
  }
}

void memory_stats(const World* world, ScriptMemoryStats* stats) { script_memory_stats(world, stats); }

// Adds the marks to the flags that the instance took from its program. Returns null when the
// instance cannot be made.
ScriptInstance* create_marked(const char* program_name, int32_t marks) {
  ScriptInstance* in = script_instance_create(program_name);
  if (in) in->flags |= marks;
  return in;
}

}  // namespace

// The old hash is destroyed before the state is reset, since the reset would lose the pointer to
// it. If the new hash cannot be made, the globals made at the top are freed again, so a failed
// start leaves neither behind.
int script_init() {
  if (!script_globals_create()) return 0;
  hash_destroy(script_system.programs);
  script_system = ScriptSystem{};
  script_system.programs = hash_create(kProgramHashBuckets);
  if (!script_system.programs) {
    SYS_REPORT("the script system's program hash cannot be made");
    script_globals_free();
    return 0;
  }
  script_hooks_clear();
  sched_set_periodic(kScriptTimerSlot, timer_callback, 0, 2);
  world_register_section(world_words.programs, script_programs_parse_section);
  world_register_section(world_words.instances, script_instances_parse_section);
  return 1;
}

// Resetting the state also nulls the hash pointer. Programs belong to their worlds, not to the
// hash, and script_free_programs tests for the null pointer, so a world can still be freed after
// this.
void script_shutdown() {
  script_globals_free();
  hash_destroy(script_system.programs);
  script_system = ScriptSystem{};
  scc_free_node_pool();
}

// Lets the engine call the script system through a table of pointers. Installing it starts nothing
// by itself; script_init runs when the engine calls the init hook.
void script_install_engine_hooks() {
  ScriptHooks hooks{};
  hooks.init = script_init;
  hooks.shutdown = script_shutdown;
  hooks.level_start = script_level_start;
  hooks.level_end = script_level_end;
  hooks.tick_all = script_tick_all;
  hooks.free_world = script_free_world;
  hooks.memory_stats = memory_stats;
  hooks.instance_create = create_marked;
  hooks.object_hooked = script_object_hooked;
  hooks.object_timers = script_object_timers;
  hooks.send = script_send;
  hooks.send_real = script_send_real;
  hooks.broadcast = script_broadcast;
  hooks.broadcast_args = script_broadcast_args;
  hooks.object_event = script_object_event;
  hooks.object_event_real = script_object_event_real;
  hooks.sector_event = script_sector_event;
  hooks.sector_event_real = script_sector_event_real;
  hooks.face_event = script_face_event;
  hooks.face_event_real = script_face_event_real;
  hooks.use_event_bits = script_use_event_bits;
  script_hooks_install(hooks);
  eng_entries.script_trace_command = con_cmd_script_trace;
  eng_entries.script_disable_command = con_cmd_script_disable;
  eng_entries.script_list_command = con_cmd_list_scripts;
  eng_entries.script_dump_command = script_cmd_dump;
}

// Returns 0 when the level is already started, so start events are not sent twice without a
// script_level_end in between. Persistent instances start before those of the level.
int script_level_start() {
  if (script_system.level_started) return 0;
  script_system.level_started = true;
  if (World* world = world_persistent) {
    for (int32_t i = 0; i < world->instance_count; ++i) start_persistent(&world->instances[i]);
  }
  // Cleared only after the loop, because start_persistent reads it for each instance.
  script_system.persistent_times_left = false;
  // When the current world is the persistent one, its instances have already been started above.
  if (World* world = world_current; world && world != world_persistent) {
    for (int32_t i = 0; i < world->instance_count; ++i) start_level_instance(&world->instances[i]);
  }
  return 1;
}

// Can be called ahead of script_level_end, which calls it again; the flag keeps the event to one
// per level. It is set before the broadcast, so a handler that leads back here does not send the
// event again.
void script_level_end_announce() {
  if (!script_system.level_started || script_system.level_end_sent) return;
  script_system.level_end_sent = true;
  script_broadcast(kEventLevelEnd, 0, 0, 0, 0);
}

// The event goes out first, while hooks and level state still stand. Only then are the hooks
// cleared and the persistent instances made ready for a clock that starts anew.
void script_level_end() {
  if (!script_system.level_started) return;
  script_level_end_announce();
  script_system.level_end_sent = false;
  script_hooks_clear();
  nat_general_level_end();
  nat_ai_level_end();
  script_system.level_started = false;
  if (World* world = world_persistent) {
    int32_t now = script_now();
    for (int32_t i = 0; i < world->instance_count; ++i) {
      ScriptInstance* in = &world->instances[i];
      if (in->state == kStateWaiting) {  // its object belongs to the level that ends
        in->state = kStateIdle;
        // Dropping the frames and the stack abandons the suspended handler. Otherwise the stored
        // index would be tested against whatever object has that slot in the next level.
        in->frame_count = 0;
        in->stack_count = in->stack_floor = 0;
      }
      // A wake time of 5000 at a clock of 4200 becomes 800 left. If the next level starts at clock
      // 100, start_persistent turns that into 900.
      shift_times(in, -now);
    }
    script_system.persistent_times_left = true;
  }
}

void script_tick_all() {
  if (eng_level_state == 2) return;
  // Read once, so all instances in a pass are measured against the same time. The current world's
  // instances are ticked first.
  int32_t now = script_now();
  script_for_each_instance(true, [now](ScriptInstance* in) { tick(in, now); });
}

// Hooks go first because they point at instances, and instances go before the programs they point
// at. The hook step also needs the array and count, which script_free_instances clears.
void script_free_world(World* world) {
  if (!world) return;
  script_hooks_drop_instances(world->instances, world->instance_count);
  script_free_instances(world);
  script_free_programs(world);
}

// Uses the fixed record sizes above rather than sizeof, plus 4 bytes for each code word: one
// program of 100 words counts as 7608 + 400 = 8008 bytes.
void script_memory_stats(const World* world, ScriptMemoryStats* stats) {
  *stats = ScriptMemoryStats{};
  if (!world) return;
  stats->instance_count = world->instance_count;
  stats->instance_bytes = world->instance_count * kInstanceRecordBytes;
  stats->program_count = world->program_count;
  stats->program_bytes = world->program_count * kProgramRecordBytes;
  for (int32_t i = 0; i < world->program_count; ++i) stats->program_bytes += world->programs[i].code_count * 4;
}

// Prints the variables of one instance of the current world and returns 1, or prints a message and
// returns 0.
int script_cmd_dump(ConsoleCommand*, const char* text) {
  char* end = nullptr;
  long index = text ? std::strtol(text, &end, 10) : -1;
  World* world = world_current;
  if (!world) {
    con_print(CON_NO_LEVEL);
    return 0;
  }
  // end == text means that no digits were found. Characters after the number are ignored, so "12
  // x" dumps instance 12.
  if (!text || end == text || index < 0 || index >= world->instance_count ||
      !world->instances[index].program || !world->instances[index].vars) {
    con_print("usage: dump <instance index of the current world>");
    return 0;
  }
  const ScriptInstance& in = world->instances[index];
  script_printf("instance %ld: %s, program %s", index, in.name, in.program->name);
  for (int32_t i = 0; i < in.vars->count; ++i) {
    const ScriptSymbol& s = in.vars->entries[i];
    // The symbol table also holds unnamed entries, which are printed as literals.
    const char* name = s.name ? s.name : "(literal)";
    if (s.value.tag == kScriptReal) {
      script_printf("  %s = %g", name, static_cast<double>(script_value_as_real(s.value)));
    } else if (const char* t = script_value_text(s.value)) {
      script_printf("  %s = \"%s\"", name, t);
    } else {
      script_printf("  %s = %d", name, script_value_as_int(s.value));
    }
  }
  return 1;
}
