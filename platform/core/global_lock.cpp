/*
 * Hands out one process-wide recursive mutex, built on first call.
 */
#include "platform/global_lock.h"

std::recursive_mutex& GlobalLock() {
  static std::recursive_mutex lock;
  return lock;
}
