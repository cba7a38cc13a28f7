// guiart: writes the GUI's built-in art as 8-bit BMP images in the colours of a
// palette description (docs/formats/gui-art.md lists the images).
//
//   guiart --palette FILE --out DIR
#include <cstdio>
#include <string>

#include "cursor_art.h"
#include "tools/arguments.h"
#include "tools/bmp8.h"

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("guiart", argc, argv, {{"--palette", 1}, {"--out", 1}}, &args)) return 2;
  std::string palette_path, out;
  for (const GivenOption& o : args.options) {
    if (o.name == "--palette") palette_path = o.values[0];
    if (o.name == "--out") out = o.values[0];
  }
  if (palette_path.empty() || out.empty() || !args.files.empty()) {
    std::fprintf(stderr, "usage: guiart --palette FILE --out DIR\n");
    return 2;
  }
  Palette palette;
  std::string error;
  if (!palette.ReadDescription(palette_path, &error)) {
    std::fprintf(stderr, "guiart: %s\n", error.c_str());
    return 1;
  }
  for (const ArtImage& art : MakeCursorArt(palette)) {
    Bmp8 image{art.width, art.height, art.pixels, palette};
    if (!WriteBmp8(out + "/" + art.name, image, &error, art.rle8)) {
      std::fprintf(stderr, "guiart: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
