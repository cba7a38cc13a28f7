// Behaviours of calm creatures: reacting, noticing, looking around, strolling,
// calling out, going home and idle sounds; and the registration of all fourteen.
#include "../collision/coll_math.h"
#include "ai_behaviours.h"
#include "ai_private.h"
#include "engine/actors.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/objects.h"
#include "engine/sound_sets.h"

namespace {

// Each behaviour first tests the message and the controller's state bits, then turns, moves, plays
// a sound or emits a noise. Polled ones delay their next turn by writing next_due in their rule
// state. The state changes go through ai_engage, ai_calm_down and ai_start_evading, and since
// these bits are what the behaviours test, one behaviour's success silences or enables others.
// Noises join creatures together: an alarm emitted by call_out can set off call_out in another
// creature that hears it.
constexpr int32_t kSoundTouched = 73;
constexpr int32_t kSoundSpotted = 74;
constexpr int32_t kSoundAlarm = 77;
constexpr int32_t kSoundHurt = 85;
constexpr int32_t kSoundGreeting = 2;
constexpr float kSpottedLoudness = 3.0f;
constexpr float kAlarmLoudness = 3.0f;
constexpr float kHeardAlarmLoudness = 4.0f;

// A noise beyond hearing_range fails. Nearer ones pass with a clear trace, or without one when the
// origin is both very close and in front of the creature, measured against its forward row.
bool heard_channel_passes(AiController* c, const HearingRecord& r, int ch) {
  GameObject* o = c->object;
  Vec3 d;
  float distance;
  int32_t e = ai_trace_path(o, &o->position, &r.origin[ch], AI_NO_CONE, c->profile->sight_range, 0.0f, &d, &distance);
  if (distance > c->profile->hearing_range) return false;
  return e == AI_SEEN || (distance < kAiReactNearDistance && coll_dot(o->orientation.y_row, d) > kAiReactFrontCosine);
}

// Channels are tried from the highest index down, and the first that is audible and passes is the
// only one acted on.
void react_heard(AiController* c, AiRuleState* rule, const AiBehaviourEntry* e) {
  GameObject* o = c->object;
  const HearingRecord* r = o->sector ? noise_record(o->sector) : nullptr;
  if (!r) return;
  for (int ch = NOISE_CHANNELS - 1; ch >= 0; --ch) {
    if (r->loudness[ch] == 0.0f || !heard_channel_passes(c, *r, ch)) continue;
    c->noise_point = r->origin[ch];
    // Raising values[0] above zero also mutes the hurt and touched sounds in ai_beh_react, which
    // play only while it is zero.
    if (r->loudness[ch] > rule->values[0]) rule->values[0] = r->loudness[ch];
    if (ai_random() < e->reals[0] && !(c->state & AI_MOVING)) {
      ai_go_to(c, &c->noise_point, 1.0f);
      sfx_set_play(o, kSoundTouched);
    }
    GameObject* source = ai_live(r->source[ch]);
    // A source that is still live is faced where it stands now; otherwise the creature faces the
    // recorded origin.
    ai_face_point(c, source ? &source->position : &c->noise_point);
    return;
  }
}

}  // namespace

void ai_engage(AiController* c, GameObject* enemy) {
  c->watched = c->enemy = enemy;
  c->state = (c->state & ~AI_CALM) | AI_ENGAGE_BITS;
}

void ai_calm_down(AiController* c) {
  c->state = (c->state & ~(AI_ENGAGED | AI_ENGAGE_B | AI_ALERT | AI_SCRIPT_MOOD)) | AI_CALM;
}

void ai_start_evading(AiController* c, GameObject* quarry) {
  c->quarry = quarry;
  c->state = (c->state | AI_EVADING) & ~AI_CALM;
}

int32_t ai_beh_react(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t argument) {
  if (!(c->state & AI_CALM)) return 0;
  GameObject* o = c->object;
  if (message == AI_MSG_HEARD) {
    react_heard(c, rule, e);
    return 0;
  }
  GameObject* other = ai_live(reinterpret_cast<GameObject*>(argument));
  if ((message != AI_MSG_HURT && message != AI_MSG_TOUCHED) || !other) return 0;
  // The first hurt or touch plays its sound and leaves 0.1 as a mark, so repeated contacts stay
  // silent while the value is not zero.
  if (rule->values[0] == 0.0f) {
    sfx_set_play(o, message == AI_MSG_HURT ? kSoundHurt : kSoundTouched);
    rule->values[0] = 0.1f;
  }
  ai_face_point(c, &other->position);
  // The sign of reals[1] picks the direction: 4 aims at a point 4 units towards the other object,
  // -4 at one 4 units away from it. Zero means turn only.
  if (!(c->state & AI_MOVING) && e->reals[1] != 0.0f) {
    Vec3 goal = coll_madd(o->position, coll_unit(coll_sub(other->position, o->position)), e->reals[1]);
    ai_go_to(c, &goal, 2.5f);
  }
  // A touch, or a hurt from any other class of object, does not engage. Engaging clears calm, so
  // later messages stop at the first test above.
  if (message == AI_MSG_HURT && ai_random() < kAiReactEngageChance &&
      (other->klass == OBJ_CLASS_CREATURE || other->klass == OBJ_CLASS_PLAYER))
    ai_engage(c, other);
  return 0;
}

int32_t ai_beh_notice(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (message != AI_MSG_POLL || (eng_option_word & ENG_OPTION_NO_NOTICING)) return 0;
  uint32_t now = clock_game_ms;
  if (c->state & AI_ALERT) {
    // ints[1] is how long, in milliseconds, the watched object may stay unseen; zero means the
    // creature does not give up here. Last seen at 10000 with 8000 allowed, it calms down once the
    // clock passes 18000.
    if (e->ints[1] != 0 && c->watched_seen_time + uint32_t(e->ints[1]) < now) {
      ai_calm_down(c);
      const float rest[3] = {0.0f, 0.0f, 0.0f};
      obj_set_aim_angles(c->object, rest);
      return 1;
    }
  }
  if (!(c->state & AI_CALM)) return 0;
  rule->next_due = now + uint32_t(e->ints[0]);
  GameObject* player = ai_player();
  if (!player) return 0;
  // The player must be put in watched before the senses are updated, because the watched_sight
  // read next belongs to that object.
  c->watched = player;
  ai_update_senses(c);
  if (c->watched_sight != AI_SEEN) return 0;
  ai_engage(c, c->watched);
  sfx_set_play(c->object, kSoundSpotted);
  sfx_set_play_first(c->object, kSoundGreeting);
  // The noise goes into the player's sector but carries this creature's position. The player is
  // given as its object, not the creature.
  noise_emit(player->sector, &c->object->position, NOISE_SPOTTING, kSpottedLoudness, player);
  return 1;
}

int32_t ai_beh_look_around(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (message != AI_MSG_POLL) return 0;
  // Set before the calm test, so a creature that is not calm also waits the full period; an
  // interval of 0 becomes 5000 ms.
  rule->next_due = clock_game_ms + uint32_t(e->ints[0] ? e->ints[0] : 5000);
  if (!(c->state & AI_CALM)) return 0;
  GameObject* o = c->object;
  Vec3 direction = ai_turn_yaw(Vec3{0.0f, 1.0f, 0.0f}, ai_random() * kAiLookFullTurn);
  Vec3 point = coll_madd(o->position, direction, e->reals[1]);
  // The creature turns only if the whole distance to the random point is clear, so it does not end
  // up staring at a near wall.
  int32_t code = ai_trace_path(o, &o->position, &point, AI_NO_CONE, e->reals[1], 0.0f, nullptr, nullptr);
  if (code == AI_SEEN) ai_face_point(c, &point);
  return code;
}

int32_t ai_beh_stroll(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (message != AI_MSG_POLL) return 0;
  rule->next_due = clock_game_ms + uint32_t(e->ints[0]);
  if (c->state & AI_ENGAGED) return 0;
  GameObject* o = c->object;
  Vec3 direction = ai_turn_yaw(o->orientation.y_row, (ai_random() * 2.0f - 1.0f) * kAiWanderYaw);
  // A positive reals[1] strolls around home, any other value from where the creature stands, with
  // the size as the limit. With a draw of 0.5, 10 gives a point 5 units from home and -10 a point
  // 5 units from the present position.
  Vec3 point = e->reals[1] > 0.0f ? coll_madd(c->home, direction, e->reals[1] * ai_random())
                                  : coll_madd(o->position, direction, -e->reals[1] * ai_random());
  ai_face_point(c, &point);
  ai_go_to(c, &point, 1.0f);
  return 0;
}

int32_t ai_beh_call_out(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message,
                        uintptr_t argument) {
  if ((c->state & AI_EVADING) || !(c->state & AI_CALM)) return 0;
  GameObject* o = c->object;
  if (message == AI_MSG_POLL) {
    // A zero reals[1] switches off watching for the player; hurt and heard messages still work.
    if (e->reals[1] != 0.0f) {
      if (GameObject* player = ai_player()) {
        c->watched = player;
        ai_update_senses(c);
        if (c->watched_sight == AI_SEEN) {
          sfx_set_play(o, kSoundAlarm);
          noise_emit(o->sector, &o->position, NOISE_ALARM, kAlarmLoudness, o);
          ai_start_evading(c, c->watched);
          return 1;
        }
      }
    }
    rule->next_due = clock_game_ms + kAiRulePeriodMs;
    return 0;
  }
  if (message == AI_MSG_HURT) {
    sfx_set_play(o, kSoundHurt);
    GameObject* attacker = ai_live(reinterpret_cast<GameObject*>(argument));
    // The root parent is taken so that the creature evades whoever carries the attacking object
    // rather than the object itself.
    ai_start_evading(c, attacker ? obj_root_parent(attacker) : nullptr);
    return 1;
  }
  if (message != AI_MSG_HEARD || !o->sector) return 0;
  const HearingRecord* r = noise_record(o->sector);
  GameObject* source = r ? ai_live(r->source[NOISE_ALARM]) : nullptr;
  // The comparison is strict: an alarm recorded at exactly the reals[0] threshold is ignored.
  if (!source || !(r->loudness[NOISE_ALARM] > e->reals[0])) return 0;
  int32_t code = ai_line_of_sight(o, &o->position, source, AI_NO_CONE, c->profile->hearing_range, nullptr, nullptr);
  if (code == AI_TOO_FAR || code == AI_BLOCKED) return 0;
  if (!(c->state & AI_EVADING)) {
    sfx_set_play(o, kSoundAlarm);
    // Emitted from this creature's own place, so an alarm can travel from one to the next. Evading
    // then begins, which keeps this creature from answering again while it lasts.
    noise_emit(o->sector, &o->position, NOISE_ALARM, kHeardAlarmLoudness, o);
  }
  ai_start_evading(c, source);
  return 1;
}

int32_t ai_beh_go_home(AiController* c, AiBehaviourEntry*, AiRuleState*, uint32_t message, uintptr_t argument) {
  // Runs only when calm is set now and was not in the state word passed in, so a creature that is
  // already calm is not sent home again.
  if (message == AI_MSG_STATE && (c->state & AI_CALM) && !(uint32_t(argument) & AI_CALM)) {
    ai_go_to(c, &c->home, 1.0f);
    ai_face_point(c, &c->home);
  } else if (message == AI_MSG_ARRIVED && (c->state & AI_CALM)) {
    // home_facing is a direction, so it is added to the position to give a point to face. This
    // follows every arrival while calm, a stroll's included.
    Vec3 point = coll_add(c->object->position, c->home_facing);
    ai_face_point(c, &point);
  }
  return 0;
}

int32_t ai_beh_idle_sound(AiController* c, AiBehaviourEntry* e, AiRuleState* rule, uint32_t message, uintptr_t) {
  if (message != AI_MSG_POLL) return 0;
  rule->next_due = clock_game_ms + uint32_t(e->ints[0]);
  if (!(ai_random() < e->reals[1]) || !(c->state & AI_ALERT)) return 0;
  const GameObject* o = c->object;
  // A maximum of zero counts as no health, which also avoids the division.
  float h = o->actor.max_health > 0.0f ? o->actor.health / o->actor.max_health : 0.0f;
  int32_t slot;
  // The bounds differ at equality: exactly at kAiHealthHigh an evading creature plays 77, while
  // one neither evading nor in a script mood plays 79.
  if (c->state & AI_EVADING) slot = h > kAiHealthHigh ? 76 : 77;
  else if (c->state & AI_SCRIPT_MOOD) slot = h >= kAiHealthLow ? 78 : 77;
  else slot = h >= kAiHealthHigh ? 79 : 83;
  sfx_set_play(c->object, slot);
  return 0;
}

// Registration appends, so a second call without aictl_kinds_clear takes up further slots. Names
// here must match, case included, what is passed to aictl_find_behaviour.
void ai_register_behaviours() {
  struct Kind {
    const char* name;
    AiBehaviourFn callback;
    uint32_t required, forbidden, messages;
  };
  const Kind kinds[] = {
      {"react", ai_beh_react, 0, 0, 0x7},
      {"notice", ai_beh_notice, 0x204, 0, 0},
      {"pursue", ai_beh_pursue, 0x2, 0x800, 0xE00},
      {"use", ai_beh_use, 0x2, 0, 0},
      {"avoid", ai_beh_avoid, 0, 0, 0x604},
      {"look_around", ai_beh_look_around, 0x4, 0, 0},
      {"stroll", ai_beh_stroll, 0x4, 0, 0},
      {"evade_timed", ai_beh_evade_timed, 0x800, 0, 0xF05},
      {"call_out", ai_beh_call_out, 0x4, 0x800, 0x7},
      {"flee", ai_beh_flee, 0x2, 0x800, 0},
      {"go_home", ai_beh_go_home, 0, 0, 0x900},
      {"idle_sound", ai_beh_idle_sound, 0xFFFF, 0, 0},
      {"evade", ai_beh_evade, 0x800, 0, 0xF05},
      {"dodge", ai_beh_dodge, 0, 0, 0x1003},
  };
  for (const Kind& k : kinds) aictl_register_behaviour(k.name, k.callback, k.required, k.forbidden, k.messages);
}
