// worldsim: the level runner. Starts the engine as the game does, loads and
// begins a compiled level and runs it for a number of engine frames (without
// drawing; sound is mixed into memory), printing the console's lines, the
// watched objects each frame, the traced voices and clip changes, and a hash
// of the run; the level is ended after the last frame.
//
//   worldsim [--data DIR] FILE [--frames N] [--fake-clock MS] [--seed N] [--watch NAME]... [--movers]
//            [--trace sound,anim,player,ai,weapons] [--input FILE.inp] [--restart] [--developer] [--beam OBJECT]
//            [--fire TEMPLATE[:SECONDS]] [--music A-B]
//
// --fire makes the player fire the template every SECONDS (default 1) of game
// time through the weapon module, the shots carrying alarm.wav (so they make noise).
// --input feeds an input script (docs/formats/input-script.md) to the first
// player through the default bindings, and runs its console lines;
// --restart lets a dead player restart; --developer starts in developer mode;
// --music plays the numbered tracks A to B from the level's begin.
//
// --movers sends every mover along its waypoints to the last and back, again and again.
// FILE is a path, or the name of a world in the worlds/ folder of the data.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine_state.h"
#include "g3d/services.h"
#include "platform/clock.h"
#include "platform/file_kinds.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "tools/arguments.h"
#include "tools/level_host.h"
#include "world_run.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: worldsim [--data DIR] FILE [--frames N] [--fake-clock MS] [--seed N] [--watch NAME]... "
               "[--movers] [--trace sound,anim,player,ai,weapons] [--input FILE.inp] [--restart] [--developer]\n"
               "               [--beam OBJECT] [--fire TEMPLATE[:SECONDS]] [--music A-B]\n");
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

// A comma list of sound and anim.
bool ParseTrace(const std::string& list, WorldRun* run) {
  size_t at = 0;
  while (at <= list.size()) {
    size_t end = list.find(',', at);
    std::string word = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (word == "sound") run->trace_sound = true;
    else if (word == "anim") run->trace_anim = true;
    else if (word == "player") run->trace_player = true;
    else if (word == "ai") run->trace_ai = true;
    else if (word == "weapons") run->trace_weapons = true;
    else return false;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return true;
}

// TEMPLATE or TEMPLATE:SECONDS with SECONDS above 0.
bool ParseFire(const std::string& text, WorldRun* run) {
  size_t colon = text.find(':');
  run->fire_template = text.substr(0, colon);
  if (run->fire_template.empty()) return false;
  if (colon == std::string::npos) return true;
  const std::string seconds = text.substr(colon + 1);
  char* end = nullptr;
  float v = std::strtof(seconds.c_str(), &end);
  if (seconds.empty() || *end || !(v > 0.0f) || v > 1e6f) return false;
  run->fire_seconds = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("worldsim", argc, argv,
                             {{"--data", 1}, {"--frames", 1}, {"--fake-clock", 1}, {"--seed", 1}, {"--watch", 1}, {"--movers", 0},
                              {"--trace", 1}, {"--input", 1}, {"--restart", 0}, {"--developer", 0},
                              {"--beam", 1}, {"--fire", 1}, {"--music", 1}}, &args) ||
      args.files.size() != 1)
    return Usage();
  std::string data;
  WorldRun run;
  LevelHostOptions host_options;
  bool restart = false;
  uint32_t fake_ms = 0, seed = 1;
  for (const GivenOption& o : args.options) {
    if (o.name == "--data") data = o.values[0];
    else if (o.name == "--watch") run.watched.push_back(o.values[0]);
    else if (o.name == "--movers") run.movers = true;
    else if (o.name == "--input") host_options.input = o.values[0];
    else if (o.name == "--developer") host_options.developer = true;
    else if (o.name == "--beam") host_options.beam = o.values[0];
    else if (o.name == "--music") {
      if (!LevelHost::ParseMusic(o.values[0], &host_options)) return Usage();
    }
    else if (o.name == "--restart") restart = true;
    else if (o.name == "--fire") {
      if (!ParseFire(o.values[0], &run)) return Usage();
    }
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
  LevelHost host;
  if (!host.Start(&services, host_options, true)) {
    host.Stop();
    sys_shutdown();
    RemoveFileLayer();
    return 1;
  }
  if (!host.Enter(path.c_str())) {
    std::fprintf(stderr, "worldsim: %s did not load\n", path.c_str());
    host.Stop();
    sys_shutdown();
    RemoveFileLayer();
    return 1;
  }
  if (restart) eng_mode_word |= ENG_MODE_RESTART_AT_START;
  uint32_t hash = run_world(run, &host, stdout);
  std::printf("hash %08x\n", hash);
  host.Stop();
  sys_shutdown();
  RemoveFileLayer();
  return 0;
}
