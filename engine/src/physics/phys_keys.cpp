// The physics keys of object and template lines. Values must be finite; a
// rejected value leaves the field as it was.
#include <cmath>

#include "engine/object_keys.h"
#include "engine/objects.h"
#include "phys_private.h"

namespace {

// Turns the text of one physics key into a field of the object's ObjPhysics, and reports 1 when
// the value was taken and 0 when it was refused or the key is not handled here. Values are parsed
// into locals and copied to the field once the checks have passed. Some keys are open to physics
// bodies alone, so the object's motion kind has to be set before they are parsed.
bool nonnegative(const char* value, float* field) {
  float v;
  if (!obj_value_real(value, &v) || !std::isfinite(v) || v < 0.0f) return false;
  *field = v;
  return true;
}

bool three(const char* value, Vec3* field) {
  float v[3];
  if (!obj_value_reals(value, v, 3)) return false;
  for (float x : v)
    if (!std::isfinite(x)) return false;
  *field = Vec3{v[0], v[1], v[2]};
  return true;
}

}  // namespace

int phys_parse_property(const char* value, GameObject* o, int32_t key) {
  ObjPhysics& p = o->phys;
  bool body = phys_is_body(o);
  switch (key) {
    case OBJ_KEY_GROUND_FRICTION:
      return nonnegative(value, &p.ground_friction);
    case OBJ_KEY_FRICTION:
      return nonnegative(value, &p.friction);
    case OBJ_KEY_REST:
      return nonnegative(value, &p.rest_speed);
    case OBJ_KEY_MASS:
      return nonnegative(value, &p.mass);
    case OBJ_KEY_GROUND_RADIUS:
      return nonnegative(value, &p.radius_override);
    case OBJ_KEY_PHYSICS_FLAGS: {
      int32_t flags;
      if (!obj_value_int(value, &flags)) return 0;
      p.physics_flags = uint32_t(flags);
      return 1;
    }
    case OBJ_KEY_MAX_TURN:
      // For an object that is not a physics body this short-circuits to 0 without reading the
      // value.
      return body && nonnegative(value, &p.max_turn_rate);
    case OBJ_KEY_REFERENCE_SPEED:
      return body && nonnegative(value, &p.reference_speed);
    case OBJ_KEY_VELOCITY:
      return three(value, &p.velocity);
    case OBJ_KEY_SPIN:
      return three(value, &p.angular_velocity);
    case OBJ_KEY_ALIGN:
      return body && nonnegative(value, &p.align_rate);
    case OBJ_KEY_LIQUID_GRAVITY: {
      float v;
      // Negative values pass here, unlike the other single reals: in phys_step_liquid they turn
      // the pull into a lift.
      if (!obj_value_real(value, &v) || !std::isfinite(v)) return 0;
      p.liquid_gravity = v;
      return 1;
    }
    default:
      return 0;
  }
}
