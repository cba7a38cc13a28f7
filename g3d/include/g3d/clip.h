// Culling and clipping in camera space, before a face becomes a batch polygon:
// a bounding-sphere test against a frustum, gathering of a face's corners and
// Sutherland-Hodgman clipping against the frustum's planes. One set of scratch
// buffers for the whole library: main thread only.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"

struct Vec3;
struct Frustum;

// clip_flags: a plane's bit is set when it produced an intersection vertex.
constexpr uint32_t G3D_CLIP_NEAR = 1;
constexpr uint32_t G3D_CLIP_FAR = 2;
constexpr uint32_t G3D_CLIP_TOP = 4;
constexpr uint32_t G3D_CLIP_BOTTOM = 8;
constexpr uint32_t G3D_CLIP_LEFT = 0x10;
constexpr uint32_t G3D_CLIP_RIGHT = 0x20;
constexpr uint32_t G3D_CLIP_GONE_NEAR = 0x40;  // fewer than 3 vertices left after the near plane

// Describes the last polygon clipped; reset at the start of every clipper call.
extern uint32_t g3d_clip_flags;

// Results of g3d_clip_test_sphere.
enum : int32_t { G3D_SPHERE_INSIDE, G3D_SPHERE_CROSSING, G3D_SPHERE_OUTSIDE };

// The face to gather.
struct ClipSource {
  uint32_t corner_count;           // more than 32 produces no polygon
  const int32_t* position_indices; // per corner: into positions and levels
  const int32_t* uv_indices;       // per corner: into uvs
  const Vec3* positions;           // camera space
  const TexCoord* uvs;
  const float* levels;             // per-vertex light levels
  const float* level_offsets;      // per corner, added to the levels; may be null
};

// Where the result goes; every array has room for 32.
struct ClipTarget {
  uint32_t vertex_count;
  Vec3* positions;
  TexCoord* uvs;
  float* levels;
};

// 0 wholly inside, 1 crossing the boundary, 2 wholly outside; centre in camera space.
int32_t g3d_clip_test_sphere(const Frustum* f, const Vec3* centre, float radius);

// Gathers the face and clips it with the clipper its draw and shading modes need,
// perspective or orthographic as the current camera projects; sets vertex_count
// (fewer than 3: no polygon). texture_mode is not used.
void g3d_clip_gather_and_clip(const Frustum* f, int32_t draw_mode, int32_t shading,
                              int32_t texture_mode, const ClipSource* src, ClipTarget* dst,
                              const float uv_offset[2]);
// The same gathering without clipping, for a face wholly inside.
void g3d_clip_gather(int32_t draw_mode, int32_t shading, int32_t texture_mode,
                     const ClipSource* src, ClipTarget* dst, const float uv_offset[2]);

// The clippers clip in place and return the new count; the arrays hold up to 32.
// A polygon that would need more than 32 vertices is dropped (count 0). The inset
// forms use the frustum's inset left and top slopes.
uint32_t g3d_clip_persp_xyz(const Frustum* f, Vec3* pos, uint32_t count);
uint32_t g3d_clip_persp_xyz_inset(const Frustum* f, Vec3* pos, uint32_t count);
uint32_t g3d_clip_persp_xyzi(const Frustum* f, Vec3* pos, float* levels, uint32_t count);
uint32_t g3d_clip_persp_xyzuv(const Frustum* f, Vec3* pos, TexCoord* uvs, uint32_t count);
uint32_t g3d_clip_persp_xyzuvi(const Frustum* f, Vec3* pos, TexCoord* uvs, float* levels,
                               uint32_t count);
uint32_t g3d_clip_ortho_xyz(const Frustum* f, Vec3* pos, uint32_t count);
uint32_t g3d_clip_ortho_xyz_inset(const Frustum* f, Vec3* pos, uint32_t count);
uint32_t g3d_clip_ortho_xyzi(const Frustum* f, Vec3* pos, float* levels, uint32_t count);
uint32_t g3d_clip_ortho_xyzuv(const Frustum* f, Vec3* pos, TexCoord* uvs, uint32_t count);
uint32_t g3d_clip_ortho_xyzuvi(const Frustum* f, Vec3* pos, TexCoord* uvs, float* levels,
                               uint32_t count);
