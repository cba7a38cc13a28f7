// guiart: writes the GUI's art as 8-bit BMP images in the colours of a palette
// description: the built-in cursors, and the panels, bevelled buttons and
// backgrounds of the descriptions given (docs/formats/gui-art.md).
//
//   guiart --palette FILE --out DIR [DESCRIPTION...]
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "art_description.h"
#include "cursor_art.h"
#include "panel_art.h"
#include "tools/arguments.h"
#include "tools/bmp8.h"

namespace {

bool WriteAll(const std::vector<ArtImage>& art, const Palette& palette, const std::string& out) {
  for (const ArtImage& a : art) {
    Bmp8 image{a.width, a.height, a.pixels, palette};
    std::string error;
    if (!WriteBmp8(out + "/" + a.name, image, &error, a.rle8)) {
      std::fprintf(stderr, "guiart: %s\n", error.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("guiart", argc, argv, {{"--palette", 1}, {"--out", 1}}, &args)) return 2;
  std::string palette_path, out;
  for (const GivenOption& o : args.options) {
    if (o.name == "--palette") palette_path = o.values[0];
    if (o.name == "--out") out = o.values[0];
  }
  if (palette_path.empty() || out.empty()) {
    std::fprintf(stderr, "usage: guiart --palette FILE --out DIR [DESCRIPTION...]\n");
    return 2;
  }
  Palette palette;
  std::string error;
  if (!palette.ReadDescription(palette_path, &error)) {
    std::fprintf(stderr, "guiart: %s\n", error.c_str());
    return 1;
  }
  std::vector<ArtItem> items;
  for (const std::string& path : args.files) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "guiart: %s: cannot be read\n", path.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!ParseArtDescription(path, text.str(), &items, &error)) {
      std::fprintf(stderr, "guiart: %s\n", error.c_str());
      return 1;
    }
  }
  return WriteAll(MakeCursorArt(palette), palette, out) && WriteAll(MakeDescribedArt(items, palette), palette, out)
             ? 0
             : 1;
}
