// movieplay: plays a streamed movie (.cmv) with its sound, or a FLIC (.fli,
// .flc), in the window, and ends with it.
//
//   movieplay FILE [--hashes] [the runner's flags: --headless, --fake-clock MS, ...]
//
// --hashes prints whether the prefetch thread runs (not under --fake-clock), then
// a line per shown frame: its number, the clock, the sound clock and a hash of the
// picture and palette. Under --fake-clock two runs print the same lines.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "g3d/services.h"
#include "gui/display_manager.h"
#include "gui/surface.h"
#include "media/flic.h"
#include "media/movie_player.h"
#include "media/movie_sound_device.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/display.h"
#include "platform/runner.h"
#include "platform/runtime.h"
#include "platform/sound_device.h"
#include "platform/sound_mixer.h"
#include "platform/window_messages.h"

namespace {

// Plays one file in a fixed 640x480 window under the platform runner, which calls InitOrRelease,
// Frame and Shutdown. All three share the PlayState that main owns, through the global pointer.
// Init picks one of two paths by file extension: a FLIC is decoded here, timed against the
// platform clock and copied to the back buffer, while a movie is left to the movie player, which
// draws through the callbacks in kVideo. Either way Frame destroys the window once nothing more is
// to be shown.
constexpr int32_t kScreenW = 640, kScreenH = 480;
constexpr uint32_t kMovieBudget = 2u << 20;
// Integer division gives 66 ms, used when the FLIC header holds no usable speed.
constexpr int32_t kFlicDefaultMs = 1000 / 15;

struct PlayState {
  HostServices services{};
  std::string file;
  bool hashes = false;
  bool flic = false;
  bool sound = false;
  FlicFile flic_file{};
  std::vector<uint8_t> flic_frame;
  int32_t flic_w = 0, flic_h = 0, flic_ms = kFlicDefaultMs;
  uint32_t flic_start = 0;
  // Index of the last decoded frame; -1 makes frame 0 due at once.
  int32_t flic_shown = -1;
  int32_t shown = 0;
  // The palette last uploaded. Hash includes it, and partial palette changes are merged into it.
  uint8_t palette[768] = {};
};

// Set only while PlatformRun is active; the callbacks take no user pointer and find their state
// here.
PlayState* state = nullptr;

// Hash of the shown area and the palette (FNV-1a, 64 bits).
uint64_t Hash(const uint8_t* pixels, int32_t pitch, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Bytes go in row by row, and pitch serves only to step between rows, so padding outside the
  // rectangle cannot change the hash.
  uint64_t hash = 1469598103934665603ull;
  auto add = [&](uint8_t v) { hash = (hash ^ v) * 1099511628211ull; };
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) add(pixels[size_t(y + r) * size_t(pitch) + size_t(x + c)]);
  for (uint8_t v : state->palette) add(v);
  return hash;
}

void UploadPalette(const uint8_t* rgb) {
  std::memcpy(state->palette, rgb, 768);
  disp_palette_set(rgb);
  disp_palette_upload(disp_palette_get());
}

// A 320x200 picture lands at (160, 140). Sizes above the screen's would give negative offsets,
// which is why StartFlic clamps them first.
MovieTargetRect Centred(int32_t w, int32_t h) { return MovieTargetRect{(kScreenW - w) / 2, (kScreenH - h) / 2, w, h}; }

// The player's video operations over the display manager.
const MovieVideoOps kVideo{
    [](int32_t w, int32_t h, int32_t bits) { return w <= kScreenW && h <= kScreenH && DisplaySetMode(kScreenW, kScreenH, bits) ? 0 : 1; },
    [] {},
    [](MovieSurfaceInfo* info, MovieTargetRect* target) {
      uint8_t* pixels = nullptr;
      int32_t pitch = 0;
      *info = MovieSurfaceInfo{};
      // On success the surface stays locked when this returns; the callback below that presents
      // the frame unlocks it. If locking fails, info stays zeroed and its null pixels tell that
      // callback to do nothing.
      if (BackBufferSurface && BackBufferSurface->Lock(&pixels, &pitch)) *info = MovieSurfaceInfo{pixels, pitch, kScreenH, 1};
      *target = Centred(kScreenW, kScreenH);
    },
    [](const MovieSurfaceInfo* info, const MovieTargetRect* target) {
      if (!info->pixels) return;
      // Hashed before Unlock, while the pixel pointer still belongs to a locked surface.
      if (state->hashes)
        std::printf("frame %d at %u ms sound %u ms hash %016llx\n", MoviePlayerFramesShown(), PlatformTicks(),
                    MovieSoundOutPosition(),
                    static_cast<unsigned long long>(
                        Hash(info->pixels, info->pitch, target->x, target->y, target->width, target->height)));
      BackBufferSurface->Unlock();
      AddDirtyRect(DisplayArea());
      DisplayPresent();
    },
    [] {
      uint8_t* pixels = nullptr;
      int32_t pitch = 0;
      if (!BackBufferSurface || !BackBufferSurface->Lock(&pixels, &pitch)) return;
      std::memset(pixels, 0, size_t(pitch) * kScreenH);
      BackBufferSurface->Unlock();
    },
    [](const uint32_t* entries, int32_t first, int32_t count) {
      uint8_t rgb[768];
      // Starts from the current palette because the call may replace only part of it; entries
      // outside first..first + count - 1 keep their colours.
      std::memcpy(rgb, state->palette, sizeof rgb);
      // entries[0] belongs to palette index first. Red is the lowest byte, so 0x00030201 becomes
      // red 1, green 2, blue 3.
      for (int32_t i = first; i < first + count && i < 256; ++i)
        for (int c = 0; c < 3; ++c) rgb[3 * i + c] = uint8_t(entries[i - first] >> (8 * c));
      UploadPalette(rgb);
    },
};

bool IsFlic(const std::string& name) {
  std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".fli" || ext == ".flc";
}

bool StartFlic() {
  if (FlicOpen(&state->flic_file, state->file.c_str()) != 0) {
    std::fprintf(stderr, "movieplay: %s is not a FLIC that opens\n", state->file.c_str());
    return false;
  }
  const FlicHeader& h = state->flic_file.header;
  // Larger pictures are cut to the screen, so the buffer and every later row copy fit the back
  // buffer.
  state->flic_w = std::min<int32_t>(h.width, kScreenW);
  state->flic_h = std::min<int32_t>(h.height, kScreenH);
  const uint8_t* b = state->flic_file.header_bytes;
  // The speed is a little-endian 32-bit value at byte 16 of the header.
  const uint32_t speed = uint32_t(b[16] | b[17] << 8 | b[18] << 16 | b[19] << 24);
  // FLI speed counts 1/70 s, so 5 becomes 71 ms. The smallest non-zero speed gives 14 ms, so
  // StepFlic never divides by zero.
  if (h.magic == kFlicMagicFli && (speed & 0xFFFF)) state->flic_ms = int32_t((speed & 0xFFFF) * 1000 / 70);
  // FLC speed is already in milliseconds; 0 or 10000 and above keeps the default.
  if (h.magic == kFlicMagicFlc && speed > 0 && speed < 10000) state->flic_ms = int32_t(speed);
  state->flic_frame.assign(size_t(state->flic_w) * size_t(state->flic_h), 0);
  if (!DisplaySetMode(kScreenW, kScreenH, 8)) return false;
  // Taken after the mode change, so time spent opening the file does not count as playing time.
  state->flic_start = PlatformTicks();
  return true;
}

// One runner frame of a FLIC: decodes the frames due since the start and shows the last.
bool StepFlic() {
  // At 71 ms a frame, 200 ms after the start gives 2, meaning frames 0 to 2 should have been
  // decoded. The unsigned subtraction stays right if the tick counter wraps.
  const int32_t due = int32_t((PlatformTicks() - state->flic_start) / uint32_t(state->flic_ms));
  bool decoded = false;
  // A late step still decodes every frame it missed, since a FLIC frame may store only changes to
  // the one before; just the last result is drawn.
  while (state->flic_shown < due) {
    FlicTarget target{state->flic_frame.data(), int16_t(state->flic_w), int16_t(state->flic_h), state->flic_w, 8};
    if (FlicDecodeFrame(&state->flic_file, &target, nullptr) != 0) return false;
    ++state->flic_shown;
    decoded = true;
    if (state->flic_file.current_frame >= state->flic_file.header.frames) break;
  }
  // Nothing was due yet, so the screen stays as it is.
  if (!decoded) return state->flic_file.current_frame < state->flic_file.header.frames;
  UploadPalette(state->flic_file.palette);
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  if (BackBufferSurface && BackBufferSurface->Lock(&pixels, &pitch)) {
    const MovieTargetRect t = Centred(state->flic_w, state->flic_h);
    for (int32_t y = 0; y < state->flic_h; ++y)
      std::memcpy(pixels + size_t(t.y + y) * size_t(pitch) + size_t(t.x),
                  state->flic_frame.data() + size_t(y) * size_t(state->flic_w), size_t(state->flic_w));
    if (state->hashes)
      std::printf("frame %d at %u ms hash %016llx\n", state->flic_shown, PlatformTicks(),
                  static_cast<unsigned long long>(Hash(pixels, pitch, t.x, t.y, t.width, t.height)));
    BackBufferSurface->Unlock();
    AddDirtyRect(DisplayArea());
    DisplayPresent();
  }
  // Turns false in the same step that presents the last frame, so playback ends without waiting
  // out that frame's duration.
  return state->flic_file.current_frame < state->flic_file.header.frames;
}

int Init() {
  sys_services_fill_defaults(&state->services);
  // Replaced after the defaults are filled in, which would otherwise overwrite it, and before
  // startup, so that startup messages reach stderr.
  state->services.ReportMessage = [](const char* text) {
    std::fprintf(stderr, "movieplay: %s\n", text);
    return 0;
  };
  if (!sys_startup(&state->services)) return 0;
  g3d_services = &state->services;  // the display manager's colour map loads through it
  if (!DisplayInit(DisplaySettings{})) {
    std::fprintf(stderr, "movieplay: no display\n");
    return 0;
  }
  state->flic = IsFlic(state->file);
  if (state->flic) return StartFlic() ? 1 : 0;
  // Sound is optional: if startup fails, the player gets null sound operations instead of the run
  // being refused.
  state->sound = sdev_startup();
  MovieDecoderOpen(&state->services);
  MoviePlayerOpen(&state->services);
  MovieDecoderBegin();
  MoviePlayerBegin();
  // The operations and the volume are in place before Play.
  MoviePlayerSetVideoOps(&kVideo);
  MoviePlayerSetSoundOps(state->sound ? MovieSoundDeviceOps() : nullptr);
  MoviePlayerSetVolume(kMovieMaxVolume);
  if (MoviePlayerPlay(state->file.c_str(), 0, kMovieBudget, kScreenW, kScreenH) != 0) {
    std::fprintf(stderr, "movieplay: %s does not play\n", state->file.c_str());
    return 0;
  }
  if (state->hashes) std::printf("prefetch thread %s\n", MovieDecoderInspect().prefetch_thread ? "on" : "off");
  return 1;
}

void Frame() {
  if (PlatformQuitRequested()) {
    PlatformDestroyWindow(MainWindow());
    return;
  }
  bool more = true;
  if (state->flic) {
    more = StepFlic();
  } else {
    bool ended = false;
    MoviePlayerStep(&ended);
    more = !ended;
    // The buffer holds 1024 stereo pairs; taking repeats until nothing is left, so captured sound
    // does not pile up from frame to frame.
    if (state->sound && !mix_has_device()) {  // the memory output: nobody listens
      int16_t drain[2048];
      while (mix_capture_take(drain, 1024) > 0) {
      }
    }
  }
  if (!more) {
    if (state->hashes) std::printf("end at %u ms\n", PlatformTicks());
    PlatformDestroyWindow(MainWindow());
  }
}

// The display and the system services go last, after the player and sound that were started on top
// of them.
void Shutdown() {
  if (state->flic) {
    FlicClose(&state->flic_file);
  } else {
    MoviePlayerClose();
    MovieDecoderClose();
    if (state->sound) sdev_shutdown();
  }
  DisplayShutdown();
  sys_shutdown();
}

// Init returns at the first failure without undoing earlier steps, so this wrapper runs Shutdown
// for it.
int InitOrRelease() {
  if (Init()) return 1;
  Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // movieplay's own argument and flag come out before the runner sees the rest.
  std::vector<const char*> rest;
  PlayState run;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--hashes") == 0) run.hashes = true;
    else rest.push_back(argv[i]);
  PlatformSettings settings;
  std::string error;
  std::vector<std::string> files;
  if (cmdline_parse(int(rest.size()), rest.data(), &settings, &error, &files) == CommandLineResult::kError ||
      files.size() != 1) {
    std::fprintf(stderr, "usage: movieplay FILE.cmv|FILE.flc|FILE.fli [--hashes] [flags]\n%s%s%s",
                 error.empty() ? "" : error.c_str(), error.empty() ? "" : "\n", cmdline_usage());
    return 2;
  }
  run.file = files[0];
  // Searches from the end and removes one match only, so an earlier flag value with the same text
  // as the file name stays for the runner.
  for (size_t i = rest.size(); i-- > 0;)
    if (run.file == rest[i]) {
      rest.erase(rest.begin() + std::ptrdiff_t(i));
      break;
    }
  // Must be set before PlatformRun, whose callbacks dereference it, and is cleared afterwards
  // because run is a local of main.
  state = &run;
  const PlatformApp app{InitOrRelease, Frame, Shutdown};
  const int code = PlatformRun(nullptr, nullptr, {int(rest.size()), rest.data()}, SW_SHOWNORMAL, "Movie player", app);
  state = nullptr;
  return code;
}
