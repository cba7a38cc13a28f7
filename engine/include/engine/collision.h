// Collision queries: a sphere (or a point) swept from a start point along a
// unit direction through the sector it starts in and the sectors its portals
// lead to, gathering every face and object it meets; the caller takes the
// contacts nearest first. Queries nest as a stack of four levels; every begin is
// ended in the same function, after its contacts have been taken, and contacts
// stay valid until then. Also: the sector of a point, the clear line between
// two objects and the 12 x 12 matrix of contact handlers by the classes of two
// objects. Main thread only; nothing allocates.
#pragma once
#include <cstdint>

#include "engine/collision_narrow.h"
#include "g3d/vec3.h"

struct Face;
struct GameObject;
struct Mesh;
struct MeshFace;
struct Sector;

// Query flags (COLL_NO_MODELS and COLL_REACH are the narrow phase's). Bit 0x20,
// found in the chase camera's and clear line's words, does nothing.
constexpr uint32_t COLL_NO_OBJECTS = 0x1;
constexpr uint32_t COLL_NO_CROSSINGS = 0x2;
constexpr uint32_t COLL_PORTALS_ONLY = 0x4;      // no solid faces; every linked face is a portal
constexpr uint32_t COLL_OBJECTS_80 = 0x8;        // only objects whose flags have 0x80
constexpr uint32_t COLL_FLOORS = 0x10;           // only objects with flags 0x40, only floor faces solid
constexpr uint32_t COLL_CARRIED = 0x40;          // riders and carriers pass; a carried move
constexpr uint32_t COLL_OPEN_LINKS = 0x100;      // an open link is a portal whatever its flags
constexpr uint32_t COLL_PLAYER = 0x200;          // player-blocking links are solid
constexpr uint32_t COLL_NEIGHBOURS = 0x800;      // also objects behind collision links
constexpr uint32_t COLL_ONLY_OPEN = 0x1000;      // closed links are solid
constexpr uint32_t COLL_BLOCKERS = 0x2000;       // only class-7 objects

// Contact::kind
constexpr uint32_t CONTACT_OBJECT = 0x1;
constexpr uint32_t CONTACT_SOLID = 0x2;
constexpr uint32_t CONTACT_INTERIOR = 0x4;
constexpr uint32_t CONTACT_EDGE = 0x8;
constexpr uint32_t CONTACT_CORNER = 0x10;
constexpr uint32_t CONTACT_CROSSING = 0x20;  // the centre line passes a portal
constexpr uint32_t CONTACT_PORTAL = 0x40;    // a portal's plane within reach

// Face flags read here.
constexpr uint32_t FACE_FLOOR = 0x1;
constexpr uint32_t FACE_NO_FALL_DAMAGE = 0x80;
constexpr uint32_t FACE_HIT_SOUND_47 = 0x10000;
// Link flag: players meet it as a wall.
constexpr uint32_t LINK_PLAYER_WALL = 0x10;

struct Contact {
  uint32_t kind;
  GameObject* object;  // object contacts
  Face* face;          // face and portal contacts
  MeshFace* polygon;   // an object hit through its model
  Mesh* mesh;
  Vec3 normal;  // unit, back toward the mover; zero for portals
  float distance;
  uint32_t taken;
};

// A non-zero result ends the current slide pass at the contact. a is of the
// pair's first class and b of its second; swapped is 1 when b is the mover.
using CollContactHandler = int (*)(GameObject* a, GameObject* b, Contact* contact, int32_t swapped);
// Non-zero cuts the query's remaining length to the contact's distance.
using CollStopTest = int (*)(GameObject* mover, GameObject* other);
using CollFaceHandler = int (*)(GameObject* mover, Face* face, Contact* contact);

struct ClassPairHandler {
  CollContactHandler handler;
  CollStopTest stop_test;
  uint32_t swapped;  // 1 on the mirror of the cell as registered
};

constexpr int COLL_CLASSES = 12;
constexpr int COLL_LEVELS = 4;
constexpr int COLL_LEVEL_CONTACTS = 128;
constexpr int COLL_LEVEL_SECTORS = 64;

struct QueryLevel {
  int32_t contact_count;
  Contact contacts[COLL_LEVEL_CONTACTS];
  int32_t visited_count;
  Sector* visited[COLL_LEVEL_SECTORS];  // the start sector first
};

// Indexed by (class of the mover, class of the other).
extern ClassPairHandler coll_pairs[COLL_CLASSES][COLL_CLASSES];
// Per class of the mover; null means coll_surface_contact.
extern CollFaceHandler coll_touch_handlers[COLL_CLASSES];
extern QueryLevel coll_levels[COLL_LEVELS];
extern int32_t coll_level;  // the innermost open level; -1 when none
// Begins refused (a fifth level, or no sector) since the store was started.
extern uint32_t coll_refused_count;

// Fills the matrix and the face handlers; 1 on the first call, 0 when built.
int coll_init();
void coll_shutdown();
void coll_set_pair_handler(int32_t class_a, int32_t class_b, CollContactHandler handler, CollStopTest stop_test);
void coll_set_touch_handler(int32_t klass, CollFaceHandler handler);
// The face handler of the mover's class.
CollFaceHandler coll_face_handler(int32_t klass);

// Opens the next level and gathers it; returns the length, cut where a stop
// test cut it. With four levels open, or without a sector, no level opens:
// the refused query has no contacts, its end closes it, and the result is
// negative, which callers read as blocked.
float coll_query_begin(Sector* sector, GameObject* self, const Vec3* start, const Vec3* direction,
                       float length, float radius, uint32_t flags);
// The untaken contact nearest along the sweep (at equal distance a face
// interior before an edge or corner, else the first added); null when none.
Contact* coll_query_next();
void coll_query_end();
// Append to the innermost level; a full level drops them.
void coll_add_object_contact(GameObject* object, float distance, uint32_t kind, Mesh* mesh,
                             MeshFace* polygon, const Vec3* normal);
void coll_add_face_contact(Face* face, float distance, uint32_t kind, const Vec3* normal);
// One sector's objects and faces into the innermost level.
float coll_gather_objects(Sector* sector, GameObject* self, const Vec3* start, const Vec3* direction,
                          float length, float radius, uint32_t flags);
void coll_gather_faces(Sector* sector, const Vec3* start, const Vec3* direction, float length,
                       float radius, uint32_t flags);

// The sector holding b, walked from `sector`, which holds a; b is pulled back
// to where the walk met a wall. A refused query gives `sector` with b = a.
Sector* coll_find_sector(Sector* sector, const Vec3* a, Vec3* b, float radius);
// 1 when no class-7 object or face blocks the line from a's position to b's;
// respect_links 0 lets every open link through.
int coll_line_clear(GameObject* a, GameObject* b, int32_t respect_links);
