// Mutated part-type files read into a catalogue that hashes, finds and frees
// its types without reading or writing out of bounds; every other file a
// block names opens empty.
#include <cstdint>

#include "../../g3d/fuzz/memory_file.h"
#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "game/category_colours.h"
#include "game/part_type.h"

namespace {

const uint8_t kNothing[1] = {0};

memory_file::Block choose_block(const char* name) {
  if (memory_file::has_extension(name, ".prt")) return memory_file::input;
  return {kNothing, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (!started) {
    memory_file::choose = choose_block;
    aset_init();
    sfx_sets_init();
    InitCategoryColours();
    started = true;
  }
  PartCatalogueReadFile("fuzz.prt");
  PartCatalogueHash();
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) FindPartType(gPartCatalogue.types[i]->name.text);
  PartCatalogueFree();
  return 0;
}
