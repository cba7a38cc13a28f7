/*
 * Turns program arguments into PlatformSettings and puts them into force. cmdline_split sorts the
 * arguments into options and plain files using a table the caller supplies, without interpreting
 * values. cmdline_parse runs it with the table built from kFlags, checks the numbers and lets each
 * row store its own setting. Nothing outside the caller's objects changes until cmdline_apply,
 * which records the settings and sets the clock, tracing and random seed.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <charconv>
#include <ctime>
#include <cstring>

#include "platform/clock.h"
#include "platform/debug_trace.h"
#include "platform/random.h"

namespace {

// Holds defaults until cmdline_apply replaces it.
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

// What an option's value must be: nothing, any text, a whole number, or a whole number above zero.
enum class Value { kNone, kText, kCount, kPositive };

using Store = void (*)(PlatformSettings* s, const char* text, uint32_t number);

struct Flag {
  CommandOption option;
  Value value;
  Store store;
};

// One row per option, used for both splitting and storing; the text in kUsage is separate and has
// to be kept in step. Frame limit and seed carry a has_ flag because 0 is a valid number for them.
const Flag kFlags[] = {
    {{"--headless", 0}, Value::kNone, [](PlatformSettings* s, const char*, uint32_t) { s->headless = true; }},
    {{"--frames", 1}, Value::kCount,
     [](PlatformSettings* s, const char*, uint32_t n) { s->has_frame_limit = true; s->frame_limit = n; }},
    {{"--screenshot", 1}, Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->screenshot = t; }},
    {{"--data", 1}, Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->data_dir = t; }},
    {{"--user", 1}, Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->user_dir = t; }},
    {{"--seed", 1}, Value::kCount,
     [](PlatformSettings* s, const char*, uint32_t n) { s->has_seed = true; s->seed = n; }},
    {{"--journal", 1}, Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->journal = t; }},
    {{"--record", 1}, Value::kText, [](PlatformSettings* s, const char* t, uint32_t) { s->record = t; }},
    {{"--fake-clock", 1}, Value::kPositive,
     [](PlatformSettings* s, const char*, uint32_t n) { s->fake_clock_ms = n; }},
    {{"--verbose", 0}, Value::kNone, [](PlatformSettings* s, const char*, uint32_t) { s->verbose = true; }},
    {{"--windowed", 0}, Value::kNone,
     [](PlatformSettings* s, const char*, uint32_t) { s->display = DisplayChoice::kWindowed; }},
    {{"--fullscreen", 0}, Value::kNone,
     [](PlatformSettings* s, const char*, uint32_t) { s->display = DisplayChoice::kFullscreen; }},
    {{"--help", 0}, Value::kNone, [](PlatformSettings* s, const char*, uint32_t) { s->help = true; }},
};
constexpr size_t kFlagCount = sizeof(kFlags) / sizeof(kFlags[0]);

// A whole decimal number from 0 to 2^32-1; no sign, no blanks.
bool parse_number(const char* text, uint32_t* out) {
  const char* end = text + std::strlen(text);
  auto [stop, fault] = std::from_chars(text, end, *out);
  // All three tests matter: 4294967296 sets a range fault, while 12x parses as 12 but stops before
  // the end.
  return fault == std::errc() && stop == end && stop != text;
}

bool is_option(const char* arg) {
  // A dash needs another dash or a letter after it, so - and -5 count as plain arguments, while -x
  // is looked up and refused as unknown.
  return arg[0] == '-' && (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])));
}

}  // namespace

bool cmdline_split(int count, const char* const* args, const CommandOption* table, size_t table_size,
                   SplitCommandLine* out, std::string* error) {
  *out = SplitCommandLine{};
  bool options_ended = false;
  for (int i = 0; i < count; ++i) {
    const char* arg = args[i] ? args[i] : "";
    if (options_ended || !is_option(arg)) {
      out->files.emplace_back(arg);
      continue;
    }
    if (std::strcmp(arg, "--") == 0) {
      // Everything after a bare -- is a file, even if it looks like an option.
      options_ended = true;
      continue;
    }
    const CommandOption* option = nullptr;
    for (size_t k = 0; k < table_size && !option; ++k)
      if (std::strcmp(arg, table[k].name) == 0) option = &table[k];
    if (!option) {
      *error = std::string("Unknown option: ") + arg;
      return false;
    }
    GivenOption given{option->name, {}};
    for (int v = 0; v < option->value_count; ++v) {
      const char* text = i + 1 < count && args[i + 1] ? args[i + 1] : "";
      // A following option is not swallowed as a value: --journal --verbose reports that --journal
      // needs a value. A single leading dash is accepted.
      if (!*text || std::strncmp(text, "--", 2) == 0) {
        *error = std::string(option->name) + " needs a value";
        return false;
      }
      given.values.emplace_back(text);
      // Steps over the value so that the outer loop does not read it as an argument of its own.
      ++i;
    }
    out->options.push_back(std::move(given));
  }
  return true;
}

CommandLineResult cmdline_parse(int count, const char* const* args, PlatformSettings* settings,
                                std::string* error, std::vector<std::string>* files) {
  *settings = PlatformSettings{};
  CommandOption table[kFlagCount];
  for (size_t k = 0; k < kFlagCount; ++k) table[k] = kFlags[k].option;
  SplitCommandLine split;
  // A failure is only noted here. The options read before it are still stored below, so --verbose
  // followed by an unknown option leaves `verbose` set in the result. A bad number among them
  // replaces the error message.
  bool split_ok = cmdline_split(count, args, table, kFlagCount, &split, error);
  for (const GivenOption& given : split.options) {
    // The search cannot fail, since the split accepted only names taken from this same table.
    const Flag& flag = *std::find_if(std::begin(kFlags), std::end(kFlags),
                                     [&](const Flag& f) { return given.name == f.option.name; });
    const char* text = given.values.empty() ? "" : given.values[0].c_str();
    uint32_t number = 0;
    if (flag.value != Value::kNone && flag.value != Value::kText && !parse_number(text, &number)) {
      *error = std::string(flag.option.name) + " needs a whole number from 0 to 4294967295, not " + text;
      return CommandLineResult::kError;
    }
    if (flag.value == Value::kPositive && number == 0) {
      *error = std::string(flag.option.name) + " needs a number of at least 1";
      return CommandLineResult::kError;
    }
    // Options are stored in the order given, so a repeated one keeps its last value.
    flag.store(settings, text, number);
  }
  if (!split_ok) return CommandLineResult::kError;
  // A caller that passes no list accepts no plain arguments, and the first one is named in the
  // error.
  if (files) {
    *files = split.files;
  } else if (!split.files.empty()) {
    *error = "Unexpected argument: " + split.files[0];
    return CommandLineResult::kError;
  }
  // Decided last, so --help together with a faulty argument is still an error.
  return settings->help ? CommandLineResult::kHelp : CommandLineResult::kRun;
}

const char* cmdline_usage() { return kUsage; }

const PlatformSettings& platform_settings() { return current; }

void cmdline_apply(const PlatformSettings& settings) {
  current = settings;
  // Without a step the clock is left as it is; with one, fake time starts at 0.
  if (settings.fake_clock_ms) PlatformClockSetFake(0, settings.fake_clock_ms);
  // Only switches on: WS_VERBOSE=1 in the environment stays in force without the flag.
  if (settings.verbose) sys_set_verbose(true);
  // The wall clock, not the services clock: that one restarts with every run.
  sys_srand(settings.has_seed ? settings.seed : static_cast<uint32_t>(std::time(nullptr)));
}
