#include "tools/level_host.h"

#include <cstring>

#include "engine/beams.h"
#include "engine/camera.h"
#include "engine/console.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/item_table.h"
#include "engine/items.h"
#include "engine/lifecycle.h"
#include "engine/music.h"
#include "engine/player.h"
#include "engine/portal.h"
#include "engine/probe.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "platform/input_script.h"
#include "platform/random.h"
#include "platform/sound_device.h"
#include "platform/track_player.h"
#include "script/host_commands.h"
#include "script/symtab.h"
#include "script/system.h"

namespace {

constexpr const char* kItemTable = "items.itm";
// The render settings of a level: vertex lighting added, full detail, Gouraud, perspective.
constexpr int32_t kDetail = 4, kShading = 3, kTexture = 1;
// The beam of --beam: a bright red palette index, half-width in world units.
constexpr uint32_t kBeamColour = 2;
constexpr float kBeamWidth = 0.03f;

FILE* console_out = stdout;

int PrintConsoleLine(const char* text) {
  std::fprintf(console_out, "%s\n", text);
  return 0;
}

// The game's commands: the item commands change the player's items as in the
// game (there is no HUD here to tell); the others do nothing, so that level
// scripts compile and run.
void RegisterHostCommands() {
  ScriptNative handlers[kHostCommandCount] = {};
  for (int32_t i = 0; i < kHostCommandCount; ++i) {
    const char* name = kHostCommands[i].name;
    if (std::strcmp(name, "item_set") == 0) handlers[i] = nat_attr_set;
    if (std::strcmp(name, "item_add") == 0) handlers[i] = nat_attr_add;
    if (std::strcmp(name, "item_enable") == 0) handlers[i] = nat_attr_set_flag;
  }
  script_register_host_commands(script_globals(), handlers);
}

GameObject* object_named(const std::string& name) {
  World* w = world_current;
  for (int32_t i = 0; i <= w->object_highest && i < w->object_capacity; ++i)
    if (w->objects[i].klass != OBJ_CLASS_FREE && name == w->objects[i].name) return &w->objects[i];
  return nullptr;
}

}  // namespace

bool LevelHost::Start(HostServices* services, const LevelHostOptions& options, bool headless_sound) {
  options_ = options;
  console_out = options.console ? options.console : stdout;
  if (headless_sound) sdev_set_output(MixOutput::Memory);
  sound_ = sdev_startup();
  script_install_engine_hooks();
  if (options_.developer) eng_option_word |= ENG_OPTION_DEVELOPER;
  bool ok = eng_init(services);
  // The game's own commands when given, else the tools' (the item commands act, the others do nothing).
  if (ok && options_.register_commands) options_.register_commands();
  else if (ok) RegisterHostCommands();
  // Engine start clears the option word; developer mode is set again before
  // the console registers its commands.
  if (options_.developer) eng_option_word |= ENG_OPTION_DEVELOPER;
  ok = ok && cam_init();
  ok = ok && input_init();
  if (ok) {
    con_init(64);
    con_ring_init(16);
  }
  if (!eng_load_persistent_world(ENG_PERSISTENT_WORLD))
    std::fprintf(stderr, "the persistent world %s did not load\n", ENG_PERSISTENT_WORLD);
  if (item_table_define_kinds(kItemTable) < 0) std::fprintf(stderr, "the item table %s cannot be read\n", kItemTable);
  con_set_hooks(PrintConsoleLine, PrintConsoleLine);  // status lines are printed too
  input_add_handler(player_input_handler);
  input_add_handler(weapon_input_handler);
  started_ = ok;
  if (ok && !options_.input.empty() && InputScriptQueue(options_.input.c_str()) < 0) {
    std::fprintf(stderr, "the input script %s cannot be read\n", options_.input.c_str());
    return false;
  }
  return ok;
}

bool LevelHost::Enter(const char* level) {
  eng_set_difficulty(options_.difficulty);
  input_reset_bindings();
  weapon_bind_fire_keys();
  if (!eng_load_level(level)) return false;
  // The design would choose the use events of the two use modes; here every one is allowed.
  probe.mask_a = probe.mask_b = PROBE_ALL_USE_BITS;
  portal_set_render_flags(portal_render_flags | PORTAL_VERTEX_LIGHTS);
  portal_set_detail(kDetail);
  portal_set_mode(kShading);
  portal_set_option(kTexture);
  cam_level_start();
  cam_switch_to(CAM_SLOT_CHASE);
  eng_level_begin();
  if (!options_.beam.empty()) {
    GameObject* source = object_named(options_.beam);
    if (!source)
      std::fprintf(stderr, "no beam: %s names no object of the level\n", options_.beam.c_str());
    else if (!beam_create(world_current, source, nullptr, kBeamColour, kBeamWidth))
      std::fprintf(stderr, "no beam from %s: no memory for the beam table\n", options_.beam.c_str());
  }
  if (options_.music_first > 0)
    music_play_range(options_.music_first, options_.music_last, options_.music_first, false);
  return eng_level_state != 0;
}

int LevelHost::Frame(uint32_t frame) {
  char line[128];
  while (InputScriptTakeConsoleLine(frame, line, sizeof line)) con_execute(line);
  return eng_frame();
}

void LevelHost::Leave() { eng_level_end(); }

bool LevelHost::ParseMusic(const std::string& text, LevelHostOptions* options) {
  int first = 0, last = 0;
  char tail = 0;
  int n = std::sscanf(text.c_str(), "%d-%d%c", &first, &last, &tail);
  if (n == 1 && text.find('-') == std::string::npos) last = first;
  else if (n != 2) return false;
  if (first < kTrackFirst || last > kTrackLast || last < first) return false;
  options->music_first = first;
  options->music_last = last;
  return true;
}

void LevelHost::Stop() {
  // The game's engine stop: the level ends before the persistent world is freed.
  eng_level_end();
  eng_free_persistent_world();
  con_ring_disable();
  con_shutdown();
  input_shutdown();
  cam_shutdown();
  eng_shutdown();
  InputScriptClearConsoleLines();
  if (sound_) sdev_shutdown();
  sound_ = false;
  started_ = false;
}

namespace {

struct StateHash {
  uint32_t h = 2166136261u;
  template <typename T>
  void Mix(const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof value; ++i) h = (h ^ p[i]) * 16777619u;
  }
};

bool HasHealth(int32_t klass) {
  return klass == OBJ_CLASS_CREATURE || klass == OBJ_CLASS_PLAYER || klass == OBJ_CLASS_CORPSE;
}

}  // namespace

uint32_t LevelStateHash() {
  StateHash s;
  const World* w = world_current;
  for (int32_t i = 0; w && i <= w->object_highest && i < w->object_capacity; ++i) {
    const GameObject& o = w->objects[i];
    if (o.klass == OBJ_CLASS_FREE) continue;
    s.Mix(o.index);
    s.Mix(o.klass);
    s.Mix(o.flags);
    s.Mix(o.position);
    s.Mix(o.orientation.x_row);
    s.Mix(o.orientation.y_row);
    s.Mix(o.orientation.z_row);
    if (o.motion_kind == OBJ_MOTION_PHYSICS) s.Mix(o.phys.velocity);
    if (HasHealth(o.klass)) s.Mix(o.actor.health);
    s.Mix(o.controller_kind);
  }
  if (player_current_object)
    for (int32_t n = 0; n < ITEM_KIND_COUNT; ++n) s.Mix(attr_get(player_current_object, n));
  if (cam_current) {
    s.Mix(cam_current->position);
    s.Mix(cam_current->angles);
  }
  s.Mix(sys_rand());
  s.Mix(eng_frame_counter);
  return s.h;
}
