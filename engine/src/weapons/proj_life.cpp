// A projectile's life: its per-frame update, impact, expiry, being shot at,
// its property keys and the entries that hand it to the object module.
#include <algorithm>

#include "engine/ai_senses.h"
#include "engine/defs_template.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "engine/weapons.h"
#include "engine/world.h"
#include "src/tuning.h"
#include "weapon_private.h"

namespace {

// Runs a projectile between its launch and its end. The update hands rays to weapon_proj_ray and
// otherwise lowers the power and emits flight noise. Contacts and expiry meet in
// weapon_proj_impact, which spawns the impact object and then destroys the projectile, so callers
// must not go on using it. Damage does not destroy a shootable projectile directly but cuts its
// lifetime, leaving the end to expiry. weapon_proj_install puts the update, expire, damage and key
// functions into the class table.
constexpr float kFlightLoudness = 2.0f;
constexpr float kImpactLoudness = 2.0f;
constexpr uint32_t kShotDownMs = 250;
constexpr uint32_t kNoiseEveryFrames = 8;

void update_entry(GameObject* p, float seconds, uint32_t) { weapon_proj_update(p, seconds); }

float damage_entry(GameObject* p, GameObject* source, float amount, int32_t) {
  weapon_proj_damaged(p, source, amount);
  return amount;
}

// The slot is written only when the template is found, so a failed lookup keeps the earlier value.
bool read_template(const char* value, GameObject** slot) {
  GameObject* t = defs_template_get(value);
  if (!t) return false;
  *slot = t;
  return true;
}

}  // namespace

void weapon_proj_update(GameObject* p, float t) {
  ObjProjectile& pr = p->projectile;
  // A ray does all its work in one update and is destroyed there, hence the return before p is
  // touched again. If both ray flags are set, the straight one wins.
  if (pr.class_flags & (PROJ_RAY | PROJ_JAGGED_RAY)) {
    weapon_proj_ray(p, (pr.class_flags & PROJ_RAY) ? 0 : 1);
    return;
  }
  // Power 10 with decay 4 over 0.5 seconds gives 8, which a floor of 9 raises to 9.
  if (pr.class_flags & PROJ_DECAYS) pr.power = std::max(pr.power - pr.power_decay * t, pr.power_floor);
  // Adding the index staggers the noise: index 3 emits when the frame counter is 5, 13, 21, and
  // its neighbours on other frames.
  if ((pr.class_flags & PROJ_NOISY) && (uint32_t(p->index) + eng_frame_counter) % kNoiseEveryFrames == 0)
    noise_emit(p->sector, &p->position, NOISE_PROJECTILE, kFlightLoudness, p);
}

void weapon_proj_impact(GameObject* p, GameObject* tmpl) {
  if (tmpl) {
    GameObject* shooter = obj_root_parent(p);
    // A projectile that is its own root has no shooter, so the impact is spawned without a parent.
    GameObject* impact = obj_spawn(tmpl, &p->position, nullptr, p->sector, shooter == p ? nullptr : shooter);
    if (impact) {
      if (world_current && shooter && shooter == world_current->player)
        noise_emit(impact->sector, &impact->position, NOISE_SPOTTING, kImpactLoudness, shooter);
      if (p->projectile.class_flags & PROJ_ARMED) impact->flags |= 0x100;
    }
  }
  // Destruction comes last because the spawn and the noise still read p's position, sector and
  // flags, and it happens even with no template.
  obj_destroy(p);
}

void weapon_proj_expire(GameObject* p) {
  if (p->projectile.class_flags & PROJ_ARMED) weapon_proj_impact(p, p->projectile.impact_template);
  else obj_destroy(p);
}

void weapon_proj_damaged(GameObject* p, GameObject*, float amount) {
  if (!(p->projectile.class_flags & PROJ_SHOOTABLE) || !(amount > kWeaponShotDownDamage)) return;
  // The lifetime is only ever shortened, except that 0 also becomes 250: 900 drops to 250, while
  // 100 stays.
  if (p->lifetime == 0 || p->lifetime > kShotDownMs) p->lifetime = kShotDownMs;
}

int weapon_proj_parse_keys(const char* value, GameObject* o, int32_t key) {
  ObjProjectile& pr = o->projectile;
  int32_t i;
  switch (key) {
    case OBJ_KEY_CLASS_FLAGS:
      if (!obj_value_int(value, &i)) return 0;
      pr.class_flags = uint32_t(i);
      return 1;
    case OBJ_KEY_DAMAGE_KIND:
      return obj_value_int(value, &pr.damage_kind) ? 1 : 0;
    case OBJ_KEY_DAMAGE:
      return obj_value_real(value, &pr.power) ? 1 : 0;
    case OBJ_KEY_SPAWN:
      return read_template(value, &pr.impact_template) ? 1 : 0;
    case OBJ_KEY_IMPACT2:
      return read_template(value, &pr.impact_template2) ? 1 : 0;
    case OBJ_KEY_DECAY:
      return obj_value_real(value, &pr.power_decay) ? 1 : 0;
    case OBJ_KEY_POWER_FLOOR:
      return obj_value_real(value, &pr.power_floor) ? 1 : 0;
    case OBJ_KEY_TRAIL:
      return read_template(value, &pr.trail_template) ? 1 : 0;
    case OBJ_KEY_SIZE:
      return obj_value_real(value, &pr.trail_spacing) ? 1 : 0;
    case OBJ_KEY_JAG:
      return obj_value_real(value, &pr.jag_tolerance) ? 1 : 0;
    case OBJ_KEY_JAG_ANGLE:
      return obj_value_real(value, &pr.jag_angle) ? 1 : 0;
    case OBJ_KEY_RANGE:
      return obj_value_real(value, &pr.range) ? 1 : 0;
    case OBJ_KEY_PUSH:
      return obj_value_real(value, &pr.push) ? 1 : 0;
    default:
      return 0;
  }
}

void weapon_proj_install() {
  ObjClassEntries& e = obj_entries.klass[OBJ_CLASS_PROJECTILE];
  e.update = update_entry;
  e.expire = weapon_proj_expire;
  e.damage = damage_entry;
  e.keys = weapon_proj_parse_keys;
}
