/*
 * Keeps texture sets in a fixed array of counted slots, found through a hash of the folded file
 * name. The load hook leads to Acquire, which fills a slot on first use and hands out either the
 * slot's own set or a recoloured copy; the unload hook leads to Release, which takes one count
 * back. Sets handed out carry the folded key in their name field, and Recolour and Release find
 * the slot again by that name alone. TextureCacheCreate installs the hooks and TextureCacheDestroy
 * removes them before it frees anything.
 */
#include "game/texture_cache.h"

#include <cctype>
#include <cstring>
#include <new>

#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "platform/runtime.h"
#include "platform/display_surface.h"
#include "platform/name_hash.h"

// Null before TextureCacheCreate and after TextureCacheDestroy; both hooks test it.
TextureCache* gTextureCache = nullptr;

namespace {

// The file-name part of a name, folded, at most 31 characters.
void cache_key(char out[32], const char* name) {
  // Only what follows the last separator counts, so "Art/Wheel.TEX" becomes "wheel.tex" and files
  // of the same name in different folders share one slot.
  const char* base = name;
  for (const char* c = name; *c; ++c)
    if (*c == '\\' || *c == '/' || *c == ':') base = c + 1;
  size_t n = 0;
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
  // give.
  for (; base[n] && n < 31; ++n) out[n] = char(std::tolower(static_cast<unsigned char>(base[n])));
  out[n] = 0;
}

TextureSet* read_set(const char* file_name, int32_t a, int32_t b) {
  HostServices* host = sys_services();
  auto* set = static_cast<TextureSet*>(host->Allocate(sizeof(TextureSet)));
  if (!set) return nullptr;
  // Zeroed before the read, because a failed read also passes the set to g3d_texset_free_contents,
  // which must not meet stray pointers.
  std::memset(set, 0, sizeof(*set));
  if (g3d_texset_read(file_name, set, a, b)) return set;
  g3d_texset_free_contents(set);
  host->Free(set);
  return nullptr;
}

void free_set(TextureSet* set) {
  if (!set) return;
  g3d_texset_free_contents(set);
  sys_services()->Free(set);
}

void set_name(TextureSet* set, const char* key) {
  // The copy stops one byte short of the cleared field, so the name is terminated even when the
  // key fills it.
  std::memset(set->name, 0, sizeof(set->name));
  std::strncpy(set->name, key, sizeof(set->name) - 1);
}

// One level of one image, locked: pixels, size and pitch.
struct LevelView {
  DisplaySurface* surface = nullptr;
  uint8_t* pixels = nullptr;
  int32_t width = 0, height = 0, pitch = 0;

  bool Lock(DisplaySurface* s) {
    if (!s || !disp_surface_lock(s)) return false;
    surface = s;
    pixels = s->pixels;
    width = s->format.width;
    height = s->format.height;
    pitch = s->format.pitch_bytes;
    return pixels != nullptr;
  }
  void Unlock() {
    // A view that never got its lock has no surface, so callers may unlock it without checking.
    if (surface) disp_surface_unlock(surface);
    surface = nullptr;
  }
  uint8_t At(int32_t x, int32_t y) const { return pixels[y * pitch + x]; }
};

// Gives null for a missing set, image or level, which LevelView::Lock turns into a plain failure.
// The level is checked against the image's own count and against the size of the array.
DisplaySurface* level_of(const TextureSet* set, uint32_t image, uint32_t level) {
  if (!set || image >= set->image_count || !set->images) return nullptr;
  const TextureImage& img = set->images[image];
  return level < img.level_count && level < G3D_TEXSET_MAX_LEVELS ? img.levels[level] : nullptr;
}

// Visits every texel of every level of every image of `target`, with the base
// texel at the same place and the mask texel that colours it: the mask's image
// i at level k when it has the same size, else the mask's first image at level
// 0 scaled to the level.
template <typename Paint>
void for_each_texel(TextureSet* target, const TextureSet* base, const TextureSet* mask, Paint paint) {
  for (uint32_t i = 0; i < target->image_count; ++i) {
    const uint32_t levels = target->images[i].level_count;
    for (uint32_t k = 0; k < levels && k < G3D_TEXSET_MAX_LEVELS; ++k) {
      LevelView out, from, colour;
      if (!out.Lock(level_of(target, i, k))) continue;
      // Without a base level of equal size there is nothing to compute from, and the target level
      // keeps the pixels it has.
      if (!from.Lock(level_of(base, i, k)) || from.width != out.width || from.height != out.height) {
        from.Unlock();
        out.Unlock();
        continue;
      }
      bool same = false;
      DisplaySurface* own = level_of(mask, i, k);
      if (own && own->format.width == out.width && own->format.height == out.height) same = colour.Lock(own);
      if (!same && !colour.Lock(level_of(mask, 0, 0))) {
        from.Unlock();
        out.Unlock();
        continue;
      }
      for (int32_t y = 0; y < out.height; ++y) {
        // Nearest texel: for a level 64 high and a mask 256 high, row 10 reads mask row 10 * 256 /
        // 64 = 40. As y stays below out.height, the result stays below colour.height. The product
        // is taken in 64 bits so it can't overflow.
        const int32_t my = same ? y : int32_t(int64_t(y) * colour.height / out.height);
        for (int32_t x = 0; x < out.width; ++x) {
          const int32_t mx = same ? x : int32_t(int64_t(x) * colour.width / out.width);
          paint(&out.pixels[y * out.pitch + x], from.At(x, y), colour.At(mx, my));
        }
      }
      colour.Unlock();
      from.Unlock();
      out.Unlock();
    }
  }
}

}  // namespace

bool TextureCache::CanRecolour() const { return shadeMap && shadeMap->shade_table; }

TextureCacheSlot* TextureCache::Find(const char* name) const {
  if (!nameHash || !name) return nullptr;
  char key[32];
  // Folding a key a second time gives the same key, so callers may pass a raw name or one already
  // folded.
  cache_key(key, name);
  return static_cast<TextureCacheSlot*>(hash_find(nameHash, key));
}

TextureSet* TextureCache::Acquire(const char* name, int32_t a, int32_t b) {
  if (!name) return nullptr;
  char key[32];
  cache_key(key, name);
  TextureCacheSlot* slot = Find(key);
  if (!slot) {
    // The search starts after the slot filled last and goes round once, ending at lastSlot itself.
    // That one may be free too, so the count is tested again after the loop.
    uint32_t index = (lastSlot + 1) % kTextureCacheSlots;
    while (slots[index].count != 0 && index != lastSlot) index = (index + 1) % kTextureCacheSlots;
    if (slots[index].count != 0) {
      SYS_REPORT("texture cache: all %u slots are in use, %s not loaded", kTextureCacheSlots, key);
      return nullptr;
    }
    TextureSet* base = read_set(key, a, b);
    // The fallback is stored under the requested key, so further requests for that name find this
    // slot while it is in use.
    if (!base) base = read_set(kTextureCacheFallback, a, b);
    if (!base) return nullptr;
    set_name(base, key);
    char mask_name[64];
    std::strcpy(mask_name, key);
    // The mask's name is the key with its extension replaced by the suffix. A key has at most 31
    // characters, which leaves room for a suffix of 32 and the terminator.
    if (char* dot = std::strrchr(mask_name, '.')) *dot = 0;
    std::strcat(mask_name, kTextureCacheMaskSuffix);
    TextureSet* mask = read_set(mask_name, a, b);
    if (mask) set_name(mask, key);
    // The slot is written only after the insert succeeds; on failure both sets are freed and the
    // slot is still empty.
    if (!hash_insert(nameHash, base->name, &slots[index])) {
      free_set(mask);
      free_set(base);
      return nullptr;
    }
    slot = &slots[index];
    slot->base = base;
    slot->mask = mask;
    lastSlot = index;
  }
  // Counted before the copy is made, because a failed copy is undone through Release, which takes
  // one off.
  ++slot->count;
  TextureSet* handed = MakeRecolouredCopy(slot);
  if (!handed) Release(slot->base);  // undoes the count, freeing a slot back at 0
  return handed;
}

TextureSet* TextureCache::MakeRecolouredCopy(TextureCacheSlot* slot) {
  // With no recolouring possible the slot's own set goes out, the mask if there is one, and all
  // such callers share it.
  if (!recolourOn || !slot->mask || !CanRecolour()) return slot->mask ? slot->mask : slot->base;
  // A second read gives the caller surfaces of its own, so painting them leaves the shared base as
  // it is.
  TextureSet* copy = read_set(slot->base->name, 0, 0);
  if (!copy) return nullptr;
  set_name(copy, slot->base->name);
  const uint8_t* palette = shadeMap->palette;
  const uint8_t* shade = shadeMap->shade_table;
  for_each_texel(copy, slot->base, slot->mask, [&](uint8_t* out, uint8_t base, uint8_t mask) {
    // The second of the three palette bytes picks the shade row, scaled from 0..255 to 0..63: 128
    // gives 128 * 63 / 255 = 31, so the texel comes from entry 31 * 256 + mask.
    const int row = palette[base * 3 + 1] * 63 / 255;
    *out = shade[row * 256 + mask];
  });
  return copy;
}

// Repaints the texels whose mask value is `from`, working from the base and mask and not from the
// colours now in the set. After 5 is changed to 9, a later change must still name 5, and repeated
// changes don't build up.
void TextureCache::Recolour(TextureSet* set, uint8_t from, uint8_t to) {
  if (!set) return;
  TextureCacheSlot* slot = Find(set->name);
  if (!slot || !slot->mask || set->image_count == 0) return;
  // The slot's own sets are shared between holders, so only private copies are painted.
  if (set == slot->mask || set == slot->base || !CanRecolour()) return;
  const uint8_t* palette = shadeMap->palette;
  const uint8_t* shade = shadeMap->shade_table;
  for_each_texel(set, slot->base, slot->mask, [&](uint8_t* out, uint8_t base, uint8_t mask) {
    if (mask == from) *out = shade[(palette[base * 3 + 1] * 63 / 255) * 256 + to];
  });
}

void TextureCache::Release(TextureSet* set) {
  if (!set) return;
  TextureCacheSlot* slot = Find(set->name);
  if (!slot) return;
  // A private copy goes at once; the base and mask wait until the last holder has released.
  if (set != slot->mask && set != slot->base) free_set(set);
  if (--slot->count > 0) return;
  slot->count = 0;
  // The hash entry goes first, since its key is the name stored inside the base.
  hash_remove(nameHash, slot->base->name);
  free_set(slot->base);
  free_set(slot->mask);
  slot->base = nullptr;
  slot->mask = nullptr;
}

bool TextureCacheCreate() {
  if (gTextureCache) return true;
  auto* cache = new (std::nothrow) TextureCache;
  if (!cache) return false;
  cache->nameHash = hash_create(int32_t(kTextureCacheSlots));
  if (!cache->nameHash) {
    delete cache;
    return false;
  }
  cache->shadeMap = g3d_colormap_load(kTextureCacheShadeMap);
  if (!cache->shadeMap || !cache->shadeMap->shade_table) {
    SYS_REPORT("texture cache: shade map %s has no shade table, recolouring off", kTextureCacheShadeMap);
    // A missing shade table doesn't stop the cache; sets are then handed out uncoloured.
    cache->recolourOn = 0;
  }
  gTextureCache = cache;
  g3d_texset_set_load_hook(TextureCacheLoadHook);
  g3d_texset_set_free_hook(TextureCacheUnloadHook);
  return true;
}

void TextureCacheDestroy() {
  // The hooks go first, so no load or free can reach a cache that is being taken down.
  g3d_texset_set_load_hook(nullptr);
  g3d_texset_set_free_hook(nullptr);
  TextureCache* cache = gTextureCache;
  if (!cache) return;
  for (TextureCacheSlot& slot : cache->slots) {
    // Slots are emptied whatever their count, so sets still shared from them are invalid
    // afterwards. Private copies are not tracked here and are not freed.
    free_set(slot.base);
    free_set(slot.mask);
    slot = {};
  }
  hash_destroy(cache->nameHash);
  if (cache->shadeMap) g3d_colormap_free(cache->shadeMap);
  delete cache;
  gTextureCache = nullptr;
}

TextureSet* TextureCacheLoadHook(const char* name, int32_t a, int32_t b) {
  return gTextureCache ? gTextureCache->Acquire(name, a, b) : nullptr;
}

// Returns 1 whether or not a slot was found for the set.
int32_t TextureCacheUnloadHook(TextureSet* set) {
  if (gTextureCache) gTextureCache->Release(set);
  return 1;
}
