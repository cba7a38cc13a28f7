// Where the direct back end draws: the frame surface of the current camera's
// viewport, read at the start of every span.
#pragma once
#include <cstdint>

#include "g3d/camera.h"
#include "platform/display_surface.h"

inline uint8_t* direct_row(int32_t line) {
  const DisplaySurface* s = g3d_current_camera->viewport->surface;
  return s->pixels + static_cast<intptr_t>(line) * s->format.pitch_bytes;
}
