// texview: prints the header of a texture set or a colour map and writes one
// frame and mip level of the set, or the map's shade table, as an 8-bit BMP.
//
//   texview FILE.tex [--frame N] [--level K] [--palette DESCRIPTION] [--out FILE.bmp]
//   texview FILE.cmp [--out FILE.bmp]
//
// Files are told apart by their signature. A set's image is shown with the
// set's own palette, else the --palette description, else a grey ramp; a shade
// table is 256 columns (colours) by 64 rows (row 63 at the top).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "g3d/color_map.h"
#include "g3d/services.h"
#include "g3d/texture_set.h"
#include "platform/display_surface.h"
#include "platform/host_services.h"
#include "tools/arguments.h"
#include "tools/bmp8.h"

namespace {

// Exit code 2 marks a wrong command line; a file that fails to load or save gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: texview FILE.tex [--frame N] [--level K] [--palette DESCRIPTION] [--out FILE.bmp]\n"
               "       texview FILE.cmp [--out FILE.bmp]\n");
  return 2;
}

// Has the signature of the ReportMessage service, where main installs it. Messages go to stderr
// and so stay out of the listing on stdout.
int Report(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

// Each index becomes its own brightness, so index 200 shows as (200, 200, 200) and can be read
// back from the picture.
void GreyPalette(Palette* p) {
  for (int i = 0; i < 256; ++i) p->colours[size_t(i)] = Rgb{uint8_t(i), uint8_t(i), uint8_t(i)};
}

bool Save(const std::string& out, const Bmp8& bmp) {
  std::string error;
  if (!WriteBmp8(out, bmp, &error)) {
    std::fprintf(stderr, "texview: %s\n", error.c_str());
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", out.c_str(), bmp.width, bmp.height);
  return true;
}

// Returns the exit code. The listing is printed before any picture is tried, so it appears even
// when saving fails; once loaded, the map is freed on the one path out.
int ShowMap(const char* path, const std::string& out) {
  ColorMap* map = g3d_colormap_load(path);
  if (!map) {
    std::fprintf(stderr, "texview: %s: cannot open\n", path);
    return 1;
  }
  std::printf("colour map %s: flags %u (%s%s), reals %g %g %g, shade table %s, blend table %s\n", map->name,
              map->flags, map->flags & G3D_CMAP_16BIT ? "16-bit form" : "8-bit form",
              map->flags & G3D_CMAP_BLEND ? ", blend" : "", double(map->header_reals[0]),
              double(map->header_reals[1]), double(map->header_reals[2]), map->shade_table ? "yes" : "no",
              map->blend_table ? "yes" : "no");
  bool ok = true;
  if (!out.empty()) {
    // A missing shade table is an error only when a picture was asked for; the plain listing still
    // ends with 0.
    if (!map->shade_table) {
      std::fprintf(stderr, "texview: %s has no 8-bit shade table to show\n", path);
      ok = false;
    } else {
      Bmp8 bmp;
      bmp.width = 256;
      bmp.height = G3D_CMAP_LEVELS;
      bmp.palette.FromBytes(map->palette);
      // The table is copied last row first: with 64 levels, picture row 0 takes the 256 entries
      // from 63 * 256 = 16128 on, and picture row 63 those from 0.
      for (int row = 0; row < G3D_CMAP_LEVELS; ++row)
        for (int c = 0; c < 256; ++c) bmp.pixels.push_back(map->shade_table[(G3D_CMAP_LEVELS - 1 - row) * 256 + c]);
      ok = Save(out, bmp);
    }
  }
  g3d_colormap_free(map);
  return ok ? 0 : 1;
}

// Lists the set, then writes a picture if `out` is not empty. After loading, failures are recorded
// in `rc` instead of returning, so that the set is freed in every case.
int ShowSet(const char* path, int frame_index, int level_index, const std::string& palette_path,
            const std::string& out) {
  TextureSet* set = g3d_texset_load(path, 0, 0);
  if (!set) {
    std::fprintf(stderr, "texview: %s: not loaded\n", path);
    return 1;
  }
  std::printf("texture set %s: flags %u%s%s, %u frames, %u images\n", set->name, set->flags,
              set->flags & G3D_TEXSET_PALETTE ? " palette" : "", set->flags & G3D_TEXSET_UVS ? " uvs" : "",
              set->frame_count, set->image_count);
  for (uint32_t i = 0; i < set->frame_count; ++i) {
    const TextureFrame* f = set->frames[i];
    std::printf("  frame %u: colour %u", i, f->color & 255);
    // A frame's image points into the set's image array, so the pointer difference is the image's
    // index. A solid frame has a null image and shows only its colour.
    if (f->image) std::printf(", image %ld", long(f->image - set->images));
    std::printf("\n");
  }
  for (uint32_t i = 0; i < set->image_count; ++i) {
    const TextureImage& im = set->images[i];
    std::printf("  image %u: %dx%d, %u levels%s\n", i, im.levels[0]->format.width, im.levels[0]->format.height,
                im.level_count, im.flags & G3D_IMAGE_KEYED ? ", keyed" : "");
  }
  int rc = 0;
  if (!out.empty()) {
    // Negative numbers are ruled out before the casts to unsigned. The next test runs left to
    // right: the frame must exist before its image is looked at, and the image before its level
    // count, so a solid frame is refused too.
    const TextureFrame* frame = frame_index >= 0 && uint32_t(frame_index) < set->frame_count ? set->frames[frame_index] : nullptr;
    if (!frame || !frame->image || level_index < 0 || uint32_t(level_index) >= frame->image->level_count) {
      std::fprintf(stderr, "texview: %s has no frame %d with a level %d\n", path, frame_index, level_index);
      rc = 1;
    } else {
      DisplaySurface* level = frame->image->levels[level_index];
      Bmp8 bmp;
      bmp.width = level->format.width;
      bmp.height = level->format.height;
      // The indices are copied unchanged; the palette chosen below decides only how they are
      // coloured.
      bmp.pixels.assign(level->pixels, level->pixels + level->format.frame_bytes);
      std::string error;
      if (set->palette) {
        bmp.palette.FromBytes(set->palette);
      } else if (!palette_path.empty()) {
        if (!bmp.palette.ReadDescription(palette_path, &error)) {
          std::fprintf(stderr, "texview: %s\n", error.c_str());
          rc = 1;
        }
      } else {
        GreyPalette(&bmp.palette);
      }
      // An unreadable palette description has already set `rc`, and then no picture is written.
      if (rc == 0 && !Save(out, bmp)) rc = 1;
    }
  }
  g3d_texset_free(set);
  return rc;
}

}  // namespace

// The message service is installed before either loader runs, and the file's first four bytes then
// choose between ShowMap and ShowSet.
int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("texview", argc, argv,
                             {{"--frame", 1}, {"--level", 1}, {"--out", 1}, {"--palette", 1}}, &args) ||
      args.files.size() != 1)
    return Usage();
  const char* path = args.files[0].c_str();
  int frame = 0, level = 0;
  std::string out, palette;
  for (const GivenOption& o : args.options) {
    // When an option is repeated the last one wins, and a value that does not start with a number
    // reads as 0. The final else stands for --palette, the one name left of the four accepted
    // above, so a new option needs its own branch.
    if (o.name == "--frame") frame = std::atoi(o.values[0].c_str());
    else if (o.name == "--level") level = std::atoi(o.values[0].c_str());
    else if (o.name == "--out") out = o.values[0];
    else palette = o.values[0];
  }
  // Static because g3d_services keeps its address. The defaults are filled in first so that they
  // cannot replace Report.
  static HostServices services;
  sys_services_fill_defaults(&services);
  services.ReportMessage = Report;
  g3d_services = &services;

  std::FILE* f = std::fopen(path, "rb");
  char signature[4] = {};
  // A file shorter than four bytes has no signature and is refused here. `f` may be null in this
  // branch, hence the check before closing.
  if (!f || std::fread(signature, 1, 4, f) != 4) {
    if (f) std::fclose(f);
    std::fprintf(stderr, "texview: %s: cannot read\n", path);
    return 1;
  }
  std::fclose(f);
  // Anything without the colour map signature goes to the set loader, whose failure is reported as
  // not loaded. --frame, --level and --palette have no effect on a map.
  if (std::memcmp(signature, G3D_CMAP_SIGNATURE, 4) == 0) return ShowMap(path, out);
  return ShowSet(path, frame, level, palette, out);
}
