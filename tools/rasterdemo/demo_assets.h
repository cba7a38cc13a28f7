// The demo's built-in palette, colour map and textures, made in code so that the
// tool needs no data files.
#pragma once
#include <cstdint>
#include <vector>

#include "g3d/color_map.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "tools/palette.h"

// Colour index of a hue (0..15) at a brightness (0..15).
uint8_t DemoColour(int hue, int brightness);

// Colour c is hue c / 16 at brightness c % 16 (0 black .. 15 full).
Palette DemoPalette();

// Shade row r keeps a colour's hue at brightness * r / 63; a colour drawn over
// another keeps its hue at the mean of both brightnesses.
struct DemoColorMap {
  ColorMap map{};
  std::vector<uint8_t> shade_block, blend_block;
  DemoColorMap();
};

// A texture set of frames with images of up to 4 mip levels, texels made by a
// function of (level, column, row).
struct DemoTextures {
  struct Image {
    std::vector<std::vector<uint8_t>> texels;
    DisplaySurface surfaces[4]{};
  };
  TextureSet set{};
  std::vector<TextureFrame> frames;
  std::vector<TextureImage> images;
  std::vector<Image> store;

  // At most 16 frames in all; each Add returns the frame's index.
  DemoTextures();
  int AddSolid(uint8_t colour);
  using TexelFn = uint8_t (*)(int level, int column, int row);
  int AddImage(int log2w, int log2h, int levels, bool keyed, TexelFn texel);
  void Link();  // fills the set's frame pointers; call after the last AddImage
};
