// Colour maps: a 256-colour palette with its 64-level shade table and optional
// blend tables, read from colour-map files (docs/formats/colour-map.md).
#pragma once
#include <cstdint>

constexpr uint32_t G3D_CMAP_BLEND = 1;    // flags bit 0: blend tables present
constexpr uint32_t G3D_CMAP_16BIT = 4;    // flags bit 2: 16-bit form
constexpr int G3D_CMAP_LEVELS = 64;        // shade rows, 0 darkest, 63 brightest
constexpr int G3D_CMAP_SHADE_BYTES = 64 * 256;
constexpr int G3D_CMAP_BLEND_BYTES = 256 * 256;
constexpr char G3D_CMAP_SIGNATURE[4] = {'W', 'C', 'M', 'P'};
constexpr const char* G3D_CMAP_DEFAULT_NAME = "default.cmp";

struct ColorMap {
  char name[32];
  uint32_t flags;
  float header_reals[3];       // stored as read; 1.0 each in the default map
  uint8_t palette[768];        // red, green, blue per entry
  uint8_t* shade_table;        // [level * 256 + colour]; 256-byte aligned; 8-bit form only
  uint8_t* blend_table;        // [source * 256 + destination]; 256-byte aligned; flag bit 0
  uint16_t* shade16;           // 64 rows of 256 pixels; 16-bit form only
  uint8_t* blend16;            // 65536 bytes; 16-bit form with flag bit 0
  void* shade_block;           // the allocations behind the two aligned tables
  void* blend_block;
};

// Current maps; they do not own. Every 8-bit reader tests the map and its table
// for null: a 16-bit-form map has no shade table, a map without flag bit 0 no
// blend table.
extern ColorMap* g3d_current_shade_map;
extern ColorMap* g3d_current_blend_map;

// The first map made current also becomes the translucency map unless one was set.
int32_t g3d_colormap_set_current(ColorMap* map);
int32_t g3d_colormap_set_blend(ColorMap* map);

ColorMap* g3d_colormap_load(const char* file_name);
// 0 only when the file does not open; a wrong signature (silently), a truncated
// file or an allocation failure (with a diagnostic) give the default map and 1.
int32_t g3d_colormap_read(const char* file_name, ColorMap* map);
void g3d_colormap_free(ColorMap* map);
void g3d_colormap_free_tables(ColorMap* map);
