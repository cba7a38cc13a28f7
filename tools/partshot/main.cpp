// partshot: renders parts of the catalogue headless into 8-bit BMPs in the
// shade map's palette: a part's catalogue icon, its small image and the
// turning frames of its preview animation (for flicenc), or a random design's
// composite model with its statistics.
//
//   partshot [--data DIR] --part NAME --out F.bmp [--size W H] [--heading DEGREES]
//   partshot [--data DIR] --catalogue DIR [--frames N]
//   partshot [--data DIR] --random KIND --seed N --out F.bmp [--stats] [--design F.dsn --name TEXT]
//
// --catalogue writes, for every type, DIR/NAME_icn.bmp (48x48), DIR/NAME.bmp
// (96x72) and DIR/NAME_tNN.bmp, N turning frames of 96x72 (default 8).
// --design also writes the random design as a design file named TEXT.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/model.h"
#include "g3d/services.h"
#include "game/category_colours.h"
#include "game/design_file.h"
#include "game/design_model.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/random_design.h"
#include "game/texture_cache.h"
#include "part_camera.h"
#include "platform/file_kinds.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"
#include "tools/arguments.h"

namespace {

// In degrees. The default for --heading, and the fixed view of both catalogue stills and of a
// random design.
constexpr float kShotHeading = 35.0f;

// Exit code 2 marks a wrong command line; a failed start or shot ends with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: partshot [--data DIR] --part NAME --out F.bmp [--size W H] [--heading DEGREES]\n"
               "       partshot [--data DIR] --catalogue DIR [--frames N]\n"
               "       partshot [--data DIR] --random KIND --seed N --out F.bmp [--stats] [--design F.dsn --name TEXT]\n");
  return 2;
}

// Installed as the ReportMessage service, it sends messages to stderr, apart from the statistics
// printed on stdout.
int Report(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

// Null without a texture cache or shade map. The pointer belongs to the cache, so it is good only
// until TextureCacheDestroy.
const uint8_t* Palette() { return gTextureCache && gTextureCache->shadeMap ? gTextureCache->shadeMap->palette : nullptr; }

// One part at the origin, framed by its own box.
bool ShootPart(PartType* type, int32_t width, int32_t height, float heading, const std::string& path) {
  // The part is owned here: past the null check each path reaches Destroy and delete below, also
  // when the camera does not open.
  Part* part = type->CreatePart();
  if (!part) {
    std::fprintf(stderr, "partshot: %s: the model %s does not load\n", type->name.text, type->modelFile.text);
    return false;
  }
  PartCamera camera;
  std::string error;
  bool ok = camera.Open(width, height, &error);
  if (ok) {
    // The box starts inside out, with min near the largest float and max near the lowest, so the
    // first point taken in replaces both.
    Vec3 min = {3.4e38f, 3.4e38f, 3.4e38f}, max = {-3.4e38f, -3.4e38f, -3.4e38f};
    part->AccumulateBounds(&min, &max);
    camera.Begin(min, max, heading);
    // Has to stand between Begin and End: there is no Draw call here, so the part reaches the
    // picture through this update.
    part->UpdateTree();
    camera.End();
    ok = camera.Save(path, Palette(), &error);
  }
  if (!ok) std::fprintf(stderr, "partshot: %s\n", error.c_str());
  part->Destroy();
  delete part;
  return ok;
}

// Writes 2 + `frames` images per type, ten with the default of 8. The first failure ends the run
// and leaves the images made so far.
bool ShootCatalogue(const std::string& folder, int32_t frames) {
  for (int32_t i = 0; i < gPartCatalogue.count; ++i) {
    PartType* type = gPartCatalogue.types[i];
    const std::string base = folder + "/" + type->name.text;
    if (!ShootPart(type, 48, 48, kShotHeading, base + "_icn.bmp") || !ShootPart(type, 96, 72, kShotHeading, base + ".bmp"))
      return false;
    for (int32_t f = 0; f < frames; ++f) {
      char suffix[16];
      // main limits `frames` to 99, so the number is at most 98 and two digits keep the names in
      // turning order.
      std::snprintf(suffix, sizeof(suffix), "_t%02d.bmp", f);
      // Spreads the headings over one turn without repeating the start: 8 frames give 0, 45, 90
      // and so on to 315, so the animation loops with no doubled frame.
      if (!ShootPart(type, 96, 72, 360.0f * float(f) / float(frames), base + suffix)) return false;
    }
  }
  return true;
}

// The part names come from `list`, the figures from the composite model built out of it.
void PrintStats(const DesignModel& m, const PartList& list) {
  const DesignStats& s = m.stats;
  std::printf("parts %d\n", list.Count());
  for (const Part* p : list.parts) std::printf("  %s%s\n", p->type->name.text, p->mirrored ? " (mirrored)" : "");
  std::printf("nodes %u meshes %u faces %u vertices %u materials %u\n", s.nodeCount, s.meshCount, s.faceCount,
              s.vertexCount, s.materialCount);
  std::printf("weight %.2f flagged %.2f power %.2f motion %.2f drag %.2f\n", double(s.weight), double(s.flaggedWeight),
              double(s.power), double(s.motionCoefficient), double(s.drag));
  std::printf("capacity %u amount %u consumption %.2f factor %.3f\n", s.capacity, s.amount, double(s.consumption),
              double(s.factorAverage));
  std::printf("flags 0x%08x normal 0x%08x grade %u mirrored 0x%08x grade %u\n", s.flags, s.normalFlags, s.normalGrade,
              s.mirroredFlags, s.mirroredGrade);
  // An unset voice character is zero and prints as '-', which keeps NUL bytes out of the text.
  std::printf("voice %c%c\n", s.voice[0] ? s.voice[0] : '-', s.voice[1] ? s.voice[1] : '-');
  std::printf("animations");
  // Prints the numbers of the filled slots; the line is ended by the newline that opens the next
  // printf.
  for (int32_t j = 0; j < ASET_SLOTS; ++j)
    if (m.animations[j]) std::printf(" %d", j);
  std::printf("\nmount %.3f width %.3f depth %.3f height %.3f\n", double(m.mountHeight), double(m.width),
              double(m.depth), double(m.height));
}

// The design text written straight to the path (the install folder takes no
// saves through the file layer).
bool WriteDesignText(const std::string& path, const std::string& name, const PartList& list) {
  TextString text;
  FormatDesign(&text, name.c_str(), list);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty text counts as a failure, so a design that formats to nothing is reported.
  const bool ok = text.length > 0 && std::fwrite(text.text, 1, size_t(text.length), f) == size_t(text.length);
  // fclose stands first so that the file is closed even after a short write, and so that an error
  // in flushing the last bytes also gives false.
  return std::fclose(f) == 0 && ok;
}

int ShootRandom(int32_t kind, uint32_t seed, const std::string& path, bool stats, const std::string& design,
                const std::string& name) {
  // Must precede RandomDesign, so that the given seed decides the design.
  sys_srand(seed);
  PartList list;
  RandomDesign(kind, &list);
  Part* root = list.Root();
  if (!root) {
    std::fprintf(stderr, "partshot: no design of kind %d grows from this catalogue\n", kind);
    return 1;
  }
  // Places the parts before the composite is built from them and before the root's transform is
  // used for bounds and drawing.
  root->PlaceTree();
  DesignModel composite;
  composite.Build(root, list);
  SceneInstance instance;
  // Done before anything can fail, so the g3d_inst_free at the end is valid whether or not the
  // bind succeeds.
  g3d_inst_init(&instance, nullptr);
  PartCamera camera;
  std::string error;
  // A failed bind skips camera.Open and leaves `error` empty, which is how the message below tells
  // the two cases apart.
  bool ok = g3d_inst_bind_model(&instance, &composite.model) != 0 && camera.Open(320, 240, &error);
  if (ok) {
    Vec3 min = {3.4e38f, 3.4e38f, 3.4e38f}, max = {-3.4e38f, -3.4e38f, -3.4e38f};
    ModelInstanceBounds(&instance, &root->transform, &min, &max);
    camera.Begin(min, max, kShotHeading);
    camera.Draw(&instance, &root->transform);
    camera.End();
    ok = camera.Save(path, Palette(), &error);
  }
  if (ok && stats) {
    PrintStats(composite, list);
    std::printf("checksum %08x\n", camera.Checksum());
  }
  if (!ok) std::fprintf(stderr, "partshot: %s\n", error.empty() ? "the composite model does not bind" : error.c_str());
  // Runs only once the picture is saved. If the design file then fails, the picture stays but the
  // exit code is 1.
  if (ok && !design.empty() && !WriteDesignText(design, name, list)) {
    std::fprintf(stderr, "partshot: %s cannot be written\n", design.c_str());
    ok = false;
  }
  // The instance goes first because it is bound to the model that composite.Free releases.
  g3d_inst_free(&instance);
  composite.Free();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments("partshot", argc, argv,
                             {{"--data", 1}, {"--part", 1}, {"--out", 1}, {"--size", 2}, {"--heading", 1},
                              {"--catalogue", 1}, {"--frames", 1}, {"--random", 1}, {"--seed", 1}, {"--stats", 0},
                              {"--design", 1}, {"--name", 1}},
                             &args) ||
      !args.files.empty())
    return Usage();
  std::string data, part, out, catalogue, design, name;
  int32_t width = 96, height = 72, frames = 8, kind = 0;
  uint32_t seed = 1;
  float heading = kShotHeading;
  bool stats = false;
  for (const GivenOption& o : args.options) {
    if (o.name == "--data") data = o.values[0];
    else if (o.name == "--part") part = o.values[0];
    else if (o.name == "--out") out = o.values[0];
    else if (o.name == "--size") width = std::atoi(o.values[0].c_str()), height = std::atoi(o.values[1].c_str());
    else if (o.name == "--heading") heading = float(std::atof(o.values[0].c_str()));
    else if (o.name == "--catalogue") catalogue = o.values[0];
    else if (o.name == "--frames") frames = std::atoi(o.values[0].c_str());
    else if (o.name == "--random") kind = std::atoi(o.values[0].c_str());
    else if (o.name == "--seed") seed = uint32_t(std::strtoul(o.values[0].c_str(), nullptr, 10));
    else if (o.name == "--stats") stats = true;
    else if (o.name == "--design") design = o.values[0];
    else if (o.name == "--name") name = o.values[0];
  }
  // Counts the modes asked for: --part with --random 1 gives 2 and is refused. Kind 0 stands for
  // not given, so --random 0 alone gives 0 and is refused too.
  const int modes = !part.empty() + !catalogue.empty() + (kind != 0);
  // Also catches words given for numbers, since atoi makes 0 of them: --frames x fails the lower
  // limit of 1, which keeps ShootCatalogue from dividing by zero. --out is needed in every mode
  // but --catalogue, which makes its own names.
  if (modes != 1 || (catalogue.empty() && out.empty()) || width < 8 || height < 8 || width > 1024 || height > 1024 ||
      frames < 1 || frames > 99 || (kind != 0 && kind != 1 && kind != 2) || (!design.empty() && kind == 0))
    return Usage();

  // Static because g3d_services keeps pointing at it for the rest of the run.
  static HostServices services;
  sys_services_fill_defaults(&services);
  // Set after the defaults are filled in, which could otherwise overwrite it.
  services.ReportMessage = Report;
  rast_direct_register();
  sbuf_register();
  rast_depth_register();
  if (!sys_startup(&services) || !g3d_init(&services)) return 1;
  g3d_services = &services;
  FileLayerOptions layer;
  // Points into `data`, which lives until main returns and so outlasts the file layer. Without
  // --data the path is null.
  layer.install_path = data.empty() ? nullptr : data.c_str();
  layer.program = "partshot";
  FileLayerSetOptions(layer);
  InstallFileLayer(&services);
  g3d_invalidate_settings();
  g3d_reset_settings(0);
  aset_init();
  sfx_sets_init();
  InitCategoryColours();
  // Stays 1 unless a shot succeeds, so a texture cache that cannot be made and an unknown part
  // name need no code of their own.
  int rc = 1;
  if (TextureCacheCreate()) {
    if (gTextureCache->shadeMap) g3d_colormap_set_current(gTextureCache->shadeMap);
    PartCatalogueLoad(nullptr);
    // Just one mode is set by now, so the last branch can only be --random.
    if (!part.empty()) {
      PartType* type = FindPartType(part.c_str());
      if (!type)
        std::fprintf(stderr, "partshot: no part type %s\n", part.c_str());
      else
        rc = ShootPart(type, width, height, heading, out) ? 0 : 1;
    } else if (!catalogue.empty()) {
      rc = ShootCatalogue(catalogue, frames) ? 0 : 1;
    } else {
      rc = ShootRandom(kind, seed, out, stats, design, name);
    }
    PartCatalogueFree();
    // The shade map goes with the cache, so the global pointer is cleared first if it still refers
    // to it. This has to happen while gTextureCache exists.
    if (g3d_current_shade_map == gTextureCache->shadeMap) g3d_current_shade_map = nullptr;
    TextureCacheDestroy();
  }
  // Takes things down in the reverse of the order they were started: sound sets, animation sets,
  // file layer, then the platform.
  sfx_sets_shutdown();
  aset_shutdown();
  RemoveFileLayer();
  sys_shutdown();
  return rc;
}
