// The object-AI natives: goals, facing, speed, state bits, enemy, watched
// object, quarry, profile and the view-cone search of creatures with an AI
// controller. Any other object gets nothing done and the row's failure value.
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/clock.h"
#include "engine/defs_aiprof.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "g3d/matrix.h"
#include "script/native_table.h"
#include "script/vm.h"
#include "src/natives/native_support.h"

namespace {

// The last view-cone search, shared by every instance: the objects found with
// their serials (an entry whose object has gone since reads as none), the
// number found and the read position.
constexpr int32_t kScanCapacity = 32;
// Entries 0 to count - 1 are filled in parallel, objects[i] with serials[i], and next runs from 0
// up to count. A new ai_scan replaces the whole set, so a script that starts a search ends the
// walk another script was making.
struct ScanResults {
  GameObject* objects[kScanCapacity];
  uint32_t serials[kScanCapacity];
  int32_t count;
  int32_t next;
};
ScanResults scan;

// Takes the object argument off the stack and yields its controller, or null for no object or no
// controller. A non-null result implies that *object is non-null too, which is why callers test
// the controller alone before using the object.
AiController* pop_ai(ScriptInstance* in, GameObject** object = nullptr) {
  GameObject* o = vm_pop_object(in);
  if (object) *object = o;
  return o ? aictl_of(o) : nullptr;
}

// The classes whose actor part supplies aim angles and a use offset.
bool aims(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }
// Limits to 0..2: -1 gives 0, 1.5 stays, 3.5 gives 2.
float clamp_speed(float s) { return s < 0.0f ? 0.0f : s > 2.0f ? 2.0f : s; }

// The object's view: its orientation (turned by the aim for creatures and
// players) placed at its position (moved by the use offset in its own frame).
Matrix34 view_of(const GameObject* o) {
  Matrix34 view = o->orientation;
  Vec3 at = o->position;
  if (aims(o)) {
    Vec3 aim{o->actor.aim_angles[0], o->actor.aim_angles[1], o->actor.aim_angles[2]};
    // The aim turns the view before the offset is rotated by it, so the offset follows where the
    // object aims and not just its body.
    g3d_matrix_rotate_local(&view, &aim);
    Vec3 offset;
    g3d_matrix_rotate_vec(&offset, &o->actor.use_offset, &view);
    g3d_vec3_add(&at, &offset);
  }
  view.translation = at;
  return view;
}

// An object found by the search that is still there: in the level's array, in
// use, with the serial it had.
bool still_there(const GameObject* o, uint32_t serial) {
  const World* w = world_current;
  // The range test comes first because the pointer may be left from an earlier level; the object
  // is read only once it is known to lie in the current array. The serial then tells a reused slot
  // from the object that was found.
  return w && o >= w->objects && o < w->objects + w->object_capacity && o->klass != OBJ_CLASS_FREE &&
         o->serial == serial;
}

// The next entry whose object is still there; -1 past the end.
int32_t scan_take() {
  // Each entry is consumed whether or not it is returned. With three entries and the first object
  // gone, the first call returns the second object's index and leaves next at 2.
  while (scan.next < scan.count) {
    int32_t i = scan.next++;
    if (still_there(scan.objects[i], scan.serials[i])) return scan.objects[i]->index;
  }
  return -1;
}

void nat_ai_get_state(ScriptInstance* in) {
  AiController* c = pop_ai(in);
  vm_push_int(in, c ? static_cast<int32_t>(c->state) : -1);
}

// aictl_change_state takes the bits to set and then the bits to clear, so setting passes 0 as the
// second mask and ai_clear_state passes 0 as the first.
void nat_ai_set_state(ScriptInstance* in) {
  uint32_t bits = static_cast<uint32_t>(vm_pop_int(in));
  if (AiController* c = pop_ai(in)) aictl_change_state(c, bits, 0);
}

void nat_ai_clear_state(ScriptInstance* in) {
  uint32_t bits = static_cast<uint32_t>(vm_pop_int(in));
  if (AiController* c = pop_ai(in)) aictl_change_state(c, 0, bits);
}

void nat_ai_get_enemy_point(ScriptInstance* in) {
  if (AiController* c = pop_ai(in)) vm_push_vector(in, c->enemy_point);
}

void nat_ai_go_to(ScriptInstance* in) {
  Vec3 p;
  vm_pop_vector(in, &p);
  if (AiController* c = pop_ai(in)) ai_go_to(c, &p, c->speed);
}

// Works for any object in a sector, with or without an AI controller, since the handle is popped
// directly. The single angle is given to the search for both of its angle parameters.
void nat_ai_scan(ScriptInstance* in) {
  uint32_t mask = static_cast<uint32_t>(vm_pop_int(in));
  float reach = vm_pop_real(in);
  float angle = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  // Emptied before the checks, so a refused call pushes -1 and leaves nothing of the previous
  // search for ai_scan_next.
  scan.count = scan.next = 0;
  if (o && o->sector) {
    Matrix34 view = view_of(o);
    scan.count = ai_cone_search(o->sector, &view, angle, angle, kScanCapacity, scan.objects, mask, reach);
    // A count outside the arrays is treated as an empty result, which keeps the loops over the
    // entries in bounds.
    if (scan.count < 0 || scan.count > kScanCapacity) scan.count = 0;
    // Serials are noted at once, while the pointers are fresh; scan_take compares them on later
    // calls, when objects may have gone.
    for (int32_t i = 0; i < scan.count; ++i) scan.serials[i] = scan.objects[i]->serial;
  }
  vm_push_int(in, scan_take());
}

void nat_ai_scan_next(ScriptInstance* in) { vm_push_int(in, scan_take()); }

// The cosine between the object's aimed forward axis and the direction to the other. Facing (0, 1,
// 0) with the other at (3, 4, 0) from it, the direction is (0.6, 0.8, 0) and the result 0.8. The
// failure value lies far outside -1..1, so a script can tell it apart.
void nat_ai_facing_dot(ScriptInstance* in) {
  GameObject* other = vm_pop_object(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !other) {
    vm_push_real(in, -1000.0f);
    return;
  }
  Matrix34 view = o->orientation;
  if (aims(o)) {
    Vec3 aim{o->actor.aim_angles[0], o->actor.aim_angles[1], o->actor.aim_angles[2]};
    g3d_matrix_rotate_local(&view, &aim);
  }
  Vec3 forward = view.y_row;
  Vec3 to{other->position.x - o->position.x, other->position.y - o->position.y, other->position.z - o->position.z};
  g3d_vec3_normalize(&forward);
  g3d_vec3_normalize(&to);
  vm_push_real(in, forward.x * to.x + forward.y * to.y + forward.z * to.z);
}

// An empty watched handle is a valid request here: it clears the engage bit, where an object sets
// it. The seen time restarts at the current game time in both cases.
void nat_ai_watch(ScriptInstance* in) {
  GameObject* watched = vm_pop_object(in);
  AiController* c = pop_ai(in);
  if (!c) return;
  c->watched = watched;
  c->watched_seen_time = clock_game_ms;
  if (watched) {
    aictl_change_state(c, AI_ENGAGE_B, 0);
  } else {
    aictl_change_state(c, 0, AI_ENGAGE_B);
  }
}

// Unlike ai_watch, an empty enemy handle is refused and the present enemy stays.
void nat_ai_attack(ScriptInstance* in) {
  GameObject* enemy = vm_pop_object(in);
  AiController* c = pop_ai(in);
  if (!c || !enemy) return;
  c->enemy = enemy;
  ai_go_to(c, &enemy->position, c->speed);
}

void nat_ai_face(ScriptInstance* in) {
  Vec3 p;
  vm_pop_vector(in, &p);
  if (AiController* c = pop_ai(in)) ai_face_point(c, &p);
}

void nat_ai_set_speed(ScriptInstance* in) {
  float speed = vm_pop_real(in);
  if (AiController* c = pop_ai(in)) c->speed = clamp_speed(speed);
}

// Accepts a null controller. With a count of 4, waypoints 0 to 3 pass; a negative n is rejected
// before the cast to unsigned.
bool waypoint_ok(const AiController* c, int32_t n) {
  return c && c->waypoints && n >= 0 && static_cast<uint32_t>(n) < c->waypoint_count;
}

void nat_ai_face_waypoint(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  AiController* c = pop_ai(in);
  if (waypoint_ok(c, n)) ai_face_point(c, &c->waypoints[n]);
}

void nat_ai_go_to_waypoint(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  AiController* c = pop_ai(in);
  if (waypoint_ok(c, n)) ai_go_to(c, &c->waypoints[n], c->speed);
}

void nat_ai_sees_watched(ScriptInstance* in) {
  GameObject* o;
  AiController* c = pop_ai(in, &o);
  vm_push_int(in, c && o->klass == OBJ_CLASS_CREATURE && c->watched_sight == AI_SEEN ? 1 : 0);
}

// The quarry is stored before the evading bit is raised, so the state change already finds it in
// place.
void nat_ai_evade(ScriptInstance* in) {
  GameObject* quarry = vm_pop_object(in);
  GameObject* o;
  AiController* c = pop_ai(in, &o);
  if (!c || !quarry || o->klass != OBJ_CLASS_CREATURE) return;
  c->quarry = quarry;
  aictl_change_state(c, AI_EVADING, 0);
}

// The object and its controller both hold the profile, and rule_count must match the profile's
// entry count; the three are changed together to stay in step.
void nat_ai_set_profile(ScriptInstance* in) {
  AiProfile* profile = vm_pop_aiprof(in);
  GameObject* o;
  AiController* c = pop_ai(in, &o);
  if (!c || !profile) return;
  o->aiprofile = profile;
  c->profile = profile;
  c->rule_count = static_cast<uint32_t>(profile->entry_count);
}

void nat_ai_retreat(ScriptInstance* in) {
  float strength = vm_pop_real(in);
  Vec3 p;
  vm_pop_vector(in, &p);
  GameObject* o;
  AiController* c = pop_ai(in, &o);
  // A contact_kind of 0 means the object stands on nothing, and then no jump is started.
  if (c && o->contact_kind != 0) ai_jump_to(c, &p, strength);
}

// Columns are script name, function, argument kinds, result, failure value, page note and
// developer flag. The argument kinds must match what the function pops, read in reverse.
constexpr NativeRow kRows[] = {
    {"ai_get_state", nat_ai_get_state, "object", "int", "-1", "-1 also without an AI controller", false},
    {"ai_set_state", nat_ai_set_state, "object,int", "-", "", "a change raises controller message 256", false},
    {"ai_clear_state", nat_ai_clear_state, "object,int", "-", "", "a change raises controller message 256", false},
    {"ai_get_enemy_point", nat_ai_get_enemy_point, "object", "vector", "nothing", "", false},
    {"ai_go_to", nat_ai_go_to, "object,vector", "-", "", "at the controller's speed", false},
    {"ai_scan", nat_ai_scan, "object,real,real,int", "int", "-1",
     "the first object found in the view cone; the results are shared by every script", false},
    {"ai_scan_next", nat_ai_scan_next, "", "int", "-1", "-1 when no more; objects gone since are skipped", false},
    {"ai_facing_dot", nat_ai_facing_dot, "object,object", "real", "-1000.0", "1.0 straight ahead, -1.0 behind", false},
    {"ai_watch", nat_ai_watch, "object,object?", "-", "", "none stops watching", false},
    {"ai_attack", nat_ai_attack, "object,object", "-", "", "", false},
    {"ai_face", nat_ai_face, "object,vector", "-", "", "", false},
    {"ai_set_speed", nat_ai_set_speed, "object,real", "-", "", "clamped to 0..2", false},
    {"ai_face_waypoint", nat_ai_face_waypoint, "object,int", "-", "", "waypoints 0 .. count - 1", false},
    {"ai_go_to_waypoint", nat_ai_go_to_waypoint, "object,int", "-", "", "waypoints 0 .. count - 1", false},
    {"ai_sees_watched", nat_ai_sees_watched, "object", "int", "0", "1 for a creature that sees what it watches", false},
    {"ai_evade", nat_ai_evade, "object,object", "-", "", "creatures only", false},
    {"ai_set_profile", nat_ai_set_profile, "object,aiprofile", "-", "", "", false},
    {"ai_retreat", nat_ai_retreat, "object,vector,real", "-", "", "only while it stands on something", false},
};

}  // namespace

// The count is derived from the array, so a new row needs no other change here.
const NativeFamily kObjectAiNatives = {"object AI", kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};

// Drops the found objects with their level; ai_scan_next then gives -1 until a new ai_scan.
void nat_ai_level_end() { scan.count = scan.next = 0; }
