// The world's beam table: records found by source or id, freed slots reused,
// growth by five records. Each record's material names its own frame, so a
// move of the table re-points every record's frame.
#include <cstring>

#include "engine/beams.h"
#include "engine/world.h"
#include "g3d/batch.h"
#include "platform/runtime.h"

// Ids rise by one with each beam created and stay valid across a move of the table, where a Beam
// pointer does not.
int32_t beam_next_id = 1;

namespace {

void point_at_own_frame(Beam* beam) { beam->beam_material.frames[0] = &beam->beam_frame; }

bool grow(World* world) {
  int32_t old_capacity = world->beam_capacity;
  // Keeps the byte size of the grown table within a signed 32-bit integer.
  if (old_capacity > INT32_MAX / int32_t(sizeof(Beam)) - BEAM_TABLE_GROWTH) return false;
  size_t bytes = size_t(old_capacity + BEAM_TABLE_GROWTH) * sizeof(Beam);
  // Queued polygons name the records' materials: draw them before the table moves.
  g3d_batch_flush();
  void* block = world->beams ? sys_services()->Reallocate(world->beams, bytes) : sys_services()->Allocate(bytes);
  // On failure the world's pointer and capacity stay as they were.
  if (!block) return false;
  world->beams = static_cast<Beam*>(block);
  world->beam_capacity = old_capacity + BEAM_TABLE_GROWTH;
  // Zeroed records have a null beam_source, which marks them free; their frame pointers are set
  // when beam_create takes them.
  std::memset(&world->beams[old_capacity], 0, BEAM_TABLE_GROWTH * sizeof(Beam));
  for (int32_t i = 0; i < old_capacity; ++i) point_at_own_frame(&world->beams[i]);
  return true;
}

}  // namespace

// Takes the lowest free record, or the first new one after growth. Growth may move the table, so
// pointers from earlier calls can go stale; keep the id and look it up again, as beam_trace does.
Beam* beam_create(World* world, GameObject* source, GameObject* target, uint32_t colour, float width) {
  if (!world || !source) return nullptr;
  Beam* beam = nullptr;
  for (int32_t i = 0; i < world->beam_capacity && !beam; ++i)
    if (!world->beams[i].beam_source) beam = &world->beams[i];
  if (!beam) {
    int32_t first_new = world->beam_capacity;
    if (!grow(world)) return nullptr;
    beam = &world->beams[first_new];
  }
  std::memset(beam, 0, sizeof(Beam));
  beam->beam_id = beam_next_id++;
  beam->beam_source = source;
  beam->beam_target = target;
  beam->beam_width = width;
  TextureSet& material = beam->beam_material;
  material.pixel_format.is_rgb = 0;
  material.pixel_format.bits_per_pixel = 8;
  material.frame_count = 1;
  material.current_frame = 0;
  point_at_own_frame(beam);
  beam->beam_frame.flags = 1;
  beam->beam_frame.color = colour;
  return beam;
}

Beam* beam_find_by_source(World* world, const GameObject* object) {
  if (!world || !object) return nullptr;
  for (int32_t i = 0; i < world->beam_capacity; ++i)
    if (world->beams[i].beam_source == object) return &world->beams[i];
  return nullptr;
}

Beam* beam_find_by_id(World* world, int32_t id) {
  if (!world) return nullptr;
  // The source is tested too, because a cleared record keeps its old id.
  for (int32_t i = 0; i < world->beam_capacity; ++i)
    if (world->beams[i].beam_source && world->beams[i].beam_id == id) return &world->beams[i];
  return nullptr;
}

void beam_clear(World*, Beam* beam) {
  if (beam) beam->beam_source = nullptr;
}

void beam_free_all(World* world) {
  if (!world) return;
  if (world->beams) sys_services()->Free(world->beams);
  world->beams = nullptr;
  world->beam_capacity = 0;
}

// True when the set's name begins with MIR in either case, so mirror_2 counts. A shorter name
// fails at its terminating zero before the loop reads on.
bool beam_is_mirror(const TextureSet* set) {
  if (!set) return false;
  static const char kMirror[] = "MIR";
  for (int i = 0; i < 3; ++i) {
    char c = set->name[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != kMirror[i]) return false;
  }
  return true;
}
