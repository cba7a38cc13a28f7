// flicenc: 8-bit BMP frames, in the order given, to an FLC or a 320x200 FLI.
//
//   flicenc OUT.flc FRAME.bmp... [--ring] [--crop X,Y,W,H]
//   flicenc OUT.fli FRAME.bmp... --fli [--ring]
//
// Each frame keeps its own BMP's palette; --ring appends a frame from the last
// back to the first; --crop cuts the same rectangle out of every frame.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flic_encoder.h"
#include "platform/bmp.h"
#include "tools/arguments.h"
#include "tools/le_writer.h"
#include "tools/tool_files.h"

namespace {

constexpr const char* kTool = "flicenc";

int Usage() {
  std::fprintf(stderr,
               "usage: flicenc OUT.flc FRAME.bmp... [--ring] [--crop X,Y,W,H]\n"
               "       flicenc OUT.fli FRAME.bmp... --fli [--ring]\n");
  // Bad arguments exit with 2, apart from the 1 that main returns when a frame does not load.
  return 2;
}

struct Crop {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// The trailing %c makes sscanf return 5 when anything follows the fourth number, so "0,0,8,8x" is
// refused, as is "0,0,8", which returns 3. `*crop` is written only on success.
bool ParseCrop(const std::string& text, Crop* crop) {
  int x, y, w, h;
  char tail;
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &x, &y, &w, &h, &tail) != 4 || x < 0 || y < 0 || w < 1 || h < 1)
    return false;
  *crop = Crop{x, y, w, h};
  return true;
}

// A null `crop` takes the whole image. `width` and `height` are shared by successive calls: 0
// marks them as not yet set, the first frame fills them in, and later frames must match. Comparing
// Fail's exit status with 0 turns it into the false this function returns.
bool LoadFrame(const std::string& path, const Crop* crop, int32_t* width, int32_t* height, FlicFrameImage* frame) {
  std::string bytes, error;
  BmpIndexedImage image;
  if (!tools::ReadWholeFile(path, &bytes)) return tools::Fail(kTool, path + ": cannot read") == 0;
  if (!bmp_decode_indexed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &error))
    return tools::Fail(kTool, path + ": " + error) == 0;
  Crop cut{0, 0, image.width, image.height};
  if (crop) {
    if (crop->x + crop->w > image.width || crop->y + crop->h > image.height)
      return tools::Fail(kTool, path + ": the crop rectangle leaves the image") == 0;
    cut = *crop;
  }
  if (*width == 0) {
    *width = cut.w;
    *height = cut.h;
  } else if (cut.w != *width || cut.h != *height) {
    return tools::Fail(kTool, path + ": not the size of the first frame") == 0;
  }
  frame->pixels.clear();
  for (int32_t y = 0; y < cut.h; ++y) {
    // Skips `cut.y + y` full rows, then `cut.x` pixels: in a 320-wide image a crop at 10,5 starts
    // its first row at 5 * 320 + 10 = 1610. The casts come before the multiplication so that it is
    // done in size_t, not int.
    const uint8_t* row = image.pixels.data() + size_t(cut.y + y) * size_t(image.width) + size_t(cut.x);
    frame->pixels.insert(frame->pixels.end(), row, row + cut.w);
  }
  std::memcpy(frame->palette, image.palette, sizeof frame->palette);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  // The first file name is the output, so at least one more is needed as a frame.
  if (!tools::SplitArguments(kTool, argc, argv, {{"--fli", 0}, {"--ring", 0}, {"--crop", 1}}, &args) ||
      args.files.size() < 2)
    return Usage();
  FlicEncodeOptions options;
  Crop crop;
  bool cropped = false;
  // The last branch can assume --crop because SplitArguments was given just these three names. The
  // assignment inside its condition also records that a rectangle was given.
  for (const GivenOption& o : args.options) {
    if (o.name == "--fli") options.fli = true;
    else if (o.name == "--ring") options.ring = true;
    else if (!(cropped = ParseCrop(o.values[0], &crop))) return tools::Fail(kTool, "--crop wants X,Y,W,H");
  }
  int32_t width = 0, height = 0;
  std::vector<FlicFrameImage> frames(args.files.size() - 1);
  // Names start at index 1 and frames at 0, hence `i - 1`. Order matters: the first frame loaded
  // fixes the size for the rest.
  for (size_t i = 1; i < args.files.size(); ++i)
    if (!LoadFrame(args.files[i], cropped ? &crop : nullptr, &width, &height, &frames[i - 1])) return 1;
  std::vector<uint8_t> out;
  std::string error;
  // The output file is not touched until every frame has loaded and the encoder has accepted them,
  // so a failure up to here leaves an earlier file as it was.
  if (!flic_encode(width, height, frames, options, &out, &error)) return tools::Fail(kTool, error);
  if (!WriteFileBytes(args.files[0].c_str(), out, &error)) return tools::Fail(kTool, error);
  std::printf("wrote %s: %zu frames%s, %dx%d, %zu bytes\n", args.files[0].c_str(), frames.size(),
              options.ring ? " and a ring frame" : "", width, height, out.size());
  return 0;
}
