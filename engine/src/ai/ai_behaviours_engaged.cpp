// Behaviours of engaged and evading creatures: pursuing, using, hopping over
// obstacles, evading, fleeing and dodging.
#include "../collision/coll_math.h"
#include "ai_behaviours.h"
#include "ai_private.h"
#include "engine/actors.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/sound_sets.h"

namespace {

// Rule callbacks that steer a creature once it has an enemy or a quarry. aictl_poll_rules calls
// them with AI_MSG_POLL, aictl_raise_event with messages; a non-zero return ends the round of a
// message, while on a poll it counts only if the state changed too. They choose a goal and hand it
// to ai_go_to or ai_jump_to, and ai_move_step carries it out over later frames. What must last
// between calls is kept in rule->values. ai_beh_flee sets AI_EVADING and the quarry, and both
// evade rules do nothing without that bit.
constexpr int32_t kSoundTouched = 73;
constexpr int32_t kSoundAlarm = 77;
constexpr int32_t kSoundFlee = 82;
constexpr uint32_t kActorNoSeeking = 0x800;
constexpr uint32_t kDefaultPeriodMs = 5000;

// A zero in the profile entry means 5000 ms, so a rule left without a period is not due again at
// once.
uint32_t period(int32_t ms) { return uint32_t(ms ? ms : int32_t(kDefaultPeriodMs)); }

Vec3 side_step(const Vec3& v, float degrees) { return ai_turn_yaw(v, ai_random() < 0.5f ? degrees : -degrees); }

Vec3 away_from(const GameObject* o, const GameObject* quarry) {
  return ai_random_turn(o, coll_unit(coll_sub(o->position, quarry->position)));
}

bool sees(AiController* c, GameObject* target, float cone, float range, Vec3* direction) {
  GameObject* o = c->object;
  return ai_line_of_sight(o, &o->position, target, cone, range, direction, nullptr) == AI_SEEN;
}

// Where to move after an evasion step: away for polls, state changes and
// arrivals, else a right-angle turn of the current way.
Vec3 evasion_direction(AiController* c, GameObject* quarry, uint32_t message, bool away_on_poll) {
  bool away = message == AI_MSG_STATE || message == AI_MSG_ARRIVED || (away_on_poll && message == AI_MSG_POLL);
  return away ? away_from(c->object, quarry) : side_step(c->goal_direction, 90.0f);
}

// The caller has already checked that the enemy is live. values[0] is 1 while the creature seeks
// the place where the enemy was last seen, and 0 otherwise.
void pursue_poll(AiController* c, AiBehaviourEntry* e, AiRuleState* rule) {
  GameObject* o = c->object;
  GameObject* enemy = ai_live(c->enemy);
  rule->next_due = clock_game_ms + kAiRulePeriodMs;
  ai_look(c);
  if (c->enemy_sight == AI_TOO_FAR || c->enemy_sight == AI_BLOCKED) {
    // One trip is made for each loss of sight: once values[0] is set, later polls leave the goal
    // alone, so the wandering that follows arrival is not undone.
    if ((o->actor.actor_flags & kActorNoSeeking) || rule->values[0] != 0.0f) return;
    rule->values[0] = 1.0f;
    ai_go_to(c, &c->enemy_seen_at, 2.0f);
    ai_face_point(c, &c->enemy_seen_at);
    return;
  }
  // Clearing the mark ends the wandering on arrival and lets the next loss of sight start a new
  // trip.
  rule->values[0] = 0.0f;
  ai_face_point(c, &enemy->position);
  float d = c->enemy_distance;
  float wanted;
  // Distances from reals[0] up to reals[1] are left as they are. Farther away the creature closes
  // to reals[1]; nearer it backs off to reals[2], or to reals[0] when reals[2] is zero.
  if (d > e->reals[1]) wanted = e->reals[1];
  else if (d >= e->reals[0]) return;
  else wanted = e->reals[2] != 0.0f ? e->reals[2] : e->reals[0];
  // With d 30 and reals[1] 20 the goal lies 10 units along enemy_direction. With d 4, reals[0] 6
  // and reals[2] 0 the factor is -2, which is a step back.
  Vec3 goal = coll_madd(o->position, c->enemy_direction, d - wanted);
  if (ai_free_mover(o)) goal.z = enemy->position.z - kAiPursueFreeMoverDrop;
  else if (o->flags & OBJ_IN_LIQUID) goal.z = enemy->position.z;
  else goal.z = o->position.z;
  // The trace runs from the enemy to the goal, so the creature does not move to a spot that is cut
  // off from the enemy. A non-zero reals[3] skips this test.
  if (e->reals[3] != 0.0f ||
      ai_trace_path(enemy, &enemy->position, &goal, AI_NO_CONE, c->profile->sight_range, 0.0f, nullptr, nullptr) ==
          AI_SEEN)
    ai_go_to(c, &goal, 1.5f);
}

}  // namespace

int32_t ai_beh_pursue(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  GameObject* o = c->object;
  if (message == AI_MSG_POLL) {
    if (ai_live(c->enemy)) pursue_poll(c, e, rule);
    return 0;
  }
  bool moving_alert = (c->state & AI_MOVING) && (c->state & AI_ALERT);
  if ((message == AI_MSG_BUMPED || message == AI_MSG_BLOCKED) && moving_alert) {
    // A body already moving along enemy_direction ignores the bump and keeps its way; returning 0
    // leaves the message to later rules.
    if (message == AI_MSG_BUMPED && o->motion_kind == OBJ_MOTION_PHYSICS &&
        coll_dot(c->enemy_direction, o->phys.velocity) > kAiTowardCosine)
      return 0;
    // The detour keeps the remaining distance and speed but turns 45 degrees to a random side.
    // goal_direction and goal_distance are those ai_move_step last worked out.
    Vec3 goal = coll_madd(o->position, side_step(c->goal_direction, 45.0f), c->goal_distance);
    ai_go_to(c, &goal, c->speed);
    // Without this delay a poll that is already due could replace the detour with a straight goal.
    rule->next_due = clock_game_ms + kAiRulePeriodMs;
    return 1;
  }
  // values[0] stays set here, so each further arrival picks another point until pursue_poll clears
  // it.
  if (message == AI_MSG_ARRIVED && (c->state & AI_ALERT) && rule->values[0] != 0.0f) {
    float yaw = (ai_random() * 2.0f - 1.0f) * kAiWanderYaw;
    Vec3 direction = o->orientation.y_row;
    // About half of the arrivals head for the enemy after a fresh look; the others go on from the
    // present facing. Both are spread by the random yaw.
    if (ai_random() < 0.5f && ai_live(c->enemy)) {
      ai_look(c);
      direction = c->enemy_direction;
    }
    Vec3 goal = coll_madd(o->position, ai_turn_yaw(direction, yaw), kAiArrivalWander);
    ai_face_point(c, &goal);
    ai_go_to(c, &goal, 2.0f);
  }
  return 0;
}

int32_t ai_beh_use(AiController* c, AiBehaviourEntry*, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (message != AI_MSG_POLL) return 0;
  if (c->state & AI_MOVING) obj_use(c->object);
  rule->next_due = clock_game_ms + kAiRulePeriodMs;
  return 0;
}

// values[0] holds the game time in ms before which the rule stays quiet. reals[0] is that wait,
// reals[1] scales the upward step over an obstacle and reals[2] is how far ahead a blocked
// creature probes.
int32_t ai_beh_avoid(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  GameObject* o = c->object;
  if (!o->contact_kind || !(c->state & AI_MOVING) || o->motion_kind != OBJ_MOTION_PHYSICS) return 0;
  if (coll_dot(c->enemy_direction, o->phys.velocity) > kAiTowardCosine) return 0;
  float now = float(clock_game_ms);
  if (now < rule->values[0]) return 0;
  // The wait starts before any probe, so an attempt that finds no footing uses it up as well.
  rule->values[0] = now + e->reals[0];
  if (message == AI_MSG_TOUCHED || message == AI_MSG_BUMPED) {
    Vec3 a = coll_madd(o->position, Vec3{0.0f, 0.0f, kAiAvoidUp}, e->reals[1]);
    // The sector is followed in two steps, up to a and then ahead to b, because each lookup starts
    // from the sector of the point before it. A null at either step means no jump.
    Sector* sa = o->sector ? obj_entries.sector_of_point(o->sector, &a) : nullptr;
    Vec3 b = coll_add(a, Vec3{c->goal_direction.x * kAiAvoidAhead, c->goal_direction.y * kAiAvoidAhead, 0.0f});
    Sector* sb = sa ? obj_entries.sector_of_point(sa, &b) : nullptr;
    int32_t other = 0;
    // A jump needs a floor or walkable object (result 1) that is not what the creature stands on
    // now; otherwise it would hop in place on the same ground.
    if (sb && ai_probe_side(c, &b, sb, &other) == 1 && other) ai_jump_to(c, &b, 1.0f);
    return 1;
  }
  if (message == AI_MSG_BLOCKED) {
    Vec3 point = coll_madd(o->position, c->goal_direction, e->reals[2]);
    int32_t other;
    // Zero means no usable ground ahead, so the creature stays put, yet the message counts as
    // handled. Result 2, a face that is not a floor, still permits the jump.
    if (ai_probe_ahead(c, &point, &other) == 0) return 1;
    o->phys.velocity = coll_madd(o->phys.velocity, c->goal_direction, kAiAvoidPush);
    ai_jump_to(c, &c->goal, 1.0f);
    return 1;
  }
  return 0;
}

// values[0] is the second at which this evasion began, with 0 for not begun; it is put back to 0
// at the end so that the next evasion gets its full time.
int32_t ai_beh_evade_timed(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (!(c->state & AI_EVADING)) return 0;
  GameObject* o = c->object;
  if (rule->values[0] == 0.0f) rule->values[0] = clock_game_s;
  float limit = e->reals[2] != 0.0f ? e->reals[2] : kAiEvadeTimeLimit;
  GameObject* quarry = ai_live(c->quarry);
  // With a start at 40 s and reals[2] of 6 the evasion may last up to and including 46 s.
  if (quarry && clock_game_s <= rule->values[0] + limit) {
    // ai_beh_flee acts only with AI_ENGAGED set, so clearing it keeps that rule from rolling again
    // during the evasion.
    c->state &= ~AI_ENGAGED;
    rule->next_due = clock_game_ms + period(e->ints[1]);
    if (sees(c, quarry, AI_NO_CONE, e->reals[0], nullptr)) {
      // While the quarry is in view a poll only sets the next due time; new goals come from
      // messages such as arrival.
      if (message == AI_MSG_POLL) return 0;
      Vec3 goal = coll_madd(o->position, evasion_direction(c, quarry, message, false), e->reals[0]);
      ai_go_to(c, &goal, 2.5f);
      ai_face_point(c, &goal);
      return 0;
    }
  }
  // Reached when time is up, the quarry is gone, or it is hidden or beyond reals[0]. Returning 1
  // lets a poll announce the calm state.
  if (quarry) ai_face_point(c, &quarry->position);
  c->state = (c->state & ~(AI_ALERT | AI_EVADING)) | AI_CALM;
  rule->values[0] = 0.0f;
  c->quarry = nullptr;
  return 1;
}

// values[0] grows by kAiFleeStep with each flight. Once it exceeds a non-zero reals[3] the rule
// switches itself off; a zero reals[3] sets no limit.
int32_t ai_beh_flee(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (message != AI_MSG_POLL || !(c->state & AI_ENGAGED)) return 0;
  if (e->reals[3] != 0.0f && rule->values[0] > e->reals[3]) {
    rule->flags |= AI_RULE_OFF;
    return 0;
  }
  GameObject* o = c->object;
  // With reals[0] 0.25 and a full health of 80 the creature may flee below 20. Each poll then
  // flees with chance reals[1].
  if (o->actor.health < e->reals[0] * o->actor.max_health) {
    if (ai_random() < e->reals[1]) {
      rule->values[0] += kAiFleeStep;
      sfx_set_play(o, kSoundFlee);
      c->state |= AI_EVADING;
      c->quarry = c->watched;
      // The changed state together with this 1 makes aictl_poll_rules raise AI_MSG_STATE, which
      // the evade rules answer with a move away.
      return 1;
    }
    if (ai_random() < kAiFleeSoundChance) sfx_set_play(o, kSoundAlarm);
  }
  // ints[2] is used without a default, unlike in period(): zero makes the rule due again at once.
  rule->next_due = clock_game_ms + uint32_t(e->ints[2]);
  return 0;
}

int32_t ai_beh_evade(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (!(c->state & AI_EVADING)) return 0;
  GameObject* quarry = ai_live(c->quarry);
  if (!quarry) {
    // With no quarry left only the evading bit goes. The 0 returned keeps a poll from restarting
    // its rules for this change.
    c->state &= ~AI_EVADING;
    return 0;
  }
  rule->next_due = clock_game_ms + period(e->ints[0]);
  // AI_NO_CONE counts a quarry behind the creature as seen, so turning its back in flight does not
  // end the evasion.
  if (!sees(c, quarry, AI_NO_CONE, c->profile->sight_range, nullptr)) {
    c->state = (c->state & ~(AI_ALERT | AI_EVADING)) | AI_CALM;
    return 1;
  }
  Vec3 goal = coll_madd(c->object->position, evasion_direction(c, quarry, message, true), e->reals[1]);
  ai_go_to(c, &goal, 1.5f);
  return 0;
}

// Every path returns 0, so later rules also get the message. reals[1] is the step for hurt and
// shot-at, reals[0] the step for a heard projectile; zero turns that reaction off.
int32_t ai_beh_dodge(AiController* c, AiBehaviourEntry* e, AiRuleState*, uint32_t message, uintptr_t argument) {
  GameObject* o = c->object;
  uint32_t now = clock_game_ms;
  GameObject* other = ai_live(reinterpret_cast<GameObject*>(argument));
  if (message == AI_MSG_HURT && e->reals[1] != 0.0f && other && !(c->state & AI_MOVING)) {
    // The negative factor turns the direction towards the other object into a step of reals[1]
    // away from it.
    Vec3 goal = coll_madd(o->position, coll_unit(coll_sub(other->position, o->position)), -e->reals[1]);
    ai_go_to(c, &goal, 2.5f);
    c->hold_until = now + kAiDodgeHoldMs;
  } else if (message == AI_MSG_SHOT_AT && (c->state & AI_ALERT) && e->reals[1] != 0.0f && other) {
    Vec3 d;
    if (sees(c, other, c->profile->view_cone_cos, c->profile->sight_range, &d)) {
      // The angle lies between half of kAiDodgeYaw (random 0) and all of it (random 1), so the
      // retreat always slants to one side.
      float yaw = kAiDodgeYaw * (0.5f + 0.5f * ai_random());
      Vec3 goal = coll_madd(o->position, side_step(d, yaw), -e->reals[1]);
      ai_go_to(c, &goal, 2.5f);
    }
  } else if (message == AI_MSG_HEARD && (c->state & AI_ALERT) && e->reals[0] != 0.0f && o->sector) {
    const HearingRecord* r = noise_record(o->sector);
    // The sector's noise record stands in for a search: its loudest-projectile source is used only
    // while live, in physical motion and not launched from this creature's own hierarchy.
    GameObject* shot = r && r->loudness[NOISE_PROJECTILE] != 0.0f ? ai_live(r->source[NOISE_PROJECTILE]) : nullptr;
    if (!shot || shot->klass != OBJ_CLASS_PROJECTILE || shot->motion_kind != OBJ_MOTION_PHYSICS ||
        obj_root_parent(shot) == o)
      return 0;
    Vec3 d;
    if (sees(c, shot, c->profile->view_cone_cos, 1.0f, &d)) {
      Vec3 goal = coll_madd(o->position, d, -e->reals[0]);
      ai_go_to(c, &goal, 2.5f);
      // Set after ai_go_to, because that call refuses a new goal while the creature moves and the
      // hold lasts.
      c->hold_until = now + kAiDodgeHoldMs;
      sfx_set_play(o, kSoundTouched);
    }
  }
  return 0;
}
