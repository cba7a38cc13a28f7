// The memory report of a world, in the quoted record sizes.
#include "engine/defs_texset.h"
#include "engine/entries.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/texture_set.h"
#include "../tuning.h"

// Both outputs are cleared first, so they may hold anything on entry. A count and its size share
// one WorldMemoryEntry index.
void world_memory_stats(const World* world, WorldMemoryStats* bytes, WorldMemoryStats* counts) {
  *bytes = WorldMemoryStats{};
  *counts = WorldMemoryStats{};
  // `size` is the total for the whole entry, not for one record, so callers multiply or sum
  // beforehand.
  auto set = [&](WorldMemoryEntry entry, int32_t count, int32_t size) {
    counts->entry[entry] = count;
    bytes->entry[entry] = size;
  };
  // Texture sets differ in size, so they are measured one by one rather than multiplied out.
  int32_t texset_bytes = 0;
  for (int32_t i = 0; i < world->texset_count; ++i) texset_bytes += defs_texset_memory_size(&world->texsets[i]);
  set(kWorldMemTexsets, world->texset_count, texset_bytes);
  set(kWorldMemVertices, world->vertex_count, world->vertex_count * kMemVertexBytes);
  set(kWorldMemTexcoords, world->texcoord_count, world->texcoord_count * kMemTexcoordBytes);
  // A face's size grows with its corners: one with 4 corners adds kMemFaceBytes + 4 *
  // kMemFaceCornerBytes.
  int32_t face_bytes = 0;
  for (int32_t i = 0; i < world->face_count; ++i)
    face_bytes += kMemFaceBytes + kMemFaceCornerBytes * int32_t(world->faces[i].mesh_face.corner_count);
  set(kWorldMemFaces, world->face_count, face_bytes);
  set(kWorldMemLinks, world->link_count, world->link_count * kMemLinkBytes);
  int32_t sector_bytes = 0;
  for (int32_t i = 0; i < world->sector_count; ++i)
    sector_bytes += kMemSectorBytes + kMemSectorVertexBytes * world->sectors[i].vertex_list_count;
  set(kWorldMemSectors, world->sector_count, sector_bytes);
  set(kWorldMemSamples, world->sample_count, eng_entries.sample_bytes(world));
  // Starts at zero, so a field the hook leaves alone reports 0.
  ScriptMemoryStats scripts{};
  script_hooks.memory_stats(world, &scripts);
  set(kWorldMemInstances, scripts.instance_count, scripts.instance_bytes);
  set(kWorldMemPrograms, scripts.program_count, scripts.program_bytes);
  set(kWorldMemModels, world->model_count, eng_entries.model_bytes(world));
  set(kWorldMemClips, world->clip_count, eng_entries.clip_bytes(world));
  set(kWorldMemAnimsets, world->animset_count, world->animset_count * kMemAnimsetBytes);
  set(kWorldMemSprites, world->sprite_count, eng_entries.sprite_bytes(world));
  set(kWorldMemTemplates, world->template_count, world->template_count * kMemObjectBytes);
  // object_highest is an index, hence the + 1: a highest slot of 9 counts 10 slots, whatever state
  // the lower ones are in. Without an array the count is 0.
  int32_t objects = world->objects ? world->object_highest + 1 : 0;
  set(kWorldMemObjects, objects, objects * kMemObjectBytes);
}
