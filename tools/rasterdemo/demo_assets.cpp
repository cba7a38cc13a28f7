/*
 * Builds the palette, lookup tables and texture frames by arithmetic on one colour layout: hue in
 * the high four bits of an index, brightness in the low four. The tables work on brightness alone
 * and put the hue back. Textures are appended to vectors first, then a link step publishes
 * pointers to their elements.
 */
#include "demo_assets.h"

#include <algorithm>

namespace {

constexpr Rgb kHues[16] = {{255, 255, 255}, {255, 80, 60},  {255, 160, 40}, {250, 230, 60},
                           {120, 230, 70},  {40, 200, 120}, {60, 220, 230}, {70, 140, 255},
                           {140, 90, 255},  {230, 80, 220}, {200, 150, 110}, {150, 110, 80},
                           {180, 190, 200}, {110, 130, 90}, {230, 200, 170}, {90, 100, 140}};

// A 256-byte aligned view into a block one alignment larger than the table.
uint8_t* aligned(std::vector<uint8_t>& block, size_t size) {
  // The 256 spare bytes cover the largest skip, 255. An address ending in 0x10 skips 240; for an
  // aligned one the outer mask turns 256 into 0.
  block.assign(size + 256, 0);
  uintptr_t p = reinterpret_cast<uintptr_t>(block.data());
  return block.data() + ((256 - (p & 255)) & 255);
}

}  // namespace

// Only brightness is clamped; a hue above 15 would wrap in the byte.
uint8_t DemoColour(int hue, int brightness) { return uint8_t(hue * 16 + std::clamp(brightness, 0, 15)); }

Palette DemoPalette() {
  Palette p;
  for (int c = 0; c < 256; ++c) {
    const Rgb& h = kHues[c / 16];
    int b = c % 16;
    p.colours[size_t(c)] = Rgb{uint8_t(h.r * b / 15), uint8_t(h.g * b / 15), uint8_t(h.b * b / 15)};
  }
  return p;
}

DemoColorMap::DemoColorMap() {
  uint8_t* shade = aligned(shade_block, 64 * 256);
  uint8_t* blend = aligned(blend_block, 256 * 256);
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 256; ++c) shade[r * 256 + c] = DemoColour(c / 16, (c % 16) * r / 63);
  // Adding 1 rounds the mean up: brightness 15 over 0 gives 8, and 15 over 15 stays 15.
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) blend[a * 256 + b] = DemoColour(a / 16, (a % 16 + b % 16 + 1) / 2);
  map.flags = G3D_CMAP_BLEND;
  map.shade_table = shade;
  map.blend_table = blend;
  Palette p = DemoPalette();
  p.ToBytes(map.palette);
}

DemoTextures::DemoTextures() {
  // Frames point at images, and images at surfaces in store, so the reserved capacity keeps those
  // addresses fixed while entries are added.
  frames.reserve(G3D_TEXSET_MAX_FRAMES);
  images.reserve(G3D_TEXSET_MAX_FRAMES);
  store.reserve(G3D_TEXSET_MAX_FRAMES);
}

int DemoTextures::AddSolid(uint8_t colour) {
  TextureFrame f{};
  f.color = colour;
  frames.push_back(f);
  return int(frames.size()) - 1;
}

int DemoTextures::AddImage(int log2w, int log2h, int levels, bool keyed, TexelFn texel) {
  store.emplace_back();
  Image& im = store.back();
  images.emplace_back();
  TextureImage& ti = images.back();
  ti.flags = keyed ? G3D_IMAGE_KEYED : 0;
  ti.log2_width = log2w;
  ti.u_mask = (1u << log2w) - 1;
  ti.v_mask = (1u << log2h) - 1;
  ti.level_count = uint32_t(levels);
  im.texels.resize(size_t(levels));
  for (int L = 0; L < levels; ++L) {
    // Each level halves both sides, 64 texels becoming 8 at level 3. Keep levels within 4, the
    // size of surfaces, and low enough that neither side shifts to 0.
    int w = (1 << log2w) >> L, h = (1 << log2h) >> L;
    im.texels[size_t(L)].resize(size_t(w) * size_t(h));
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) im.texels[size_t(L)][size_t(r * w + c)] = texel(L, c, r);
    DisplaySurface& s = im.surfaces[L];
    s.format.width = w;
    s.format.height = h;
    s.format.pitch_bytes = w;
    s.format.pitch_pixels = w;
    s.format.bits_per_pixel = 8;
    s.pixels = im.texels[size_t(L)].data();
    ti.levels[L] = &s;
  }
  TextureFrame f{};
  f.flags = G3D_FRAME_IMAGE;
  f.color = DemoColour(0, 15);
  f.image = &ti;
  frames.push_back(f);
  return int(frames.size()) - 1;
}

void DemoTextures::Link() {
  set.frame_count = uint32_t(std::min<size_t>(frames.size(), G3D_TEXSET_MAX_FRAMES));
  for (uint32_t i = 0; i < set.frame_count; ++i) set.frames[i] = &frames[i];
  set.image_count = uint32_t(images.size());
  set.images = images.data();
}
