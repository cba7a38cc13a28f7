/*
 * Reads a text script line by line and turns each accepted line into headless input events.
 * InputScriptQueue checks the frame number and adds the caller's offset, then queue_line picks the
 * kind of event from the second word and hands it to the headless queue. Console lines are the
 * exception: they wait in console_lines, sorted by frame, until InputScriptTakeConsoleLine
 * collects them. A bad line is reported with its file and line number and skipped, so the rest of
 * the script still runs.
 */
#include "platform/input_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless_input.h"
#include "platform/input_devices.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"

namespace {

// Frames beyond this (some 46 hours at 60 a second) are refused.
constexpr int64_t kMaxFrame = 10000000;
// Mouse motion per line, in window pixels each way.
constexpr int64_t kMaxMotion = 100000;
constexpr int64_t kMaxNotches = 1000;
// A console line keeps this many characters.
constexpr size_t kMaxConsoleLine = 127;

struct ConsoleLine {
  uint32_t frame;
  std::string text;
};
// Queued console lines, in frame order, then in the order written.
std::vector<ConsoleLine> console_lines;

void report(const char* text) {
  sys_trace(sys_services()->ReportMessage, tok_file_name(), tok_line_number(), "%s", text);
}

// True for a bare word, whose key and value are the same; a key=value pair is refused wherever a
// number or keyword is expected. It also checks the index, so callers may ask for words past the
// end of the line.
bool plain(int i) { return i < tok_count() && tok_pairs()[i].key == tok_pairs()[i].value; }

bool integer(int i, int64_t low, int64_t high, int64_t* out) {
  if (!plain(i)) return false;
  const char* text = tok_pairs()[i].value;
  char* end = nullptr;
  errno = 0;
  // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal: 0x10 is 16 and 010 is 8.
  // Overflow shows up only in errno, which is why it is cleared first.
  long long v = std::strtoll(text, &end, 0);
  if (errno || end == text || *end || v < low || v > high) return false;
  *out = v;
  return true;
}

bool real(int i, float low, float high, float* out) {
  if (!plain(i)) return false;
  const char* text = tok_pairs()[i].value;
  char* end = nullptr;
  float v = std::strtof(text, &end);
  // NaN compares false with both limits, so only the isfinite test keeps it out.
  if (end == text || *end || !std::isfinite(v) || v < low || v > high) return false;
  *out = v;
  return true;
}

bool word(int i, const char* w) { return plain(i) && std::strcmp(tok_pairs()[i].value, w) == 0; }

// down|up -> 1|0, else -1.
int direction(int i) { return word(i, "down") ? 1 : word(i, "up") ? 0 : -1; }

// Queues one split line at `frame`; the event count, or 0 with a report.
int32_t queue_line(uint32_t frame) {
  int n = tok_count();
  int64_t a = 0;
  int64_t b = 0;
  float value = 0.0f;
  // Key codes end just below the first button code, so key, tap and hold cannot name a pad button.
  const int64_t last_key = kInputFirstButton - 1;
  if (word(1, "key") && n == 4 && integer(2, 1, last_key, &a) && direction(3) >= 0) {
    HeadlessQueueKeyCode(frame, static_cast<int32_t>(a), direction(3) == 1);
    return 1;
  }
  if (word(1, "tap") && n == 3 && integer(2, 1, last_key, &a)) {
    // A tap is two events: pressed at frame 10, it is released at frame 11.
    HeadlessQueueKeyCode(frame, static_cast<int32_t>(a), true);
    HeadlessQueueKeyCode(frame + 1, static_cast<int32_t>(a), false);
    return 2;
  }
  if (word(1, "hold") && n == 4 && integer(2, 1, last_key, &a) && integer(3, 1, kMaxFrame, &b)) {
    HeadlessQueueKeyCode(frame, static_cast<int32_t>(a), true);
    HeadlessQueueKeyCode(frame + static_cast<uint32_t>(b), static_cast<int32_t>(a), false);
    return 2;
  }
  if (word(1, "button") && n == 4 && integer(2, kInputFirstButton, kInputCodeCount - 1, &a) &&
      direction(3) >= 0) {
    HeadlessQueuePadButton(frame, static_cast<int32_t>(a), direction(3) == 1);
    return 1;
  }
  if (word(1, "axis") && n == 4 && integer(2, 0, 5, &a) && real(3, -1.0f, 1.0f, &value)) {
    HeadlessQueuePadAxis(frame, static_cast<int32_t>(a), value);
    return 1;
  }
  if (word(1, "mouse") && n == 4 && integer(2, -kMaxMotion, kMaxMotion, &a) &&
      integer(3, -kMaxMotion, kMaxMotion, &b)) {
    HeadlessQueueMouseMotion(frame, static_cast<int>(a), static_cast<int>(b));
    return 1;
  }
  if (word(1, "wheel") && n == 3 && integer(2, -kMaxNotches, kMaxNotches, &a)) {
    HeadlessQueueWheel(frame, static_cast<int>(a));
    return 1;
  }
  if (word(1, "focus") && n == 3 && (word(2, "lost") || word(2, "gained"))) {
    HeadlessQueueFocus(frame, word(2, "gained"));
    return 1;
  }
  if (word(1, "console") && n >= 3) {
    std::string text;
    for (int i = 2; i < n; ++i) {
      if (!text.empty()) text += ' ';
      const TokenPair& t = tok_pairs()[i];
      // Puts back the '=' that the tokenizer split on, so a=b reaches the console as written; runs
      // of blanks become one space.
      if (t.key != t.value) (text += t.key) += '=';
      text += t.value;
    }
    if (text.size() > kMaxConsoleLine) text.resize(kMaxConsoleLine);
    // Steps back only past later frames, so a line for frame 5 added to 5, 9 lands between them,
    // after the earlier 5.
    auto at = console_lines.end();
    while (at != console_lines.begin() && (at - 1)->frame > frame) --at;
    console_lines.insert(at, ConsoleLine{frame, text});
    return 1;
  }
  report("not an input line: expected key, tap, hold, button, axis, mouse, wheel, focus or console "
         "with their values");
  return 0;
}

}  // namespace

int32_t InputScriptQueue(const char* name, uint32_t frame_offset) {
  if (!name) return -1;
  if (!tok_open(name)) {
    // The tokenizer is closed even after a failed open.
    tok_close();
    SYS_REPORT("input script %s cannot be opened", name);
    return -1;
  }
  int32_t events = 0;
  while (tok_next()) {
    if (tok_count() == 0) continue;
    int64_t frame = 0;
    if (!integer(0, 1, kMaxFrame, &frame)) {
      report("an input line starts with its frame number, 1 to 10000000");
      continue;
    }
    // With an offset of 100, script frame 1 is queued at frame 101.
    events += queue_line(static_cast<uint32_t>(frame) + frame_offset);
  }
  tok_close();
  return events;
}

// Hands over at most one line a call, so a caller drains a frame by calling until it returns
// false. Lines from earlier frames that were not collected still come out first.
bool InputScriptTakeConsoleLine(uint32_t frame, char* out, size_t size) {
  if (console_lines.empty() || console_lines.front().frame > frame || !out || size == 0) return false;
  const std::string& text = console_lines.front().text;
  // Text that does not fit is cut and lost, since the whole line is erased below. The zero-size
  // test above keeps size - 1 from wrapping.
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
  console_lines.erase(console_lines.begin());
  return true;
}

void InputScriptClearConsoleLines() { console_lines.clear(); }
