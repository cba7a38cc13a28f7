// The projection pairs a camera chooses from; callers use the current camera's
// project_point(s). They read the current camera and its viewport; points must
// have y >= near.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

void g3d_camera_project_ortho(Vec3* out, const Vec3* in);
void g3d_camera_project_ortho_array(Vec3* out, const Vec3* in, uint32_t count);
void g3d_camera_project_ortho_noaspect(Vec3* out, const Vec3* in);
void g3d_camera_project_ortho_noaspect_array(Vec3* out, const Vec3* in, uint32_t count);
void g3d_camera_project_persp(Vec3* out, const Vec3* in);
void g3d_camera_project_persp_array(Vec3* out, const Vec3* in, uint32_t count);
void g3d_camera_project_persp_noaspect(Vec3* out, const Vec3* in);
void g3d_camera_project_persp_noaspect_array(Vec3* out, const Vec3* in, uint32_t count);
