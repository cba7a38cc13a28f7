/*
 * Keeps a surface, which must not be null, with copies of its pixels and pitch.
 */
#include "target.h"

#include "platform/display_surface.h"

DirectTarget direct_target;

void direct_set_target(DisplaySurface* surface) {
  direct_target.surface = surface;
  direct_target.pixels = surface->pixels;
  direct_target.pitch = surface->format.pitch_bytes;
}

void direct_bind_target() {}
