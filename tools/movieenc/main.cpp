// movieenc: 8-bit BMP frames (640x480 for the game's movie scenes) and a WAV
// to a streamed movie (.cmv), lossless or within an error bound.
//
//   movieenc OUT.cmv FRAME.bmp|FOLDER... [--fps N] [--wav F.wav | --tone HZ]
//            [--error N] [--fast] [--fade-out N]
//   movieenc --list MOVIE.cmv
//
// A folder stands for its .bmp files in name order. Without --wav or --tone the
// sound is silence.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "movie_encoder.h"
#include "movie_sound_encoder.h"
#include "platform/bmp.h"
#include "tools/arguments.h"
#include "tools/le_writer.h"
#include "tools/tool_files.h"

namespace {

// Turns a command line into one movie file: the arguments are split, the inputs become a list of
// frame paths, and every frame is loaded into memory before encoding starts. The palettes are then
// adjusted, the sound is read or generated into the options, and movie_encode builds the whole
// file as bytes, which are written last, so a failure before that leaves no partial output. With
// --list the program only reads and prints an existing movie.
constexpr const char* kTool = "movieenc";
constexpr int16_t kToneAmplitude = 6000;

int Usage() {
  std::fprintf(stderr,
               "usage: movieenc OUT.cmv FRAME.bmp|FOLDER... [--fps N] [--wav F.wav | --tone HZ] [--error N] [--fast]\n"
               "                [--fade-out N]\n"
               "       movieenc --list MOVIE.cmv\n");
  return 2;
}

// Accepts the text only if strtol consumes all of it: "12x" stops at the x and an empty string
// converts nothing, so both fail. A value too large for long comes back as the largest long and
// fails the range check. On failure *out keeps its old value.
bool Number(const std::string& text, int lowest, int highest, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end || v < lowest || v > highest) return false;
  *out = int(v);
  return true;
}

// args[0] is the output file, so inputs start at index 1. An argument that cannot be listed as a
// folder is taken as a frame path whatever its extension; a missing file is therefore reported
// later, by LoadFrame.
bool FramePaths(const std::vector<std::string>& args, std::vector<std::string>* paths) {
  for (size_t i = 1; i < args.size(); ++i) {
    std::vector<std::string> names;
    std::string error;
    if (tools::ListPlainFiles(args[i], &names, &error)) {
      for (const std::string& n : names)
        if (n.size() > 4 && tools::LowerCase(n.substr(n.size() - 4)) == ".bmp") paths->push_back(args[i] + "/" + n);
    } else {
      paths->push_back(args[i]);
    }
  }
  return !paths->empty();
}

// The caller starts with *width at 0, which marks that no frame has been loaded; the first image
// sets both sizes and each later one must equal them.
bool LoadFrame(const std::string& path, int32_t* width, int32_t* height, MovieFrameInput* frame) {
  std::string bytes, error;
  BmpIndexedImage image;
  // Fail gives an exit code; comparing it with 0 turns its non-zero value into this function's
  // false.
  if (!tools::ReadWholeFile(path, &bytes)) return tools::Fail(kTool, path + ": cannot read") == 0;
  if (!bmp_decode_indexed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &error))
    return tools::Fail(kTool, path + ": " + error) == 0;
  if (*width == 0) {
    *width = image.width;
    *height = image.height;
  } else if (image.width != *width || image.height != *height) {
    return tools::Fail(kTool, path + ": not the size of the first frame") == 0;
  }
  frame->pixels = std::move(image.pixels);
  std::memcpy(frame->palette, image.palette, sizeof frame->palette);
  return true;
}

int List(const std::string& path) {
  std::string bytes;
  if (!tools::ReadWholeFile(path, &bytes)) return tools::Fail(kTool, path + ": cannot read");
  std::fputs(movie_list(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SplitCommandLine args;
  if (!tools::SplitArguments(kTool, argc, argv,
                             {{"--fps", 1}, {"--wav", 1}, {"--tone", 1}, {"--error", 1}, {"--fast", 0},
                              {"--fade-out", 1}, {"--list", 0}},
                             &args))
    return Usage();
  MovieEncodeOptions options;
  std::string wav;
  int tone = 0;
  for (const GivenOption& o : args.options) {
    if (o.name == "--list") return args.files.size() == 1 ? List(args.files[0]) : Usage();
    // Number stores the value as part of the condition. When it succeeds the condition is false,
    // the chain runs on past names that do not match, and the loop continues.
    if (o.name == "--fast") options.video.fast = true;
    else if (o.name == "--wav") wav = o.values[0];
    else if (o.name == "--fps" && !Number(o.values[0], 1, 60, &options.fps)) return tools::Fail(kTool, "--fps wants 1..60");
    else if (o.name == "--tone" && !Number(o.values[0], 20, 5000, &tone)) return tools::Fail(kTool, "--tone wants 20..5000 Hz");
    else if (o.name == "--error" && !Number(o.values[0], 0, 255, &options.video.error_bound))
      return tools::Fail(kTool, "--error wants 0..255");
    else if (o.name == "--fade-out" && !Number(o.values[0], 1, 25, &options.fade_out))
      return tools::Fail(kTool, "--fade-out wants 1..25 frames");
  }
  std::vector<std::string> paths;
  if (args.files.size() < 2 || !FramePaths(args.files, &paths)) return Usage();
  int32_t width = 0, height = 0;
  std::vector<MovieFrameInput> frames(paths.size());
  for (size_t i = 0; i < paths.size(); ++i)
    if (!LoadFrame(paths[i], &width, &height, &frames[i])) return 1;
  std::string error;
  // Has to come before movie_encode, which refuses a palette whose entry 0 is not black.
  if (!movie_black_entry_zero(&frames, &error)) return tools::Fail(kTool, error);
  // If both are given, the WAV wins and the tone is ignored.
  if (!wav.empty()) {
    std::string bytes;
    if (!tools::ReadWholeFile(wav, &bytes)) return tools::Fail(kTool, wav + ": cannot read");
    if (!movie_sound_from_wave(bytes, &options.sound, &error)) return tools::Fail(kTool, wav + ": " + error);
  } else if (tone) {
    // The tone lasts as long as the picture: 36 frames at 12 a second give 3.0 seconds.
    options.sound = movie_sound_tone(tone, double(frames.size()) / options.fps, kToneAmplitude);
  }
  MovieEncodeResult result;
  if (!movie_encode(width, height, frames, options, &result, &error)) return tools::Fail(kTool, error);
  if (!WriteFileBytes(args.files[0].c_str(), result.bytes, &error)) return tools::Fail(kTool, error);
  const MovieVideoStats& s = result.video;
  std::printf("wrote %s: %zu frames, %dx%d, %d a second, %zu bytes, %u sound blocks\n"
              "sub-types raw %d, half %d, blocks %d, previous %d, older %d, runs %d\n",
              args.files[0].c_str(), frames.size(), width, height, options.fps, result.bytes.size(),
              result.sound_blocks, s.sub_types[0], s.sub_types[1], s.sub_types[2], s.sub_types[3], s.sub_types[4],
              s.sub_types[5]);
  return 0;
}
