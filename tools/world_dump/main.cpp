// world_dump: loads a compiled world file through the engine and prints its
// counts, the sections this program skipped, and each sector's face run and
// portal links; --faces adds every face, --check tests the guarantees of
// compiled geometry and names each one broken (exit 1); --objects lists the
// object lines with what became of them at the difficulty and mode bit given.
//
//   world_dump [--data DIR] FILE [--faces] [--check] [--objects [--difficulty N] [--mode-bit]]
//
// FILE is a path, or the name of a world in the worlds/ folder of the data.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/clouds.h"
#include "engine/defs_aiprof.h"
#include "engine/defs_hooks.h"
#include "engine/defs_model.h"
#include "engine/defs_sprite.h"
#include "engine/defs_template.h"
#include "engine/defs_texset.h"
#include "engine/engine_state.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "g3d/services.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"
#include "tools/arguments.h"
#include "world_report.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: world_dump [--data DIR] FILE [--faces] [--check] [--objects [--difficulty N] [--mode-bit]]\n");
  return 2;
}

int Report(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

void ShutDown() {
  world_shutdown();
  cloud_shutdown();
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
  if (!tools::SplitArguments("world_dump", argc, argv,
                             {{"--data", 1}, {"--faces", 0}, {"--check", 0}, {"--objects", 0}, {"--difficulty", 1},
                              {"--mode-bit", 0}},
                             &args) ||
      args.files.size() != 1)
    return Usage();
  std::string data;
  bool faces = false, check = false, objects = false;
  for (const GivenOption& o : args.options) {
    if (o.name == "--data") data = o.values[0];
    else if (o.name == "--faces") faces = true;
    else if (o.name == "--check") check = true;
    else if (o.name == "--objects") objects = true;
    else if (o.name == "--mode-bit") eng_mode_word |= 1;
    else if (o.values[0] == "0" || o.values[0] == "1" || o.values[0] == "2") eng_difficulty = o.values[0][0] - '0';
    else return Usage();
  }
  // A file in the current folder is read from there; another bare name is looked
  // up by its kind (worlds/ under the base paths).
  std::string path = args.files[0];
  if (path.find_first_of("/\\") == std::string::npos && std::filesystem::is_regular_file(path)) path = "./" + path;
  const char* file = path.c_str();

  static HostServices services;
  sys_services_fill_defaults(&services);
  services.ReportMessage = Report;
  FileLayerOptions layer;
  layer.install_path = data.empty() ? nullptr : data.c_str();
  layer.program = "world_dump";
  FileLayerSetOptions(layer);
  InstallFileLayer(&services);
  sys_startup(&services);
  g3d_services = &services;
  world_init();  // empties the section table: the registries register after it
  defs_texset_init();
  defs_aiprof_init();
  defs_sprite_init();
  defs_model_init();
  defs_install_load_hooks();
  defs_template_init();
  obj_init();
  cloud_init();  // the cloud keys of object lines

  std::vector<SkippedSection> skipped;
  World* world = world_alloc();
  world_current = world;
  std::vector<ObjectLine> object_lines;
  if (!world || !find_skipped_sections(file, &skipped) || (objects && !find_object_lines(file, &object_lines)) ||
      !world_load(world, file)) {
    std::fprintf(stderr, "world_dump: %s did not load\n", file);
    ShutDown();
    return 1;
  }
  print_world(stdout, file, *world, skipped, faces);
  if (objects) print_objects(stdout, *world, object_lines);
  int rc = 0;
  if (check) {
    std::vector<std::string> failures = check_world(*world);
    for (const std::string& f : failures) std::printf("check: %s\n", f.c_str());
    std::printf("check: %s\n", failures.empty() ? "passed" : (std::to_string(failures.size()) + " failed").c_str());
    rc = failures.empty() ? 0 : 1;
  }
  ShutDown();
  return rc;
}
