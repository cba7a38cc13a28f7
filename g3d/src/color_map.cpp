/*
 * Fills colour maps with a palette and shade and blend tables, from a file or from a built-in grey
 * ramp, and keeps the two maps currently in use. A load zeroes the map and reads the header, whose
 * flags choose between 8-bit and 16-bit tables and say whether blend tables follow. A file that
 * opens but has a wrong signature, ends early or cannot get its memory is replaced by the default
 * map. Tables are released through their block pointers, so each aligned table pointer and its
 * block belong together.
 */
#include "g3d/color_map.h"

#include <cstring>

#include "binary_reader.h"
#include "diagnostics.h"
#include "g3d/services.h"
#include "platform/display_surface.h"
#include "platform/rounding.h"
#include "resource_name.h"
#include "src/color_map_build.h"

ColorMap* g3d_current_shade_map = nullptr;
ColorMap* g3d_current_blend_map = nullptr;

namespace {

// The 16-bit pixel format the library builds its 16-bit tables for: 5-5-5, as
// the 16-bit display modes, so the 5-bit-green blend16 variant is the one read.
const DisplayFormat kFormat16 = {0, 0, 0, 0, 0, 1, 16, 5, 5, 5, 10, 5, 0, 3, 3, 3, {0, 0, 0}};

// Each row of the 16-bit shade table lies this fraction of the way from the
// next brighter row toward the target colour.
constexpr float kShade16FadeFactor = 1.0f / 64.0f;

// A table that starts on a 256-byte boundary (the rasterisers replace the low
// byte of a row's address with the colour); `block` is what gets freed.
uint8_t* alloc_aligned_table(size_t bytes, void** block) {
  *block = g3d_services->Allocate(bytes + 255);
  if (!*block) return nullptr;
  // The 255 spare bytes cover the largest shift: a block at 0x1234 gives 0x1333, masked down to a
  // table at 0x1300.
  uintptr_t at = (reinterpret_cast<uintptr_t>(*block) + 255) & ~static_cast<uintptr_t>(255);
  return reinterpret_cast<uint8_t*>(at);
}

// Pointers go into the map as soon as they are allocated, so after a failure the caller can
// release a half-read map with g3d_colormap_free_tables.
bool read_8bit_tables(BinaryReader* in, ColorMap* map) {
  map->shade_table = alloc_aligned_table(G3D_CMAP_SHADE_BYTES, &map->shade_block);
  if (!map->shade_table) return false;
  if (!bin_read_bytes(in, map->shade_table, G3D_CMAP_SHADE_BYTES)) return false;
  if (map->flags & G3D_CMAP_BLEND) {
    map->blend_table = alloc_aligned_table(G3D_CMAP_BLEND_BYTES, &map->blend_block);
    if (!map->blend_table) return false;
    bin_read_bytes(in, map->blend_table, G3D_CMAP_BLEND_BYTES);
  }
  // Also carries the result of the blend read above, whose return value is not looked at.
  return in->ok;
}

// The shade table is computed from map->palette instead of being read, so the palette must be
// loaded before this call. Only the blend data comes from the file.
bool read_16bit_tables(BinaryReader* in, ColorMap* map) {
  map->shade16 = static_cast<uint16_t*>(
      g3d_services->Allocate(G3D_CMAP_LEVELS * 256 * sizeof(uint16_t)));
  if (!map->shade16) return false;
  g3d_colormap_build_shade16(map->shade16, map->palette, 0, 0, 0, &kFormat16);
  if (map->flags & G3D_CMAP_BLEND) {
    map->blend_table = alloc_aligned_table(G3D_CMAP_BLEND_BYTES, &map->blend_block);
    if (!map->blend_table) return false;
    if (!bin_read_bytes(in, map->blend_table, G3D_CMAP_BLEND_BYTES)) return false;
    map->blend16 = static_cast<uint8_t*>(g3d_services->Allocate(G3D_CMAP_BLEND_BYTES));
    if (!map->blend16) return false;
    // The file holds two blend16 variants one after the other. The first is stepped over so that
    // the read below lands on the second.
    if (kFormat16.green_bits == 5) bin_skip(in, G3D_CMAP_BLEND_BYTES);
    bin_read_bytes(in, map->blend16, G3D_CMAP_BLEND_BYTES);
  }
  return in->ok;
}

// Drops each channel's low bits, then shifts it into place. With drops of 3 and shifts of 10, 5
// and 0, white (255, 255, 255) becomes 31, 31, 31 and packs to 0x7FFF.
uint16_t pack16(int32_t r, int32_t g, int32_t b, const DisplayFormat* f) {
  return static_cast<uint16_t>((r >> f->red_drop) << f->red_shift |
                               (g >> f->green_drop) << f->green_shift |
                               (b >> f->blue_drop) << f->blue_shift);
}

}  // namespace

int32_t g3d_colormap_set_current(ColorMap* map) {
  g3d_current_shade_map = map;
  // The first map made current also serves as the blend map. Later calls leave the blend map
  // alone, so changing it takes g3d_colormap_set_blend.
  if (!g3d_current_blend_map) g3d_current_blend_map = map;
  return 1;
}

int32_t g3d_colormap_set_blend(ColorMap* map) {
  g3d_current_blend_map = map;
  return 1;
}

ColorMap* g3d_colormap_load(const char* file_name) {
  auto* map = static_cast<ColorMap*>(g3d_services->Allocate(sizeof(ColorMap)));
  if (!map) return nullptr;
  // Zeroing matters for the failure path: the free below releases whatever the table pointers
  // hold.
  std::memset(map, 0, sizeof(ColorMap));
  if (!g3d_colormap_read(file_name, map)) {
    g3d_colormap_free(map);
    return nullptr;
  }
  return map;
}

// Returns 0 only when the file cannot be opened; content that cannot be used leads to the default
// map instead. The map's table pointers must be null on entry, because the readers overwrite them
// without freeing and a failed read frees what they hold.
int32_t g3d_colormap_read(const char* file_name, ColorMap* map) {
  HostFile file = g3d_services->Open(file_name, "rb");
  if (!file) return 0;
  g3d_set_resource_name(map->name, file_name);

  BinaryReader in;
  bin_reader_start(&in, g3d_services, file);
  char signature[4];
  bin_read_bytes(&in, signature, 4);
  bin_skip(&in, 4);
  bin_read_u32(&in, &map->flags);
  for (float& r : map->header_reals) bin_read_f32(&in, &r);
  bin_skip(&in, 40);
  // The signature is compared only after a complete header read, since a short read may leave its
  // bytes unset.
  bool signature_ok = in.ok && std::memcmp(signature, G3D_CMAP_SIGNATURE, 4) == 0;
  if (!in.ok)
    G3D_REPORT("%s: byte %ld: file ends inside the header; using the default map", file_name,
               in.offset);
  if (signature_ok) {
    bin_read_bytes(&in, map->palette, sizeof(map->palette));
    bool tables_ok = (map->flags & G3D_CMAP_16BIT) ? read_16bit_tables(&in, map)
                                                    : read_8bit_tables(&in, map);
    if (!tables_ok) {
      // The reader's state tells the two causes apart: if it is still good, an allocation failed,
      // otherwise the data ran out.
      if (in.ok)
        G3D_REPORT("%s: out of memory for the colour tables; using the default map", file_name);
      else
        G3D_REPORT("%s: byte %ld: file ends inside the colour map; using the default map",
                   file_name, in.offset);
    }
    signature_ok = tables_ok;
  }
  g3d_services->Close(file);
  if (!signature_ok) {
    // Tables from the failed read must go first, because the default map installs its own shade
    // table over the same pointers and clears the flags.
    g3d_colormap_free_tables(map);
    g3d_colormap_init_default(map);
  }
  return 1;
}

// The current-map pointers are not touched, so a map that is still current has to be replaced by
// the caller before it is freed.
void g3d_colormap_free(ColorMap* map) {
  if (!map) return;
  g3d_colormap_free_tables(map);
  g3d_services->Free(map);
}

// Frees whatever tables exist, whatever the flags say, so that a map whose read
// failed part-way releases exactly what was allocated.
void g3d_colormap_free_tables(ColorMap* map) {
  g3d_services->Free(map->shade_block);
  g3d_services->Free(map->blend_block);
  g3d_services->Free(map->shade16);
  g3d_services->Free(map->blend16);
  // Cleared pointers let the same map be filled again, as g3d_colormap_read does with the default
  // map, or be freed later without releasing a block twice.
  map->shade_block = map->blend_block = nullptr;
  map->shade_table = map->blend_table = nullptr;
  map->shade16 = nullptr;
  map->blend16 = nullptr;
}

int32_t g3d_colormap_init_default(ColorMap* map) {
  std::memset(map->name, 0, sizeof(map->name));
  std::strncpy(map->name, G3D_CMAP_DEFAULT_NAME, sizeof(map->name) - 1);
  map->flags = 0;
  for (float& r : map->header_reals) r = 1.0f;
  map->shade_table = alloc_aligned_table(G3D_CMAP_SHADE_BYTES, &map->shade_block);
  if (!map->shade_table) return 0;
  for (int i = 0; i < 256; ++i)
    map->palette[3 * i] = map->palette[3 * i + 1] = map->palette[3 * i + 2] = static_cast<uint8_t>(i);
  // In the grey palette an index equals its brightness, so scaling the index darkens the colour.
  // Index 255 gives 255 * 63 / 64 = 251 in row 63 and 0 in row 0.
  for (int level = 0; level < G3D_CMAP_LEVELS; ++level)
    for (int c = 0; c < 256; ++c) map->shade_table[level * 256 + c] = static_cast<uint8_t>(c * level / 64);
  return 1;
}

int32_t g3d_colormap_build_shade16(uint16_t* table, const uint8_t* palette, uint8_t r, uint8_t g,
                                   uint8_t b, const DisplayFormat* format) {
  // These five colours get the same pixel in every row, so the light level does not change them.
  for (int c = 0; c < 5; ++c) {
    uint16_t pixel = pack16(palette[3 * c], palette[3 * c + 1], palette[3 * c + 2], format);
    for (int row = 0; row < G3D_CMAP_LEVELS; ++row) table[row * 256 + c] = pixel;
  }
  const float target[3] = {float(r), float(g), float(b)};
  for (int c = 5; c < 256; ++c) {
    float value[3], step[3];
    for (int k = 0; k < 3; ++k) {
      value[k] = palette[3 * c + k];
      step[k] = (target[k] - value[k]) * kShade16FadeFactor;
    }
    for (int j = 0; j < G3D_CMAP_LEVELS; ++j) {
      int32_t channel[3];
      for (int k = 0; k < 3; ++k) {
        // Stepping before storing means row 63 is already slightly faded. A channel of 128 fading
        // to 0 has a step of -2: row 63 holds 126, row 62 holds 124 and row 0 reaches 0.
        value[k] += step[k];
        channel[k] = rnd_nearest(value[k]);
      }
      table[(63 - j) * 256 + c] = pack16(channel[0], channel[1], channel[2], format);
    }
  }
  return 1;
}
