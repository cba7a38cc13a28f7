#include "script/links.h"

namespace {

int32_t not_found(const char*) { return -1; }

constexpr ScriptLinks kDefaults = {not_found, not_found};

}  // namespace

ScriptLinks script_links = kDefaults;

void script_links_reset() { script_links = kDefaults; }
