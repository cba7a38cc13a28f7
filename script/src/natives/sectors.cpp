// The sector natives: light, tint, colour map, flow, flags, portal links, and
// the sectors' geometry and contents, of the current level world.
#include <algorithm>

#include "engine/animators.h"
#include "engine/game_object.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/color_map.h"
#include "script/native_table.h"
#include "script/vm.h"
#include "src/natives/native_constants.h"
#include "src/natives/native_support.h"

namespace {

// A NaN comes out as 0, because std::max returns its first argument when the comparison fails; the
// order of the arguments therefore matters. 1.7 gives 1 and -0.2 gives 0.
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// A value is pushed on both paths, so the script gets its result even when there is no sector.
void nat_sector_get_tint(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_vector(in, s ? Vec3{s->tint[0], s->tint[1], s->tint[2]} : kNatDefaultVector);
}

// Arguments come off the stack last first, so the vector is popped before the sector. Both are
// popped before the null test, so an early return leaves neither behind.
void nat_sector_set_tint(ScriptInstance* in) {
  Vec3 v;
  vm_pop_vector(in, &v);
  Sector* s = vm_pop_sector(in);
  if (!s) return;
  s->tint[0] = clamp01(v.x);
  s->tint[1] = clamp01(v.y);
  s->tint[2] = clamp01(v.z);
}

// Acts only on a change of state: links already enabled are not enabled again, nor disabled ones
// disabled again. Any non-zero value, negative ones included, counts as open.
void nat_sector_set_open(ScriptInstance* in) {
  int32_t open = vm_pop_int(in);
  Sector* s = vm_pop_sector(in);
  if (!s) return;
  bool closed = (s->sector_flags & SECTOR_LINKS_DISABLED) != 0;
  if (open && closed) world_sector_enable_links(s);
  if (!open && !closed) world_sector_disable_links(s);
}

// Adds the object light to the face light and limits the sum, so 0.8 and 0.5 give 1. By contrast,
// sector_get_light returns the face light alone and unclamped.
void nat_sector_object_light(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_real(in, s ? clamp01(s->face_light + s->object_light) : 0.0f);
}

void nat_sector_get_light(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_real(in, s ? s->face_light : 0.0f);
}

// The rate goes to the ramp as its seconds.
void nat_sector_set_light(ScriptInstance* in) {
  float rate = vm_pop_real(in);
  float level = vm_pop_real(in);
  Sector* s = vm_pop_sector(in);
  // Written as a negated test so that a NaN level is refused along with negative ones; level < 0
  // would let NaN through. There is no upper limit here.
  if (!s || !(level >= 0.0f)) return;
  if (rate != 0.0f) {
    animator_sector_ramp(s, level, rate, 0);
  } else {
    s->face_light = level;
  }
}

// Recovers the index by pointer subtraction, which has meaning only inside the world's array,
// hence the range test first. A pointer to colormaps + 3 gives 3; no world, no map or a map held
// elsewhere gives -1.
int32_t colormap_index(const Sector* s) {
  World* w = world_current;
  if (!w || !s->colormap || s->colormap < w->colormaps || s->colormap >= w->colormaps + w->colormap_count) return -1;
  return static_cast<int32_t>(s->colormap - w->colormaps);
}

void nat_sector_get_colormap(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s ? colormap_index(s) : -1);
}

// Stores a pointer into the world's own array, not a copy, which is what lets colormap_index find
// the number again. An index out of range leaves the present map in place, so passing -1 does not
// remove it.
void nat_sector_set_colormap(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  Sector* s = vm_pop_sector(in);
  if (s && n >= 0 && n < world_current->colormap_count) s->colormap = &world_current->colormaps[n];
}

// The flow vector is the sector's first three spare reals.
Vec3 flow(const Sector* s) { return Vec3{s->extra[0], s->extra[1], s->extra[2]}; }

// Writes the vector only; the caller has to keep SECTOR_FLOW in step with it.
void set_flow(Sector* s, const Vec3& v) {
  s->extra[0] = v.x;
  s->extra[1] = v.y;
  s->extra[2] = v.z;
}

// Reads the stored vector without looking at SECTOR_FLOW, so clearing that bit through
// sector_clear_flags does not change the result.
void nat_sector_get_flow(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_vector(in, s ? flow(s) : kNatDefaultVector);
}

void nat_sector_set_flow(ScriptInstance* in) {
  float speed = vm_pop_real(in);
  Vec3 d;
  bool given = vm_pop_vector(in, &d);
  Sector* s = vm_pop_sector(in);
  if (!s || !given) return;
  // The test is on the direction, not on the product with speed, so a non-zero direction at speed
  // 0 still sets the flag. Clearing also zeroes the vector, so that sector_get_flow then reports
  // no flow.
  if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) {
    s->sector_flags &= ~SECTOR_FLOW;
    set_flow(s, Vec3{0.0f, 0.0f, 0.0f});
  } else {
    s->sector_flags |= SECTOR_FLOW;
    // The direction is not normalised, so its length scales the speed: (0, 2, 0) at speed 3 stores
    // (0, 6, 0).
    set_flow(s, Vec3{d.x * speed, d.y * speed, d.z * speed});
  }
}

void nat_sector_get_flags(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s ? static_cast<int32_t>(s->sector_flags) : -1);
}

// Adds the given bits and keeps the others. Only the field changes: the link functions that
// sector_set_open calls are not run from here.
void nat_sector_set_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (Sector* s = vm_pop_sector(in)) s->sector_flags |= bits;
}

void nat_sector_clear_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (Sector* s = vm_pop_sector(in)) s->sector_flags &= ~bits;
}

// Follows the sector's linked list of objects. An empty list gives 0, which scripts can tell from
// the -1 pushed for no sector, and the result never exceeds OBJ_MAX_OBJECTS.
int32_t count_objects(const Sector* s, bool players_only) {
  int32_t n = 0;
  for (const GameObject* o = s->first_object; o && n < OBJ_MAX_OBJECTS; o = o->sector_next) {
    if (!players_only || o->klass == OBJ_CLASS_PLAYER) ++n;
  }
  return n;
}

void nat_sector_count_objects(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s ? count_objects(s, false) : -1);
}

void nat_sector_count_players(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s ? count_objects(s, true) : -1);
}

void nat_world_sector_count(ScriptInstance* in) { vm_push_int(in, world_current ? world_current->sector_count : 0); }

void nat_sector_centre(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_vector(in, s ? s->centre : kNatDefaultVector);
}

void nat_sector_vertex_count(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s ? s->vertex_list_count : -1);
}

// Looks up in two steps: n picks an entry of the sector's list, and that entry is an index into
// the world's vertices. If entry 2 holds 57, n = 2 gives world vertex 57. Both indices are
// checked, and a failure of either falls through to the default vector.
void nat_sector_vertex(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  Sector* s = vm_pop_sector(in);
  World* w = world_current;
  if (s && n >= 0 && n < s->vertex_list_count) {
    int32_t v = s->vertex_list[n];
    if (v >= 0 && v < w->vertex_count) {
      vm_push_vector(in, w->vertices[v]);
      return;
    }
  }
  vm_push_vector(in, kNatDefaultVector);
}

void nat_sector_face_count(ScriptInstance* in) {
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s ? s->face_count : -1);
}

// Here n counts from the sector's first face, while the result is the index stored in that face.
// The tests run left to right, so the face is read only once n is known to be in range.
void nat_sector_face(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  Sector* s = vm_pop_sector(in);
  vm_push_int(in, s && s->first_face && n >= 0 && n < s->face_count ? s->first_face[n].index : -1);
}

void nat_sector_mark(ScriptInstance* in) {
  if (Sector* s = vm_pop_sector(in)) world_sector_mark(s, true);
}

// The argument column lists types in script order, the reverse of the pops, so a change to a
// function's pops or push must be matched in its row. Some functions appear under two names, and
// both rows then need the change. The fifth column gives the result for a missing sector.
constexpr NativeRow kRows[] = {
    {"sector_get_tint", nat_sector_get_tint, "sector", "vector", "(0, 0, 0)", "", false},
    {"sector_set_tint", nat_sector_set_tint, "sector,vector", "-", "", "each component clamped to 0..1", false},
    {"sector_set_open", nat_sector_set_open, "sector,int", "-", "", "", false},
    {"sector_open", nat_sector_set_open, "sector,int", "-", "", "", false},
    {"sector_object_light", nat_sector_object_light, "sector", "real", "0.0", "", false},
    {"sector_get_light", nat_sector_get_light, "sector", "real", "0.0", "", false},
    {"sector_set_light", nat_sector_set_light, "sector,real,real", "-", "",
     "the rate is the ramp's duration in seconds; 0 sets at once; a negative level does nothing", false},
    {"sector_light_to", nat_sector_set_light, "sector,real,real", "-", "", "", false},
    {"sector_get_colormap", nat_sector_get_colormap, "sector", "int", "-1", "", false},
    {"sector_colormap", nat_sector_get_colormap, "sector", "int", "-1", "", false},
    {"sector_set_colormap", nat_sector_set_colormap, "sector,int", "-", "", "indices 0 .. count - 1", false},
    {"sector_use_colormap", nat_sector_set_colormap, "sector,int", "-", "", "", false},
    {"sector_get_flow", nat_sector_get_flow, "sector", "vector", "(0, 0, 0)", "", false},
    {"sector_set_flow", nat_sector_set_flow, "sector,vector,real", "-", "",
     "a zero direction clears the flow; nothing when the second argument is not a vector", false},
    {"sector_flow_to", nat_sector_set_flow, "sector,vector,real", "-", "", "", false},
    {"sector_get_flags", nat_sector_get_flags, "sector", "int", "-1", "", false},
    {"sector_set_flags", nat_sector_set_flags, "sector,int", "-", "", "", false},
    {"sector_clear_flags", nat_sector_clear_flags, "sector,int", "-", "", "", false},
    {"sector_count_objects", nat_sector_count_objects, "sector", "int", "-1", "", false},
    {"sector_object_count", nat_sector_count_objects, "sector", "int", "-1", "", false},
    {"sector_count_players", nat_sector_count_players, "sector", "int", "-1", "", false},
    {"sector_player_count", nat_sector_count_players, "sector", "int", "-1", "", false},
    {"world_sector_count", nat_world_sector_count, "", "int", "", "", false},
    {"sector_centre", nat_sector_centre, "sector", "vector", "(0, 0, 0)", "", false},
    {"sector_vertex_count", nat_sector_vertex_count, "sector", "int", "-1", "", false},
    {"sector_vertex", nat_sector_vertex, "sector,int", "vector", "(0, 0, 0)", "also for n outside 0 .. count - 1", false},
    {"sector_face_count", nat_sector_face_count, "sector", "int", "-1", "", false},
    {"sector_face", nat_sector_face, "sector,int", "int", "-1", "also for n outside 0 .. count - 1", false},
    {"sector_mark", nat_sector_mark, "sector", "-", "", "", false},
};

}  // namespace

// The count is derived from the array's size, so a new row is included without further edits.
const NativeFamily kSectorNatives = {"sectors", kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
