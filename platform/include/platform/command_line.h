// The one command-line parser of every program and tool, and the settings it
// produces for the layers that read them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One entry of a program's option table: "--name" and how many values follow it.
struct CommandOption {
  const char* name;
  int value_count;
};

// An option as given, with its values.
struct GivenOption {
  std::string name;
  std::vector<std::string> values;
};

struct SplitCommandLine {
  std::vector<GivenOption> options;  // in the order given
  std::vector<std::string> files;    // every other argument, in order
};

// Splits `count` arguments (without the program name) by an option table.
// Options may come before, between or after the files; "--" ends the options, so
// every later argument is a file. An argument is an option when it starts with
// '-' and a letter or a second '-'; "-" alone and negative numbers are files.
// False for an unknown option or a missing or empty value (a value may not start
// with "--"), with the reason in `error`.
bool cmdline_split(int count, const char* const* args, const CommandOption* table, size_t table_size,
                   SplitCommandLine* out, std::string* error);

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

// Parses `count` arguments (without the program name) through cmdline_split. A
// repeated flag keeps its last value. The other arguments go to `files`; without
// it any is a fault. kError for a fault of the split, a stray argument or a
// number out of range, with the reason in `error`; `settings` then holds what
// was parsed before the fault.
CommandLineResult cmdline_parse(int count, const char* const* args, PlatformSettings* settings,
                                std::string* error, std::vector<std::string>* files = nullptr);

// The usage text, one flag a line.
const char* cmdline_usage();

// The settings of this run: set by PlatformRun, or by a program without a window
// through cmdline_apply; defaults until then.
const PlatformSettings& platform_settings();

// Makes `settings` the settings of this run and puts the fake clock and the
// diagnostics switch into effect.
void cmdline_apply(const PlatformSettings& settings);
