// Drawing a beam: aimed at its target, or traced from its source along the
// source's facing through the coarse collision query, a precise ray against
// model objects, and reflections off mirror surfaces.
#include "engine/beams.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/script_hooks.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/library.h"
#include "g3d/matrix.h"
#include "g3d/anim_player.h"
#include "g3d/mesh_face.h"
#include "g3d/ray_cast.h"
#include "src/collision/coll_math.h"

namespace {

// No crossing contacts; a linked face is a portal when its link is open.
constexpr uint32_t kBeamQueryFlags = COLL_NO_CROSSINGS | COLL_OPEN_LINKS;

// What a segment ended on: at most one of object and face.
struct BeamHit {
  float reach;
  GameObject* object;
  Face* face;
  TextureSet* surface;
  Sector* sector;
  Vec3 normal;
};

// The precise ray against a model object the coarse pass met; its pose is
// evaluated at the object's placement once a frame.
bool hits_model(GameObject* object, const Vec3& origin, const Vec3& direction, BeamHit* hit) {
  SceneInstance* visual = &object->visual;
  if (visual->type != G3D_INST_MODEL || !visual->resource) return false;
  if (visual->frame_stamp != int32_t(g3d_frame_number)) {
    Matrix34 placement = object->orientation;
    placement.translation = object->position;
    g3d_anim_evaluate(visual, &placement);
  }
  MeshFace* polygon = nullptr;
  float distance = 0.0f;
  if (!g3d_ray_cast_instance(&origin, &direction, visual, &polygon, &distance)) return false;
  hit->reach = distance;
  hit->object = object;
  hit->surface = polygon->texture_set;
  hit->sector = object->sector;
  g3d_matrix_rotate_vec(&hit->normal, &polygon->normal, &object->orientation);
  return true;
}

// The nearest contact that is a hit, or none (the full reach).
// The query has no self: the class-pair matrix does not choose what a beam meets,
// and the source, met from inside, is passed over like any object the precise
// ray misses.
BeamHit first_hit(Sector* sector, const Vec3& origin, const Vec3& direction, float width) {
  BeamHit hit{BEAM_REACH, nullptr, nullptr, nullptr, sector, {0, 0, 0}};
  coll_query_begin(sector, nullptr, &origin, &direction, BEAM_REACH, width, kBeamQueryFlags);
  while (Contact* c = coll_query_next()) {
    if (c->kind & CONTACT_OBJECT) {
      if (c->object && hits_model(c->object, origin, direction, &hit)) break;
    } else if ((c->kind & CONTACT_SOLID) && c->face) {
      hit.reach = c->distance;
      hit.face = c->face;
      hit.surface = c->face->mesh_face.texture_set;
      hit.sector = c->face->sector;
      hit.normal = c->face->mesh_face.normal;
      break;
    }
  }
  coll_query_end();
  return hit;
}

}  // namespace

void beam_trace(Beam* beam) {
  World* world = world_current;
  GameObject* source = beam->beam_source;
  const int32_t id = beam->beam_id;
  Vec3 origin = source->position;
  Vec3 direction = coll_unit(source->orientation.y_row);
  Sector* sector = source->sector;
  for (int32_t segment = 0; segment < BEAM_MAX_SEGMENTS && sector; ++segment) {
    BeamHit hit = first_hit(sector, origin, direction, beam->beam_width);
    // A handler may create beams (the table moves) or clear this one.
    if (hit.object || hit.face) {
      if (hit.object) script_hooks.object_event(hit.object, source, kEventBeamHit);
      else script_hooks.face_event(hit.face, source, kEventBeamHit);
      beam = beam_find_by_id(world, id);
      if (!beam) return;
    }
    Vec3 end = coll_madd(origin, direction, hit.reach);
    beam_aim_basis(&origin, &end, &beam->beam_material, beam->beam_width);
    if (!(hit.object || hit.face) || !beam_is_mirror(hit.surface)) return;
    float k = std::fabs(coll_dot(hit.normal, direction));
    direction = coll_unit(coll_madd(direction, hit.normal, 2.0f * k));
    origin = end;
    sector = hit.sector;
  }
}

void beam_update(Beam* beam) {
  if (!beam || !beam->beam_source) return;
  if (beam->beam_target) {
    beam_aim_basis(&beam->beam_source->position, &beam->beam_target->position, &beam->beam_material,
                   beam->beam_width);
    return;
  }
  beam_trace(beam);
}
