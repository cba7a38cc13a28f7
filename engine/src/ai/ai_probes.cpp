// Ground probes ahead of and beside a walking creature, and the view-cone
// search through see-through portals.
#include "../collision/coll_math.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/collision.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/world_geometry.h"
#include "g3d/trig.h"
#include "src/render/portal_private.h"

namespace {

// Two kinds of query for creatures. The probes cast a sphere down from a point and tell whether
// there is ground to stand on and whether it differs from the present one; ai_probe_ahead first
// finds the sector by moving from the creature to the point, while ai_probe_side takes it from the
// caller. ai_cone_search walks from sector to sector through open portals and gathers objects
// inside a view cone, using frame stamps to visit a sector once.
constexpr uint32_t kProbeFlags = COLL_NO_CROSSINGS | COLL_BLOCKERS;
constexpr uint32_t kFaceNoWay = 0x8;
constexpr uint32_t kObjectWalkable = 0x40;
constexpr uint32_t kConcealed = OBJ_DYING | OBJ_DEAD | OBJ_HIDDEN;

// Returns 0 for no usable ground, 1 for a floor or walkable object and 2 for another face.
// other_ground becomes 0 only when the hit is what the creature stands on.
int32_t probe_from(AiController* c, const Vec3* point, Sector* sector, int32_t* other_ground) {
  if (other_ground) *other_ground = 1;
  GameObject* o = c->object;
  if (!sector) return 0;
  const Vec3 down{0.0f, 0.0f, -1.0f};
  float length = phys_radius(o) + c->profile->probe_height;
  int32_t result = 0;
  int32_t other = 1;
  if (coll_query_begin(sector, o, point, &down, length, o->radius * kAiProbeRadiusFactor, kProbeFlags) >= 0.0f) {
    if (Contact* hit = coll_query_next()) {
      if (hit->kind & CONTACT_OBJECT) {
        if (hit->object->flags & kObjectWalkable) {
          result = 1;
          other = o->carrier == hit->object ? 0 : 1;
        }
      } else if (!(hit->face->face_flags & kFaceNoWay)) {
        result = (hit->face->face_flags & FACE_FLOOR) ? 1 : 2;
        other = (o->contact_kind & OBJ_ON_FACE) && o->carrier == hit->face ? 0 : 1;
      }
    }
  }
  // Reached whether or not the query hit anything, so each begin is matched by an end.
  coll_query_end();
  if (other_ground) *other_ground = other;
  return result;
}

bool see_through(const PortalLink* link) {
  if (!(link->link_flags & LINK_OPEN) || !link->face) return false;
  const MeshFace& mesh = link->face->mesh_face;
  if (!mesh.texture_set || mesh.draw_mode == 0 || (mesh.flags & FACE_MESH_TRANSLUCENT)) return true;
  return portal_shows_keyed_image(mesh);
}

struct ConeSearch {
  const Matrix34* view;
  float sh, sv;
  int32_t capacity;
  GameObject** results;
  uint32_t mask;
  float reach;
  int32_t found;
  int32_t visited;
};

void search(ConeSearch& q, Sector* s, float travelled) {
  // The stamp stops portal loops from running for ever, and the visit limit bounds both work and
  // recursion depth.
  if (s->frame_stamp == eng_frame_stamp || q.visited >= kAiConeSectorsMax) return;
  s->frame_stamp = eng_frame_stamp;
  ++q.visited;
  const Matrix34& v = *q.view;
  for (GameObject* o = s->first_object; o && q.found < q.capacity; o = o->sector_next) {
    // The class is checked against 32 first, because a shift by 32 or more is undefined.
    if (uint32_t(o->klass) >= 32 || !(q.mask & (1u << o->klass)) || (o->flags & kConcealed)) continue;
    Vec3 d = coll_unit(coll_sub(o->position, v.translation));
    // The two products are sines of the sideways and vertical angles. They are equal in front and
    // behind, so the third test drops what is behind.
    if (std::fabs(coll_dot(v.x_row, d)) <= q.sh && std::fabs(coll_dot(v.z_row, d)) <= q.sv &&
        coll_dot(v.y_row, d) >= 0.0f)
      q.results[q.found++] = o;
  }
  // Tested after the objects were gathered: with reach 10 and portals losing 6 each, the sector at
  // 12 is still searched but its portals are not followed.
  if (travelled > q.reach) return;
  for (PortalLink* link = s->first_link; link; link = link->next) {
    if (!link->destination || !see_through(link)) continue;
    // Only portals whose normal points against the view are followed.
    if (coll_dot(v.y_row, link->face->mesh_face.normal) >= 0.0f) continue;
    float loss = link->attenuation + (link->partner ? link->partner->attenuation : 0.0f);
    search(q, link->destination, travelled + loss);
  }
}

}  // namespace

int32_t ai_probe_ahead(AiController* c, const Vec3* point, int32_t* other_ground) {
  GameObject* o = c->object;
  if (!o->sector) return probe_from(c, point, nullptr, other_ground);
  Vec3 b = *point;
  Sector* s = coll_find_sector(o->sector, &o->position, &b, 0.0f);
  // A wall between the creature and the point: nothing holds the point.
  if (b.x != point->x || b.y != point->y || b.z != point->z) s = nullptr;
  return probe_from(c, point, s, other_ground);
}

int32_t ai_probe_side(AiController* c, const Vec3* point, Sector* sector, int32_t* other_ground) {
  return probe_from(c, point, sector, other_ground);
}

int32_t ai_cone_search(Sector* sector, const Matrix34* view, float h, float v, int32_t capacity, GameObject** results,
                       uint32_t class_mask, float reach) {
  // The negated comparisons also refuse angles that are not numbers.
  if (!sector || !view || !results || !(h >= 0.0f) || !(v >= 0.0f) || capacity <= 0) return 0;
  float unused, sh, sv;
  // The cosine of 90 - h/2 equals the sine of h/2: for h of 90 degrees sh is about 0.71, so the
  // cone reaches 45 degrees to each side.
  g3d_sin_cos(90.0f - h * 0.5f, &unused, &sh);
  g3d_sin_cos(90.0f - v * 0.5f, &unused, &sv);
  // A fresh stamp is needed first; otherwise sectors stamped earlier in the frame would be
  // skipped.
  eng_next_frame_stamp();
  ConeSearch q{view, sh, sv, capacity, results, class_mask, reach, 0, 0};
  search(q, sector, 0.0f);
  return q.found;
}
