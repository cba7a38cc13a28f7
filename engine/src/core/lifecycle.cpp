// The start and shutdown of every engine module, the worlds' loads, the level
// calls and the frame and render order.
#include "engine/lifecycle.h"

#include <cstdio>

#include "engine/actors.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/anim_sets.h"
#include "engine/animators.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/clouds.h"
#include "engine/collision.h"
#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/host_hooks.h"
#include "engine/input.h"
#include "engine/items.h"
#include "engine/movers.h"
#include "engine/music.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/pickups.h"
#include "engine/player.h"
#include "engine/portal.h"
#include "engine/probe.h"
#include "engine/scheduler.h"
#include "engine/script_hooks.h"
#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "engine/sound_voices.h"
#include "engine/weapons.h"
#include "engine/world.h"

HostServices* eng_services = nullptr;
bool eng_started = false;
bool eng_level_started = false;
// Optional; when set it is called with a step's name just before that step runs.
void (*eng_trace_hook)(const char* step) = nullptr;

namespace {

void trace(const char* step) {
  if (eng_trace_hook) eng_trace_hook(step);
}

// The engine's own entries of the lower modules: physics, actors, players,
// movers and the commands always registered.
void install_entries() {
  phys_install_entries();
  actors_install();
  player_install();
  mover_install();
  con_commands_install();
}

}  // namespace

// Starts the modules in order. Each call stands left of the &&, so a failure does not skip the
// ones after it; it only makes the result false.
bool eng_init(HostServices* services) {
  eng_services = services;
  bool ok = sched_init();
  ok = world_init() && ok;  // empties the section table: the registries register after it
  ok = portal_init() && ok;
  ok = coll_init() && ok;
  ok = obj_init() && ok;
  ok = script_hooks.init() && ok;
  ok = aictl_init() && ok;
  ok = defs_sprite_init() && ok;
  ok = cloud_init() && ok;
  ok = aset_init() && ok;
  ok = defs_aiprof_init() && ok;
  ok = sfx_sets_init() && ok;
  ok = defs_texset_init() && ok;
  ok = defs_template_init() && ok;
  ok = defs_model_init() && ok;
  ok = animator_init() && ok;
  // Only fills in eng_entries. The commands themselves are registered later, when
  // con_register_commands runs.
  install_entries();
  pickups_install();
  sfx_samples_init();
  music_init();
  weapon_init();
  // This clears eng_option_word too, so options have to be set after eng_init, and the developer
  // option before the commands are registered.
  eng_clear_state_words();
  eng_started = ok;
  return ok;
}

// Takes the modules down in the reverse of their start order, with the world and the scheduler
// last.
void eng_shutdown() {
  music_shutdown();
  sfx_samples_shutdown();
  defs_model_shutdown();
  defs_template_shutdown();
  defs_texset_shutdown();
  sfx_sets_shutdown();
  defs_aiprof_shutdown();
  aset_shutdown();
  cloud_shutdown();
  defs_sprite_shutdown();
  aictl_shutdown();
  script_hooks.shutdown();
  obj_shutdown();
  coll_shutdown();
  world_shutdown();
  sched_shutdown();
  eng_started = false;
}

bool eng_load_persistent_world(const char* file_name) {
  World* world = world_alloc();
  world_persistent = world;
  if (!world) return false;
  world->flags |= 1u;
  // world_load frees the world and clears the pointer on failure.
  bool ok = world_load(world, file_name) != 0;
  // This also means that loading the persistent world while a level is running would make the
  // level look unloaded to code such as con_level_player.
  world_level_loaded = false;  // the persistent world is no level
  return ok;
}

void eng_free_persistent_world() {
  if (!world_persistent) return;
  world_free(world_persistent);
  world_persistent = nullptr;
}

// Loads the world, picks its first player and starts the level modules. If the load fails,
// world_current is null again and nothing has been started.
bool eng_load_level(const char* file_name) {
  World* world = world_alloc();
  world_current = world;  // objects load into the current world
  if (!world || !world_load(world, file_name)) {
    world_current = nullptr;
    return false;
  }
  clock_reset();
  world_select_first_player(world);
  if (!eng_level_start()) return false;
  // The second reset drops the time the level start took, so the first update does not count it.
  clock_reset();
  eng_level_state = 1;
  return true;
}

// Brings each module to its state for a new level. Needs world_current to be set, since the
// runtime reset works on it; the frame stamp goes back to 1 just before that.
bool eng_level_start() {
  eng_frame_counter = 0;
  eng_frame_stamp = 1;
  trace("world");
  world_reset_runtime(world_current);
  trace("scheduler");
  sched_level_start();
  trace("animators");
  animator_level_start();
  trace("ai");
  aictl_level_start();
  trace("voices");
  sfx_voices_level_start(8);
  trace("scripts");
  script_hooks.level_start();
  trace("input");
  input_acquire();
  trace("hearing");
  noise_level_start();
  trace("portal");
  portal_level_start();
  trace("probe");
  probe_level_start();
  trace("weapons");
  weapon_reset();
  // Allows eng_level_end to do its work.
  eng_level_started = true;
  return true;
}

void eng_show_level_message() {
  // Room for 128 characters and the terminator; a longer name is cut.
  char text[129];
  std::snprintf(text, sizeof text, "%s: %s", "Level", world_current ? world_current->name : "");
  ShowLevelMessage(text, "Mission");
}

// Tells the scripts that the level begins: first one broadcast, then a start event for each object
// with a script, in index order.
void eng_level_begin() {
  clock_reset();
  attr_level_reset(player_current_object);
  script_hooks.broadcast(kEventLevelStarted, kScriptPartyNone, 0, kScriptPartyNone, 0);
  World* w = world_current;
  // object_highest is an index in use, hence the <=, and the capacity is a second bound. Both are
  // read on each pass, so an object that a start script adds further up gets its own start event
  // too.
  for (int32_t i = 0; w && i <= w->object_highest && i < w->object_capacity; ++i) {
    GameObject* o = &w->objects[i];
    if (o->klass == OBJ_CLASS_FREE) continue;
    if (o->script)
      script_hooks.send(o->script, kEventObjectStart, kScriptPartyObject, o->handle, kScriptPartyNone, 0, 0);
    // Comes after the creature's start event, so the scaling applies to whatever health the script
    // left.
    if (o->klass == OBJ_CLASS_CREATURE) obj_scale_health_difficulty(o);
  }
  eng_show_level_message();
  // Keeps the time spent in the scripts and the message out of the first frame.
  clock_reset();
}

// Does nothing unless a level was started, so a second call is harmless.
void eng_level_end() {
  if (!eng_level_started) return;
  trace("music");
  music_stop();
  trace("hearing");
  noise_level_end();
  trace("input");
  input_release();
  trace("scripts");
  // Scripts end before the world is unloaded, while the level's objects still exist.
  script_hooks.level_end();
  trace("voices");
  sfx_voices_level_end();
  trace("world");
  world_unload_level();
  trace("ai");
  aictl_level_end();
  trace("animators");
  animator_level_end();
  trace("scheduler");
  sched_level_end();
  trace("overlays");
  player_overlays_free();
  eng_level_state = 0;
  eng_mode_word = 0;
  eng_level_started = false;
}

// Advances the game by one frame. Returns 1 when frozen and 0 otherwise.
int eng_frame() {
  // While frozen only the clock, animators and objects run, and neither the frame counter nor the
  // stamp moves. The clock still has to be updated, as the other two take its step.
  if (eng_mode_word & ENG_MODE_FROZEN) {
    trace("clock");
    clock_update();
    trace("animators");
    animator_update_all(clock_delta_s);
    trace("objects");
    obj_update_all(clock_delta_s, clock_delta_ms);
    trace("console");
    con_mark_seen();
    return 1;
  }
  ++eng_frame_counter;
  eng_next_frame_stamp();
  trace("music");
  music_update(0);
  trace("clock");
  // Has to come before the sound, animator, input and object updates, which are passed this
  // frame's step.
  clock_update();
  trace("sound");
  sfx_update(clock_delta_s);
  trace("scheduler");
  sched_update();
  trace("ai");
  aictl_update_all();
  trace("animators");
  animator_update_all(clock_delta_s);
  trace("input");
  input_update(clock_delta_s, clock_delta_ms);
  trace("objects");
  obj_update_all(clock_delta_s, clock_delta_ms);
  trace("scripts");
  script_hooks.tick_all();
  trace("console");
  // Last, so lines printed during the frame count as seen, while those printed afterwards stay
  // unseen until the next frame ends.
  con_mark_seen();
  return 0;
}

void eng_render() {
  if (eng_mode_word & ENG_MODE_FROZEN) return;
  // Drawing gets a stamp of its own, so marks made with the update's stamp do not count as made in
  // this pass. It advances even without a camera.
  eng_next_frame_stamp();
  if (!cam_current) return;
  trace("camera");
  // The pointer difference is the slot number, so cam_current has to point into cam_slots.
  cam_update(int32_t(cam_current - cam_slots));
  trace("render");
  cam_render();
}
