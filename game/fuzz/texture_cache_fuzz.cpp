// Mutated base and mask texture sets recoloured through the texture cache:
// masks of other sizes, image and level counts never make it read or write
// outside a surface, and every copy and slot is freed. The input's first byte
// splits it into the base set and the mask set; the next two are the colours
// of a recolouring.
#include <cstdint>
#include <cstring>
#include <vector>

#include "../../g3d/fuzz/memory_file.h"
#include "g3d/color_map.h"
#include "game/texture_cache.h"

namespace {

std::vector<uint8_t> shade_map;
memory_file::Block base_block, mask_block;

void PutWord(std::vector<uint8_t>* v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v->push_back(uint8_t(x >> (8 * i)));
}

// A grey palette and a shade table that mixes level and colour.
std::vector<uint8_t> ShadeMap() {
  std::vector<uint8_t> v = {'W', 'C', 'M', 'P'};
  PutWord(&v, 1);
  PutWord(&v, 0);
  for (int i = 0; i < 3; ++i) PutWord(&v, 0x3f800000);
  v.resize(v.size() + 40, 0);
  for (int i = 0; i < 768; ++i) v.push_back(uint8_t(i / 3));
  for (int level = 0; level < 64; ++level)
    for (int c = 0; c < 256; ++c) v.push_back(uint8_t(level * 4 + c));
  return v;
}

memory_file::Block choose_block(const char* name) {
  if (memory_file::has_extension(name, ".cmp")) return {shade_map.data(), shade_map.size()};
  if (memory_file::has_extension(name, "_m.tex")) return mask_block;
  if (memory_file::has_extension(name, ".tex")) return base_block;
  return {nullptr, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  fuzz_use_memory_file(data, size);
  static bool started = false;
  if (!started) {
    shade_map = ShadeMap();
    memory_file::choose = choose_block;
    started = true;
  }
  const size_t rest = size - 3;
  const size_t split = rest * data[0] / 255;
  base_block = {data + 3, split};
  mask_block = {data + 3 + split, rest - split};
  if (!TextureCacheCreate()) return 0;
  TextureSet* a = gTextureCache->Acquire("fuzz.tex", 0, 0);
  TextureSet* b = gTextureCache->Acquire("fuzz.tex", 0, 0);
  gTextureCache->Recolour(a, data[1], data[2]);
  gTextureCache->Recolour(b, data[2], data[1]);
  gTextureCache->Release(a);
  gTextureCache->Release(b);
  TextureCacheDestroy();
  return 0;
}
