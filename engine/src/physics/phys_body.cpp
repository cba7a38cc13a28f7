// Operations on one body: impulses, stopping, damping, alignment of the up
// axis, the ground radius and the liquid surface above it.
#include <cmath>

#include "../collision/coll_math.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/model.h"
#include "g3d/scene_instance.h"
#include "phys_private.h"

namespace {

// Up along n; forward and right from the right row made perpendicular to n.
void snap_upright(Matrix34* m, const Vec3& n) {
  // Takes out of the right row its part along n. What is left is perpendicular to n, and is close
  // to zero when the row lies along n.
  Vec3 right = coll_madd(m->x_row, n, -coll_dot(m->x_row, n));
  if (coll_length(right) < kPhysAlignMinLength) {
    // The right row lies along n: the forward row serves.
    Vec3 forward = coll_madd(m->y_row, n, -coll_dot(m->y_row, n));
    right = coll_cross(forward, n);
  }
  right = coll_unit(right);
  m->z_row = n;
  // The order matters: forward is up cross right, and right is then rebuilt from forward and up,
  // so the three rows end perpendicular to each other.
  m->y_row = coll_unit(coll_cross(n, right));
  m->x_row = coll_cross(m->y_row, n);
}

}  // namespace

void phys_apply_impulse(GameObject* o, const Vec3* impulse) {
  // Written as a negated comparison so that a mass that is not a number is refused along with zero
  // and negative ones.
  if (!phys_is_body(o) || !(o->phys.mass > 0.0f)) return;
  Vec3 dv = coll_scale(*impulse, 1.0f / o->phys.mass);
  // A strong upward push breaks the contact. The detach comes before the addition, because it
  // turns the velocity back from relative to world terms.
  if (dv.z > kPhysLowGravity) obj_detach(o);
  o->phys.velocity = coll_add(o->phys.velocity, dv);
  o->phys.physics_flags |= PHYS_IMPULSE;
}

// Clears motion only; the contact and the physics flags stay.
void phys_stop(GameObject* o) {
  ObjPhysics& p = o->phys;
  p.velocity = p.angular_velocity = p.angular_acceleration = p.thrust = p.step_move = Vec3{0, 0, 0};
  o->frame_move = Vec3{0, 0, 0};
}

void phys_damp(Vec3* v, float rate, float minimum_speed, float seconds) {
  // Below the minimum speed the vector drops to exactly zero; a minimum of 0 turns this cutoff
  // off.
  if (minimum_speed != 0.0f && coll_length(*v) < minimum_speed) {
    *v = Vec3{0, 0, 0};
    return;
  }
  if (!(rate > 0.0f)) return;
  float f = rate * seconds;
  // Without the cap a long frame would reverse the motion: rate 30 over 0.05 s gives 1.5, which
  // becomes 1 and stops it.
  if (f > 1.0f) f = 1.0f;
  *v = coll_snap(coll_madd(*v, *v, -f));
}

void phys_align_to_normal(GameObject* o, const Vec3* normal, float rate) {
  Matrix34& m = o->orientation;
  const Vec3& n = *normal;
  // The difference is 0 when the up row and the normal agree; snapping lets a tiny remainder count
  // as agreement.
  float d = coll_snap(1.0f - coll_dot(m.z_row, n));
  if (d == 0.0f) {
    o->phys.physics_flags |= PHYS_ALIGNED;
    return;
  }
  // Rate 0 aligns at once. The new right row comes from the old forward row, so the heading is
  // kept where possible.
  if (rate == 0.0f) {
    Vec3 right = coll_cross(m.y_row, n);
    if (coll_length(right) < kPhysAlignMinLength) {
      snap_upright(&m, n);
    } else {
      m.z_row = n;
      m.x_row = coll_unit(right);
      m.y_row = coll_cross(m.z_row, m.x_row);
    }
    o->phys.physics_flags |= PHYS_ALIGNED;
    return;
  }
  // Tilts the up row part of the way: up (1, 0, 0) and n (0, 0, 1) with a product of 0.5 give (1,
  // 0, 0.5) before scaling to unit length.
  Vec3 up = coll_madd(m.z_row, n, rate * kPhysAlignGain);
  Vec3 forward = coll_cross(coll_unit(up), m.x_row);
  if (coll_length(up) < kPhysAlignMinLength || coll_length(forward) < kPhysAlignMinLength ||
      coll_dot(coll_unit(up), n) < -1.0f + kPhysAlignMinLength) {
    // Upside down against n, or the right row along the new up: no turn to follow.
    snap_upright(&m, n);
    o->phys.physics_flags |= PHYS_ALIGNED;
    return;
  }
  // The aligned flag stays unset here, so later calls keep turning until the difference reaches 0.
  m.z_row = coll_unit(up);
  m.y_row = coll_unit(forward);
  m.x_row = coll_cross(m.y_row, m.z_row);
}

// A nonzero override wins; otherwise the larger of the model's value and the reduced object
// radius: 0.4 and 0.6 give 0.6.
float phys_radius(const GameObject* o) {
  if (o->phys.radius_override != 0.0f) return o->phys.radius_override;
  float model = 0.0f;
  if (o->visual.type == G3D_INST_MODEL && o->visual.resource)
    model = static_cast<const Model*>(o->visual.resource)->extra[2];
  float swept = o->radius - kPhysGroundReachOffset;
  return model > swept ? model : swept;
}

// The highest vertex of the sector stands for the surface. The result is measured from the
// object's position and is negative when the object is above it; without a sector or vertices it
// is 0.
float phys_surface_height(const GameObject* o) {
  const Sector* s = o->sector;
  if (!s || !world_current || s->vertex_list_count <= 0) return 0.0f;
  float top = -INFINITY;
  for (int32_t i = 0; i < s->vertex_list_count; ++i) {
    int32_t v = s->vertex_list[i];
    if (v >= 0 && v < world_current->vertex_count && world_current->vertices[v].z > top) top = world_current->vertices[v].z;
  }
  return top - o->position.z;
}
