// The check that a design can go on a mission, the design model of the level,
// and the design's statistics turned into the player object's abilities.
#include <cmath>
#include <cstring>

#include "engine/anim_sets.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/probe.h"
#include "engine/physics.h"
#include "game/design_model.h"
#include "game/game_screen.h"
#include "game/part.h"
#include "game/part_type.h"
#include "g3d/anim_player.h"
#include "g3d/keyframe.h"
#include "gui/message_box.h"
#include "play/play_tuning.h"
#include "platform/runtime.h"

namespace {

// Takes a design from parts to a playable object. DesignIsComplete adds up the parts in gDesign
// and refuses an unfit design with a message, BuildDesignModel builds the model from the root
// part, and ApplyDesignToPlayer puts that model on the player and derives size, physics, speed,
// health, view and controls from its statistics. The model has to be built before it is applied,
// since both the statistics and the measurements are read from it.
constexpr int32_t kRootCategory = 5;
constexpr int32_t kNoJoint = 11;
// Statistics flags the check and the player read.
constexpr uint32_t kDesignMoves = 0x20000000;
constexpr uint32_t kDesignSteers = 0x80000000;
constexpr uint32_t kWideView = 0x80;
constexpr uint32_t kNarrowView = 0x400;
constexpr uint32_t kSmallestSize = 0x80000;
constexpr uint32_t kNeedsNoAirBody = 0x40;
constexpr uint32_t kPhysicsFlagFromDesign = 0x10;
constexpr uint32_t kCanJump = 0x1;
constexpr uint32_t kCanStrafe = 0x2;
constexpr float kWideFov = 120.0f, kNarrowFov = 70.0f, kNormalFov = 90.0f;
// Input actions the design may take away: jump, and the two sideways steps.
constexpr int32_t kActionJump = 4, kActionLeft = 2, kActionRight = 3;

// Shifts the root by d in every key of the clip. A track without keys first gets one zeroed key,
// which then holds a height of -d.
void LowerRootTrack(KeyframeAnimation* clip, float d) {
  if (!clip || clip->track_count == 0 || !clip->tracks) return;
  KeyframeTrack& root = clip->tracks[0];
  if (root.key_count == 0) {
    auto* key = static_cast<Keyframe*>(sys_services()->Allocate(sizeof(Keyframe)));
    if (!key) return;
    std::memset(key, 0, sizeof *key);
    // The old block is freed only once the new one exists, so a failed allocation leaves the clip
    // as it was.
    sys_services()->Free(root.keys);
    root.keys = key;
    root.key_count = 1;
  }
  for (uint32_t k = 0; k < root.key_count; ++k) root.keys[k].position.z -= d;
}

// Ground clearance from the design's extents.
float Clearance(const DesignModel& m) {
  const bool smallest = (m.stats.flags & kSmallestSize) != 0;
  const float a = m.width, b = m.depth, c = m.height;
  // Half the largest extent is used, or half the smallest with kSmallestSize. Extents of 4, 6 and
  // 2 give 3, or 1 with the flag, before the lower limit is applied.
  const float size = smallest ? std::fmin(a, std::fmin(b, c)) : std::fmax(a, std::fmax(b, c));
  const float half = size * 0.5f;
  return half < kClearanceMinimum ? kClearanceFloor : half;
}

}  // namespace

bool DesignIsComplete() {
  DesignStats stats;
  int32_t roots = 0, loose = 0;
  for (Part* p : gDesign.list.parts) {
    stats.AddPart(p, false);
    if (p->type && p->type->category == kRootCategory) ++roots;
    // A part with the kNoJoint plug needs no parent; any other part has to be attached to one.
    if (p->plug.category != kNoJoint && !p->plug.attached) ++loose;
  }
  // The first failing test wins, and its number picks the text from kDesignRefusalKeys. An empty
  // design reports 0 although it also lacks movement; -1 means nothing is wrong.
  int32_t refusal = -1;
  if (gDesign.list.Count() == 0) refusal = 0;
  else if (!(stats.flags & kDesignMoves)) refusal = 1;
  else if (roots > 1) refusal = 2;
  else if (loose > 0) refusal = 3;
  else if (!(stats.flags & kDesignSteers)) refusal = 4;
  else if (stats.amount == 0) refusal = 5;
  if (refusal < 0) return true;
  ShowMessageBox(kMessageBoxDefinition, LookupText(kDesignRefusalKeys[refusal], nullptr));
  return false;
}

void GameScreen::BuildDesignModel(GameObject*) {
  Part* root = nullptr;
  for (Part* p : gDesign.list.parts)
    if (p->plug.category == kNoJoint) {
      root = p;
      break;
    }
  // With no such part, designModel is left unchanged.
  if (!root) return;
  designModel = new DesignModel();
  designModel->Build(root);
}

void ApplyDesignToPlayer(GameScreen* screen, GameObject* o, DesignModel* m) {
  const DesignStats& s = m->stats;
  // The machine's model, animations and sounds.
  g3d_inst_free(&o->visual);
  g3d_inst_bind_model(&o->visual, &m->model);
  o->animset = &m->animSet;
  // The animation state is made anew after the set is changed, so that it belongs to the new set.
  aset_state_free(o);
  aset_state_create(o);
  if (!o->visual.player) o->visual.player = g3d_anim_create_player(&o->visual);
  if (o->soundset) DesignSoundSetFill(o->soundset);
  probe.ability = s.flags;
  probe.mask_b = s.normalFlags;
  probe.mask_a = s.mirroredFlags;
  o->actor.actor_aim_pitch_min = -kPitchLimitDegrees;
  o->actor.actor_aim_pitch_max = kPitchLimitDegrees;
  // The wide view wins when both flags are set.
  cam_slots[CAM_SLOT_CHASE].fov = (s.flags & kWideView) ? kWideFov : (s.flags & kNarrowView) ? kNarrowFov : kNormalFov;

  // Standing height: the model is lowered so that its mount sits at the clearance.
  const float clearance = Clearance(*m);
  // Half the diagonal of the bounding box: 2 by 3 by 6 gives a diagonal of 7 and a radius of 3.5.
  m->model.radius = 0.5f * std::sqrt(m->width * m->width + m->depth * m->depth + m->height * m->height);
  // A clearance of 3 with a mount height of 2 gives d = 1, and if that exceeds the threshold the
  // root goes down by 1. mountHeight then equals the clearance, so applying the same model again
  // gives d = 0 and shifts nothing twice.
  float d = clearance - m->mountHeight;
  if (std::fabs(d) <= kMountHeightThreshold) d = 0.0f;
  if (d != 0.0f) {
    m->mountHeight = clearance;
    if (m->model.node_count > 0) m->model.nodes[0].position.z -= d;
    m->category6Offset.z -= d;
    // The clips need the same shift as the node, or playing one would put the root back at its old
    // height.
    for (KeyframeAnimation* clip : m->animations) LowerRootTrack(clip, d);
  }
  o->radius = o->height = clearance;
  o->phys.radius_override = clearance;
  o->position.z += clearance;
  phys_drop_to_ground(o, 1);

  // Body: mass, drag, power and speed, health.
  o->phys.mass = s.weight * kMassFactor;
  if (s.flags & kNeedsNoAirBody)
    o->phys.physics_flags |= kPhysicsFlagFromDesign;
  else
    o->phys.physics_flags &= ~kPhysicsFlagFromDesign;
  o->phys.ground_friction = s.drag;
  o->phys.rest_speed = s.motionCoefficient;
  const GameObject* t = o->template_;
  // Power to weight, with 0 for a weightless design to avoid dividing by zero.
  const float r = s.weight > 0.0f ? s.power / s.weight : 0.0f;
  const float template_ratio = t ? t->actor.actor_host_real_b : 0.0f;
  const float template_speed = t ? t->actor.actor_host_real_a : 0.0f;
  // The template's speed is scaled by the design's ratio against the template's own. Speed 10 at
  // ratio 2 becomes 15 for a design ratio of 3, before the factor and the limits. Without a
  // template ratio the template's speed is used as it is.
  float speed = template_ratio != 0.0f ? template_speed * r / template_ratio : template_speed;
  speed *= kSpeedFactorConstant;
  if (speed < kSpeedFactorLower) speed = kSpeedFactorLower;
  if (speed > kSpeedFactorUpper) speed = kSpeedFactorUpper;
  o->actor.actor_host_real_a = speed;
  o->actor.actor_host_real_b = r;
  o->phys.reference_speed = s.drag > 0.0f ? r / s.drag : 0.0f;
  // Starting from the template's maximum keeps the factors from piling up if the design is applied
  // again; only an object without a template builds on its own value.
  const float health = s.factorAverage * kHealthFactor * (t ? t->actor.max_health : o->actor.max_health);
  o->actor.health = o->actor.max_health = health;
  // Kept level with the new health, so that the change made here does not look like a loss or a
  // gain.
  screen->previousHealth = health;
  o->actor.actor_eye_offset = m->category6Offset;

  // Controls the design lacks.
  if (!(s.flags & kCanJump)) input_actions[kActionJump].binding_count = 0;
  // The call itself does the work, so the body is empty; it is repeated until it no longer reports
  // a positive count.
  while (probe_busy_end() > 0) {
  }
  if (!(s.flags & kCanStrafe)) input_actions[kActionLeft].binding_count = input_actions[kActionRight].binding_count = 0;
}
