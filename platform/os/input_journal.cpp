/*
 * Writes input events to a text file and plays such a file back through os_input_event. For
 * recording, os_input_event hands over each event it accepts, and the line gets the seconds since
 * the file was opened. For playback the whole file is parsed at opening, and os_journal_feed then
 * delivers lines as they fall due. Meanwhile os_journal_blocks holds back most live input, letting
 * replayed events through by their mark. Both can run together, in which case replayed events are
 * recorded again.
 */
#include "os/input_journal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/debug_trace.h"
#include "platform/input_journal.h"

namespace {

// The event's text pointer stays null until delivery, since the string may move while the vector
// of lines grows.
struct JournalLine {
  float time;
  OsInputEvent event;
  std::string text;  // a character's UTF-8 bytes
};

// Recording and playback each have their own start time, so either can begin while the other runs.
// An open record file is what marks recording as active.
struct Journal {
  std::FILE* record = nullptr;
  uint32_t record_base = 0;
  bool playing = false;
  uint32_t play_base = 0;
  std::vector<JournalLine> lines;
  size_t next = 0;
};

Journal journal;

// Ticks are taken as milliseconds: 1250 ticks after the base give 1.25.
float Seconds(uint32_t base) { return static_cast<float>(PlatformTicks() - base) / 1000.0f; }

int ButtonNumber(OsButton b) { return b == OsButton::kLeft ? 0 : b == OsButton::kRight ? 1 : 2; }
// The reverse of ButtonNumber; numbers other than 0 and 1 read as kOther.
OsButton ButtonOf(int n) { return n == 0 ? OsButton::kLeft : n == 1 ? OsButton::kRight : OsButton::kOther; }

// Writes at most three bytes, enough for codes up to 0xFFFF, the highest Parse lets through. 0xE9
// becomes C3 A9.
std::string Utf8(int32_t code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

// The code points of UTF-8 text; malformed bytes are skipped.
std::vector<int32_t> CodePoints(const char* text) {
  std::vector<int32_t> out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p;) {
    const unsigned char lead = *p++;
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0) continue;
    // The shift leaves the payload bits of the lead byte: mask 0x1F with one byte to follow, 0x0F
    // with two, 0x07 with three.
    int32_t code = extra ? lead & (0x3F >> extra) : lead;
    bool ok = true;
    for (int i = 0; i < extra && ok; ++i) {
      // The terminating zero fails this test too, so a sequence cut off at the end of the text is
      // not read past.
      ok = (p[i] & 0xC0) == 0x80;
      if (ok) code = code << 6 | (p[i] & 0x3F);
    }
    // The lead byte alone is dropped, so a good character right behind a broken one is still
    // found.
    if (!ok) continue;
    p += extra;
    out.push_back(code);
  }
  return out;
}

// The attribute lets the compiler check the arguments against the format. The record file must be
// open, which os_journal_record checks first.
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Nine significant digits are enough for strtof to get the same float back.
  std::fprintf(journal.record, "%.9g ", static_cast<double>(Seconds(journal.record_base)));
  std::vfprintf(journal.record, format, args);
  std::fputc('\n', journal.record);
  va_end(args);
}

// One lower-case line into an event; false for lines this journal does not replay.
bool Parse(char* text, const char* name, int line_number, JournalLine* out) {
  char* cursor = text;
  while (*cursor == ' ' || *cursor == '\t') ++cursor;
  // Blank lines and comments, such as the heading written by InputJournalOpenRecord, are passed
  // over without a trace message.
  if (!*cursor || *cursor == '\n' || *cursor == '#' || *cursor == ';') return false;
  char* end = nullptr;
  out->time = std::strtof(cursor, &end);
  if (end == cursor) {
    DebugTrace("%s(%d): a journal line starts with its time", name, line_number);
    return false;
  }
  cursor = end;
  while (*cursor == ' ' || *cursor == '\t') ++cursor;
  const char letter = *cursor ? *cursor++ : 0;
  long long v[5] = {};
  int count = 0;
  // Reads up to five whole numbers and stops at the first thing that is not one; what follows is
  // ignored.
  while (count < 5) {
    long long value = std::strtoll(cursor, &end, 10);
    if (end == cursor) break;
    v[count++] = value;
    cursor = end;
  }
  OsInputEvent& e = out->event;
  e = OsInputEvent{};
  // This mark gets the event past os_journal_blocks and keeps its position, already in display
  // pixels, from being mapped again.
  e.replayed = true;
  // Extra numbers are accepted; too few are traced and the line is dropped.
  auto need = [&](int n) {
    if (count >= n) return true;
    DebugTrace("%s(%d): '%c' takes %d numbers", name, line_number, letter, n);
    return false;
  };
  switch (letter) {
    // The order of the numbers in each case must match the format os_journal_record writes for
    // that letter.
    case 'k':
      if (!need(5)) return false;
      e.kind = OsInputKind::kKeyDown;
      e.key = static_cast<uint32_t>(v[0]);
      e.code = static_cast<int32_t>(v[1]);
      e.modifiers = static_cast<uint32_t>(v[2]);
      e.repeat = static_cast<int>(v[3]);
      e.auto_repeat = v[4] != 0;
      return true;
    case 'u':
      if (!need(1)) return false;
      e.kind = OsInputKind::kKeyUp;
      e.code = static_cast<int32_t>(v[0]);
      return true;
    case 'r':
      if (!need(2)) return false;
      e.kind = OsInputKind::kMouseMotion;
      e.x = static_cast<int>(v[0]);
      e.y = static_cast<int>(v[1]);
      return true;
    case 'w':
      if (!need(1)) return false;
      e.kind = OsInputKind::kWheel;
      e.x = static_cast<int>(v[0]);
      return true;
    case 'a': {
      if (!need(2)) return false;
      e.kind = OsInputKind::kPadAxis;
      e.code = static_cast<int32_t>(v[0]);
      // The axis value travels as the bit pattern of the float, so no rounding occurs: 1.0 is
      // stored as 1065353216.
      const uint32_t bits = static_cast<uint32_t>(v[1]);
      std::memcpy(&e.value, &bits, sizeof bits);
      return true;
    }
    case 'p':
      if (!need(2)) return false;
      e.kind = OsInputKind::kPadButton;
      e.code = static_cast<int32_t>(v[0]);
      e.flag = v[1] != 0;
      return true;
    case 'g':
      if (!need(1)) return false;
      e.kind = OsInputKind::kPadPresent;
      e.flag = v[0] != 0;
      return true;
    case 'c':
      // A code outside 1..0xFFFF drops the line without a trace message.
      if (!need(1) || v[0] <= 0 || v[0] > 0xFFFF) return false;
      e.kind = OsInputKind::kText;
      out->text = Utf8(static_cast<int32_t>(v[0]));
      return true;
    case 'm':
      if (!need(3)) return false;
      e.kind = OsInputKind::kPointerMove;
      e.x = static_cast<int>(v[0]);
      e.y = static_cast<int>(v[1]);
      e.modifiers = static_cast<uint32_t>(v[2]);
      return true;
    case 'b':
      if (!need(5)) return false;
      e.kind = OsInputKind::kButton;
      e.button = ButtonOf(static_cast<int>(v[0]));
      e.flag = v[1] != 0;
      e.x = static_cast<int>(v[2]);
      e.y = static_cast<int>(v[3]);
      e.modifiers = static_cast<uint32_t>(v[4]);
      return true;
    case 'f':
    case 'i':
      if (!need(1)) return false;
      e.kind = letter == 'f' ? OsInputKind::kFocus : OsInputKind::kPointerInside;
      e.flag = v[0] != 0;
      return true;
    case 'q':
      e.kind = OsInputKind::kClose;
      return true;
    default:
      return false;  // presses, releases and keys of the GUI's own playback, or unknown
  }
}

}  // namespace

bool InputJournalOpenRecord(const char* path) {
  // A recording in progress goes on in its own file and the new path is ignored. Otherwise an
  // existing file at the path is overwritten.
  if (journal.record) return true;
  journal.record = std::fopen(path, "w");
  if (!journal.record) {
    DebugTrace("%s: the input journal cannot be written", path);
    return false;
  }
  journal.record_base = PlatformTicks();
  std::fprintf(journal.record, "# input journal: time letter numbers\n");
  return true;
}

bool InputJournalOpenPlayback(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  // On failure an earlier playback is left as it was, because nothing has been cleared yet.
  if (!file) {
    DebugTrace("%s: the input journal cannot be read", path);
    return false;
  }
  journal.lines.clear();
  journal.next = 0;
  char text[1024];
  int line_number = 0;
  while (std::fgets(text, sizeof text, file)) {
    ++line_number;
    JournalLine line{};
    if (Parse(text, path, line_number, &line)) journal.lines.push_back(std::move(line));
  }
  std::fclose(file);
  // Stays set after the last line, and even for a file with no usable lines, so live input remains
  // blocked until InputJournalClose.
  journal.playing = true;
  journal.play_base = PlatformTicks();
  return true;
}

// Ends recording and playback alike, and does nothing harmful when neither is active.
void InputJournalClose() {
  if (journal.record) std::fclose(journal.record);
  journal.record = nullptr;
  journal.playing = false;
  journal.lines.clear();
  journal.next = 0;
}

bool InputJournalRecording() { return journal.record != nullptr; }
bool InputJournalPlaying() { return journal.playing; }

bool os_journal_blocks(const OsInputEvent& e) {
  if (!journal.playing || e.replayed) return false;
  // Closing, exposing and resizing concern the real window, which must still respond during
  // playback.
  switch (e.kind) {
    case OsInputKind::kClose:
    case OsInputKind::kExpose:
    case OsInputKind::kResize:
      return false;
    default:
      return true;
  }
}

// x and y are the mapped display position and serve pointer moves and buttons; relative motion and
// the wheel use the event's own x.
void os_journal_record(const OsInputEvent& e, int x, int y) {
  if (!journal.record) return;
  switch (e.kind) {
    case OsInputKind::kKeyDown:
      Line("k %u %d %u %d %d", e.key, e.code, e.modifiers, e.repeat, e.auto_repeat ? 1 : 0);
      break;
    case OsInputKind::kKeyUp:
      Line("u %d", e.code);
      break;
    case OsInputKind::kMouseMotion:
      Line("r %d %d", e.x, e.y);
      break;
    case OsInputKind::kWheel:
      Line("w %d", e.x);
      break;
    case OsInputKind::kPadAxis: {
      uint32_t bits = 0;
      std::memcpy(&bits, &e.value, sizeof bits);
      Line("a %d %u", e.code, bits);
      break;
    }
    case OsInputKind::kPadButton:
      Line("p %d %d", e.code, e.flag ? 1 : 0);
      break;
    case OsInputKind::kPadPresent:
      Line("g %d", e.flag ? 1 : 0);
      break;
    case OsInputKind::kText:
      // One event can yield several lines, one for each code point.
      for (int32_t code : CodePoints(e.text)) Line("c %d", code);
      break;
    case OsInputKind::kPointerMove:
      Line("m %d %d %u", x, y, e.modifiers);
      break;
    case OsInputKind::kButton:
      Line("b %d %d %d %d %u", ButtonNumber(e.button), e.flag ? 1 : 0, x, y, e.modifiers);
      break;
    case OsInputKind::kFocus:
      Line("f %d", e.flag ? 1 : 0);
      break;
    case OsInputKind::kPointerInside:
      Line("i %d", e.flag ? 1 : 0);
      break;
    case OsInputKind::kClose:
      Line("q");
      break;
    // Expose and resize belong to the window of the recording run and are not written.
    default:
      break;
  }
}

void os_journal_feed() {
  if (!journal.playing) return;
  // Read once, so lines that fall due while others are being delivered wait for the next call.
  const float now = Seconds(journal.play_base);
  // Lines go out in file order: with times 1, 3 and 2, the third waits until 3 seconds have
  // passed.
  while (journal.playing && journal.next < journal.lines.size() && journal.lines[journal.next].time <= now) {
    JournalLine& line = journal.lines[journal.next++];
    // The lines no longer move once playback has begun, so the pointer can be set now.
    if (line.event.kind == OsInputKind::kText) line.event.text = line.text.c_str();
    os_input_event(line.event);
  }
}
