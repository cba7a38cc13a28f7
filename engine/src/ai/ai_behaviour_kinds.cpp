// The table of behaviour kinds: filled at engine start, searched by the
// profile loader.
#include "engine/ai_behaviour_kinds.h"

#include <cstring>

namespace {

// Behaviour kinds are appended from the front of a fixed array, and kind_count is both the next
// free slot and the end of the searched part. Lookup takes the first exact match, so a name
// registered twice keeps its earlier entry.
AiBehaviourKind kinds[AI_BEHAVIOUR_KIND_MAX];
int kind_count = 0;

}  // namespace

int aictl_register_behaviour(const char* name, AiBehaviourFn callback, uint32_t required, uint32_t forbidden,
                             uint32_t messages) {
  if (kind_count >= AI_BEHAVIOUR_KIND_MAX) return 0;
  AiBehaviourKind& kind = kinds[kind_count];
  kind = AiBehaviourKind{};
  // The slot was zeroed and the last byte is not written, so a longer name is cut but stays
  // terminated.
  if (name) std::strncpy(kind.name, name, sizeof(kind.name) - 1);
  kind.callback = callback;
  kind.required = required;
  kind.forbidden = forbidden;
  kind.messages = messages;
  return ++kind_count;
}

AiBehaviourKind* aictl_find_behaviour(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < kind_count; ++i)
    if (std::strcmp(kinds[i].name, name) == 0) return &kinds[i];
  return nullptr;
}

void aictl_kinds_clear() {
  std::memset(kinds, 0, sizeof(kinds));
  kind_count = 0;
}
