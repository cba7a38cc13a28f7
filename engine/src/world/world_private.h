// What the world loader's files share and nothing outside them needs.
#pragma once
#include <cstddef>
#include <cstdint>

// Zeroed memory for count records of size bytes from the runtime's services,
// or null (also for a count of 0: nothing to hold).
void* world_calloc(size_t count, size_t size);
void world_release(void* block);

// The sections that may come once per file: a second one reallocates arrays
// that records already point into.
enum WorldOnceSection : uint32_t {
  kWorldOnceGeometry = 1,
  kWorldOnceSectors = 2,
  kWorldOnceTexsets = 4,
  kWorldOnceModels = 8,
  kWorldOnceSprites = 16,
  kWorldOnceAiprofiles = 32,
  kWorldOnceObjects = 0x100,
  kWorldOnceTemplates = 0x200,
  kWorldOnceSamples = 0x1000,
  kWorldOnceSoundsets = 0x2000,
  kWorldOnceClips = 0x4000,
  kWorldOnceAnimsets = 0x8000,
};
// Forgets which once-sections the current file had (at the start of a parse).
void world_once_reset();
// False, with a diagnostic naming the file and line, when the section came before.
bool world_once_claim(WorldOnceSection section, const char* keyword);
