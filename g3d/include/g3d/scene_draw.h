// Draw dispatch of scene instances by type.
#pragma once
#include <cstdint>

struct Matrix34;
struct SceneInstance;

// 0 when the render settings' draw-mode limit is 0 or the type draws nothing;
// else the result of the type's drawer.
int32_t g3d_inst_draw(SceneInstance* instance, const Matrix34* placement);
