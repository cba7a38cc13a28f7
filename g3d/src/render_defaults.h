#pragma once
#include "g3d/render_settings.h"

// What a settings reset applies (it keeps the depth mode and the mip distances and
// stores its detail argument). The limits lie above every mode: nothing is limited
// until a user lowers them.
constexpr RenderSettings G3D_DEFAULT_SETTINGS = {
    5, 5, 3, G3D_FLAG_CULL_BACK, 0, 0, 0, G3D_CULL_MESHES | G3D_CULL_OBJECTS, 0, 0, {0, 0, 0, 0}};
