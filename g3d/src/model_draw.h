// The model-instance renderer: culls, animates, lights and clips a model instance
// for the current camera and commits its visible faces to the polygon batch.
// Between g3d_begin_frame and g3d_end_frame; main thread only.
#pragma once
#include <cstdint>

struct Matrix34;
struct Mesh;
struct MeshFace;
struct ModelNode;
struct SceneInstance;

// Gouraud faces whose corner levels all lie within this of the first are drawn flat.
constexpr float G3D_GOURAUD_FLAT_TOLERANCE = 1.0f / 256.0f;

// 1 when the model was walked, 0 when its bounding sphere lies outside the view
// (or it has no mesh set to draw).
int32_t g3d_model_draw(SceneInstance* instance, const Matrix34* placement);
// The steps of the walk, valid only inside g3d_model_draw's instance.
void g3d_model_draw_node(ModelNode* node);
void g3d_model_draw_mesh(Mesh* mesh, const Matrix34* node_world);
// 1 when a polygon record was committed.
int32_t g3d_model_draw_face(MeshFace* face, int32_t reversed);
