#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "os/os_files.h"

// Saves are rare and short-lived, so a few fixed slots serve them without
// allocating. The temporary name is the target's with a suffix naming the slot,
// so two saves of one target never share a temporary file.
struct SaveFile {
  FILE* stream;
  bool failed;
  char target[4096];
  char temp[4096 + 16];
};

namespace {

constexpr int kSaveSlots = 8;
constexpr char kTempSuffix[] = ".saving";
SaveFile slots[kSaveSlots];
std::mutex slots_lock;

}  // namespace

SaveFile* os_save_open(const char* target) {
  size_t n = target ? std::strlen(target) : 0;
  if (n == 0 || n >= sizeof slots[0].target) return nullptr;
  std::lock_guard<std::mutex> hold(slots_lock);
  for (int i = 0; i < kSaveSlots; ++i) {
    SaveFile& s = slots[i];
    if (s.stream) continue;
    std::memcpy(s.target, target, n + 1);
    std::snprintf(s.temp, sizeof s.temp, "%s%s%d", target, kTempSuffix, i);
    s.stream = std::fopen(s.temp, "wb");
    s.failed = false;
    return s.stream ? &s : nullptr;
  }
  return nullptr;
}

size_t os_save_write(SaveFile* file, const void* data, size_t count) {
  size_t done = std::fwrite(data, 1, count, file->stream);
  if (done != count) file->failed = true;
  return done;
}

long os_save_tell(SaveFile* file) { return std::ftell(file->stream); }

int os_save_seek(SaveFile* file, long offset, int whence) {
  static const int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (whence < 0 || whence > 2) return -1;
  return std::fseek(file->stream, offset, kWhence[whence]) == 0 ? 0 : -1;
}

int os_save_commit(SaveFile* file) {
  bool ok = !file->failed && std::fflush(file->stream) == 0 && fsync(fileno(file->stream)) == 0;
  ok = std::fclose(file->stream) == 0 && ok;
  ok = ok && std::rename(file->temp, file->target) == 0;
  if (!ok) std::remove(file->temp);
  std::lock_guard<std::mutex> hold(slots_lock);
  file->stream = nullptr;
  return ok ? 0 : -1;
}
