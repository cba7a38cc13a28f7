// The behaviour kinds of AI controllers: named callbacks with the state and
// message masks that decide when a rule of that kind runs. AI-profile files
// name kinds; the profile loader copies the kind into each behaviour entry.
// Main thread only.
#pragma once
#include <cstdint>

struct AiBehaviourEntry;
struct AiController;
struct AiRuleState;

// A behaviour: non-zero means handled (for a message, no later rule sees it).
using AiBehaviourFn = int32_t (*)(AiController* controller, AiBehaviourEntry* entry, AiRuleState* rule,
                                  uint32_t message, uintptr_t argument);

constexpr int AI_BEHAVIOUR_KIND_MAX = 16;
constexpr int AI_BEHAVIOUR_PARAMETERS = 8;

struct AiBehaviourKind {
  char name[32];       // as profile files write it, 31 characters at most
  AiBehaviourFn callback;
  uint32_t required;   // state bits of which one must be set for a poll
  uint32_t forbidden;  // state bits none of which may be set for a poll
  uint32_t messages;   // message bits the rule answers
};

// One rule of a profile: its kind's callback and masks, and its parameters as
// reals and rounded toward minus infinity (0 for both when not given).
struct AiBehaviourEntry {
  uint32_t required;
  uint32_t forbidden;
  uint32_t messages;
  float reals[AI_BEHAVIOUR_PARAMETERS];
  int32_t ints[AI_BEHAVIOUR_PARAMETERS];
  AiBehaviourFn callback;
};

// Appends a kind (name cut to 31 characters); its number (index + 1), or 0
// when 16 kinds are registered. Names are not checked for duplicates.
int aictl_register_behaviour(const char* name, AiBehaviourFn callback, uint32_t required, uint32_t forbidden,
                             uint32_t messages);
// The first kind of exactly that name (letter case included), or null.
AiBehaviourKind* aictl_find_behaviour(const char* name);
// No kinds registered.
void aictl_kinds_clear();
