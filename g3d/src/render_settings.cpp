#include "g3d/render_settings.h"

RenderSettings g3d_settings;

void g3d_set_flags(uint32_t flags) { g3d_settings.render_flags = flags; }

uint32_t g3d_get_flags() { return g3d_settings.render_flags; }
