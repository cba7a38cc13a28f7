// The contact handlers that the class-pair matrix and the face-handler table
// name for creatures (actors), projectiles (weapons) and pick-ups.
#pragma once
#include <cstdint>

struct Contact;
struct Face;
struct GameObject;

int obj_actor_object_contact(GameObject* a, GameObject* b, Contact* contact, int32_t swapped);
int obj_actor_face_contact(GameObject* mover, Face* face, Contact* contact);
int weapon_proj_object_contact(GameObject* a, GameObject* b, Contact* contact, int32_t swapped);
int weapon_proj_face_contact(GameObject* mover, Face* face, Contact* contact);
int pickup_contact(GameObject* a, GameObject* b, Contact* contact, int32_t swapped);
