// Calls from the script system into modules built after it: the registries
// of clips and samples. The defaults look in the engine's clip and sample
// registries (every lookup -1 while they are not started); tests set fakes.
#pragma once
#include <cstdint>

struct ScriptLinks {
  // Index in the loading world's array (0x8000 in the persistent world) of a
  // named clip or sample, got or loaded (samples found or added, not loaded);
  // -1 when it fails.
  int32_t (*clip_index)(const char* name);
  int32_t (*sample_index)(const char* name);
};

extern ScriptLinks script_links;

// Every entry back to its default.
void script_links_reset();
