#include "os/message_hooks.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<PlatformMessageHook>& hooks() {
  static std::vector<PlatformMessageHook> list;
  return list;
}

bool registered(PlatformMessageHook hook) {
  return std::find(hooks().begin(), hooks().end(), hook) != hooks().end();
}

}  // namespace

void AddMessageHook(PlatformMessageHook hook) {
  if (hook && !registered(hook)) hooks().push_back(hook);
}

void RemoveMessageHook(PlatformMessageHook hook) {
  auto& list = hooks();
  list.erase(std::remove(list.begin(), list.end(), hook), list.end());
}

void os_dispatch_message(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t lparam) {
  // Hooks may add or remove hooks, and run nested frames, while they are called:
  // walk a copy and skip the ones removed in the meantime.
  std::vector<PlatformMessageHook> snapshot = hooks();
  for (PlatformMessageHook hook : snapshot) {
    if (!registered(hook)) continue;
    int32_t result = 0;
    hook(window, message, wparam, lparam, &result);
  }
}
