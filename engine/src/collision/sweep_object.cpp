// A sweep against another object: its bounding sphere of radius `height`, and
// when either of the two collides through its model, the polygons of the
// model of the one whose model is tested (in that model's space).
#include "coll_math.h"
#include "engine/collision_narrow.h"
#include "engine/game_object.h"
#include "g3d/matrix.h"
#include "g3d/model.h"

namespace {

constexpr int32_t kGroupMesh = 3;

// A null object counts as not mesh shaped, so self may be null.
bool mesh_shaped(const GameObject* o) { return o && o->group == kGroupMesh; }

bool has_model(const GameObject* o) {
  const SceneInstance& v = o->visual;
  if (v.type != G3D_INST_MODEL || !v.resource) return false;
  const Model* model = static_cast<const Model*>(v.resource);
  return model->mesh_set_count > 0 && model->mesh_sets[0].mesh_count > 0;
}

}  // namespace

// The sphere test comes first and rejects cheaply; only when it hits are polygons tried. Returns 0
// on a miss, and otherwise COLL_HIT_OBJECT, combined with the mesh sweep's kind when a model was
// tested.
int coll_sweep_mesh_object(const GameObject* self, const Vec3* start, const Vec3* direction, float length,
                           float r, const GameObject* object, uint32_t flags, float* distance, Mesh** mesh,
                           MeshFace** polygon, Vec3* normal) {
  bool use_model = !(flags & COLL_NO_MODELS) && (mesh_shaped(object) || mesh_shaped(self));
  float t;
  if (!coll_sweep_sphere(start, direction, length, r, &object->position, object->height, &t, use_model, flags))
    return 0;
  // Self's model is tested when the object is not mesh shaped, or when both are and the object is
  // not the larger. Two mesh objects of height 2 therefore use self's model.
  bool reversed = !mesh_shaped(object) || (mesh_shaped(self) && !(object->height > self->height));
  const GameObject* target = reversed ? self : object;
  if (!use_model || !target || !has_model(target)) {
    *normal = coll_unit(coll_sub(coll_madd(*start, *direction, t), object->position));
    *distance = t;
    return COLL_HIT_OBJECT;
  }
  Matrix34 placement = target->orientation;
  placement.translation = target->position;
  Matrix34 inverse;
  g3d_matrix_invert_rigid(&inverse, &placement);
  // Reversed, self stands still and the object's sphere comes towards it along the opposite
  // direction. The relative motion is the same, so the hit distance needs no conversion.
  Vec3 from = reversed ? object->position : *start;
  Vec3 along = reversed ? coll_scale(*direction, -1.0f) : *direction;
  float sphere = reversed ? object->height : r;
  Vec3 local_from, local_along, local_normal;
  g3d_matrix_transform_point(&local_from, &from, &inverse);
  // Directions are only rotated; the point above takes the translation too.
  g3d_matrix_rotate_vec(&local_along, &along, &inverse);
  float hit;
  int kind = coll_sweep_mesh(&local_from, &local_along, length, sphere, &target->visual, &hit, polygon, mesh,
                             &local_normal);
  // Touching the bounding sphere but no polygon is a miss.
  if (!kind) return 0;
  g3d_matrix_rotate_vec(normal, &local_normal, &placement);
  // The normal came from self's polygon, so it is flipped to face the way a normal of the object
  // would.
  if (reversed) *normal = coll_scale(*normal, -1.0f);
  *distance = hit;
  return kind | COLL_HIT_OBJECT;
}
