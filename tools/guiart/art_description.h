// Descriptions of the interface's panels, bevelled buttons, backgrounds and
// region-map pictures (docs/formats/gui-art.md): one item a line.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct ArtColour {
  int r = 0, g = 0, b = 0;
};

struct ArtItem {
  enum Kind { kPanel, kButton, kBackground, kMap } kind = kPanel;
  std::string name;  // a file name; for buttons and maps the base of the names
  int width = 0;
  int height = 0;
  ArtColour first;   // panel fill, button face, background top, map face
  ArtColour second;  // panel border, button blink face, background bottom, map lit face
  bool has_second = false;
  int thickness = 2;  // panel border, button bevel
  int grid = 0;       // background grid spacing, 0 none
  int canvas_width = 0;  // a panel centred on a transparent image this large; 0 none
  int canvas_height = 0;
  ArtColour grid_colour;
  int stars = 0;      // background stars, 0 none
  int star_seed = 0;  // where they lie and how bright they are
  int twinkle = -1;   // 0..7: every eighth star, from this one on, shines dimmer; -1 none
  bool rle8 = false;
  int columns = 0;  // a map's cells across and down
  int rows = 0;
  std::vector<std::pair<int, ArtColour>> swatches;  // a map cell (from 1) and its swatch colour
};

// False with "path:line: message" in *error for the first fault.
bool ParseArtDescription(const std::string& path, const std::string& text, std::vector<ArtItem>* items,
                         std::string* error);
