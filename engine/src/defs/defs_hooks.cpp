/*
 * Lets the 3D library fetch texture sets and models through the registries' getters.
 */
#include "engine/defs_hooks.h"

#include "engine/defs_model.h"
#include "engine/defs_texset.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"

void defs_install_load_hooks() {
  g3d_texset_set_load_hook(defs_texset_get);
  g3d_model_set_load_hook(defs_model_get);
}
