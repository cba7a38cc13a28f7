// Calls of the renderer into the object and beam passes and the sky layer,
// which come later: until then objects and beams are not drawn, the sky is not
// moved and sky faces keep the coordinates of their sector's faces (drawn solid).
#include "src/render/portal_private.h"

void portal_draw_objects() {}
void portal_draw_beams() {}
int portal_object_refresh(GameObject*) { return 0; }
void sky_update() {}
void sky_start(float, float, float) {}
void sky_texcoords(Face*, int32_t) {}
void sky_plane_texcoords(Face*, int32_t) {}
