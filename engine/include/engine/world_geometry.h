// Sectors, faces and portal links: the convex cells of a level, the polygons
// that bound them and the doorways between them, with the small operations
// other modules and script natives call. Records of the world they belong to.
#pragma once
#include <cstdint>

#include "g3d/mesh_face.h"
#include "g3d/vec3.h"

struct ColorMap;
struct Frustum;
struct GameObject;
struct PortalLink;
struct SoundSample;
struct World;

// Sector::sector_flags
constexpr uint32_t SECTOR_LIQUID = 0x2;
constexpr uint32_t SECTOR_HOOKED = 0x4;  // enter, leave and first-sight events
constexpr uint32_t SECTOR_FALL_DIES = 0x40;
constexpr uint32_t SECTOR_LINKS_DISABLED = 0x80;
constexpr uint32_t SECTOR_HAS_BOX = 0x1000;
constexpr uint32_t SECTOR_SEEN = 0x4000;
constexpr uint32_t SECTOR_MARKED = 0x8000;

// Face::face_flags
constexpr uint32_t FACE_HOOKED = 0x2;  // use, touch, damage and contact events
constexpr uint32_t FACE_SOLID = 0x4;   // bounds its sector for collision
constexpr uint32_t FACE_SKY_LAYER = 0x200;
constexpr uint32_t FACE_SKY_PLANE = 0x400;
constexpr uint32_t FACE_MOVING = 0x800;
constexpr uint32_t FACE_CHANGED = 0x8000;

// MeshFace::flags of world faces
constexpr uint32_t FACE_MESH_TRANSLUCENT = 0x2;
constexpr uint32_t FACE_MESH_CLEARED = 0x4;  // never kept

// PortalLink::link_flags
constexpr uint32_t LINK_OPEN = 0x1;
constexpr uint32_t LINK_COLLISION = 0x2;  // followed by collision queries
constexpr uint32_t LINK_DISABLED = 0x20;  // was open
constexpr uint32_t LINK_OPAQUE = 0x80;    // cannot be seen through; set at load

struct Sector {
  int32_t index;
  float object_light;  // added to face_light for the objects in it
  float face_light;
  ColorMap* colormap;
  float tint[3];
  int32_t vertex_list_count;
  int32_t* vertex_list;
  int32_t face_count;
  Face* first_face;
  PortalLink* first_link;
  GameObject* first_object;
  uint32_t sector_flags;
  Vec3 centre;
  SoundSample* ambient_sample;
  float ambient_volume;
  float box[6];  // minimum x, y, z, maximum x, y, z; valid with SECTOR_HAS_BOX
  float extra[6];
  float radius;
  uint32_t frame_stamp;
  uint32_t walk_mark;
  Frustum* view_volume;
};

struct Face {
  int32_t index;
  uint32_t frame_stamp;
  Sector* sector;
  PortalLink* link;  // null for a wall
  uint32_t face_flags;
  MeshFace mesh_face;
  float* corner_levels;
  uint32_t touch_time;  // millisecond timer at its last touch event
};

struct PortalLink {
  uint32_t link_flags;
  Sector* destination;  // the sector of the partner's face
  Face* face;
  PortalLink* partner;
  PortalLink* next;  // next link of the same sector
  float attenuation;
};

// Faces remembered as changed since the faces were loaded.
constexpr int WORLD_CHANGED_FACES_MAX = 32;
extern int world_changed_face_count;
extern Face* world_changed_faces[WORLD_CHANGED_FACES_MAX];

int world_sector_parse_section(World* world, int reload);
int world_geometry_parse_faces(World* world);

int world_sector_alloc(World* world, int32_t count);
// Renumbers and clears each sector's vertex list, face run and object list.
void world_sector_number(World* world);
void world_sector_free_all(World* world);
int world_face_alloc(World* world, int32_t count);
int world_link_alloc(World* world, int32_t count);
// Faces with their index, corner and level arrays, and the links; the
// changed-face count empties.
void world_face_free_all(World* world);

// A sector of world_current.
bool world_sector_valid(const Sector* sector);
bool world_face_valid(const Face* face);
// Every face has an owning sector (true without faces).
bool world_faces_check(const World* world);

// Open links of the sector's own list become disabled; its partners stay open.
void world_sector_disable_links(Sector* sector);
void world_sector_enable_links(Sector* sector);
void world_link_disable(PortalLink* link);
void world_link_enable(PortalLink* link);

// With on: sets SECTOR_MARKED and returns the sector; without: null, unchanged.
Sector* world_sector_mark(Sector* sector, bool on);

// The mean of the face's corners, moved a little along its normal when that
// is not inside the face's sector; whether the point given lies inside it.
bool world_face_centre(const Face* face, Vec3* point);

// A hooked face gets the damage event with the object, amount and kind.
void world_face_damage(Face* face, GameObject* object, float amount, int32_t kind);
// Sets FACE_CHANGED and remembers the face while fewer than 32 are; the count.
int world_face_queue_change(Face* face);
