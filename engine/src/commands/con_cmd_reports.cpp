// The developer reports: world memory, texture-set use and the heap's counters.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/defs_texset.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/mesh_face.h"
#include "g3d/texture_set.h"
#include "platform/file_kinds.h"
#include "platform/heap_counters.h"
#include "platform/runtime.h"

namespace {

// The memory report's names of the entries, in their order (null: not printed).
constexpr const char* kEntryNames[kWorldMemEntries] = {
    "texture sets", "vertices", "texture coordinates", "faces", "portal links", "sectors",
    "sound samples", "script instances", "script programs", nullptr, "models", "keyframe clips",
    "animation sets", "sprites", "templates", "objects", nullptr};

// One row of the texture-set report. The byte figures are filled in only for sets that at least
// one face uses.
struct TexsetUse {
  const TextureSet* set;
  int32_t faces;
  int32_t bytes;
  int32_t per_face;
};

}  // namespace

int con_cmd_memory(ConsoleCommand*, const char* text) {
  // Any non-empty text selects the persistent world; its wording is not looked at.
  const bool persistent = text && *text;
  const World* world = persistent ? world_persistent : (world_level_loaded ? world_current : nullptr);
  if (!world) {
    con_print(persistent ? "no persistent world" : CON_NO_LEVEL);
    return 0;
  }
  WorldMemoryStats bytes, counts;
  world_memory_stats(world, &bytes, &counts);
  con_printf("memory of %s:", world->name);
  // Kept in 64 bits, since the sum of the 32-bit entries could overflow 32.
  int64_t total = 0;
  for (int32_t i = 0; i < kWorldMemEntries; ++i) {
    // An entry without a name is left out of the total as well as the listing.
    if (!kEntryNames[i]) continue;
    if (i == kWorldMemObjects) {
      con_printf("  %-20s %6d", kEntryNames[i], counts.entry[i]);  // the object array is counted apart
      continue;
    }
    con_printf("  %-20s %6d %10d bytes", kEntryNames[i], counts.entry[i], bytes.entry[i]);
    total += bytes.entry[i];
  }
  con_printf("  %-20s        %10" PRId64 " bytes", "total", total);
  con_print("end of memory report");
  return 1;
}

// Counts the faces of each texture set, works out the bytes per face and prints the sets in use,
// cheapest per face first, so the costliest end up at the bottom.
int con_cmd_texset_usage(ConsoleCommand*, const char*) {
  const World* world = world_level_loaded ? world_current : nullptr;
  if (!world) {
    con_print(CON_NO_LEVEL);
    return 0;
  }
  std::vector<TexsetUse> uses;
  for (int32_t i = 0; i < world->texset_count; ++i) uses.push_back({&world->texsets[i], 0, 0, 0});
  for (int32_t i = 0; i < world->face_count; ++i) {
    const TextureSet* set = world->faces[i].mesh_face.texture_set;
    // Only sets inside this world's array are counted. The test also guards the pointer difference
    // used as an index into uses, which has one row per set in the same order.
    if (set >= world->texsets && set < world->texsets + world->texset_count) ++uses[size_t(set - world->texsets)].faces;
  }
  std::vector<TexsetUse> used;
  for (TexsetUse& u : uses) {
    // Skipping unused sets also keeps the division below from dividing by zero.
    if (!u.faces) continue;
    u.bytes = defs_texset_memory_size(u.set);
    // Whole bytes, rounded down: 65536 bytes over 3 faces give 21845.
    u.per_face = u.bytes / u.faces;
    used.push_back(u);
  }
  std::stable_sort(used.begin(), used.end(), [](const TexsetUse& a, const TexsetUse& b) { return a.per_face > b.per_face; });
  // The sort is descending and the walk runs backwards, so the output ascends. Sets with equal
  // cost come out in reverse array order.
  for (auto u = used.rbegin(); u != used.rend(); ++u)
    con_printf("%-31s %5d faces %9d bytes %8d a face", u->set->name, u->faces, u->bytes, u->per_face);
  return 1;
}

int con_cmd_print_counters(ConsoleCommand*, const char*) {
  HeapCounters c = HeapCountersRead();
  con_printf("heap: %" PRId64 " blocks, %" PRId64 " bytes in use, peak %" PRId64 " bytes", c.live, c.bytes, c.peak);
  return 1;
}

int con_cmd_save_counters(ConsoleCommand*, const char*) {
  // The figures are taken before the path and the file are made, so those allocations do not show
  // up in them.
  HeapCounters c = HeapCountersRead();
  std::string path = SecondPath.length ? SecondPath.text : "";
  // The separator is added only to a non-empty path that lacks one; with no SecondPath the file
  // name stands alone.
  if (!path.empty() && path.back() != '/') path += '/';
  path += CON_COUNTERS_FILE;
  HostServices* s = sys_services();
  HostFile file = s->Open(path.c_str(), "w");
  if (!file) {
    con_printf("%s cannot be written", path.c_str());
    return 0;
  }
  s->PrintF(file, "blocks %" PRId64 "\nbytes %" PRId64 "\npeak %" PRId64 "\n", c.live, c.bytes, c.peak);
  for (const HeapSizeClass& k : c.classes)
    if (k.live || k.peak)
      s->PrintF(file, "class %d live %" PRId64 " bytes %" PRId64 " peak %" PRId64 "\n", k.size_class, k.live, k.bytes,
                k.peak);
  s->Close(file);
  con_printf("counters saved to %s", path.c_str());
  return 1;
}
