// Explosions: set-up, the fuse and glow each frame, the blast and its debris,
// and their property keys.
#include <algorithm>
#include <cmath>

#include "../collision/coll_math.h"
#include "engine/ai_senses.h"
#include "engine/animators.h"
#include "engine/collision.h"
#include "engine/defs_template.h"
#include "engine/game_object.h"
#include "engine/object_keys.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/pickups.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/matrix.h"
#include "g3d/sprite.h"
#include "g3d/texture_set.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace {

// Runs an explosion from set-up to blast. blast_init stores the full lifetime, and blast_update
// compares the remaining lifetime with fuse_point, fires blast_explode once and drives the glow.
// blast_explode first gathers the objects and faces in reach, then pushes and damages them with a
// strength that falls with distance, and finally spawns the debris. The parsed keys fill the same
// fields and switch on the flags that make these steps run.
constexpr uint32_t kBlastQueryFlags = COLL_REACH | COLL_NO_MODELS | COLL_NO_CROSSINGS;
constexpr uint32_t kFramesOnce = 0x200000;
constexpr uint32_t kPhysPushable = 0x4000;
constexpr Vec3 kBlastDirection{0.0f, 0.0f, 1.0f};

// One thing in reach of the blast. Either object or face is set and the other is null; hit_targets
// tells them apart by face.
struct BlastTarget {
  GameObject* object;
  Face* face;
  float distance;
  Vec3 normal;
};

float random_angle() { return float(sys_rand()) * kRandomScale * 360.0f; }

float falloff(float distance, float radius) {
  // Falls with the square of the distance: at 5 of a radius of 10 the result is 0.75. A large
  // object's centre can lie beyond the radius; at 12 of 10 the sum is -0.44 and the floor applies.
  // The radius must not be 0, which blast_explode checks.
  float q = distance / radius;
  float f = 1.0f - q * q;
  if (f < kBlastFalloffFloor) f = kBlastFalloffFloor;
  return std::min(f, 1.0f);
}

int32_t sprite_frames(const GameObject* e) {
  if (e->visual.type != G3D_INST_SPRITE || !e->visual.resource) return 0;
  const TextureSet* set = static_cast<const SpriteDef*>(e->visual.resource)->face.texture_set;
  return set ? int32_t(set->frame_count) : 0;
}

bool spared(const GameObject* e, const GameObject* o) {
  // The serial is compared as well as the pointer, so a different object now at the parent's
  // address is not spared.
  return (e->explosion.class_flags & BLAST_SPARES_PARENT) && o == e->parent && o->serial == e->parent_serial;
}

void hit_targets(GameObject* e, BlastTarget* targets, int32_t count) {
  const ObjExplosion& x = e->explosion;
  for (int32_t i = 0; i < count; ++i) {
    float f = falloff(targets[i].distance, x.blast_radius);
    if (targets[i].face) {
      world_face_damage(targets[i].face, e, f * x.blast_damage, x.damage_kind);
      continue;
    }
    GameObject* o = targets[i].object;
    // Damage to an earlier target may have freed this one, hence the class test for each object.
    // Faces are hit without the clear-line test.
    if (o->klass == OBJ_CLASS_FREE || spared(e, o) || !coll_line_clear(e, o, 1)) continue;
    if (x.blast_push != 0.0f && o->motion_kind == OBJ_MOTION_PHYSICS && (o->phys.physics_flags & kPhysPushable)) {
      // The push goes against the contact normal and comes before the damage, which can destroy
      // the object.
      Vec3 impulse = coll_scale(targets[i].normal, -(f * x.blast_push));
      phys_apply_impulse(o, &impulse);
    }
    if (x.blast_damage != 0.0f) obj_damage(o, e, f * x.blast_damage, x.damage_kind);
  }
}

}  // namespace

void blast_init(GameObject* e) {
  ObjExplosion& x = e->explosion;
  x.fuse_length = e->lifetime;
  if (x.class_flags & BLAST_PLAYS_FRAMES) {
    int32_t frames = sprite_frames(e);
    // Fewer than two frames leave nothing to play, and a zero lifetime would divide by zero below.
    // Otherwise the frames are spread over the whole life: 8 frames in 400 ms give 0.02 before
    // scaling.
    if (frames < 2 || x.fuse_length == 0) x.class_flags &= ~BLAST_PLAYS_FRAMES;
    else animator_object_frames(e, float(frames) / float(x.fuse_length) * kBlastFramesPerMs, kFramesOnce);
  }
  if (x.class_flags & BLAST_RANDOM_ROLL) {
    const Vec3 roll{0.0f, 0.0f, random_angle()};
    g3d_matrix_rotate_parent(&e->orientation, &roll);
    e->orientation.translation = Vec3{0, 0, 0};
  }
}

void blast_update(GameObject* e) {
  ObjExplosion& x = e->explosion;
  // lifetime counts down, so fuse_point is the time left at the blast, not the time since the
  // start. Clearing BLAST_ARMED keeps later frames from firing again.
  if ((x.class_flags & BLAST_ARMED) && e->lifetime <= x.fuse_point) {
    x.class_flags &= ~BLAST_ARMED;
    blast_explode(e);
  }
  if ((x.class_flags & BLAST_GLOWS) && (e->flags & OBJ_LIGHT)) {
    float r;
    // The glow rises from 0 to 1 until the fuse point and falls back to 0 at the end. With a
    // length of 1000 and a fuse point of 400, both 700 and 200 left give 0.5. The else branch has
    // more time left than fuse_point, so its divisor is not 0 while lifetime is within
    // fuse_length.
    if (x.fuse_point >= e->lifetime) r = x.fuse_point > 0 ? float(e->lifetime) / float(x.fuse_point) : 0.0f;
    else r = float(x.fuse_length - e->lifetime) / float(x.fuse_length - x.fuse_point);
    e->light_radius = e->light_radius_base + x.glow_amount * r;
  }
}

void blast_explode(GameObject* e) {
  const ObjExplosion& x = e->explosion;
  float radius = x.blast_radius;
  if (radius > 0.0f && (x.blast_damage > 0.0f || x.blast_push > 0.0f) && e->sector) {
    noise_emit(e->sector, &e->position, NOISE_ALARM, kBlastLoudness, e);
    BlastTarget targets[COLL_LEVEL_CONTACTS];
    int32_t count = 0;
    if (coll_query_begin(e->sector, nullptr, &e->position, &kBlastDirection, 0.0f, radius, kBlastQueryFlags) >= 0.0f) {
      while (Contact* c = coll_query_next()) {
        // Contacts beyond the size of the array are dropped, while the loop still runs the query
        // to its end.
        if (c->object == e || count >= COLL_LEVEL_CONTACTS) continue;
        BlastTarget& t = targets[count++];
        t = BlastTarget{c->object, nullptr, 0.0f, c->normal};
        if (c->kind & CONTACT_OBJECT) {
          t.distance = coll_length(coll_sub(c->object->position, e->position));
          continue;
        }
        t.object = nullptr;
        t.face = c->face;
        const MeshFace& m = c->face->mesh_face;
        const Vec3& corner = world_current->vertices[m.vertex_indices[0]];
        // A face is measured by the distance to its plane, for which any corner will do, and an
        // object by its position.
        t.distance = std::fabs(coll_dot(coll_sub(e->position, corner), m.normal));
      }
    }
    coll_query_end();
    // Targets are hit after the query has ended, because damage can destroy objects and spawn
    // others.
    hit_targets(e, targets, count);
  }
  // Debris appears even when the blast has no radius, damage or push.
  for (GameObject* debris : x.debris_templates) {
    if (!debris) continue;
    Vec3 angles{random_angle(), random_angle(), random_angle()};
    Matrix34 orientation;
    g3d_matrix_from_euler(&orientation, &angles);
    orientation.translation = Vec3{0, 0, 0};
    obj_spawn(debris, &e->position, &orientation, e->sector, nullptr);
  }
}

int blast_parse_keys(const char* value, GameObject* o, int32_t key) {
  ObjExplosion& x = o->explosion;
  int32_t i;
  float r;
  switch (key) {
    case OBJ_KEY_CLASS_FLAGS:
      if (!obj_value_int(value, &i)) return 0;
      // Replaces the whole word, so flags switched on by earlier keys such as damage or glow are
      // lost unless the value contains them.
      x.class_flags = uint32_t(i);
      return 1;
    case OBJ_KEY_DAMAGE:
      if (!obj_value_real(value, &x.blast_damage)) return 0;
      x.class_flags |= BLAST_ARMED | BLAST_DAMAGES;
      return 1;
    case OBJ_KEY_DAMAGE_KIND:
      return obj_value_int(value, &x.damage_kind) ? 1 : 0;
    case OBJ_KEY_FUSE: {
      if (!obj_value_real(value, &r)) return 0;
      double ms = double(r) * kBlastMsPerSecond;
      // Negative and NaN times give 0, and the cap keeps the conversion in range. At 1000 ms per
      // second, 1.5 becomes 1500.
      x.fuse_point = ms > 0.0 ? uint32_t(rnd_floor(std::min(ms, 2147483647.0))) : 0u;
      x.class_flags |= BLAST_ARMED;
      return 1;
    }
    case OBJ_KEY_PUSH:
      if (!obj_value_real(value, &x.blast_push)) return 0;
      x.class_flags |= BLAST_ARMED;
      return 1;
    case OBJ_KEY_GLOW:
      if (!obj_value_real(value, &x.glow_amount)) return 0;
      x.class_flags |= BLAST_GLOWS;
      return 1;
    case OBJ_KEY_RANGE:
      if (!obj_value_real(value, &x.blast_radius)) return 0;
      x.class_flags |= BLAST_ARMED;
      return 1;
    case OBJ_KEY_BLAST:
      return obj_value_reals(value, x.blast_values, 3) ? 1 : 0;
    case OBJ_KEY_DEBRIS: {
      GameObject* t = defs_template_get(value);
      if (!t) return 0;
      for (GameObject*& slot : x.debris_templates)
        if (!slot) {
          // Takes the first free slot. With none free the template is dropped, though the key
          // still counts as handled.
          slot = t;
          break;
        }
      return 1;
    }
    default:
      return 0;
  }
}
