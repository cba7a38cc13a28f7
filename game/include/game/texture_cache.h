// The texture cache of the front end's 3D views: one loaded copy of each
// texture set by name with a reference count, and recoloured private copies
// for sets that have a mask set beside them (the base's brightness through the
// shade map, the colour from the mask's indices). Installed as the 3D
// library's texture-set load and free hooks outside levels.
#pragma once
#include <cstdint>

struct ColorMap;
struct NameHash;
struct TextureSet;

constexpr const char* kTextureCacheShadeMap = "parts.cmp";
constexpr const char* kTextureCacheFallback = "missing.tex";
constexpr const char* kTextureCacheMaskSuffix = "_m.tex";
constexpr uint32_t kTextureCacheSlots = 521;

struct TextureCacheSlot {
  int32_t count;     // 0: free
  TextureSet* mask;  // or null
  TextureSet* base;
};

class TextureCache {
 public:
  ColorMap* shadeMap = nullptr;
  uint8_t recolourOn = 1;
  TextureCacheSlot slots[kTextureCacheSlots] = {};
  uint32_t lastSlot = kTextureCacheSlots - 1;
  NameHash* nameHash = nullptr;

  // A private recoloured copy, or the shared mask (else base) set while
  // recolouring is off or the texture has no mask; null when nothing loads
  // (not even the fallback) or every slot is in use.
  TextureSet* Acquire(const char* name, int32_t a, int32_t b);
  void Release(TextureSet* set);
  TextureCacheSlot* Find(const char* name) const;
  // Null when the copy cannot be read.
  TextureSet* MakeRecolouredCopy(TextureCacheSlot* slot);
  // Repaints the pixels whose mask index is `from` with colour column `to`;
  // only private copies change.
  void Recolour(TextureSet* set, uint8_t from, uint8_t to);
  void SuspendRecolour() { recolourOn = 0; }
  void ResumeRecolour() { recolourOn = 1; }

 private:
  bool CanRecolour() const;
};

extern TextureCache* gTextureCache;

// False when no cache was made. A shade map that does not load (or has no
// shade table) leaves recolouring off, with a trace.
bool TextureCacheCreate();
void TextureCacheDestroy();
TextureSet* TextureCacheLoadHook(const char* name, int32_t a, int32_t b);
int32_t TextureCacheUnloadHook(TextureSet* set);
