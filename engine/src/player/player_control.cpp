// The current player's frame: flash fade, item timers, the fatal fall; its
// start placements and overlays; and the input handler that steers it.
#include <algorithm>
#include <cmath>

#include "engine/actors.h"
#include "engine/anim_sets.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/items.h"
#include "engine/lifecycle.h"
#include "engine/music.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/player.h"
#include "engine/probe.h"
#include "engine/script_hooks.h"
#include "engine/sound_voices.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "platform/screen_overlays.h"
#include "src/tuning.h"

namespace {

// Runs the current player's frame and takes it through death and respawn. player_update fades the
// flash, runs the weapon, item and probe steps, and then watches for a deadly fall. The falling
// flag holds that state across frames while the overlay fades, after which player_die runs and
// leads to a respawn at start 0 or to the level message. Flash overlays are reached through the
// current slot, so without one those calls do nothing.
constexpr uint32_t kFalling = 0x400000;  // class flag: falling to its death

ScreenOverlay* flash() { return player_current_slot ? screen_overlay_values(player_current_slot->flash_overlay) : nullptr; }


void fade_flash(float seconds) {
  ScreenOverlay* o = flash();
  if (!o) return;
  for (float& level : o->levels) level = std::max(level - seconds * kPlayerFlashFadeRate, 0.0f);
  // A short frame's step would go below 0 with the bias: it counts as none.
  int32_t step = static_cast<int32_t>(std::max(seconds * kPlayerColorFadeRate - kPlayerColorFadeBias, 0.0f));
  // Channels at 0 are left alone and the others stop at 0: with a step of 3, a channel of 2
  // becomes 0 and one of 10 becomes 7.
  for (int32_t& c : o->color)
    if (c != 0) c = std::clamp(c - step, 0, 255);
}

}  // namespace

void player_update(PlayerSlot* slot, float seconds) {
  // Player objects outside the current slot leave here, so they get no fade, item timers or fall
  // check.
  if (!slot || slot != player_current_slot || !slot->slot_object) return;
  GameObject* p = slot->slot_object;
  fade_flash(seconds);
  weapon_update(p);
  attr_update_timers(p, seconds);
  probe_check_held_clip(p);
  bool contact = (p->contact_kind & (OBJ_ON_FACE | OBJ_ON_OBJECT | OBJ_RIDES)) != 0;
  // Downward speed is negative, so a fast fall lies below the limit. Testing the falling flag
  // makes the camera switch happen once per fall, not on each frame of it.
  if (!contact && !(p->class_flags & kFalling) && p->motion_kind == OBJ_MOTION_PHYSICS &&
      p->phys.velocity.z < kPlayerDeadlyFallSpeed && p->sector && (p->sector->sector_flags & SECTOR_FALL_DIES)) {
    p->class_flags |= kFalling;
    p->flags |= OBJ_DEAD;
    cam_set_targets(CAM_SLOT_FOLLOW, p, nullptr);
    cam_switch_to(CAM_SLOT_FOLLOW);
  }
  if (p->class_flags & kFalling) {
    ScreenOverlay* o = flash();
    // A missing overlay counts as fully faded, so the death never waits for a fade that cannot
    // run.
    float fade = o ? o->fade - seconds * kPlayerFallFadeRate : 0.0f;
    if (o) o->fade = std::max(fade, 0.0f);
    if (fade <= 0.0f) player_die(p);
  }
}

// Returns false and leaves the object untouched when the number is out of range or its slot was
// not filled.
bool player_goto_start(GameObject* object, int32_t n) {
  if (!object || n < 0 || n >= player_slot_count) return false;
  const PlayerSlot& s = player_slots[n];
  if (!(s.slot_flags & PLAYER_SLOT_FILLED)) return false;
  Matrix34 m{};
  // The nine numbers are read row by row, in the order fill_slot stores them; the two must change
  // together.
  m.x_row = {s.start_rotation[0], s.start_rotation[1], s.start_rotation[2]};
  m.y_row = {s.start_rotation[3], s.start_rotation[4], s.start_rotation[5]};
  m.z_row = {s.start_rotation[6], s.start_rotation[7], s.start_rotation[8]};
  Vec3 position = s.start_position;
  obj_place(object, &position, &m);
  if (s.start_sector) obj_set_sector(object, s.start_sector, 1);
  if (object->motion_kind == OBJ_MOTION_PHYSICS) {
    // Speed from before the move must not carry over to the start, so the object is stopped before
    // it is dropped to the ground.
    phys_stop(object);
    object->phys.physics_flags &= ~PHYS_ALIGNED;
    phys_drop_to_ground(object, 1);
  }
  return true;
}

namespace {

// Dead and still: gravity and ground alignment on, upright and aligned off.
void stop_dead(GameObject* object) {
  object->phys.physics_flags |= PHYS_GRAVITY | PHYS_ALIGN_GROUND;
  object->phys.physics_flags &= ~(PHYS_ALIGNED | PHYS_UPRIGHT);
  object->flags |= OBJ_DEAD;
  object->class_flags &= ~0x2000u;
  phys_stop(object);
  weapon_release_held(object);
}

void reset_aim(GameObject* object) {
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  obj_set_aim_angles(object, zero);
}

}  // namespace

// Starts a death without finishing it: no death event is sent here, and neither the respawn nor
// the level message follows from this call.
void player_die_delayed(GameObject* player, GameObject* source) {
  stop_dead(player);
  attr_notify_all(player, source);
}

void player_die(GameObject* object) {
  if (object->flags & OBJ_SCRIPTED) {
    // The handler may destroy the object and its storage may be taken by another one. The saved
    // serial tells the two apart after the call.
    uint32_t serial = object->serial;
    script_hooks.object_event(object, object, kEventDeath);
    // A handler that made it dying, or destroyed it, has ended its death.
    if (object->serial != serial || object->klass != OBJ_CLASS_PLAYER || (object->flags & OBJ_DYING)) return;
  }
  sfx_stop_on_object(object, nullptr);
  obj_detach_riders(object);
  reset_aim(object);
  stop_dead(object);
  // Only the current player goes on to a respawn or the level message; another player object just
  // stays dead and still.
  if (object == player_current_object) player_death_continue(object);
}

void player_death_continue(GameObject* object) {
  if ((eng_mode_word & 1) || (eng_option_word & ENG_OPTION_DEVELOPER)) player_respawn(object);
  else eng_show_level_message();
  music_update(1);
  // Both branches end here, so the object is a player again with no lifetime running, whichever
  // was taken.
  object->klass = OBJ_CLASS_PLAYER;
  object->lifetime = 0;
}

void player_respawn(GameObject* object) {
  aset_stop_death(object);
  const GameObject* t = object->template_;
  // Health comes back from the template; an object without one keeps the health it died with.
  if (t) object->actor.health = t->actor.health;
  // Undoes the change stop_dead made from upright to ground alignment, but only for an object
  // whose template stands upright.
  if (t && t->motion_kind == OBJ_MOTION_PHYSICS && (t->phys.physics_flags & PHYS_UPRIGHT)) {
    object->phys.physics_flags |= PHYS_UPRIGHT;
    object->phys.physics_flags &= ~(PHYS_ALIGN_GROUND | PHYS_ALIGNED);
  }
  reset_aim(object);
  if (object == player_current_object) {
    cam_set_targets(CAM_SLOT_FIRST_PERSON, object, nullptr);
    cam_set_targets(CAM_SLOT_FOLLOW, object, nullptr);
    cam_reapply();
    if (ScreenOverlay* o = flash()) screen_overlay_clear(o);
  }
  // Must be cleared, or player_update would go on treating the respawned player as falling and
  // could not detect a new fall.
  object->class_flags &= ~kFalling;
  object->flags &= ~(OBJ_DEAD | OBJ_DYING);
  object->lifetime = 0;
  player_goto_start(object, 0);
  // cam_update takes a slot number, so it is worked out from the pointer's place in cam_slots. It
  // runs after the placement so that the camera works from the new position.
  if (cam_current) cam_update(static_cast<int32_t>(cam_current - cam_slots));
  weapon_release_held(object);
  script_hooks.broadcast(kEventPlayerRespawned, kScriptPartyObject, object->index, kScriptPartyObject, object->index);
}

void player_flash_add(float a, float b, float c) {
  ScreenOverlay* o = flash();
  if (!o) return;
  // The sum is clamped, not the amount, so repeated calls cannot pass the limit and negative
  // amounts lower a level to 0 at most. The third level has a limit of its own.
  o->levels[0] = std::clamp(o->levels[0] + a, 0.0f, kPlayerFlashLimit);
  o->levels[1] = std::clamp(o->levels[1] + b, 0.0f, kPlayerFlashLimit);
  o->levels[2] = std::clamp(o->levels[2] + c, 0.0f, kPlayerFlashThirdLimit);
}

void player_flash_add_color(int32_t r, int32_t g, int32_t b) {
  ScreenOverlay* o = flash();
  if (!o) return;
  const int32_t add[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) o->color[i] = std::clamp(o->color[i] + add[i], 0, 255);
}

void player_set_tint(float a, float b, float c) {
  // Unlike the flash, the tint replaces the old levels and belongs to the camera target's slot,
  // which need not be the current player's.
  GameObject* target = world_current ? world_current->camera_target : nullptr;
  if (!target || !(target->klass & (2 | 8)) || !target->player_slot) return;
  ScreenOverlay* o = screen_overlay_values(target->player_slot->tint_overlay);
  if (!o) return;
  o->levels[0] = std::clamp(a, 0.0f, kPlayerTintLimit);
  o->levels[1] = std::clamp(b, 0.0f, kPlayerTintLimit);
  o->levels[2] = std::clamp(c, 0.0f, kPlayerTintLimit);
}
