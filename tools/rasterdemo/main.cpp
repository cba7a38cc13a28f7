// rasterdemo: renders a built-in scene through a rasteriser back end into a
// 640 x 480 memory surface, headless, writes it as an 8-bit BMP and prints a
// checksum of the frame (FNV-1a over its pixels, row by row).
//
//   rasterdemo [--backend direct|depth|spanbuf] [--scene tiling|corridor] [--out FILE.bmp]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "demo_assets.h"
#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/color_map.h"
#include "g3d/library.h"
#include "g3d/render_settings.h"
#include "platform/display_surface.h"
#include "raster/common/recip.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"
#include "scenes.h"
#include "tools/arguments.h"
#include "tools/bmp8.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

int Usage() {
  std::fprintf(stderr, "usage: rasterdemo [--backend direct|depth|spanbuf] [--scene tiling|corridor] [--out FILE.bmp]\n");
  return 2;
}

uint32_t Checksum(const DisplaySurface& s) {
  uint32_t h = 2166136261u;
  for (int y = 0; y < s.format.height; ++y)
    for (int x = 0; x < s.format.width; ++x) h = (h ^ s.pixels[y * s.format.pitch_bytes + x]) * 16777619u;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  std::string backend = "direct", scene = "corridor", out;
  SplitCommandLine args;
  if (!tools::SplitArguments("rasterdemo", argc, argv,
                             {{"--backend", 1}, {"--scene", 1}, {"--out", 1}, {"--help", 0}}, &args))
    return Usage();
  if (!args.files.empty()) {
    std::fprintf(stderr, "rasterdemo: unknown argument %s\n", args.files[0].c_str());
    return Usage();
  }
  for (const GivenOption& o : args.options) {
    if (o.name == "--help") {
      Usage();
      return 0;
    }
    (o.name == "--backend" ? backend : o.name == "--scene" ? scene : out) = o.values[0];
  }
  if (backend != "direct" && backend != "depth" && backend != "spanbuf") {
    std::fprintf(stderr, "rasterdemo: unknown back end %s\n", backend.c_str());
    return Usage();
  }
  if (scene != "tiling" && scene != "corridor") {
    std::fprintf(stderr, "rasterdemo: unknown scene %s\n", scene.c_str());
    return Usage();
  }

  // The back ends alone: their drivers, entry points and tables, without the library
  // start-up.
  rast_direct_register();
  rast_depth_register();
  sbuf_register();
  rast_init_reciprocals();
  sbuf_init_line_range();
  g3d_reset_settings(0);
  // The depth back end tests and writes a depth surface cleared to 0 (farthest); the
  // span buffer writes one without reading it.
  const bool spanbuf = backend == "spanbuf";
  const bool depth = backend == "depth" || spanbuf;
  g3d_set_depth_mode(spanbuf ? 1 : depth ? 2 : 0);
  g3d_set_raster_path(spanbuf ? 1 : 0);
  const float mips[4] = {6.0f, 12.0f, 24.0f, 48.0f};
  g3d_set_mip_distances(mips);

  std::vector<uint8_t> pixels(size_t(kWidth) * kHeight, 0);
  DisplaySurface frame{};
  frame.format.width = kWidth;
  frame.format.height = kHeight;
  frame.format.pitch_bytes = kWidth;
  frame.format.pitch_pixels = kWidth;
  frame.format.bits_per_pixel = 8;
  frame.pixels = pixels.data();
  std::vector<uint16_t> words(size_t(kWidth) * kHeight, 0);
  DisplaySurface depth_surface = frame;
  depth_surface.format.pitch_bytes = 2 * kWidth;
  depth_surface.format.bits_per_pixel = 16;
  depth_surface.pixels = reinterpret_cast<uint8_t*>(words.data());
  Viewport viewport{};
  g3d_viewport_init(&viewport, depth ? G3D_VIEWPORT_DEPTH : 0, &frame, depth ? &depth_surface : nullptr, 0, 0,
                    kWidth - 1, kHeight - 1, 6);
  Camera camera{};
  camera.viewport = &viewport;
  g3d_current_camera = &camera;

  DemoColorMap cmap;
  g3d_colormap_set_current(&cmap.map);
  g3d_colormap_set_blend(&cmap.map);

  if (scene == "tiling") {
    SubmitTiling();
  } else {
    SubmitCorridor();
  }
  g3d_batch_flush();

  std::printf("%s through %s: checksum 0x%08x\n", scene.c_str(), backend.c_str(), Checksum(frame));
  if (!out.empty()) {
    Bmp8 bmp;
    bmp.width = kWidth;
    bmp.height = kHeight;
    bmp.pixels = pixels;
    bmp.palette = DemoPalette();
    std::string error;
    if (!WriteBmp8(out, bmp, &error)) {
      std::fprintf(stderr, "rasterdemo: %s\n", error.c_str());
      return 1;
    }
    std::printf("wrote %s\n", out.c_str());
  }
  return 0;
}
