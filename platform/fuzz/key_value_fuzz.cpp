// The text reader and the key-value loader over arbitrary text served from
// memory: tokens, quoted tokens and number reads on every line must keep the
// cursor inside the line, and every loaded key must be found.
#include <cstdint>
#include <cstdlib>

#include "platform/key_value_table.h"
#include "platform/name_hash.h"
#include "platform/runtime.h"
#include "platform/text_reader.h"

namespace {

struct MemoryFile {
  const uint8_t* data;
  size_t size;
  size_t position;
};
// The one file behind all the callbacks. Opening ignores the name and rewinds, so the table and
// the text reader both see the same bytes from the start.
MemoryFile file;

HostFile memory_open(const char*, const char*) {
  file.position = 0;
  return &file;
}
int memory_close(HostFile) { return 0; }
long memory_tell(HostFile) { return long(file.position); }
// Works like fgets: up to max - 1 bytes, stopping after a newline, then a terminator. With max 4,
// "abcde\n" comes back as "abc" and then "de\n".
char* memory_gets(HostFile, char* buffer, int max) {
  if (max < 2 || file.position >= file.size) return nullptr;
  int n = 0;
  while (n < max - 1 && file.position < file.size) {
    char c = char(file.data[file.position++]);
    buffer[n++] = c;
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return buffer;
}

// Defaults go in first, since filling them afterwards could overwrite the four memory callbacks.
HostServices& table() {
  static HostServices t = [] {
    HostServices s;
    sys_services_fill_defaults(&s);
    s.Open = memory_open;
    s.Close = memory_close;
    s.Tell = memory_tell;
    s.ReadLine = memory_gets;
    return s;
  }();
  return t;
}

// The cursor may rest on the buffer's last byte, but not one past it.
void check_cursor(const TextReader& r) {
  if (r.cursor < r.line || r.cursor >= r.line + TextReader::kLineSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int started = sys_startup(&table());
  (void)started;
  file = MemoryFile{data, size, 0};

  KeyValueTable kv;
  kv.Load("fuzz.str");
  // Keys and values alternate in the list, hence the step of two; testing k->next first keeps that
  // step from going through a null node.
  for (StringListNode* k = kv.pairs.First(); k && k->next; k = k->next->next)
    if (!kv.Find(k->text.text)) std::abort();
  kv.Free();

  TextReader r;
  r.Open("fuzz.scr");
  // Carries on across lines, so a line's first read varies: after three reads on one line, the
  // next begins with ReadIntForm3.
  int step = 0;
  while (r.NextLine()) {
    check_cursor(r);
    // The cap of eight ends the loop even if a read leaves the cursor where it was.
    for (int i = 0; i < 8 && *r.cursor; ++i, ++step) {
      int32_t v;
      float f;
      int16_t a, b, c, d;
      switch (step % 8) {
        case 0: r.NextToken(); break;
        case 1: r.ReadInt(&v); break;
        case 2: r.ReadIntForm2(&v); break;
        case 3: r.ReadIntForm3(&v); break;
        case 4: r.ReadFloat(&f); break;
        case 5: r.ReadRect(&a, &b, &c, &d); break;
        case 6: r.ReadPoint(&a, &b); break;
        case 7: r.NextQuoted(); break;
      }
      check_cursor(r);
    }
  }
  r.Close();
  return 0;
}
