// The demo content this build generates: models load their materials, bare
// names, from the data folder's texture sets.
#pragma once
#include <string>

#include "g3d/services.h"
#include "g3d/texture_set.h"

// A texture-set load hook reading WS_DATA_DIR/textures/<name>.
inline TextureSet* demo_texture_set(const char* name, int32_t, int32_t) {
  auto* set = static_cast<TextureSet*>(g3d_services->Allocate(sizeof(TextureSet)));
  std::string path = std::string(WS_DATA_DIR) + "/textures/" + name;
  if (set && !g3d_texset_read(path.c_str(), set, 0, 0)) {
    g3d_texset_free_contents(set);
    g3d_services->Free(set);
    return nullptr;
  }
  return set;
}
