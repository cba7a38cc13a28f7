#include "platform/command_line.h"

#include <charconv>
#include <ctime>
#include <cstring>

#include "platform/clock.h"
#include "platform/debug_trace.h"
#include "platform/random.h"

namespace {

PlatformSettings current;

const char kUsage[] =
    "Options:\n"
    "  --headless          run without a display (chosen anyway when none opens)\n"
    "  --frames N          run N frames, then quit\n"
    "  --screenshot FILE   save the last frame to FILE\n"
    "  --data DIR          install path (read only)\n"
    "  --user DIR          user path: profiles, designs, screenshots\n"
    "  --seed N            seed of the random generator (default: the wall clock)\n"
    "  --journal FILE      play back an input journal\n"
    "  --record FILE       record an input journal\n"
    "  --fake-clock MS     a clock that advances MS milliseconds per frame\n"
    "  --verbose           send diagnostics to standard error\n"
    "  --windowed          run in a window (the default)\n"
    "  --fullscreen        run full screen\n"
    "  --help              show this text\n";

enum class Value { kNone, kText, kCount, kPositive };

using Store = void (*)(PlatformSettings* s, const char* text, uint32_t number);

struct Flag {
  const char* name;
  Value value;
  Store store;
};

const Flag kFlags[] = {
    {"--headless", Value::kNone, [](PlatformSettings* s, const char*, uint32_t) { s->headless = true; }},
    {"--frames", Value::kCount,
     [](PlatformSettings* s, const char*, uint32_t n) { s->has_frame_limit = true; s->frame_limit = n; }},
    {"--screenshot", Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->screenshot = t; }},
    {"--data", Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->data_dir = t; }},
    {"--user", Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->user_dir = t; }},
    {"--seed", Value::kCount,
     [](PlatformSettings* s, const char*, uint32_t n) { s->has_seed = true; s->seed = n; }},
    {"--journal", Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->journal = t; }},
    {"--record", Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->record = t; }},
    {"--fake-clock", Value::kPositive,
     [](PlatformSettings* s, const char*, uint32_t n) { s->fake_clock_ms = n; }},
    {"--verbose", Value::kNone, [](PlatformSettings* s, const char*, uint32_t) { s->verbose = true; }},
    {"--windowed", Value::kNone,
     [](PlatformSettings* s, const char*, uint32_t) { s->display = DisplayChoice::kWindowed; }},
    {"--fullscreen", Value::kNone,
     [](PlatformSettings* s, const char*, uint32_t) { s->display = DisplayChoice::kFullscreen; }},
    {"--help", Value::kNone, [](PlatformSettings* s, const char*, uint32_t) { s->help = true; }},
};

// A whole decimal number from 0 to 2^32-1; no sign, no blanks.
bool parse_number(const char* text, uint32_t* out) {
  const char* end = text + std::strlen(text);
  auto [stop, fault] = std::from_chars(text, end, *out);
  return fault == std::errc() && stop == end && stop != text;
}

}  // namespace

CommandLineResult cmdline_parse(int count, const char* const* args, PlatformSettings* settings,
                                std::string* error) {
  *settings = PlatformSettings{};
  for (int i = 0; i < count; ++i) {
    const char* arg = args[i] ? args[i] : "";
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (std::strcmp(arg, f.name) == 0) flag = &f;
    if (!flag) {
      *error = arg[0] == '-' ? std::string("Unknown option: ") + arg
                             : std::string("Unexpected argument: ") + arg;
      return CommandLineResult::kError;
    }
    const char* text = "";
    uint32_t number = 0;
    if (flag->value != Value::kNone) {
      text = i + 1 < count && args[i + 1] ? args[i + 1] : "";
      if (!*text || std::strncmp(text, "--", 2) == 0) {
        *error = std::string(flag->name) + " needs a value";
        return CommandLineResult::kError;
      }
      ++i;
      if (flag->value != Value::kText && !parse_number(text, &number)) {
        *error = std::string(flag->name) + " needs a whole number from 0 to 4294967295, not " + text;
        return CommandLineResult::kError;
      }
      if (flag->value == Value::kPositive && number == 0) {
        *error = std::string(flag->name) + " needs a number of at least 1";
        return CommandLineResult::kError;
      }
    }
    flag->store(settings, text, number);
  }
  return settings->help ? CommandLineResult::kHelp : CommandLineResult::kRun;
}

const char* cmdline_usage() { return kUsage; }

const PlatformSettings& platform_settings() { return current; }

void cmdline_apply(const PlatformSettings& settings) {
  current = settings;
  if (settings.fake_clock_ms) PlatformClockSetFake(0, settings.fake_clock_ms);
  // Only switches on: WS_VERBOSE=1 in the environment stays in force without the flag.
  if (settings.verbose) sys_set_verbose(true);
  // The wall clock, not the services clock: that one restarts with every run.
  sys_srand(settings.has_seed ? settings.seed : static_cast<uint32_t>(std::time(nullptr)));
}
