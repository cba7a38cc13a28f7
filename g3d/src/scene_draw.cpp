/*
 * Draws one scene instance by handing it and its placement to the drawer for its type, whose
 * result is returned.
 */
#include "g3d/scene_draw.h"

#include "g3d/render_settings.h"
#include "g3d/scene_instance.h"
#include "src/instance_drawers.h"
#include "src/model_draw.h"

int32_t g3d_inst_draw(SceneInstance* instance, const Matrix34* placement) {
  // A limit of zero switches drawing off before the type is even looked at.
  if (g3d_settings.max_draw_mode == 0) return 0;
  switch (instance->type) {
    case G3D_INST_MODEL:
      return g3d_model_draw(instance, placement);
    case G3D_INST_SPRITE:
      return g3d_sprite_draw(instance, placement);
    case G3D_INST_CLOUD:
      return g3d_cloud_draw(instance, placement);
    case G3D_INST_BEAM:
      return g3d_beam_draw(instance, placement);
    // An instance with nothing bound ends here.
    default:
      return 0;
  }
}
