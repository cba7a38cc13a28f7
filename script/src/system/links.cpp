#include "script/links.h"

namespace {

void no_timers(GameObject*, int32_t, bool* periodic, bool* oneshot) { *periodic = *oneshot = false; }
int32_t not_found(const char*) { return -1; }

constexpr ScriptLinks kDefaults = {no_timers, not_found, not_found};

}  // namespace

ScriptLinks script_links = kDefaults;

void script_links_reset() { script_links = kDefaults; }
