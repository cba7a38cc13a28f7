// The one process-wide lock: re-entrant, taken by the sound manager and its
// thread, the sound back end, the movie sound stream, the pack-file layer and
// the diagnostics formatter.
#pragma once
#include <mutex>

std::recursive_mutex& GlobalLock();

// Scoped holder of the global lock.
class GlobalLockGuard {
 public:
  GlobalLockGuard() { GlobalLock().lock(); }
  ~GlobalLockGuard() { GlobalLock().unlock(); }
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
};
