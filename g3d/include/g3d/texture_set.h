// Texture sets: the material of faces, sprites and point clouds. Up to 16 frames,
// each a solid colour index and optionally an image of up to 4 mip levels on
// memory surfaces. Read from texture-set files (docs/formats/texture-set.md).
#pragma once
#include <cstdint>

struct DisplaySurface;

constexpr uint32_t G3D_TEXSET_PALETTE = 1;   // set flags bit 0: a palette ends the file
constexpr uint32_t G3D_TEXSET_UVS = 2;       // set flags bit 1: faces carry texture coordinates
constexpr uint32_t G3D_FRAME_IMAGE = 8;      // frame flags bit 3: the frame has an image
constexpr uint32_t G3D_IMAGE_KEYED = 1;      // image flags bit 0: texel 0 is not drawn by keyed drivers
constexpr uint32_t G3D_TEXSET_MAX_FRAMES = 16;
constexpr uint32_t G3D_TEXSET_MAX_IMAGES = 16;
constexpr uint32_t G3D_TEXSET_MAX_LEVELS = 4;
constexpr uint32_t G3D_TEXSET_MAX_SIDE = 512;
constexpr uint32_t G3D_TEXSET_VERSION = 50;
constexpr char G3D_TEXSET_SIGNATURE[4] = {'W', 'T', 'E', 'X'};

// The pixel format words of the header, laid out as the tail of a DisplayFormat.
struct TexturePixelFormat {
  int32_t is_rgb;
  int32_t bits_per_pixel;
  int32_t red_bits, green_bits, blue_bits;
  int32_t red_shift, green_shift, blue_shift;
  int32_t red_drop, green_drop, blue_drop;
  int32_t spare[3];
};

struct TextureImage {
  uint32_t flags;
  uint32_t stored_word;  // as read
  uint32_t color_key;    // given to every level surface of a keyed image
  int32_t log2_width;
  uint32_t u_mask;       // width - 1
  uint32_t v_mask;       // height - 1
  uint32_t level_count;  // 1 to 4
  // Level 0 full size, each further level half the width and height; pitch = width.
  DisplaySurface* levels[G3D_TEXSET_MAX_LEVELS];
  // Per-level words of a hardware path, zeroed at load; the software back ends
  // never read them.
  uint32_t level_words[2][G3D_TEXSET_MAX_LEVELS][2];
};

struct TextureFrame {
  uint32_t flags;
  uint32_t color;         // low byte: the colour index of points, outlines and solid fills
  uint32_t stored[4];     // as read
  uint32_t image_word;    // first word of the image reference, as read
  TextureImage* image;    // into the set's own image array, or null
};

struct TextureSet {
  uint32_t flags;
  char name[32];
  TexturePixelFormat pixel_format;
  uint8_t* palette;        // 768 bytes, with set flag bit 0 only
  uint32_t frame_count;
  int32_t current_frame;
  TextureFrame* frames[G3D_TEXSET_MAX_FRAMES];
  uint32_t image_count;
  TextureImage* images;
};

using G3dTexsetLoadHook = TextureSet* (*)(const char* file_name, int32_t on_driver_surface,
                                          int32_t in_video_memory);
using G3dTexsetFreeHook = int32_t (*)(TextureSet* set);

// Each returns the previous hook; null restores the built-in one.
G3dTexsetLoadHook g3d_texset_set_load_hook(G3dTexsetLoadHook hook);
G3dTexsetFreeHook g3d_texset_set_free_hook(G3dTexsetFreeHook hook);

TextureSet* g3d_texset_load(const char* file_name, int32_t on_driver_surface,
                            int32_t in_video_memory);
// 1 read, 0 failed (with a diagnostic naming the file for everything but a file
// that does not open). On failure the record holds exactly what was built, for
// g3d_texset_free_contents.
int32_t g3d_texset_read(const char* file_name, TextureSet* set, int32_t on_driver_surface,
                        int32_t in_video_memory);
void g3d_texset_free(TextureSet* set);
void g3d_texset_free_contents(TextureSet* set);
