// Sight checks, path traces, the sense update of the watched object, the look
// at the enemy and the random visibility score.
#include <algorithm>

#include "../collision/coll_math.h"
#include "ai_private.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/clock.h"
#include "engine/collision.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"

namespace {

// Decides whether an object can see a target or a point, and keeps what a controller knows of its
// watched object and its enemy. ai_update_senses and ai_look do their work once per frame number:
// a live object is tested with ai_line_of_sight, otherwise ai_trace_path tests the last stored
// point. A live object that was not seen before must also win the draw in ai_visibility_score. The
// seen-at place and seen time change only after success, so they hold the last sighting.
constexpr uint32_t kSightFlags = COLL_NO_CROSSINGS | COLL_OPEN_LINKS;
constexpr uint32_t kTraceFlags = kSightFlags | COLL_BLOCKERS;
constexpr uint32_t kPhysHeadAbove = 0x100000;
constexpr uint32_t kActorStealthy = 0x80;
constexpr uint32_t kActorImpaired = 0x800;
constexpr uint32_t kActorAlwaysVisible = 0x4;
constexpr uint32_t kActorSeesInDark = 0x2000000;
constexpr uint32_t kActorSeesStealthy = 0x8000;

// 2 when the direction lies outside the cone of the observer's orientation.
bool outside_cone(const GameObject* observer, const Vec3& d, float cone) {
  // The cone is compared with the sideways part of the unit direction. A cone of 0.25 accepts
  // directions in front whose sideways part is at most 0.75, about 49 degrees to either side; 0
  // accepts the whole front half. A negative cone above AI_NO_CONE accepts all of the front, and
  // behind the observer only what lies far enough to the side.
  if (!(cone > AI_NO_CONE)) return false;
  float s = std::fabs(coll_dot(observer->orientation.x_row, d));
  float t = coll_dot(observer->orientation.y_row, d);
  if (cone >= 0.0f) return t < 0.0f || s > 1.0f - cone;
  return t < 0.0f && s < 1.0f + cone;
}

// The sector holding the point, walked from the observer's.
Sector* sector_of(GameObject* observer, const Vec3* from) {
  // Null here, or from the walk, makes both sight tests answer AI_BLOCKED.
  if (!observer->sector) return nullptr;
  Vec3 b = *from;
  return coll_find_sector(observer->sector, &observer->position, &b, 0.0f);
}

bool in_liquid(const GameObject* o) { return o->flags & OBJ_IN_LIQUID; }

bool actor(const GameObject* o) { return o->klass == OBJ_CLASS_CREATURE || o->klass == OBJ_CLASS_PLAYER; }

// Other classes give 0, so the actor fields are read only on creatures and players.
uint32_t actor_flags(const GameObject* o) { return actor(o) ? o->actor.actor_flags : 0; }

float trace_radius(const GameObject* o) {
  const GameObject* t = actor(o) ? o->actor.actor_template_a : nullptr;
  return t ? t->radius : 0.0f;
}

}  // namespace

int32_t ai_line_of_sight(GameObject* observer, const Vec3* from, GameObject* target, float cone, float range,
                         Vec3* direction, float* distance) {
  Vec3 d = coll_sub(target->position, *from);
  float n = coll_length(d);
  d = coll_unit(d);
  // The trace stops short of the target's position by its height: 10 away with height 2 gives 8.
  // Closer than its height gives 0.
  float dist = std::max(n - target->height, 0.0f);
  // Written before the first refusal, so the caller gets direction and distance even when the
  // answer is not AI_SEEN.
  if (direction) *direction = d;
  if (distance) *distance = dist;
  bool head_above = target->motion_kind == OBJ_MOTION_PHYSICS && (target->phys.physics_flags & kPhysHeadAbove);
  // A liquid surface hides in both directions; only a physics target with kPhysHeadAbove can be
  // seen in liquid from outside.
  if (!in_liquid(observer) && in_liquid(target) && !head_above) return AI_BLOCKED;
  if (in_liquid(observer) && !in_liquid(target)) return AI_BLOCKED;
  if (dist - target->height > range) return AI_TOO_FAR;
  if (outside_cone(observer, d, cone)) return AI_OUTSIDE_CONE;
  Sector* s = sector_of(observer, from);
  if (!s) return AI_BLOCKED;
  int32_t code = AI_SEEN;
  if (coll_query_begin(s, observer, from, &d, dist, 0.0f, kSightFlags) < 0.0f) code = AI_BLOCKED;
  while (code == AI_SEEN) {
    Contact* c = coll_query_next();
    if (!c) break;
    // Reaching the target ends the search as seen. Creatures and blockers on the way block, other
    // objects (a player who is not the target too) are looked past, and a contact that is no
    // object blocks.
    if (c->kind & CONTACT_OBJECT) {
      if (c->object == target) break;
      if (c->object->klass == OBJ_CLASS_CREATURE || c->object->klass == OBJ_CLASS_BLOCKER) code = AI_BLOCKED;
      continue;
    }
    code = AI_BLOCKED;
  }
  // Reached on every path after coll_query_begin, also when it returned a negative value.
  coll_query_end();
  return code;
}

int32_t ai_trace_path(GameObject* observer, const Vec3* from, const Vec3* to, float cone, float range, float radius,
                      Vec3* direction, float* distance) {
  Vec3 d = coll_sub(*to, *from);
  float n = coll_length(d);
  d = coll_unit(d);
  if (direction) *direction = d;
  if (distance) *distance = n;
  if (n > range) return AI_TOO_FAR;
  if (outside_cone(observer, d, cone)) return AI_OUTSIDE_CONE;
  Sector* s = sector_of(observer, from);
  if (!s) return AI_BLOCKED;
  int32_t code = AI_SEEN;
  // Stricter than ai_line_of_sight: one contact of whatever kind blocks, and the radius gives the
  // path a width.
  if (coll_query_begin(s, observer, from, &d, n, radius, kTraceFlags) < 0.0f || coll_query_next()) code = AI_BLOCKED;
  coll_query_end();
  return code;
}

void ai_update_senses(AiController* c) {
  // With the 1 added, a zeroed sense_frame does not match frame counter 0.
  int32_t frame = int32_t(eng_frame_counter) + 1;
  if (c->sense_frame == frame) return;
  c->sense_frame = frame;
  GameObject* o = c->object;
  Vec3 offset;
  g3d_matrix_rotate_vec(&offset, &o->actor.actor_eye_offset, &o->orientation);
  c->eye = coll_add(o->position, offset);
  const AiProfile* p = c->profile;
  if (GameObject* w = ai_live(c->watched)) {
    int32_t previous = c->watched_sight;
    // Forgetting the earlier sighting forces a new draw on each update, so a stealthy target or an
    // impaired observer can lose sight again at any time.
    if ((actor_flags(w) & kActorStealthy) || (actor_flags(o) & kActorImpaired)) previous = AI_BLOCKED;
    c->watched_point = w->position;
    c->watched_sight = ai_line_of_sight(o, &c->eye, w, p->view_cone_cos, p->sight_range, &c->watched_direction,
                                        &c->watched_distance);
    if (c->watched_sight != AI_SEEN) return;
    // Drawn only on the change to seen. A lost draw is stored as AI_BLOCKED, so the next update
    // draws again.
    if (previous != AI_SEEN && !ai_visibility_score(c, w, c->watched_distance)) {
      c->watched_sight = AI_BLOCKED;
      return;
    }
    c->watched_seen_at = w->position;
  } else {
    c->watched_sight = ai_trace_path(o, &c->eye, &c->watched_point, p->view_cone_cos, p->sight_range,
                                     trace_radius(o), &c->watched_direction, &c->watched_distance);
    if (c->watched_sight != AI_SEEN) return;
    c->watched_seen_at = c->watched_point;
  }
  c->watched_seen_time = clock_game_ms;
}

void ai_look(AiController* c) {
  int32_t frame = int32_t(eng_frame_counter) + 1;
  if (c->look_frame == frame) return;
  c->look_frame = frame;
  GameObject* o = c->object;
  const AiProfile* p = c->profile;
  if (GameObject* e = ai_live(c->enemy)) {
    int32_t previous = c->enemy_sight;
    if ((actor_flags(e) & kActorStealthy) || (actor_flags(o) & kActorImpaired)) previous = AI_BLOCKED;
    c->enemy_point = e->position;
    // Unlike the watched object, the enemy is looked for from the object's position and without a
    // cone, so it can be noticed from behind.
    c->enemy_sight = ai_line_of_sight(o, &o->position, e, AI_NO_CONE, p->sight_range, &c->enemy_direction,
                                      &c->enemy_distance);
    if (c->enemy_sight != AI_SEEN) return;
    if (previous != AI_SEEN && !ai_visibility_score(c, e, c->enemy_distance)) {
      c->enemy_sight = AI_BLOCKED;
      return;
    }
    c->enemy_seen_at = e->position;
  } else {
    c->enemy_sight = ai_trace_path(o, &o->position, &c->enemy_point, AI_NO_CONE, p->sight_range, 0.0f,
                                   &c->enemy_direction, &c->enemy_distance);
    if (c->enemy_sight != AI_SEEN) return;
    c->enemy_seen_at = c->enemy_point;
  }
  c->enemy_seen_time = clock_game_ms;
}

int32_t ai_visibility_score(AiController* c, GameObject* target, float distance) {
  if (!target || !actor(target)) return 1;
  const GameObject* o = c->object;
  float p = 1.0f;
  // Nearer than kAiScoreNear, alertness, distance, light and stillness do not count; stealth and
  // impairment still do.
  if (distance >= kAiScoreNear) {
    if (!(c->state & AI_ALERT)) p = 0.5f;
    if (!(target->actor.actor_flags & kActorAlwaysVisible) && !(target->host_data & 1)) {
      p *= 1.0f - std::min(std::max((distance - kAiScoreNear) * kAiScoreFalloff, 0.0f), kAiScoreFalloffCap);
      if (!(actor_flags(o) & kActorSeesInDark) && target->sector && target->sector->object_light < kAiScoreDarkLight)
        p *= target->sector->object_light - kAiScoreLightOffset;
      if (target->motion_kind == OBJ_MOTION_PHYSICS && coll_is_zero(target->phys.velocity)) p *= kAiScoreStill;
    }
  }
  if ((target->actor.actor_flags & kActorStealthy) && !(actor_flags(o) & kActorSeesStealthy)) p *= kAiScoreStealth;
  if (actor_flags(o) & kActorImpaired) p *= kAiScoreStealth;
  // The test is strict: a near target with a single stealth penalty keeps kAiScoreStealth, while
  // lower products all become kAiScoreFloor.
  if (p < kAiScoreStealth) p = kAiScoreFloor;
  if (p > 1.0f) p = 1.0f;
  return ai_random() < p ? 1 : 0;
}
