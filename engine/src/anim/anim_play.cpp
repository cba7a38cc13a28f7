// An object's animation state: starting and stopping clips on its player, the
// motion clip, idle variations and the events clips raise.
#include <cstring>

#include "engine/anim_sets.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/sound_sets.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/anim_player.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "../tuning.h"
#include "anim_private.h"

namespace {

// Starts, replaces and stops clips on an object's player and answers the events they raise.
// AnimState remembers the layers in use for motion, idle and extra clips, with -1 for none. Slots
// are looked up in the set's current mode and started through aset_start_clip, which installs
// aset_clip_event unless given another callback. That handler plays sounds, sets object bits,
// triggers jumps and frees the idle channel, after which aset_idle_check may draw again.
AnimPlayer* player_of(const GameObject* o) { return o->visual.player; }

bool strong(const GameObject* o, int32_t layer) {
  // A layer fading in or out below kAsetEventWeight stays silent, so two blended clips do not both
  // sound their steps.
  AnimPlayer* p = player_of(o);
  return p && layer >= 0 && layer < G3D_ANIM_LAYERS && p->layers[layer].weight >= kAsetEventWeight;
}

bool has_contact(const GameObject* o) { return o->contact_kind != 0; }

void footstep(GameObject* o, int32_t layer, int32_t slot) {
  if (strong(o, layer) && !(o->flags & OBJ_DEAD) && o->klass != OBJ_CLASS_CORPSE && has_contact(o) && o->soundset)
    sfx_set_play(o, slot);
}

void landing(GameObject* o, int32_t layer, int32_t index) {
  if (!strong(o, layer) || !o->soundset) return;
  bool soft = o->motion_kind == OBJ_MOTION_PHYSICS && (o->phys.physics_flags & kAsetSoftLandingFlag);
  // The index runs from 0 to 2, giving slots 30 to 32 for a soft landing and 33 to 35 otherwise:
  // index 1 plays 31 or 34.
  sfx_set_play(o, (soft ? 30 : 33) + index);
}

// The idle variation: after the delay, a draw may play slot 15 or 16.
void idle_reset(GameObject* o) {
  AnimState* s = o->animstate;
  // Restarts the wait even when no variation is playing, and cuts a playing one off without a
  // fade.
  s->idle_since = clock_game_ms;
  if (s->idle_channel >= 0) {
    aset_stop_channel(player_of(o), s->idle_channel, 0);
    s->idle_channel = -1;
  }
}

}  // namespace

ActionSlot* aset_slot_record(GameObject* o, int32_t slot) {
  int32_t base = o->animstate->slot_base;
  // The sum of mode and submode can pass the last mode: 1 + 1 = 2 is read as mode 1.
  base = base < 0 ? 0 : base > ASET_MODES - 1 ? ASET_MODES - 1 : base;
  return &o->animset->modes[base][slot];
}

void aset_idle_check(GameObject* o) {
  AnimState* s = o->animstate;
  if (s->idle_channel != -1 || s->idle_word != 1) return;
  uint32_t delay = world_current && world_current->player == o ? kAsetPlayerIdleDelayMs : kAsetIdleDelayMs;
  if (clock_game_ms - s->idle_since <= delay) return;
  float u = float(sys_rand()) * kRandomScale;
  // One draw serves both choices: variation B gets the span between the two thresholds, and a
  // value from kAsetIdleSecond up plays nothing.
  int32_t slot = u < kAsetIdleFirst ? ASET_IDLE_A : u < kAsetIdleSecond ? ASET_IDLE_B : 0;
  if (slot) s->idle_channel = aset_play_slot(o, slot, nullptr);
  // The wait starts over even when nothing was chosen, so there is one draw per delay and not one
  // per frame.
  s->idle_since = clock_game_ms;
}

int aset_state_create(GameObject* o) {
  if (!o) return -1;
  auto* s = static_cast<AnimState*>(sys_services()->Allocate(sizeof(AnimState)));
  if (!s) {
    // Without a state the set is dropped as well, and the update and play functions then skip the
    // object.
    o->animset = nullptr;
    o->animstate = nullptr;
    return -1;
  }
  std::memset(s, 0, sizeof(*s));
  s->sub_mode = o->sector && (o->sector->sector_flags & SECTOR_LIQUID) ? 1 : 0;
  s->slot_base = s->mode + s->sub_mode;
  // Layer 0 is a real layer, so the zeroed channels must be set to -1.
  s->motion_channel = s->extra_channel = s->idle_channel = -1;
  o->animstate = s;
  return -1;
}

void aset_state_free(GameObject* o) {
  if (!o || !o->animstate) return;
  sys_services()->Free(o->animstate);
  o->animstate = nullptr;
}

void aset_stop_all(GameObject* o) {
  if (!o || !o->animstate) return;
  if (AnimPlayer* p = player_of(o))
    for (int32_t k = 0; k < G3D_ANIM_LAYERS; ++k) g3d_anim_stop_layer(p, k);
  // With no motion slot, the next aset_set_motion_clip counts as a change and starts its clip
  // afresh.
  o->animstate->motion_slot = nullptr;
  o->animstate->motion_channel = o->animstate->extra_channel = o->animstate->idle_channel = -1;
}

void aset_set_submode(GameObject* o, int32_t v) {
  if (!o || !o->animset || !o->animstate || o->animstate->sub_mode == v) return;
  o->animstate->sub_mode = v;
  // Only the lookup changes here. The running clip stays until a motion clip is next chosen.
  o->animstate->slot_base = o->animstate->mode + v;
}

void aset_set_mode(GameObject* o, int32_t v) {
  if (!o || !o->animset || !o->animstate) return;
  o->animstate->mode = v;
  o->animstate->slot_base = v + o->animstate->sub_mode;
}

int32_t aset_start_clip(AnimPlayer* p, KeyframeAnimation* clip, int32_t priority, int32_t priority2, uint32_t flags,
                        void (*callback)(void*, int32_t, int32_t)) {
  if (!p || !clip) return -1;
  int32_t layer = -1;
  // With ASET_REUSE a layer already holding this clip is taken over, and rewound unless
  // ASET_NO_REWIND is set. Callback, flags and weight below are applied to it as to a new layer.
  if (flags & ASET_REUSE) {
    for (int32_t k = 0; k < G3D_ANIM_LAYERS && layer < 0; ++k) {
      if (p->layers[k].flags && p->layers[k].animation == clip) {
        layer = k;
        if (!(flags & ASET_NO_REWIND)) g3d_anim_reset_layer(p, k);
      }
    }
  }
  if (layer < 0) layer = g3d_anim_play(p, clip, priority, priority2);
  if (layer < 0) return -1;
  g3d_anim_set_layer_callback(p, layer, callback ? callback : aset_clip_event);
  // Only one end behaviour is set. If several flags are given, stopping wins over the fading hold,
  // and that over holding the last frame.
  uint32_t end = (flags & ASET_STOP_AT_END)  ? G3D_LAYER_STOP_AT_END
                 : (flags & ASET_HOLD_FADE) ? G3D_LAYER_HOLD_FADE_AT_END
                 : (flags & ASET_HOLD_LAST) ? G3D_LAYER_HOLD_AT_END
                                            : 0u;
  if (end) g3d_anim_set_layer_flags(p, layer, end);
  // At speed 0 the layer no longer follows time; match_speed advances it by the distance moved.
  if (flags & ASET_SPEED_MATCHED) g3d_anim_set_layer_speed(p, layer, 0);
  if (flags & ASET_FULL_WEIGHT) {
    g3d_anim_set_full_weight(p, layer);
  } else {
    g3d_anim_fade_in(p, layer, kAsetFadeSeconds);
  }
  return layer;
}

int aset_stop_channel(AnimPlayer* p, int32_t layer, float seconds) {
  if (!p || layer < 0 || layer >= G3D_ANIM_LAYERS || !(p->layers[layer].flags & G3D_LAYER_ACTIVE)) return 0;
  if (seconds > 0) {
    g3d_anim_fade_out(p, layer, seconds);
  } else {
    g3d_anim_stop_layer(p, layer);
  }
  return 1;
}

int32_t aset_play_slot(GameObject* o, int32_t slot, void (*callback)(void*, int32_t, int32_t)) {
  if (!o || !o->animset || !o->animstate || slot < 0 || slot >= ASET_SLOTS) return -1;
  ActionSlot* r = aset_slot_record(o, slot);
  if (!r->clip) return -1;
  // Other actions interrupt the idle variation and restart its wait. The idle slots are left out
  // because aset_idle_check starts them through here and keeps the books itself.
  if (slot != ASET_IDLE_A && slot != ASET_IDLE_B) idle_reset(o);
  return aset_start_clip(player_of(o), r->clip, r->priority, r->priority2, r->flags, callback);
}

void aset_set_motion_clip(GameObject* o, ActionSlot* r) {
  AnimPlayer* p = player_of(o);
  if (!p || !o->animset || !o->animstate) return;
  AnimState* s = o->animstate;
  // Clips are compared, so two slots sharing a clip pass over without a restart or a fade.
  if (!s->motion_slot || s->motion_slot->clip != r->clip) {
    idle_reset(o);
    if (s->motion_channel >= 0) aset_stop_channel(p, s->motion_channel, kAsetFadeSeconds);
    s->motion_channel = -1;
    if (r->clip) s->motion_channel = aset_start_clip(p, r->clip, r->priority, r->priority2, r->flags, aset_clip_event);
  }
  // Stored even when the clip stays, since match_speed reads the flags of this record.
  s->motion_slot = r;
}

void aset_idle_cancel(GameObject* o) {
  if (o && o->animstate) idle_reset(o);
}

int32_t aset_play_death(GameObject* o) {
  // Checked before everything is stopped, so an object without a death clip keeps its running
  // animations.
  if (!o || !o->animset || !o->animstate || !aset_slot_record(o, ASET_DEATH)->clip) return -1;
  aset_stop_all(o);
  o->animstate->extra_channel = aset_play_slot(o, ASET_DEATH, nullptr);
  return o->animstate->extra_channel;
}

void aset_stop_death(GameObject* o) {
  if (!o || !o->animstate || o->animstate->extra_channel < 0) return;
  aset_stop_channel(player_of(o), o->animstate->extra_channel, 0);
  o->animstate->extra_channel = -1;
}

void aset_clip_event(void* user, int32_t layer, int32_t event) {
  auto* o = static_cast<GameObject*>(user);
  if (!o || !o->animstate) return;
  switch (event) {
    case 0:
      // Only the idle layer's own event clears the channel; event 0 from other layers changes
      // nothing.
      if (o->animstate->idle_channel == layer) o->animstate->idle_channel = -1;
      break;
    case 1: footstep(o, layer, 6); break;
    case 2: footstep(o, layer, 7); break;
    case 8: footstep(o, layer, 8); break;
    case 9: footstep(o, layer, 9); break;
    case 4: o->host_data |= 2; break;
    case 5: o->host_data &= ~uintptr_t(2); break;
    case 6: landing(o, layer, 0); break;
    case 13: landing(o, layer, 1); break;
    case 7: landing(o, layer, 2); break;
    case 10:
      if (strong(o, layer) && has_contact(o)) sfx_set_play(o, 55);
      break;
    case 11:
    case 12:
      // Both events need contact, so a clip cannot make an object jump in mid-air. Event 12 passes
      // twice the value of event 11.
      if (has_contact(o)) {
        aset_jump(o, event == 11 ? 1.0f : 2.0f);
        if (o->controller_kind == OBJ_CTL_AI && o->controller) aset_controller_state_add(o, 1);
      }
      break;
    case 14: o->host_data |= 0x40; break;
    case 15:
      if (o->animset) aset_set_motion_clip(o, aset_slot_record(o, ASET_STILL));
      break;
    default: break;
  }
}
