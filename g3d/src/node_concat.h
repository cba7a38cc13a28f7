// World matrices of a model instance's node tree, as the evaluation writes them.
#pragma once

struct Matrix34;
struct ModelNode;
struct SceneInstance;

// On entry the node's slot of node_matrices holds its local matrix; on return
// it and its visible subtree hold world matrices in the frame parent_world
// (the placement, for node 0). Mirrored nodes mirror within that frame.
void g3d_inst_concat_node(SceneInstance* instance, ModelNode* node, const Matrix34* parent_world);
