// Descriptions of the interface's panels, bevelled buttons and backgrounds
// (docs/formats/gui-art.md): one item a line.
#pragma once
#include <string>
#include <vector>

struct ArtColour {
  int r = 0, g = 0, b = 0;
};

struct ArtItem {
  enum Kind { kPanel, kButton, kBackground } kind = kPanel;
  std::string name;  // a file name; for buttons the base of three names
  int width = 0;
  int height = 0;
  ArtColour first;   // panel fill, button face, background top
  ArtColour second;  // panel border, button blink face, background bottom
  bool has_second = false;
  int thickness = 2;  // panel border, button bevel
  int grid = 0;       // background grid spacing, 0 none
  int canvas_width = 0;  // a panel centred on a transparent image this large; 0 none
  int canvas_height = 0;
  ArtColour grid_colour;
  bool rle8 = false;
};

// False with "path:line: message" in *error for the first fault.
bool ParseArtDescription(const std::string& path, const std::string& text, std::vector<ArtItem>* items,
                         std::string* error);
