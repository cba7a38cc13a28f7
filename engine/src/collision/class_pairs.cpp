// The class-pair matrix and the face-handler table, built once at engine init.
#include <cstring>

#include "engine/coll_handlers.h"
#include "engine/collision.h"
#include "engine/game_object.h"
#include "engine/move_slide.h"

// Keeps two tables that choose the function answering a contact: one by the classes of two
// objects, one by the mover's class for faces. coll_init clears both and fills in the defaults, so
// handlers of one's own have to be set after it.
ClassPairHandler coll_pairs[COLL_CLASSES][COLL_CLASSES];
CollFaceHandler coll_touch_handlers[COLL_CLASSES];

namespace {

bool built = false;

bool valid_class(int32_t klass) { return klass >= 0 && klass < COLL_CLASSES; }

}  // namespace

int coll_init() {
  if (built) return 0;
  std::memset(coll_pairs, 0, sizeof(coll_pairs));
  std::memset(coll_touch_handlers, 0, sizeof(coll_touch_handlers));
  struct Pair {
    int32_t a, b;
    CollContactHandler handler;
  };
  // Each pair is listed once, in the order its handler expects the two objects.
  const Pair pairs[] = {
      {OBJ_CLASS_CREATURE, OBJ_CLASS_CREATURE, obj_actor_object_contact},
      {OBJ_CLASS_CREATURE, OBJ_CLASS_PLAYER, obj_actor_object_contact},
      {OBJ_CLASS_CREATURE, OBJ_CLASS_BLOCKER, obj_actor_object_contact},
      {OBJ_CLASS_PLAYER, OBJ_CLASS_PLAYER, coll_object_response},
      {OBJ_CLASS_PLAYER, OBJ_CLASS_BLOCKER, coll_object_response},
      {OBJ_CLASS_TEMPORARY, OBJ_CLASS_TEMPORARY, coll_object_response},
      {OBJ_CLASS_TEMPORARY, OBJ_CLASS_CREATURE, coll_heavy_impact},
      {OBJ_CLASS_TEMPORARY, OBJ_CLASS_PLAYER, coll_heavy_impact},
      {OBJ_CLASS_PROJECTILE, OBJ_CLASS_CREATURE, weapon_proj_object_contact},
      {OBJ_CLASS_PROJECTILE, OBJ_CLASS_PLAYER, weapon_proj_object_contact},
      {OBJ_CLASS_PROJECTILE, OBJ_CLASS_TEMPORARY, weapon_proj_object_contact},
      {OBJ_CLASS_PROJECTILE, OBJ_CLASS_BLOCKER, weapon_proj_object_contact},
      {OBJ_CLASS_PICKUP, OBJ_CLASS_PLAYER, pickup_contact},
  };
  for (const Pair& p : pairs) coll_set_pair_handler(p.a, p.b, p.handler, nullptr);
  coll_set_touch_handler(OBJ_CLASS_CREATURE, obj_actor_face_contact);
  coll_set_touch_handler(OBJ_CLASS_PROJECTILE, weapon_proj_face_contact);
  built = true;
  return 1;
}

// The tables keep their entries; lowering the flag lets the next coll_init clear and refill them.
void coll_shutdown() { built = false; }

void coll_set_pair_handler(int32_t class_a, int32_t class_b, CollContactHandler handler, CollStopTest stop_test) {
  if (!valid_class(class_a) || !valid_class(class_b)) return;
  coll_pairs[class_a][class_b] = ClassPairHandler{handler, stop_test, 0};
  // The mirrored entry carries a 1 to tell the handler its objects are swapped: pickup against
  // player stores 0, player against pickup 1. A class paired with itself must skip this, or the 1
  // would overwrite its own entry.
  if (class_a != class_b) coll_pairs[class_b][class_a] = ClassPairHandler{handler, stop_test, 1};
}

void coll_set_touch_handler(int32_t klass, CollFaceHandler handler) {
  if (valid_class(klass)) coll_touch_handlers[klass] = handler;
}

CollFaceHandler coll_face_handler(int32_t klass) {
  CollFaceHandler handler = valid_class(klass) ? coll_touch_handlers[klass] : nullptr;
  // A class out of range and one without a handler both get the default surface response.
  return handler ? handler : coll_surface_contact;
}
