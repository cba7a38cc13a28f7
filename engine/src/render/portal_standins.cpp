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

float player_tint_recorded[3];

void player_set_tint(float a, float b, float c) {
  player_tint_recorded[0] = a;
  player_tint_recorded[1] = b;
  player_tint_recorded[2] = c;
}
