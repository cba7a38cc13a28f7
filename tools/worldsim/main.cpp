// worldsim: loads a compiled world and runs it for a number of frames with
// the engine's frame order (without input, cameras and drawing; sound is
// mixed into memory), printing the watched objects each frame, the traced
// voices and clip changes, and a hash of the run.
//
//   worldsim [--data DIR] FILE [--frames N] [--fake-clock MS] [--seed N] [--watch NAME]... [--movers]
//            [--trace sound,anim,player] [--input FILE.inp] [--restart]
//
// --input feeds an input script (docs/formats/input-script.md) to the first
// player through the default bindings; --restart lets a dead player restart.
//
// --movers sends every mover along its waypoints to the last and back, again and again.
// FILE is a path, or the name of a world in the worlds/ folder of the data.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/actors.h"
#include "engine/anim_sets.h"
#include "engine/collision.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/input.h"
#include "engine/player.h"
#include "engine/movers.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/scheduler.h"
#include "engine/sound_samples.h"
#include "engine/sound_sets.h"
#include "engine/world.h"
#include "g3d/services.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/input_script.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "script/system.h"
#include "tools/arguments.h"
#include "world_run.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: worldsim [--data DIR] FILE [--frames N] [--fake-clock MS] [--seed N] [--watch NAME]... "
               "[--movers] [--trace sound,anim,player] [--input FILE.inp] [--restart]\n");
  return 2;
}

int Report(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

bool ParseCount(const std::string& text, uint32_t* out) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || *end || text[0] == '-' || v > 1000000000ul) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

void StartEngine() {
  world_init();  // empties the section table: the registries register after it
  defs_texset_init();
  defs_aiprof_init();
  defs_sprite_init();
  defs_model_init();
  defs_install_load_hooks();
  defs_template_init();
  obj_init();
  sched_init();
  script_install_engine_hooks();
  script_init();
  coll_init();
  phys_install_entries();
  mover_install();
  actors_install();
  player_install();
  input_init();
  sdev_set_output(MixOutput::Memory);
  sdev_startup();
  sfx_samples_init();
  sfx_sets_init();
  aset_init();
}

// A comma list of sound and anim.
bool ParseTrace(const std::string& list, WorldRun* run) {
  size_t at = 0;
  while (at <= list.size()) {
    size_t end = list.find(',', at);
    std::string word = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (word == "sound") run->trace_sound = true;
    else if (word == "anim") run->trace_anim = true;
    else if (word == "player") run->trace_player = true;
    else return false;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return true;
}

void ShutDown() {
  input_shutdown();
  world_shutdown();
  aset_shutdown();
  sfx_sets_shutdown();
  sfx_samples_shutdown();
  sdev_shutdown();
  script_shutdown();
  sched_shutdown();
  coll_shutdown();
  obj_shutdown();
  defs_template_shutdown();
  defs_model_shutdown();
  defs_sprite_shutdown();
  defs_aiprof_shutdown();
  defs_texset_shutdown();
  sys_shutdown();
  RemoveFileLayer();
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("worldsim", argc, argv,
                             {{"--data", 1}, {"--frames", 1}, {"--fake-clock", 1}, {"--seed", 1}, {"--watch", 1}, {"--movers", 0},
                              {"--trace", 1}, {"--input", 1}, {"--restart", 0}}, &args) ||
      args.files.size() != 1)
    return Usage();
  std::string data;
  WorldRun run;
  std::string input;
  bool restart = false;
  uint32_t fake_ms = 0, seed = 1;
  for (const GivenOption& o : args.options) {
    if (o.name == "--data") data = o.values[0];
    else if (o.name == "--watch") run.watched.push_back(o.values[0]);
    else if (o.name == "--movers") run.movers = true;
    else if (o.name == "--input") input = o.values[0];
    else if (o.name == "--restart") restart = true;
    else if (o.name == "--trace") {
      if (!ParseTrace(o.values[0], &run)) return Usage();
    }
    else if (!ParseCount(o.values[0], o.name == "--frames" ? &run.frames : o.name == "--seed" ? &seed : &fake_ms))
      return Usage();
  }
  std::string path = args.files[0];
  if (path.find_first_of("/\\") == std::string::npos && std::filesystem::is_regular_file(path)) path = "./" + path;

  static HostServices services;
  sys_services_fill_defaults(&services);
  services.ReportMessage = Report;
  FileLayerOptions layer;
  layer.install_path = data.empty() ? nullptr : data.c_str();
  layer.program = "worldsim";
  FileLayerSetOptions(layer);
  InstallFileLayer(&services);
  sys_startup(&services);
  g3d_services = &services;
  if (fake_ms) PlatformClockSetFake(0, fake_ms);
  sys_srand(seed);
  StartEngine();

  World* world = world_alloc();
  world_current = world;
  if (!world || !world_load(world, path.c_str())) {
    std::fprintf(stderr, "worldsim: %s did not load\n", path.c_str());
    ShutDown();
    return 1;
  }
  // The host's part of a level start: the first player, the default bindings,
  // the player's input handler, and the input script.
  world_select_first_player(world);
  if (restart) eng_mode_word |= 1u;
  input_reset_bindings();
  input_acquire();
  input_add_handler(player_input_handler);
  if (!input.empty() && InputScriptQueue(input.c_str()) < 0) {
    std::fprintf(stderr, "worldsim: the input script %s cannot be read\n", input.c_str());
    ShutDown();
    return 1;
  }
  run.player_input = true;
  uint32_t hash = run_world(run, stdout);
  std::printf("hash %08x\n", hash);
  ShutDown();
  return 0;
}
