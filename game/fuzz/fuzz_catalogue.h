// A small catalogue for the design and profile fuzz targets, served from
// memory: a hull, a tank that chains into tanks, a mirrorable wheel and a
// locked type, and two missions. Every other file opens empty.
#pragma once
#include <cstring>
#include <string>

#include "../../g3d/fuzz/memory_file.h"
#include "../tests/fixture_models.h"
#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "game/category_colours.h"
#include "game/missions.h"
#include "game/part_type.h"

namespace fuzz_catalogue {

inline const std::string kParts =
    "part hull\ncategory hull\nmodel s1.mdl\nend\n"
    "part tank\ncategory tank\nmodel s1.mdl\nend\n"
    "part wheel\ncategory wheel\nmodel s2.mdl s2.mdl\nend\n"
    "part locked one\nreward\ncategory tank\nmodel s1.mdl\nend\n";
inline const std::string kMissions = "mission one\nend\nmission \"two b\"\nbonus\nend\n";
inline const std::string kTankSocket = FixtureModelText({{-1, false, 16, 0, 0, 0}, {0, true, 1, 0, 0, 1}, {1, false, 1, 1, 0, 0}});
inline const std::string kWheelSocket = FixtureModelText({{-1, false, 16, 0, 0, 0}, {0, true, 1, 0, 0, 1}, {1, false, 4, 1, 0, 0}});
inline const uint8_t kNothing[1] = {0};
inline const char* input_extension = ".dsn";

inline memory_file::Block text(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

inline memory_file::Block choose(const char* name) {
  if (memory_file::has_extension(name, input_extension)) return memory_file::input;
  if (memory_file::has_extension(name, ".prt")) return text(kParts);
  if (memory_file::has_extension(name, ".msn")) return text(kMissions);
  if (std::strcmp(name, "s1.mdl") == 0) return text(kTankSocket);
  if (std::strcmp(name, "s2.mdl") == 0) return text(kWheelSocket);
  return {kNothing, 0};
}

// Once: the slot tables, the catalogue and the missions.
inline void start(const char* extension) {
  static bool started = false;
  if (started) return;
  input_extension = extension;
  memory_file::choose = choose;
  aset_init();
  sfx_sets_init();
  InitCategoryColours();
  PartCatalogueReadFile("fuzz.prt");
  PartCatalogueHash();
  MissionListReadFile("fuzz.msn");
  started = true;
}

}  // namespace fuzz_catalogue
