// Cameras, their viewports and view volumes. Camera space: X right, Y depth, Z up.
// Screen space: x right, y down, in pixels of the viewport's frame surface. Exactly
// one camera is current; projection, culling, clipping, lighting and drawing read it.
#pragma once
#include <cstdint>

#include "g3d/matrix.h"

struct DisplaySurface;
struct Light;

constexpr uint32_t G3D_MAX_CAMERA_LIGHTS = 64;

// Viewport::flags
constexpr uint32_t G3D_VIEWPORT_RECT = 1;   // the rectangle was given explicitly
constexpr uint32_t G3D_VIEWPORT_DEPTH = 2;  // a depth surface is present

// Camera::projection
enum : int32_t { G3D_PROJECT_ORTHO = 0, G3D_PROJECT_PERSP = 1 };

struct Viewport {
  uint32_t flags;
  DisplaySurface* surface;        // frame surface the polygons are drawn into
  float centre_x;                 // left + (right - left + 1) / 2
  float centre_y;                 // top + (bottom - top + 1) / 2
  DisplaySurface* depth_surface;  // 16-bit inverse depth, 0 farthest
  int32_t depth_shift;            // rasterisers' fixed-point depth >> shift = entry
  int32_t left;                   // all four edges inclusive
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct Frustum {
  int32_t far_enabled;  // nonzero: visible points have y <= far
  float near;           // visible points have y >= near
  float far;
  float ortho_left;     // orthographic box: x of the side edges, z of top and bottom
  float ortho_top;
  float ortho_right;
  float ortho_bottom;
  float top_slope;      // perspective: z / y of the top and bottom edges
  float bottom_slope;
  float left_slope;     // perspective: x / y of the side edges
  float right_slope;
  float top_slope_inset;   // the top and left slopes moved inward by a fixed pixel inset
  float left_slope_inset;
};

// Out and in must be different storage.
using G3dProjectPoint = void (*)(Vec3* out, const Vec3* in);
using G3dProjectPoints = void (*)(Vec3* out, const Vec3* in, uint32_t count);

// Owned by its user; the frustum is owned by the camera. Zero it before the first
// g3d_camera_init.
struct Camera {
  int32_t projection;        // G3D_PROJECT_*
  Viewport* viewport;        // null until bound
  Matrix34 view;             // world to camera: rigid inverse of the placement
  float fov;                 // degrees, clamped to the library's range
  float focal;               // pixels; 0 in orthographic projection
  float aspect;              // vertical factor applied to screen y
  float ortho_scale;         // orthographic pixels per unit
  Frustum* frustum;
  G3dProjectPoint project_point;    // camera space to screen: x, y and depth y
  G3dProjectPoints project_points;  // the same for an array
  float ambient;
  uint32_t light_count;
  Light* lights[G3D_MAX_CAMERA_LIGHTS];            // by slot; owned by their users
  Vec3 light_positions[G3D_MAX_CAMERA_LIGHTS];     // by slot, world space
  float model_falloff;       // level lost per unit of distance on models
  float world_falloff;       // the same on sector vertices
};

extern Camera* g3d_current_camera;
// The current camera's placement in world space (axes and eye point), kept by
// g3d_camera_set_view.
extern Matrix34 g3d_camera_placement;

// Without G3D_VIEWPORT_RECT the rectangle is the whole surface. Returns 1.
int g3d_viewport_init(Viewport* vp, uint32_t flags, DisplaySurface* surface,
                      DisplaySurface* depth_surface, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, int32_t depth_shift);

// 0 when the frustum cannot be allocated through the library's host services.
int g3d_camera_init(Camera* cam, float fov, int32_t far_enabled, float near, float far,
                    float aspect);
void g3d_camera_free(Camera* cam);
// Binds vp and recomputes the frustum; 0 when the frustum cannot be recomputed.
int g3d_camera_set_viewport(Camera* cam, Viewport* vp);
int g3d_camera_make_current(Camera* cam);
int g3d_camera_set_fov(Camera* cam, float degrees);
// 0 and 1 choose the projection pair; other kinds are stored and change nothing else.
int g3d_camera_set_projection(Camera* cam, int32_t kind);
// An aspect of exactly 1 selects the projections without the aspect multiplication.
int g3d_camera_set_aspect(Camera* cam, float aspect);
// 0 without a viewport, or with a rectangle less than 2 pixels wide or high (a
// diagnostic), and nothing changes.
int g3d_camera_update_frustum(Camera* cam);
// The perspective view volume through an inclusive screen rectangle; 0 without a
// viewport. The orthographic box of out is not written.
int g3d_camera_frustum_for_rect(Camera* cam, Frustum* out, int32_t left, int32_t top,
                                int32_t right, int32_t bottom);
// The current camera's view becomes the rigid inverse of placement.
void g3d_camera_set_view(const Matrix34* placement);
void g3d_camera_set_ambient(Camera* cam, float level);
// Stores both rates and recomputes the reaches of every registered light.
void g3d_camera_set_falloff(Camera* cam, float model_rate, float world_rate);
// 0 when 64 lights are registered already. The light must live while registered.
int g3d_camera_add_light(Camera* cam, Light* light, const Vec3* position);
int g3d_camera_clear_lights(Camera* cam);
