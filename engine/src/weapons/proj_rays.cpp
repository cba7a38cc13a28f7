// Instant rays: one query along the projectile's line, the first solid
// contact hit, trail objects laid along it, straight or wandering.
#include <algorithm>

#include "../collision/coll_math.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/object_entries.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/weapons.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"
#include "platform/random.h"
#include "weapon_private.h"

namespace {

// Resolves a ray projectile within a single call. The query first fills a RayHit with the nearest
// non-crossing contact and the sectors entered on the way; the trail, damage, push and impact
// object are then all worked out from that record. The projectile is destroyed at the end whether
// or not it hit something. The trail helpers need the recorded crossings or a point lookup because
// each spawned object must be given the sector it lies in.
constexpr int kMaxCrossings = 16;

struct RayHit {
  GameObject* object;
  Face* face;
  float distance;
  Sector* sector;  // where the hit lies
  // Sectors entered along the ray and the distance each begins at.
  int32_t crossing_count;
  float crossing_at[kMaxCrossings];
  Sector* crossing_sector[kMaxCrossings];
};

float random_fraction() { return float(sys_rand()) * kRandomScale; }

Sector* sector_at(const RayHit& hit, Sector* first, float distance) {
  Sector* s = first;
  // Stopping at the first farther crossing relies on the distances being in ascending order. With
  // crossings at 3 and 8, a distance of 5 yields the sector entered at 3.
  for (int32_t i = 0; i < hit.crossing_count && hit.crossing_at[i] <= distance; ++i) s = hit.crossing_sector[i];
  return s;
}

bool lays_trail(const GameObject* p) {
  const ObjProjectile& pr = p->projectile;
  return (pr.class_flags & PROJ_TRAIL) && pr.trail_template && pr.trail_spacing > 0.0f;
}

void straight_trail(GameObject* p, const RayHit& hit, const Vec3& start, const Vec3& forward) {
  const ObjProjectile& pr = p->projectile;
  // Counting from 1 leaves the start point empty, and the strict test leaves the hit point empty:
  // spacing 2 and distance 7 place objects at 2, 4 and 6.
  for (int32_t i = 1; i <= kWeaponTrailMax && pr.trail_spacing * float(i) < hit.distance; ++i) {
    float s = pr.trail_spacing * float(i);
    Vec3 at = coll_madd(start, forward, s);
    obj_spawn(pr.trail_template, &at, &p->orientation, sector_at(hit, p->sector, s), nullptr);
  }
}

// Walks in steps of trail_spacing, changing heading at each one. Unlike the straight trail it lays
// its first object at the start point. Progress is measured along the ray, so sideways wandering
// does not count towards the hit distance, and kWeaponTrailMax bounds the loop.
void jagged_trail(GameObject* p, const RayHit& hit, const Vec3& start, const Vec3& forward) {
  const ObjProjectile& pr = p->projectile;
  Vec3 current = start;
  Matrix34 r = p->orientation;
  Sector* sector = p->sector;
  for (int32_t i = 0; i < kWeaponTrailMax; ++i) {
    float along = coll_dot(coll_sub(current, start), forward);
    if (!(along < hit.distance)) break;
    Vec3 foot = coll_madd(start, forward, along);
    Vec3 back = coll_sub(foot, current);
    if (coll_length(back) > pr.jag_tolerance) {
      float w = random_fraction() * kWeaponJagWeight;
      // Beyond the tolerance the heading is blended back towards the line: a weight of 0.25 gives
      // a quarter inward and three quarters forward.
      Vec3 d = coll_add(coll_scale(coll_unit(back), w), coll_scale(forward, 1.0f - w));
      g3d_matrix_from_direction(&r, &d);
    } else {
      auto turn = [&] { return (random_fraction() * 2.0f - 1.0f) * pr.jag_angle; };
      const Vec3 angles{turn(), turn(), turn()};
      g3d_matrix_rotate_local(&r, &angles);
      // A heading that has turned backwards is reset to the projectile's own, since it would lead
      // away from the hit.
      if (coll_dot(r.y_row, forward) < 0.0f) r = p->orientation;
    }
    r.translation = Vec3{0, 0, 0};
    // Once the lookup yields no sector it stays null, so the walk goes on but lays nothing more.
    sector = sector ? obj_entries.sector_of_point(sector, &current) : nullptr;
    if (sector) obj_spawn(pr.trail_template, &current, &r, sector, nullptr);
    Vec3 step;
    const Vec3 ahead{0.0f, pr.trail_spacing, 0.0f};
    g3d_matrix_rotate_vec(&step, &ahead, &r);
    current = coll_add(current, step);
  }
}

}  // namespace

void weapon_proj_ray(GameObject* p, int32_t jagged) {
  ObjProjectile& pr = p->projectile;
  Vec3 start = p->position;
  Vec3 forward = coll_unit(p->orientation.y_row);
  RayHit hit{};
  // The full range stands in as the hit distance, so a ray that meets nothing still gets a whole
  // trail.
  hit.distance = pr.range;
  hit.sector = p->sector;
  if (coll_query_begin(p->sector, p, &start, &forward, pr.range, p->radius, 0) >= 0.0f) {
    while (Contact* c = coll_query_next()) {
      if (c->kind == CONTACT_CROSSING) {
        hit.sector = c->face->link->destination;
        // Crossings past the sixteenth still update hit.sector for the impact, but trail objects
        // beyond them use the last recorded sector.
        if (hit.crossing_count < kMaxCrossings) {
          hit.crossing_at[hit.crossing_count] = c->distance;
          hit.crossing_sector[hit.crossing_count++] = hit.sector;
        }
        continue;
      }
      hit.distance = c->distance;
      if (c->kind & CONTACT_OBJECT) hit.object = c->object;
      else hit.face = c->face;
      break;
    }
  }
  coll_query_end();
  if (lays_trail(p)) {
    if (jagged) jagged_trail(p, hit, start, forward);
    else straight_trail(p, hit, start, forward);
  }
  if (hit.object || hit.face) {
    float power = pr.power;
    // Here decay is per unit of distance, not per second: power 50, decay 0.5 and distance 60 give
    // 20, which a floor of 25 raises to 25.
    if (pr.class_flags & PROJ_DECAYS) power = std::max(pr.power - pr.power_decay * hit.distance, pr.power_floor);
    if (hit.object) {
      GameObject* o = hit.object;
      obj_damage(o, p, power, pr.damage_kind);
      // The damage just dealt may have freed the object, so its class is checked before the
      // impulse.
      if (pr.push != 0.0f && o->motion_kind == OBJ_MOTION_PHYSICS && o->klass != OBJ_CLASS_FREE) {
        Vec3 impulse = coll_scale(forward, pr.push);
        phys_apply_impulse(o, &impulse);
      }
    } else {
      world_face_damage(hit.face, p, power, pr.damage_kind);
    }
    if (pr.impact_template) {
      Vec3 at = coll_madd(start, forward, hit.distance);
      obj_spawn(pr.impact_template, &at, nullptr, hit.sector, nullptr);
    }
  }
  obj_destroy(p);
}
