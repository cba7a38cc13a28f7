// Steps of the portal renderer's frame shared between its files.
#pragma once
#include <cstdint>

#include "g3d/camera.h"

struct Face;
struct MeshFace;
struct GameObject;
struct Sector;
struct World;

// Object masks of the light gathering: objects with any of these give no light.
constexpr uint32_t kPortalWalkLightMask = 0x80012;
constexpr uint32_t kPortalNeighbourLightMask = 0x80002;

// The camera point in world space.
const Vec3& portal_eye();
// (eye - first corner) . normal: > 0 in front of the face.
float portal_face_side(const World* world, const Face* face);
// The face's corners in camera space, once a frame per face and per vertex.
void portal_face_to_camera(World* world, Face* face);
// The camera slot's sector, or the chase camera's target's sector.
Sector* portal_camera_sector();

void portal_traverse(Sector* sector, const Frustum* volume, float distance);
void portal_object_lights(const Sector* sector, uint32_t mask);
void portal_gather_neighbour_lights();
void portal_gather_sector_lights(Sector* sector, float distance, float carried);
void portal_light_vertices();
void portal_draw_sectors();
void portal_draw_deferred();

// Corner triples of the split of an n-corner face into n - 2 triangles, in
// its winding: (0, 1, n-1), (1, 2, n-1), (n-1, 2, n-2), (2, 3, n-2), ...
uint32_t portal_split_triangles(uint32_t n, uint32_t out[][3]);
// The current frame of the face's texture set shows a colour-keyed image.
bool portal_shows_keyed_image(const MeshFace& mesh);
