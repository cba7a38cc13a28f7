// Stand-ins for the projectile and pick-up handlers of the matrix: the default
// responses, and no response for a pick-up.
#include "engine/coll_handlers.h"
#include "engine/move_slide.h"

int weapon_proj_object_contact(GameObject* a, GameObject* b, Contact* contact, int32_t swapped) {
  return coll_object_response(a, b, contact, swapped);
}

int weapon_proj_face_contact(GameObject* mover, Face* face, Contact* contact) {
  return coll_surface_contact(mover, face, contact);
}

int pickup_contact(GameObject*, GameObject*, Contact*, int32_t) { return 0; }
