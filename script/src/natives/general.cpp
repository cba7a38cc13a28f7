// The general natives: the event's fields, sleeping and timers, sending events
// to other scripts, random numbers, vectors and bits, the game's state words,
// animators, cameras, the light override, screen overlays, the value list and
// the level message.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/animators.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/defs_model.h"
#include "engine/defs_template.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/host_hooks.h"
#include "engine/items.h"
#include "engine/player.h"
#include "engine/portal.h"
#include "engine/scheduler.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/weapons.h"
#include "engine/world_geometry.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "g3d/vec3.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "platform/screen_overlays.h"
#include "script/events.h"
#include "script/links.h"
#include "script/native_table.h"
#include "script/program.h"
#include "script/system.h"
#include "script/vm.h"
#include "src/natives/native_constants.h"
#include "src/natives/native_support.h"
#include "src/script_memory.h"
#include "src/system/script_print.h"

namespace {

// Gives scripts their general services: reading and sending events, waiting and timers, arithmetic
// on vectors and bits, and access to the engine's words, animators, weapons, cameras and overlays.
// Arguments are popped last one first, checked, and passed to the engine. Event fields, timers and
// the value list belong to the calling instance, while the remembered instance and the script flag
// word below are shared by all scripts. The table at the end binds names to functions, and
// nat_general_level_end has to run when a level ends so that the remembered pointer is dropped.
ScriptInstance* remembered = nullptr;
// Shared by all instances, so scripts can signal to each other through its bits.
// nat_general_level_end does not reset it: bits stay until a script clears them.
uint32_t script_flag_word = 0;

int32_t now_ms() { return static_cast<int32_t>(clock_game_ms); }
// The product is formed in double and the fraction of a millisecond is dropped, so 0.0019 s
// becomes 1 ms. nat_timer_start rounds down instead, which differs for negative times.
int32_t to_ms_truncated(float seconds) { return rnd_trunc(static_cast<double>(seconds) * kNatMsPerSecond); }
bool valid_event(int32_t event) { return event >= 0 && event <= 48; }
bool camera_slot(int32_t n) { return n >= 0 && n < CAM_SLOT_COUNT; }

// --- the event and the instance

void nat_event_receiver_id(ScriptInstance* in) { vm_push_int(in, in->ev_receiver_id); }
void nat_event_receiver_kind(ScriptInstance* in) { vm_push_int(in, in->ev_receiver_kind); }
void nat_event_hook(ScriptInstance* in) { vm_push_int(in, in->ev_hook); }
void nat_event_sender_kind(ScriptInstance* in) { vm_push_int(in, in->ev_sender_kind); }
void nat_event_sender_id(ScriptInstance* in) { vm_push_int(in, in->ev_sender_id); }
void nat_event_set_result(ScriptInstance* in) { in->ev_result = vm_pop_real(in); }

void nat_event_get_real(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  // The value -9999.0 stands for a bad n, but an event may carry the same number, so a script
  // should keep n within 0 to 3 rather than test the result.
  vm_push_real(in, n >= 0 && n < 4 ? in->ev_real[n] : -9999.0f);
}

void nat_event_set_real(ScriptInstance* in) {
  // Both arguments are popped before n is checked, so a refused call still leaves the stack
  // balanced.
  float value = vm_pop_real(in);
  int32_t n = vm_pop_int(in);
  if (n >= 0 && n < 4) in->ev_real[n] = value;
}

void nat_script_self(ScriptInstance* in) { vm_push_int(in, in->handle); }

// Pending call returns and nested runs are forgotten: the next op 29 ends the instance.
void nat_script_reset_calls(ScriptInstance* in) {
  in->frame_count = 0;
  in->stack_floor = 0;
}

// Scripts see the handle, never the pointer that is kept here.
void nat_script_get_remembered(ScriptInstance* in) { vm_push_int(in, remembered ? remembered->handle : -1); }
// There is one remembered instance for all scripts, so a second call replaces what another script
// stored. An invalid handle gives null and thereby forgets it.
void nat_script_remember(ScriptInstance* in) { remembered = vm_pop_instance(in); }

void nat_script_send_event(ScriptInstance* in) {
  int32_t event = vm_pop_int(in);
  ScriptInstance* to = vm_pop_instance(in);
  if (!to || !valid_event(event)) return;
  // The running instance is named as the sender, and the sender of the event it is handling itself
  // goes along as a second party, so the receiver can still learn who started the chain.
  script_send(to, event, kScriptPartyInstance, in->handle, in->ev_sender_kind, in->ev_sender_id, 0);
}

void nat_script_send_event_real(ScriptInstance* in) {
  float r4 = vm_pop_real(in);
  float r3 = vm_pop_real(in);
  float r2 = vm_pop_real(in);
  float r1 = vm_pop_real(in);
  int32_t event = vm_pop_int(in);
  ScriptInstance* to = vm_pop_instance(in);
  if (!to || !valid_event(event)) return;
  // A result is pushed only when the event was sent. A script that passes a bad instance or event
  // number must not expect a value on the stack.
  vm_push_real(in, script_send_real(to, event, kScriptPartyInstance, in->handle, in->ev_sender_kind,
                                    in->ev_sender_id, 0, r1, r2, r3, r4));
}

// With a valid object it must be the current player (class 10, slot in use);
// with none the current player is used.
void nat_broadcast_reals(ScriptInstance* in) {
  float r4 = vm_pop_real(in);
  float r3 = vm_pop_real(in);
  float r2 = vm_pop_real(in);
  float r1 = vm_pop_real(in);
  int32_t sender = vm_pop_int(in);
  // All six arguments are taken off the stack before the first test, so the early return leaves
  // nothing behind.
  GameObject* object = vm_pop_object(in);
  if (object && (object != player_current_object || object->klass != OBJ_CLASS_PLAYER || !object->player_slot ||
                 !(object->player_slot->slot_flags & PLAYER_SLOT_IN_USE)))
    return;
  // Without a current player the index is -1 and the broadcast is still sent. The sender given by
  // the script is passed with the kind for no party.
  int32_t player = player_current_object ? player_current_object->index : -1;
  script_broadcast_args(kEventBroadcastReals, kScriptPartyObject, player, kScriptPartyNone, sender, r1, r2, r3, r4);
}

void nat_level_host_call(ScriptInstance*) {
  char text[kNatLevelMessageMax + 1];
  // snprintf cuts the text at the buffer size and always ends it, so a long world name is
  // shortened. Without a world only the prefix is shown.
  std::snprintf(text, sizeof text, "%s%s", kNatLevelMessagePrefix, world_current ? world_current->name : "");
  ShowLevelMessage(text, kNatLevelMessageTitle);
}

// --- sleeping and timers

// The run stops after the native returns; 0 s or less sleeps 0.1 s.
void nat_script_wait(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  // The negated test catches NaN together with zero and negative times, so the wake time is never
  // in the past because of the argument.
  if (!(seconds > 0.0f)) seconds = 0.1f;
  // The native only marks the instance as sleeping and notes an absolute game time. Called at 5000
  // ms with 0.1 s, it sets the wake time to 5100.
  in->state = kStateSleeping;
  in->wake_time = now_ms() + to_ms_truncated(seconds);
  if (in->flags & kScriptTrace) script_printf("script %s: sleeps until %d", in->name, in->wake_time);
}

void nat_time_seconds(ScriptInstance* in) { vm_push_real(in, static_cast<float>(clock_game_ms) * kNatSecondsPerMs); }
void nat_time_ms(ScriptInstance* in) { vm_push_int(in, now_ms()); }
void nat_time_real(ScriptInstance* in) { vm_push_real(in, clock_game_s); }

void nat_timer_periodic(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  if (seconds > 0.0f) {
    in->flags |= kScriptPeriodicArmed;
    in->timer_period = to_ms_truncated(seconds);
    // The first tick is counted from now, so calling again while the timer runs starts a fresh
    // period. At 2000 ms with 0.5 s the next tick is due at 2500.
    in->timer_next = now_ms() + in->timer_period;
    if (in->flags & kScriptTrace) script_printf("script %s: periodic timer every %d ms", in->name, in->timer_period);
  } else {
    // Only the flag is taken away. The old period and due time stay in the instance and mean
    // nothing while the flag is off.
    in->flags &= ~kScriptPeriodicArmed;
    if (in->flags & kScriptTrace) script_printf("script %s: periodic timer off", in->name);
  }
}

void nat_timer_oneshot(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  if (seconds > 0.0f) {
    // The one-shot timer has its own flag and time, so it can run beside the periodic one. There
    // is room for a single due time, so arming it again replaces the pending one.
    in->flags |= kScriptOneshotArmed;
    in->oneshot_time = now_ms() + to_ms_truncated(seconds);
  } else {
    in->flags &= ~kScriptOneshotArmed;
  }
}

void nat_timer_start(ScriptInstance* in) {
  float r2 = vm_pop_real(in);
  float r1 = vm_pop_real(in);
  int32_t id = vm_pop_int(in);
  // Rounding down keeps every negative time negative: -0.0005 s becomes -1 and is refused below,
  // where truncation would have made it 0 and scheduled the timer.
  int32_t delay = rnd_floor(static_cast<double>(vm_pop_real(in)) * kNatMsPerSecond);
  if (delay < 0) return;
  SchedPayload payload{};
  // The record names the instance by its handle and carries the id and both reals. Nothing looks
  // for an earlier timer with this id, so starting it twice queues two events.
  payload.timer = ScriptTimerRecord{in->handle, id, r1, r2};
  sched_schedule(kScriptTimerSlot, &payload, static_cast<uint32_t>(delay));
}

void nat_timer_cancel(ScriptInstance* in) {
  int32_t id = vm_pop_int(in);
  // nat_timer_start accepts such ids too, but timers started with them cannot be cancelled here. A
  // script that wants to cancel a timer must give it an id of 1 or more.
  if (id <= 0) return;
  // link points to the pointer that leads to the current event, be it the queue head or the next
  // field of the event before it. Removing the first event therefore needs no special case.
  ScheduledEvent** link = &sched_queue;
  while (*link) {
    ScheduledEvent* event = *link;
    // The slot is tested first because the payload is read as a timer record only for events of
    // the script timer slot. The handle keeps one script from cancelling the timers of another.
    if (event->slot == kScriptTimerSlot && event->payload.timer.handle == in->handle && event->payload.timer.id == id) {
      *link = event->next;
      // The next pointer was copied out before the node is freed. link is not advanced in this
      // branch, since it already leads to the following event, and the walk goes on so that
      // several timers with the same id are all removed.
      sched_free_node(event);
    } else {
      link = &event->next;
    }
  }
}

// --- printing

void nat_print_string(ScriptInstance* in) {
  // The text goes through a %s format, so percent signs in a script's string are printed as they
  // are and not taken as format codes.
  if (const char* text = vm_pop_string(in)) script_printf("%s", text);
}

void nat_print_int(ScriptInstance* in) {
  char text[kNatPrintIntMax + 1];
  std::snprintf(text, sizeof text, "%d", vm_pop_int(in));
  script_printf("%s", text);
}

void nat_print_real(ScriptInstance* in) { script_printf("%g", static_cast<double>(vm_pop_real(in))); }

void nat_print_vector(ScriptInstance* in) {
  char text[kNatPrintVectorMax + 1];
  Vec3 v;
  // This native uses the answer of vm_pop_vector to tell a real vector from another value, where
  // the arithmetic natives below simply go on with zeros.
  if (vm_pop_vector(in, &v)) {
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
  } else {
    std::snprintf(text, sizeof text, "%s", kNatNotAVectorText);
  }
  script_printf("%s", text);
}

// --- random numbers and vectors (a value that is not a vector counts as zero)

float rand_real() { return static_cast<float>(sys_rand()) * kNatRandomScale; }
void nat_rand_real(ScriptInstance* in) { vm_push_real(in, rand_real()); }

void nat_rand_vector(ScriptInstance* in) {
  // Three numbers are drawn in the order x, y, z, so one call uses up three steps of the random
  // sequence. The components are independent and the vector has no fixed length.
  float x = rand_real();
  float y = rand_real();
  float z = rand_real();
  vm_push_vector(in, Vec3{x, y, z});
}

// The shared way to take a vector for arithmetic. It drops the answer of vm_pop_vector, so the
// caller cannot tell a wrong type from a true zero vector.
Vec3 pop_vec(ScriptInstance* in) {
  Vec3 v;
  vm_pop_vector(in, &v);
  return v;
}

void nat_vec_add(ScriptInstance* in) {
  Vec3 b = pop_vec(in), a = pop_vec(in);
  vm_push_vector(in, Vec3{a.x + b.x, a.y + b.y, a.z + b.z});
}

void nat_vec_sub(ScriptInstance* in) {
  // The declarations run from left to right, so b, the last argument, is popped first. Swapping
  // them would turn the sign of the result: (5, 0, 0) and (2, 0, 0) have to give (3, 0, 0).
  Vec3 b = pop_vec(in), a = pop_vec(in);
  vm_push_vector(in, Vec3{a.x - b.x, a.y - b.y, a.z - b.z});
}

void nat_vec_dot(ScriptInstance* in) {
  Vec3 b = pop_vec(in), a = pop_vec(in);
  vm_push_real(in, a.x * b.x + a.y * b.y + a.z * b.z);
}

void nat_vec_cross(ScriptInstance* in) {
  Vec3 b = pop_vec(in), a = pop_vec(in);
  // The order of the operands matters here as well: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and
  // the reverse gives (0, 0, -1).
  vm_push_vector(in, Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}

void nat_vec_make(ScriptInstance* in) {
  // z lies on top of the stack, so it has to be declared, and thereby popped, first.
  float z = vm_pop_real(in), y = vm_pop_real(in), x = vm_pop_real(in);
  vm_push_vector(in, Vec3{x, y, z});
}

void nat_vec_length(ScriptInstance* in) {
  Vec3 v = pop_vec(in);
  vm_push_real(in, g3d_vec3_length(&v));
}

void nat_vec_scale(ScriptInstance* in) {
  float s = vm_pop_real(in);
  Vec3 v = pop_vec(in);
  vm_push_vector(in, Vec3{v.x * s, v.y * s, v.z * s});
}

void nat_vec_distance(ScriptInstance* in) {
  Vec3 b = pop_vec(in), a = pop_vec(in);
  // For (1, 2, 3) and (4, 6, 3) the difference is (3, 4, 0) and the distance 5. The order of
  // subtraction does not change the length.
  Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
  vm_push_real(in, g3d_vec3_length(&d));
}

void nat_vec_x(ScriptInstance* in) { vm_push_real(in, pop_vec(in).x); }
void nat_vec_y(ScriptInstance* in) { vm_push_real(in, pop_vec(in).y); }
void nat_vec_z(ScriptInstance* in) { vm_push_real(in, pop_vec(in).z); }

void nat_vec_normalize(ScriptInstance* in) {
  Vec3 v = pop_vec(in);
  g3d_vec3_normalize(&v);
  vm_push_vector(in, v);
}

// --- bits and the game's words

void nat_bits_or(ScriptInstance* in) {
  int32_t b = vm_pop_int(in), a = vm_pop_int(in);
  vm_push_int(in, a | b);
}

void nat_bits_and(ScriptInstance* in) {
  int32_t b = vm_pop_int(in), a = vm_pop_int(in);
  vm_push_int(in, a & b);
}

void nat_bits_clear(ScriptInstance* in) {
  int32_t b = vm_pop_int(in), a = vm_pop_int(in);
  // Clears in a the bits that are set in b, so the arguments cannot be swapped: 7 and 2 give 5,
  // while 2 and 7 give 0.
  vm_push_int(in, a & ~b);
}

// Script integers are signed, so a word with its top bit set appears as a negative number. The
// bits themselves are kept, and testing them with bits_and still works.
int32_t as_int(uint32_t word) { return static_cast<int32_t>(word); }

void nat_game_get_level_state(ScriptInstance* in) { vm_push_int(in, eng_level_state); }
void nat_game_get_difficulty(ScriptInstance* in) { vm_push_int(in, eng_difficulty); }
// The set natives for these words only add bits and the clear natives only remove them, so bits a
// script does not name are left alone. The mode and option words belong to the engine, the script
// flags to this code.
void nat_game_set_mode_bits(ScriptInstance* in) { eng_mode_word |= nat_pop_bits(in); }
void nat_game_get_mode_bits(ScriptInstance* in) { vm_push_int(in, as_int(eng_mode_word)); }
void nat_game_clear_mode_bits(ScriptInstance* in) { eng_mode_word &= ~nat_pop_bits(in); }
void nat_game_set_options(ScriptInstance* in) { eng_option_word |= nat_pop_bits(in); }
void nat_game_get_options(ScriptInstance* in) { vm_push_int(in, as_int(eng_option_word)); }
void nat_game_clear_options(ScriptInstance* in) { eng_option_word &= ~nat_pop_bits(in); }
void nat_script_flags_set(ScriptInstance* in) { script_flag_word |= nat_pop_bits(in); }
void nat_script_flags_get(ScriptInstance* in) { vm_push_int(in, as_int(script_flag_word)); }
void nat_script_flags_clear(ScriptInstance* in) { script_flag_word &= ~nat_pop_bits(in); }

// --- the world

void nat_world_object_slots(ScriptInstance* in) { vm_push_int(in, world_current ? world_current->object_capacity : 0); }
void nat_world_get_gravity(ScriptInstance* in) { vm_push_real(in, world_current ? world_current->header.gravity : 0.0f); }

void nat_world_set_gravity(ScriptInstance* in) {
  float g = vm_pop_real(in);
  if (world_current) world_current->header.gravity = g;
}

// Objects 0 up to the highest index in use whose class is neither 0 nor 9.
void nat_template_count_objects(ScriptInstance* in) {
  GameObject* templ = vm_pop_template(in);
  // An invalid template pushes nothing, whereas a valid one without objects pushes 0.
  if (!templ) return;
  int32_t count = 0;
  World* world = world_current;
  // The highest index is included and the capacity is not. With a highest index of 9 and a
  // capacity of 64, slots 0 to 9 are looked at. Without a world the loop does not start and the
  // count stays 0.
  for (int32_t i = 0; world && i <= world->object_highest && i < world->object_capacity; ++i) {
    const GameObject* o = &world->objects[i];
    if (o->klass != OBJ_CLASS_FREE && o->klass != OBJ_CLASS_CORPSE && o->template_ == templ) ++count;
  }
  vm_push_int(in, count);
}

void nat_clip_duration(ScriptInstance* in) {
  KeyframeAnimation* clip = vm_pop_anim_clip(in);
  // A clip of length 30 at speed 15 lasts 2.0. The speed is compared with 0 first to avoid the
  // division.
  vm_push_real(in, clip && clip->speed != 0.0f ? static_cast<float>(clip->length) / clip->speed : 0.0f);
}

void nat_template_find(ScriptInstance* in) {
  const char* name = vm_pop_string(in);
  // The variable is never read; it matters by its lifetime, which lasts until the function
  // returns. It has to be declared before the lookup so that the lookup happens within it.
  LoadingIntoLevel scope;
  GameObject* templ = name ? defs_template_get(name) : nullptr;
  vm_push_int(in, templ ? templ->index : -1);
}

void nat_clip_find(ScriptInstance* in) {
  const char* name = vm_pop_string(in);
  LoadingIntoLevel scope;
  vm_push_int(in, name ? script_links.clip_index(name) : -1);
}

void nat_model_find(ScriptInstance* in) {
  const char* name = vm_pop_string(in);
  LoadingIntoLevel scope;
  Model* model = name ? defs_model_get(name, 0) : nullptr;
  // The result is the model's place in the registry, not a pointer, with -1 for a missing name or
  // model.
  vm_push_int(in, model ? model->registry_index : -1);
}

// --- animators

int32_t animator_handle(const Animator* a) { return a ? static_cast<int32_t>(a->handle) : -1; }
// Zero, negative and NaN rates all fall back to the default, so a script can pass 0 when it does
// not care.
float frame_rate(float rate) { return rate > 0.0f ? rate : kNatDefaultFrameRate; }

void nat_texset_animate(ScriptInstance* in) {
  uint32_t flags = nat_pop_bits(in);
  float rate = vm_pop_real(in);
  TextureSet* set = vm_pop_texset(in);
  vm_push_int(in, set ? animator_handle(animator_texset_frames(set, frame_rate(rate), flags)) : -1);
}

void nat_face_animate(ScriptInstance* in) {
  uint32_t flags = nat_pop_bits(in);
  float rate = vm_pop_real(in);
  Face* face = vm_pop_face(in);
  vm_push_int(in, face ? animator_handle(animator_face_frames(face, frame_rate(rate), flags)) : -1);
}

void nat_animator_stop(ScriptInstance* in) {
  if (Animator* a = animator_find(static_cast<uint32_t>(vm_pop_int(in)))) animator_end(a);
}

// Turns the index found by the search into a pointer into the animator pool. It is the live record
// and not a copy, which is why nat_face_scroll_stop can end the animator through it.
Animator* face_scroll(const Face* face) {
  int32_t index = animator_find_face_scroll(face);
  return index < 0 ? nullptr : &animator_pool.records[index];
}

void nat_face_scroll_stop(ScriptInstance* in) {
  Face* face = vm_pop_face(in);
  // The search runs only for a valid face, and a face that is not scrolling is left as it is.
  if (Animator* a = face ? face_scroll(face) : nullptr) animator_end(a);
}

void nat_face_scroll_get(ScriptInstance* in) {
  Face* face = vm_pop_face(in);
  vm_push_int(in, face ? animator_handle(face_scroll(face)) : -1);
}

void nat_texset_get_frame(ScriptInstance* in) {
  TextureSet* set = vm_pop_texset(in);
  vm_push_int(in, set ? set->current_frame : -1);
}

void nat_texset_set_frame(ScriptInstance* in) {
  int32_t frame = vm_pop_int(in);
  TextureSet* set = vm_pop_texset(in);
  // A frame of -1 is refused here although a face accepts it: a face with -1 shows the set's
  // current frame, so the set itself needs a real one.
  if (set && frame >= 0 && static_cast<uint32_t>(frame) < set->frame_count) set->current_frame = frame;
  vm_push_int(in, -1);
}

// --- light override, overlays, flashes, item flags

void nat_light_override(ScriptInstance* in) {
  // Scripts give the face level first and the object level second, so the object level is popped
  // first and the two are passed on in script order.
  float object_level = vm_pop_real(in);
  float face_level = vm_pop_real(in);
  portal_set_light_override(face_level, object_level);
}

void nat_light_override_off(ScriptInstance*) { portal_clear_light_override(); }

// A colour channel of an overlay: the sum of two values, kept to -255..255.
int32_t channel(int32_t a, int32_t b) {
  // The sum is taken in 64 bits so that two large script integers cannot overflow before the limit
  // is applied. 200 and 100 give 255, -200 and -100 give -255.
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(sum < -255 ? -255 : sum > 255 ? 255 : sum);
}

// The overlay's colour is i1..i3 plus i4..i6, its levels r1..r3 and its fade r4.
void nat_overlay_create(ScriptInstance* in) {
  float r4 = vm_pop_real(in);
  // The ten arguments come off in reverse, with the second colour triple above the levels and the
  // first one below them. Moving one of these lines would mix up all values popped after it.
  int32_t i6 = vm_pop_int(in), i5 = vm_pop_int(in), i4 = vm_pop_int(in);
  float r3 = vm_pop_real(in), r2 = vm_pop_real(in), r1 = vm_pop_real(in);
  int32_t i3 = vm_pop_int(in), i2 = vm_pop_int(in), i1 = vm_pop_int(in);
  int32_t handle = screen_overlay_create(1);
  // Colours and levels are set only on an overlay that was really created. The handle is pushed in
  // both cases, and a script needs it to remove the overlay later.
  if (handle != -1) {
    const float levels[3] = {r1, r2, r3};
    const int32_t color[3] = {channel(i1, i4), channel(i2, i5), channel(i3, i6)};
    screen_overlay_set(handle, levels, color, r4);
  }
  vm_push_int(in, handle);
}

void nat_overlay_remove(ScriptInstance* in) { screen_overlay_free(vm_pop_int(in)); }

// Stricter than current_player further down, because the object must also have the player class.
bool is_current_player(const GameObject* o) { return o && o == player_current_object && o->klass == OBJ_CLASS_PLAYER; }

void nat_player_flash(ScriptInstance* in) {
  float c = vm_pop_real(in), b = vm_pop_real(in), a = vm_pop_real(in);
  // The object is popped inside the test, after the three values above it, so it leaves the stack
  // whether or not the flash is shown.
  if (is_current_player(vm_pop_object(in))) player_flash_add(a, b, c);
}

void nat_player_flash_color(ScriptInstance* in) {
  int32_t c = vm_pop_int(in), b = vm_pop_int(in), a = vm_pop_int(in);
  if (is_current_player(vm_pop_object(in))) player_flash_add_color(a, b, c);
}

void nat_item_kind_add_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // The player, its slot and the kind are all checked before the flags are added; a failed check
  // changes nothing and reports nothing.
  if (nat_player_with_slot(o) && n >= 0 && n < ITEM_KIND_COUNT) attr_kind_add_flags(o, n, bits);
}

void nat_attr_get_weapon(ScriptInstance* in) {
  GameObject* o = vm_pop_object(in);
  vm_push_int(in, o ? attr_get_weapon(o) : -1);
}

int32_t object_index(const GameObject* o) { return o ? o->index : -1; }

// --- weapons (item kinds driven through their scripts)

bool current_player(const GameObject* o) { return o && o == player_current_object; }

void nat_weapon_fire(ScriptInstance* in) {
  float v_angle = vm_pop_real(in);
  float h_angle = vm_pop_real(in);
  uint32_t flags = nat_pop_bits(in);
  float scale = vm_pop_real(in);
  Vec3 aim, muzzle;
  vm_pop_vector(in, &aim);
  vm_pop_vector(in, &muzzle);
  int32_t action = vm_pop_int(in);
  SoundSample* sample = vm_pop_sample(in);
  GameObject* templ = vm_pop_template(in);
  GameObject* shooter = vm_pop_object(in);
  // Only the shooter has to be valid. The template and the sample may be null and are passed on
  // like that, which matches their question marks in the table.
  GameObject* shot = shooter ? weapon_fire(shooter, templ, sample, action, &muzzle, &aim, scale, flags, h_angle, v_angle)
                             : nullptr;
  vm_push_int(in, object_index(shot));
}

bool button_ok(int32_t button) { return button == 0 || button == 1; }

void nat_weapon_press(ScriptInstance* in) {
  int32_t button = vm_pop_int(in);
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  // A time of 0 is allowed, a negative or NaN time is not. The calling instance goes along with
  // the press, as it does with the release below.
  if (o && seconds >= 0.0f && button_ok(button)) weapon_button_press(o, in, seconds, button);
}

void nat_weapon_release(ScriptInstance* in) {
  int32_t button = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  vm_push_real(in, o && button_ok(button) ? weapon_button_release(o, in, button) : -1.0f);
}

void nat_weapon_set_cooldown(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (current_player(o) && seconds >= kNatWeaponValueLimit) weapon_set_cooldown(o, seconds);
}

void nat_weapon_set_repeat(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  if (current_player(o) && seconds >= kNatWeaponValueLimit) weapon_set_repeat(o, seconds);
}

bool item_kind(int32_t n) { return n >= 0 && n < ITEM_KIND_COUNT; }

void nat_weapon_select(ScriptInstance* in) {
  int32_t kind = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (o && item_kind(kind)) weapon_select(o, kind, 0);
}

void nat_weapon_select_forced(ScriptInstance* in) {
  int32_t kind = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // Kind 0 can be chosen with the ordinary select but not with the forced one. The last argument,
  // 0 there and 1 here, is what tells the two calls apart.
  if (o && kind > 0 && kind < ITEM_KIND_COUNT) weapon_select(o, kind, 1);
}

void nat_weapon_pick_best(ScriptInstance* in) {
  int32_t mode = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // The mode is checked as an integer before it is turned into a real, so only 0.0, 1.0 and 2.0
  // reach weapon_pick_best.
  vm_push_int(in, o && mode >= 0 && mode <= 2 ? weapon_pick_best(o, static_cast<float>(mode)) : -1);
}

// A player object: a mode outside 0..2 pushes the integer -1, a kind 0..49 the
// real answer, any other kind the real -1.0.
void nat_weapon_query(ScriptInstance* in) {
  int32_t mode = vm_pop_int(in);
  int32_t kind = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  // The mode is tested before the kind, so a player with mode 3 and kind 99 gets the integer -1
  // and not the real -1.0. An object that is no player gets the real -1.0 whatever the mode.
  if (o && o->klass == OBJ_CLASS_PLAYER && (mode < 0 || mode > 2)) {
    vm_push_int(in, -1);
  } else if (o && o->klass == OBJ_CLASS_PLAYER && item_kind(kind)) {
    vm_push_real(in, weapon_query(o, kind, static_cast<float>(mode)));
  } else {
    vm_push_real(in, -1.0f);
  }
}

// The n-th item kind shown in the inventory bar becomes the current weapon.
void nat_weapon_set_listed(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  GameObject* o = vm_pop_object(in);
  if (!o || !item_kind(n)) return;
  int32_t kind = attr_nth_listed(n);
  // The position n and the kind found there are checked separately, because n may be in range
  // while the list has no valid kind at that place. The current weapon then stays.
  if (item_kind(kind)) attr_set_weapon(o, kind);
}

void nat_weapon_current_button(ScriptInstance* in) { vm_push_int(in, weapon_current_button()); }

void nat_weapon_set_interval(ScriptInstance* in) {
  float seconds = vm_pop_real(in);
  GameObject* o = vm_pop_object(in);
  // The interval must lie strictly above the limit, while the cooldown and repeat natives also
  // accept the limit itself.
  if (current_player(o) && seconds > kNatWeaponValueLimit) weapon_set_repeat_interval(o, seconds);
}

// --- cameras

void nat_camera_set_target(ScriptInstance* in) {
  GameObject* target = vm_pop_object(in);
  int32_t slot = vm_pop_int(in);
  // Only the slot is checked. An invalid object is passed on as a null target, and the second
  // target is given as null.
  if (camera_slot(slot)) cam_set_targets(slot, target, nullptr);
}

void nat_camera_set_targets(ScriptInstance* in) {
  GameObject* second = vm_pop_object(in);
  // The second target lies on top of the stack, so it is popped before the first, and the slot
  // comes last.
  GameObject* target = vm_pop_object(in);
  int32_t slot = vm_pop_int(in);
  if (camera_slot(slot)) cam_set_targets(slot, target, second);
}

void nat_camera_get_target(ScriptInstance* in) {
  int32_t slot = vm_pop_int(in);
  vm_push_int(in, camera_slot(slot) ? object_index(cam_get_target(slot)) : -1);
}

void nat_camera_get_second(ScriptInstance* in) {
  int32_t slot = vm_pop_int(in);
  vm_push_int(in, camera_slot(slot) ? object_index(cam_get_second_target(slot)) : -1);
}

void nat_camera_switch(ScriptInstance* in) {
  int32_t slot = vm_pop_int(in);
  if (camera_slot(slot)) cam_switch_to(slot);
}

void nat_camera_current(ScriptInstance* in) {
  // Subtracting the start of the slot array from the pointer gives the slot number: a pointer to
  // the third slot gives 2, the number the other camera natives take.
  vm_push_int(in, cam_current ? static_cast<int32_t>(cam_current - cam_slots) : -1);
}

void nat_camera_cycle(ScriptInstance*) { cam_cycle(); }

void nat_camera_shake(ScriptInstance* in) {
  float angle_rate = vm_pop_real(in);
  float position_rate = vm_pop_real(in);
  Vec3 angles, position;
  // Both pops are done in statements of their own. Placed directly in the condition below, a
  // failed first pop would skip the second and leave its value on the stack.
  bool angles_given = vm_pop_vector(in, &angles);
  bool position_given = vm_pop_vector(in, &position);
  if (angles_given && position_given) cam_shake(&position, &angles, position_rate, angle_rate);
}

void nat_camera_set_flags(ScriptInstance* in) { cam_set_flags(nat_pop_bits(in)); }
void nat_camera_get_flags(ScriptInstance* in) { vm_push_int(in, as_int(cam_get_flags())); }

// --- the value list

void list_free(ScriptInstance* in) {
  script_free(in->list);
  in->list = nullptr;
  in->list_count = 0;
}

// Above the limit the list is left empty, as when memory runs out.
void nat_list_create(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  if (n <= 0) return;
  // The old list goes before the limit is checked and before memory is asked for, so its values
  // are lost even when no new list can be made. Only a count of 0 or less keeps it.
  list_free(in);
  if (n > kNatListMax) return;
  auto* values = static_cast<ScriptValue*>(script_alloc(static_cast<size_t>(n) * sizeof(ScriptValue)));
  if (!values) return;
  // Every entry starts as the integer 0, since nat_list_get may read an entry that was never set.
  for (int32_t i = 0; i < n; ++i) values[i] = script_value_int(0);
  // The instance takes over the memory only once it is filled. It is released by list_free, either
  // on request or when the next list is created.
  in->list = values;
  in->list_count = n;
}

void nat_list_set(ScriptInstance* in) {
  ScriptValue value;
  // A value that cannot be popped is replaced by the integer 0, so the entry still gets a defined
  // content.
  if (!vm_pop_value(in, &value)) value = script_value_int(0);
  int32_t index = vm_pop_int(in);
  // An instance without a list has a count of 0, so no index passes and the null pointer is not
  // touched.
  if (index >= 0 && index < in->list_count) in->list[index] = value;
}

void nat_list_get(ScriptInstance* in) {
  int32_t index = vm_pop_int(in);
  // A script cannot tell this 0 from a stored 0, so it has to remember the length of its list
  // itself.
  vm_push_value(in, index >= 0 && index < in->list_count ? in->list[index] : script_value_int(0));
}

void nat_list_free(ScriptInstance* in) { list_free(in); }

// Arguments are listed in script order and popped in reverse by the functions, so both must be
// changed together. Optional arguments carry a question mark, and "nothing" in the failure column
// means that no result is pushed. overlay_remove and overlay_free are two names for one function.
constexpr NativeRow kRows[] = {
    {"script_wait", nat_script_wait, "real", "-", "", "0 or less sleeps 0.1 s", false},
    {"rand_real", nat_rand_real, "", "real", "", "", false},
    {"rand_vector", nat_rand_vector, "", "vector", "", "", false},
    {"event_receiver_id", nat_event_receiver_id, "", "int", "", "", false},
    {"event_receiver_kind", nat_event_receiver_kind, "", "int", "", "", false},
    {"event_hook", nat_event_hook, "", "int", "", "", false},
    {"event_sender_kind", nat_event_sender_kind, "", "int", "", "", false},
    {"event_sender_id", nat_event_sender_id, "", "int", "", "", false},
    {"world_object_slots", nat_world_object_slots, "", "int", "", "", false},
    {"world_get_gravity", nat_world_get_gravity, "", "real", "", "", false},
    {"world_set_gravity", nat_world_set_gravity, "real", "-", "", "", false},
    {"time_seconds", nat_time_seconds, "", "real", "", "", false},
    {"time_ms", nat_time_ms, "", "int", "", "", false},
    {"time_real", nat_time_real, "", "real", "", "", false},
    {"template_count_objects", nat_template_count_objects, "template", "int", "nothing", "", false},
    {"timer_periodic", nat_timer_periodic, "real", "-", "", "0 or less turns the timer off", false},
    {"timer_oneshot", nat_timer_oneshot, "real", "-", "", "0 or less turns the timer off", false},
    {"timer_start", nat_timer_start, "real,int,real,real", "-", "", "a negative delay schedules nothing", false},
    {"timer_cancel", nat_timer_cancel, "int", "-", "", "an id of 0 or less removes nothing", false},
    {"script_reset_calls", nat_script_reset_calls, "", "-", "", "", false},
    {"texset_animate", nat_texset_animate, "texset,real,int", "int", "-1", "", false},
    {"animator_stop", nat_animator_stop, "int", "-", "", "", false},
    {"face_scroll_stop", nat_face_scroll_stop, "face", "-", "", "", false},
    {"face_scroll_get", nat_face_scroll_get, "face", "int", "-1", "", false},
    {"face_animate", nat_face_animate, "face,real,int", "int", "-1", "", false},
    {"clip_duration", nat_clip_duration, "clip", "real", "0.0", "0.0 also for a clip of speed 0", false},
    {"template_find", nat_template_find, "string", "int", "-1", "", false},
    {"clip_find", nat_clip_find, "string", "int", "-1", "", false},
    {"model_find", nat_model_find, "string", "int", "-1", "", false},
    {"print_string", nat_print_string, "string", "-", "", "", false},
    {"print_int", nat_print_int, "int", "-", "", "", false},
    {"print_real", nat_print_real, "real", "-", "", "", false},
    {"print_vector", nat_print_vector, "vector", "-", "", "a value that is not a vector prints a fixed text", false},
    {"vec_add", nat_vec_add, "vector,vector", "vector", "", "a value that is not a vector counts as zero", false},
    {"vec_sub", nat_vec_sub, "vector,vector", "vector", "", "", false},
    {"vec_dot", nat_vec_dot, "vector,vector", "real", "", "", false},
    {"vec_cross", nat_vec_cross, "vector,vector", "vector", "", "", false},
    {"vec_make", nat_vec_make, "real,real,real", "vector", "", "", false},
    {"vec_length", nat_vec_length, "vector", "real", "", "", false},
    {"vec_scale", nat_vec_scale, "vector,real", "vector", "", "", false},
    {"vec_distance", nat_vec_distance, "vector,vector", "real", "", "", false},
    {"vec_x", nat_vec_x, "vector", "real", "", "", false},
    {"vec_y", nat_vec_y, "vector", "real", "", "", false},
    {"vec_z", nat_vec_z, "vector", "real", "", "", false},
    {"vec_normalize", nat_vec_normalize, "vector", "vector", "", "a zero vector stays zero", false},
    {"game_get_level_state", nat_game_get_level_state, "", "int", "", "", false},
    {"game_get_difficulty", nat_game_get_difficulty, "", "int", "", "", false},
    {"game_set_mode_bits", nat_game_set_mode_bits, "int", "-", "", "", false},
    {"game_get_mode_bits", nat_game_get_mode_bits, "", "int", "", "", false},
    {"game_clear_mode_bits", nat_game_clear_mode_bits, "int", "-", "", "", false},
    {"game_set_options", nat_game_set_options, "int", "-", "", "", false},
    {"game_get_options", nat_game_get_options, "", "int", "", "", false},
    {"game_clear_options", nat_game_clear_options, "int", "-", "", "", false},
    {"bits_or", nat_bits_or, "int,int", "int", "", "", false},
    {"bits_and", nat_bits_and, "int,int", "int", "", "", false},
    {"bits_clear", nat_bits_clear, "int,int", "int", "", "", false},
    {"weapon_fire", nat_weapon_fire, "object,template?,sample?,int,vector,vector,real,int,real,real", "int", "-1",
     "the index of the object it spawns, or -1", false},
    {"weapon_press", nat_weapon_press, "object,real,int", "-", "", "buttons 0 and 1, a time not below 0", false},
    {"weapon_release", nat_weapon_release, "object,int", "real", "-1.0", "-1.0 also for a button other than 0 and 1", false},
    {"weapon_set_cooldown", nat_weapon_set_cooldown, "object,real", "-", "", "the current player object only", false},
    {"weapon_set_repeat", nat_weapon_set_repeat, "object,real", "-", "", "the current player object only", false},
    {"weapon_select", nat_weapon_select, "object,int", "-", "", "item kinds 0..49", false},
    {"weapon_select_forced", nat_weapon_select_forced, "object,int", "-", "", "item kinds 1..49", false},
    {"weapon_pick_best", nat_weapon_pick_best, "object,int", "int", "-1", "-1 also for a mode outside 0..2", false},
    {"weapon_query", nat_weapon_query, "object,int,int", "real or int", "-1.0",
     "a player object and a mode outside 0..2: the integer -1", false},
    {"weapon_set_listed", nat_weapon_set_listed, "object,int", "-", "", "n 0..49: the n-th listed kind", false},
    {"attr_get_weapon", nat_attr_get_weapon, "object", "int", "-1", "", false},
    {"weapon_current_button", nat_weapon_current_button, "", "int", "", "", false},
    {"weapon_set_interval", nat_weapon_set_interval, "object,real", "-", "", "the current player object, above 0", false},
    {"script_send_event", nat_script_send_event, "instance,int", "-", "", "events 0..48 only", false},
    {"script_send_event_real", nat_script_send_event_real, "instance,int,real,real,real,real", "real", "nothing",
     "nothing also for an event outside 0..48", false},
    {"event_set_result", nat_event_set_result, "real", "-", "", "", false},
    {"event_get_real", nat_event_get_real, "int", "real", "-9999.0", "n outside 0..3", false},
    {"event_set_real", nat_event_set_real, "int,real", "-", "", "n outside 0..3 stores nothing", false},
    {"light_override", nat_light_override, "real,real", "-", "", "", false},
    {"light_override_off", nat_light_override_off, "", "-", "", "", false},
    {"item_kind_add_flags", nat_item_kind_add_flags, "object,int,int", "-", "", "a player with a slot, kinds 0..49", false},
    {"script_flags_set", nat_script_flags_set, "int", "-", "", "", false},
    {"script_flags_get", nat_script_flags_get, "", "int", "", "", false},
    {"script_flags_clear", nat_script_flags_clear, "int", "-", "", "", false},
    {"overlay_create", nat_overlay_create, "int,int,int,real,real,real,int,int,int,real", "int", "-1",
     "-1 when no overlay is free", false},
    {"overlay_remove", nat_overlay_remove, "int", "-", "", "", false},
    {"overlay_free", nat_overlay_remove, "int", "-", "", "", false},
    {"player_flash", nat_player_flash, "object,real,real,real", "-", "", "the current player object only", false},
    {"player_flash_color", nat_player_flash_color, "object,int,int,int", "-", "", "the current player object only", false},
    {"texset_get_frame", nat_texset_get_frame, "texset", "int", "-1", "", false},
    {"texset_set_frame", nat_texset_set_frame, "texset,int", "int", "-1", "always -1, also when the frame was set", false},
    {"camera_set_target", nat_camera_set_target, "int,object?", "-", "", "slots 0..7", false},
    {"camera_set_targets", nat_camera_set_targets, "int,object?,object?", "-", "", "slots 0..7", false},
    {"camera_get_target", nat_camera_get_target, "int", "int", "-1", "-1 also for a slot outside 0..7", false},
    {"camera_get_second", nat_camera_get_second, "int", "int", "-1", "-1 also for a slot outside 0..7", false},
    {"camera_switch", nat_camera_switch, "int", "-", "", "slots 0..7", false},
    {"camera_current", nat_camera_current, "", "int", "-1", "-1 when no camera is current", false},
    {"camera_cycle", nat_camera_cycle, "", "-", "", "", false},
    {"camera_shake", nat_camera_shake, "vector,vector,real,real", "-", "", "nothing unless both vectors are vectors", false},
    {"camera_set_flags", nat_camera_set_flags, "int", "-", "", "", false},
    {"camera_get_flags", nat_camera_get_flags, "", "int", "", "", false},
    {"list_create", nat_list_create, "int", "-", "", "n of 0 or less keeps the list; above 4096 leaves it empty", false},
    {"list_set", nat_list_set, "int,value", "-", "", "indices 0 .. n - 1", false},
    {"list_get", nat_list_get, "int", "value", "0", "the integer 0 outside the list", false},
    {"list_free", nat_list_free, "", "-", "", "", false},
    {"script_self", nat_script_self, "", "int", "", "", false},
    {"script_get_remembered", nat_script_get_remembered, "", "int", "-1", "-1 when none is remembered", false},
    {"script_remember", nat_script_remember, "instance?", "-", "", "an invalid handle forgets", false},
    {"broadcast_reals", nat_broadcast_reals, "object?,int,real,real,real,real", "-", "",
     "a valid object must be the current player; none means the current player", false},
    {"level_host_call", nat_level_host_call, "", "-", "", "", false},
};

}  // namespace

const NativeFamily kGeneralNatives = {"general", kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};

// The remembered instance is held by raw pointer, so it must not be kept beyond the level.
// Afterwards script_get_remembered pushes -1 until a script remembers another one.
void nat_general_level_end() { remembered = nullptr; }
