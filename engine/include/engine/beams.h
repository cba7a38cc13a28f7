// Beams: straight rays of solid colour drawn from an object, either to a
// second object or along the source's facing until they hit something,
// reflecting off mirror surfaces up to eight times. The beams of a world live
// in its table, which grows five records at a time; every record carries its
// own one-frame material. The renderer's beam pass traces and draws them each
// frame. Main thread only.
#pragma once
#include <cstdint>
#include <type_traits>

#include "g3d/texture_set.h"
#include "g3d/vec3.h"

struct GameObject;
struct World;

// Records added when the table is full.
constexpr int32_t BEAM_TABLE_GROWTH = 5;
// Segments of one traced beam at most, and the reach of each.
constexpr int32_t BEAM_MAX_SEGMENTS = 8;
constexpr float BEAM_REACH = 4000.0f;

struct Beam {
  int32_t beam_id;
  GameObject* beam_source;  // null marks a free slot
  GameObject* beam_target;  // null: a traced beam
  float beam_width;         // half-width of the ribbons; radius of the trace
  TextureSet beam_material;  // one frame, frames[0] = &beam_frame
  TextureFrame beam_frame;   // no image; its colour is the beam's palette index
};

static_assert(std::is_trivially_copyable_v<Beam>);

// Grows only; the id of the next beam made.
extern int32_t beam_next_id;

// The first free record (the table grows by five when none is, flushing the
// polygon batch first, since queued polygons name the old records' materials);
// null when the table cannot grow.
Beam* beam_create(World* world, GameObject* source, GameObject* target, uint32_t colour, float width);
Beam* beam_find_by_source(World* world, const GameObject* object);
// Live records only: a freed slot keeps its old id but is never found.
Beam* beam_find_by_id(World* world, int32_t id);
void beam_clear(World* world, Beam* beam);
// Capacity 0 and the table released (world free).
void beam_free_all(World* world);
// Traces (no target) or aims (a target) and draws the beam for the current camera.
void beam_update(Beam* beam);
// One segment as two crossed ribbons of half-width w; nothing for a segment of
// zero length.
void beam_aim_basis(const Vec3* from, const Vec3* to, TextureSet* material, float width);
// One solid quad of corners in world space into the polygon batch.
void beam_place_segment(const Vec3 corners[4], TextureSet* material);
// From the source along its forward axis, reflecting off mirrors. Event 41 goes
// to what each segment ends on; a handler may create or clear beams, so the
// record is found again by id after every event and the trace stops when it
// was freed.
void beam_trace(Beam* beam);
// The set's name begins with "mir" in either case.
bool beam_is_mirror(const TextureSet* set);
