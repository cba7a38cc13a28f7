// The recursive step of g3d_model_compute_bounds.
#pragma once

struct Matrix34;
struct Model;
struct ModelNode;

// Raises *largest to the farthest distance from the model's origin of a set-0
// vertex of the node and its subtree; parent_world is the parent's world matrix.
void g3d_model_node_bounds(Model* model, ModelNode* node, const Matrix34* parent_world, float* largest);
