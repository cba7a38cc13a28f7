// The one command-line parser of every program that opens a display or loads
// data, and the settings it produces for the layers that read them.
#pragma once
#include <cstdint>
#include <string>

enum class DisplayChoice { kDefault, kWindowed, kFullscreen };

struct PlatformSettings {
  bool headless = false;
  bool has_frame_limit = false;
  uint32_t frame_limit = 0;   // --frames: frames to run before the quit request
  std::string screenshot;     // --screenshot: empty when not given
  std::string data_dir;       // --data
  std::string user_dir;       // --user
  bool has_seed = false;
  uint32_t seed = 0;
  std::string journal;        // --journal: input journal to play back
  std::string record;         // --record: input journal to write
  uint32_t fake_clock_ms = 0; // --fake-clock: 0 for the real clock
  bool verbose = false;
  DisplayChoice display = DisplayChoice::kDefault;  // the last of --windowed/--fullscreen
  bool help = false;
};

enum class CommandLineResult { kRun, kHelp, kError };

// Parses `count` arguments (without the program name). A repeated flag keeps its
// last value. kError for an unknown flag, a stray argument, a missing or empty
// value (a value may not start with "--") or a number out of range, with the
// reason in `error`; `settings` then holds what was parsed before the fault.
CommandLineResult cmdline_parse(int count, const char* const* args, PlatformSettings* settings,
                                std::string* error);

// The usage text, one flag a line.
const char* cmdline_usage();

// The settings of this run: set by PlatformRun, or by a program without a window
// through cmdline_apply; defaults until then.
const PlatformSettings& platform_settings();

// Makes `settings` the settings of this run and puts the fake clock and the
// diagnostics switch into effect.
void cmdline_apply(const PlatformSettings& settings);
