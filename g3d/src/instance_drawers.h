// The drawers g3d_inst_draw chooses by instance type, besides the model renderer.
#pragma once
#include <cstdint>

#include "g3d/polygon.h"

struct Matrix34;
struct MeshFace;
struct SceneInstance;
struct Vec3;

// 1 when a polygon was committed.
int32_t g3d_sprite_draw(SceneInstance* instance, const Matrix34* placement);
// 0 when the cloud lies outside the view or the batch ran out of room part-way
// (the remaining points are skipped for this draw); else 1.
int32_t g3d_cloud_draw(SceneInstance* instance, const Matrix34* placement);
// 1 when any of its polygons was committed.
int32_t g3d_beam_draw(SceneInstance* instance, const Matrix34* placement);
// One camera-space quad of a beam with the face's modes, always clipped; uvs
// holds the four corners' texture coordinates (null untextured). 1 committed.
int32_t g3d_beam_submit_quad(SceneInstance* instance, const MeshFace* face, const Vec3 corners[4],
                             const TexCoord* uvs);
