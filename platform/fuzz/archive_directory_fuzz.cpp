// The pack archive reader over arbitrary bytes: it must refuse or accept without
// reading outside them, and every member of an accepted archive must read,
// seek and read by lines within its bounds.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/archive_directory.h"
#include "platform/archive.h"
#include "platform/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int ready = ArchiveLibraryInit(sys_services());
  (void)ready;
  // Exact-size copy, so a read past the end is caught.
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(bytes, data, size);
  Archive* archive = archive_open_bytes(bytes, size, "fuzz.pak", 64);
  if (archive) {
    char line[64];
    for (int32_t i = 0; i < ArchiveMemberCount(archive); ++i) {
      const char* name = ArchiveMemberName(archive, i);
      ArchiveMember* m = ArchiveOpenMember(archive, name);
      if (!m) std::abort();  // every listed member opens
      size_t total = 0;
      int max = 2 + int(i % 40);
      while (char* got = ArchiveReadLine(m, line, max)) {
        size_t n = std::strlen(got);
        if (n >= size_t(max)) std::abort();
        total += n;
      }
      if (!ArchiveAtEnd(m)) std::abort();
      long end = ArchiveTell(m);
      if (!ArchiveSeek(m, -end, 1) || ArchiveTell(m) != 0) std::abort();
      if (ArchiveSeek(m, end + 1, 0)) std::abort();  // past the end fails
      size_t read = 0;
      for (size_t n; (n = ArchiveRead(m, line, sizeof line)) > 0;) read += n;
      if (long(read) != end || total > read) std::abort();
      ArchiveCloseMember(m);
    }
    ArchiveClose(archive);
  }
  std::free(bytes);
  return 0;
}
