// The geometric tests under the collision queries: a sphere of radius r whose
// centre moves from P along the unit direction D for the length L, against a
// plane, a convex polygon (a world face's or a model mesh's MeshFace, corners
// indexing `vertices`, counter-clockwise seen from the side the normal points
// to), its edges and corners, another sphere and a model's meshes; and a
// sphere inside a sector. Distances are world units along D; nothing
// allocates. Of the query flags only COLL_REACH and COLL_NO_MODELS act here.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct GameObject;
struct Mesh;
struct MeshFace;
struct SceneInstance;
struct Sector;

// Query flags read by the narrow phase.
constexpr uint32_t COLL_NO_MODELS = 0x80;  // objects are spheres even when mesh-shaped
constexpr uint32_t COLL_REACH = 0x400;     // overlaps report the centre distance

// Polygon results; object sweeps add COLL_HIT_OBJECT.
constexpr int COLL_HIT_OBJECT = 0x1;
constexpr int COLL_HIT_INTERIOR = 0x4;
constexpr int COLL_HIT_EDGE = 0x8;
constexpr int COLL_HIT_CORNER = 0x10;

// 1 when the sphere lies inside the sector of world_current: inside its inner
// box shrunk by r at once, else at least r in front of every solid face and
// every face whose link collision follows.
int coll_point_in_sector(const Vec3* point, float r, const Sector* sector);

// Contact when the sphere, starting in front of the plane, reaches it within L
// while approaching it; an overlap at the start touches at 0 (COLL_REACH: at
// the centre's distance from the plane).
int coll_sweep_plane(const Vec3* start, const Vec3* direction, float length, float r,
                     const Vec3* normal, const Vec3* plane_point, float* distance, uint32_t flags);
// 0 or COLL_HIT_INTERIOR: the plane test, and for r = 0 the crossing point
// inside the outline (for r > 0 the plane alone decides).
int coll_sweep_polygon(const Vec3* start, const Vec3* direction, float length, float r,
                       const MeshFace* polygon, const Vec3* vertices, float* distance, uint32_t flags);
// 0 or the feature touched; the normal points back toward the start (the
// polygon's normal for an interior hit). Without COLL_REACH only polygons
// facing the motion count.
int coll_sweep_polygon_edges(const Vec3* start, const Vec3* direction, float length, float r,
                             const MeshFace* polygon, const Vec3* vertices, float* distance,
                             Vec3* normal, uint32_t flags);
// Q on the polygon's plane: 0 outside, COLL_HIT_INTERIOR inside, or the edge or
// corner within r nearest to Q (written to nearest when not null).
int coll_point_in_polygon(const Vec3* q, float r, const MeshFace* polygon, const Vec3* vertices,
                          Vec3* nearest);
// 1 when Q is inside the outline or, with r > 0 and edge_bits, within r of it;
// edge_bits gets bit i for each edge i that Q lies outside.
int coll_polygon_inside(const Vec3* q, float r, const MeshFace* polygon, const Vec3* vertices,
                        uint32_t* edge_bits);
// The nearest edge (COLL_HIT_EDGE) or corner (COLL_HIT_CORNER) among the
// edges of the bits that lies nearer than r less the edge margin; 0 when none.
int coll_polygon_edges(const Vec3* q, float r, const MeshFace* polygon, const Vec3* vertices,
                       uint32_t edge_bits, Vec3* nearest);
// Contact of the moving sphere with the sphere (centre, R). An overlap at the
// start touches at 0, with L = 0 or accept_overlap in COLL_REACH at the
// centre distance.
int coll_sweep_sphere(const Vec3* start, const Vec3* direction, float length, float r,
                      const Vec3* centre, float big_r, float* distance, int accept_overlap,
                      uint32_t flags);
// The meshes of the visual's model's first mesh set, in model space; the
// nearest hit wins. A visual that is not a bound model gives 0.
int coll_sweep_mesh(const Vec3* start, const Vec3* direction, float length, float r,
                    const SceneInstance* visual, float* distance, MeshFace** polygon,
                    Mesh** mesh, Vec3* normal);
int coll_sweep_mesh_polys(const Vec3* start, const Vec3* direction, float length, float r,
                          const Mesh* mesh, float* distance, MeshFace** polygon, Vec3* normal);
// The object's bounding sphere (radius `height`); when either self or the
// object collides through its model (group 3) and COLL_NO_MODELS is clear,
// the polygons of the model tested, as the kind bits with COLL_HIT_OBJECT. The
// taller model is the target; a target without a model gives the sphere result.
int coll_sweep_mesh_object(const GameObject* self, const Vec3* start, const Vec3* direction, float length,
                           float r, const GameObject* object, uint32_t flags, float* distance, Mesh** mesh,
                           MeshFace** polygon, Vec3* normal);
