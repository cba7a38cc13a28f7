// Move-and-slide: an object swept by its displacement through a collision
// query, each contact handed to the class-pair matrix's handler or the class's
// face handler, sliding on for up to four passes; the carrying of riders by a
// moving or turning carrier; and the default contact responses. Objects move
// only through here. Main thread only.
#pragma once
#include <cstdint>

#include "engine/collision.h"
#include "g3d/matrix.h"
#include "g3d/vec3.h"

struct Face;
struct GameObject;

// The first plane met during the current move (one global: a nested move
// clears it and the outer move goes on with what the nested one left).
struct CollFirstPlane {
  int32_t set;
  Vec3 normal;
};
extern CollFirstPlane coll_first_plane;

// Moves the object along the unit direction for the length (flags are query
// flags; COLL_CARRIED: a rider being carried, not re-grounded); the distance
// travelled. A refused query leaves the object where it was and gives 0.
float coll_move_and_slide(GameObject* object, const Vec3* direction, float length, uint32_t flags);
// Turns the object in its own frame by the rotation, and its riders with it.
void coll_carry_children(GameObject* object, const Matrix34* rotation);
// A mover's new placement (its translation the target position); its riders
// are carried along and turned with it.
void coll_move_rotating(GameObject* object, const Matrix34* placement);

// Handlers of the matrix and the face-handler table; non-zero ends the pass.
int coll_surface_contact(GameObject* mover, Face* face, Contact* contact);
int coll_object_response(GameObject* a, GameObject* b, Contact* contact, int32_t swapped);
// a is of class 4 (a temporary object) and hits hard.
int coll_heavy_impact(GameObject* a, GameObject* b, Contact* contact, int32_t swapped);

// A physics body's velocity and frame displacement answer the plane (bounce,
// creases, falling damage); 1 when it was approaching the plane.
int coll_impact_velocity(GameObject* object, const Vec3* normal, float distance, int32_t no_fall_damage);
void coll_falling_damage(GameObject* object, float speed);
