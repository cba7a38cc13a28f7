// The per-frame animation step: motion classification, speed matching, the
// player's update and root motion for objects that move by animation.
#include <cmath>

#include "engine/anim_sets.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/sound_sets.h"
#include "engine/world_geometry.h"
#include "g3d/anim_player.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "../tuning.h"
#include "anim_private.h"

namespace {

// Advances one object's animation by a time step, entered through aset_update. For physics objects
// the velocity is sorted into a motion slot, the motion clip is changed when the slot's record
// differs, and speed-matched clips are moved on by the distance covered. The player is updated
// after that, and for movers the clip's root node then drags the object through the world. The
// slot choice also sets the liquid submode, which decides the record a slot number leads to.
constexpr uint32_t kOptionAnimationOff = 2;
constexpr uint32_t kPhysGroundMotion = 0x2000;

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool in_liquid(const GameObject* o) { return o->sector && (o->sector->sector_flags & SECTOR_LIQUID); }

// The falling-fast sound starts once on entering slot 14 and stops on leaving it.
void falling_sound(GameObject* o, int32_t slot) {
  // The mark in class_flags remembers that the sound was started, so a repeated call does not
  // start it twice.
  bool marked = (o->class_flags & kAsetFallingSoundMark) != 0;
  if (slot == ASET_FALLING_FAST) {
    if (!(o->flags & OBJ_DEAD) && !marked) {
      sfx_set_play_first(o, 54);
      o->class_flags |= kAsetFallingSoundMark;
    }
  } else if (marked) {
    sfx_set_stop(o, 54);
    o->class_flags &= ~kAsetFallingSoundMark;
  }
}

void match_speed(GameObject* o, float t) {
  float s = 0;
  int32_t slot = aset_pick_motion_slot(o, &s);
  // Slot 0 means no decision this frame: the clip stays, but the speed is still used below.
  if (slot > 0) {
    ActionSlot* r = aset_slot_record(o, slot);
    if (slot == ASET_RUN && !r->clip) r = aset_slot_record(o, ASET_WALK);
    // Records are compared, not slot numbers, so a changed submode also switches the clip while
    // the slot stays the same.
    if (r != o->animstate->motion_slot) {
      falling_sound(o, slot);
      aset_set_motion_clip(o, r);
    }
  }
  AnimState* st = o->animstate;
  if (st->motion_slot && (st->motion_slot->flags & ASET_SPEED_MATCHED) && st->motion_channel >= 0)
    g3d_anim_advance_layer(o->visual.player, st->motion_channel, kAsetSpeedMatchFactor * std::fabs(s * t));
}

// Moves the object to where its clip's root node puts the anchor, then draws
// the model where collision left it.
void root_motion(GameObject* o) {
  SceneInstance* inst = &o->visual;
  const Model* model = static_cast<const Model*>(inst->resource);
  if (inst->type != G3D_INST_MODEL || !model || model->node_count == 0 || !inst->node_matrices) return;
  // Evaluated without a translation, the root node comes out relative to the anchor. With anchor x
  // 10, root x 2 and the object at 11.5, the object must move 0.5.
  Matrix34 placement = o->orientation;
  placement.translation = Vec3{0, 0, 0};
  g3d_anim_evaluate(inst, &placement);
  Vec3 root = inst->node_matrices[0].translation;
  Vec3 d = {o->mover.anchor.x + root.x - o->position.x, o->mover.anchor.y + root.y - o->position.y,
            o->mover.anchor.z + root.z - o->position.z};
  if (d.x != 0 || d.y != 0 || d.z != 0) {
    Vec3 direction;
    float length = g3d_vec3_normalize_to(&direction, &d);
    obj_entries.move_and_slide(o, &direction, length, 4);
  }
  // Puts node 0 exactly on the object. If collision stopped it at 11.8, the shift is 9.8 and the
  // root's 2 becomes 11.8.
  Vec3 shift = {o->position.x - root.x, o->position.y - root.y, o->position.z - root.z};
  for (uint32_t n = 0; n < model->node_count; ++n) {
    Vec3& tr = inst->node_matrices[n].translation;
    tr = {tr.x + shift.x, tr.y + shift.y, tr.z + shift.z};
  }
}

}  // namespace

int32_t aset_pick_motion_slot(GameObject* o, float* speed) {
  *speed = 0;
  const Vec3& v = o->phys.velocity;
  // Done before the early returns, so an object at rest changes its submode too.
  aset_set_submode(o, in_liquid(o) && o->klass != OBJ_CLASS_PLAYER ? 1 : 0);
  if (!o->sector || (v.x == 0 && v.y == 0 && v.z == 0)) return ASET_STILL;
  Vec3 local = {dot(v, o->orientation.x_row), dot(v, o->orientation.y_row), dot(v, o->orientation.z_row)};
  bool ground = o->contact_kind != 0 || (o->phys.physics_flags & kPhysGroundMotion) || in_liquid(o);
  // On the ground the larger local part wins and a tie counts as sideways. Off the ground the
  // vertical speed decides.
  bool forward = ground && std::fabs(local.y) > std::fabs(local.x);
  float s = ground ? (forward ? local.y : local.x) : v.z;
  float run = o->klass == OBJ_CLASS_PLAYER ? o->phys.reference_speed * kAsetPlayerRunFactor : kAsetRunSpeed;
  *speed = s;
  if (std::fabs(s) > kAsetMinSpeed) {
    if (ground && forward) return s < 0 ? ASET_BACKWARDS : s < run ? ASET_WALK : ASET_RUN;
    if (ground) return s <= 0 ? ASET_SIDEWAYS_LEFT : ASET_SIDEWAYS_RIGHT;
    if (s > 0) return std::fabs(local.y) > kAsetMinSpeed ? ASET_RISING_FORWARD : ASET_RISING;
    return s > kAsetFallingThreshold ? ASET_FALLING : ASET_FALLING_FAST;
  }
  if (o->controller_kind == OBJ_CTL_AI && o->controller) {
    *speed = kAsetAiTurnSpeed;
    return (aset_controller_state(o) & 8) ? ASET_TURN_LEFT : ASET_STILL;
  }
  *speed = o->phys.angular_velocity.y * kAsetTurnFactor;
  // Turning is judged every fourth frame, staggered by index: object 5 is judged at frame 7 (sum
  // 12) and not at frame 8 (sum 13).
  if ((uint32_t(o->index) + eng_frame_counter) % 4 != 0) return 0;  // no change this frame
  if (*speed < kAsetTurnLeftBelow) return ASET_TURN_LEFT;
  if (*speed > kAsetTurnRightAbove) return ASET_TURN_RIGHT;
  return ASET_STILL;
}

void aset_update(GameObject* o, float t) {
  if (!o || !o->animset || !o->animstate || !o->visual.player) return;
  if (eng_option_word & kOptionAnimationOff) return;
  // Runs before the player's update, so a clip started here takes part in the same step.
  if (o->motion_kind == OBJ_MOTION_PHYSICS) {
    match_speed(o, t);
    aset_idle_check(o);
  }
  if (g3d_anim_update(o->visual.player, t) && o->motion_kind == OBJ_MOTION_MOVER) root_motion(o);
}
