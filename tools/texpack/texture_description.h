// The texture description texpack reads: palette, set flags, images and frames.
#pragma once
#include <string>
#include <vector>

#include "tools/palette.h"

struct ImageEntry {
  std::string name;
  int width = 0;
  int height = 0;
  int levels = 1;
  std::string pattern;             // a built-in pattern, or "bmp"
  std::vector<std::string> args;   // the pattern's arguments (colours as #rrggbb)
  std::string bmp_path;            // for "bmp", relative paths resolved against the description
  bool keyed = false;
  bool mask = false;               // indices as given, not colours
  unsigned seed = 0;               // from the name unless given
  int shift_x = 0;                 // pattern offset in texels, for animation frames
  int shift_y = 0;
  std::string where;               // "file:line", for messages
};

struct FrameEntry {
  int image = -1;   // index into images, or -1 for a solid frame
  int colour = -1;  // colour index; -1 on an image frame: nearest to the image's mean
};

struct TextureDescription {
  Palette palette;
  bool uvs = false;
  bool embed_palette = false;
  bool mask = false;  // a mask set: every image holds colour indices for recolouring
  std::vector<ImageEntry> images;
  std::vector<FrameEntry> frames;
};

bool ReadTextureDescription(const std::string& path, TextureDescription* out, std::string* error);
