// Where the span buffer and the depth back end draw: the frame and depth surfaces
// of the current camera's viewport, copied at the start of every driver and
// span-buffer drawer. Both surfaces are addressed with the same x and y.
#pragma once
#include <cstdint>

struct RenderTargetCache {
  uint8_t* frame_pixels;   // first byte of the frame surface (8-bit pixels)
  int32_t frame_pitch;     // bytes from one frame row to the next
  uint16_t* depth_pixels;  // first word of the depth surface; null when there is none
  int32_t depth_pitch;     // bytes from one depth row to the next
};

extern RenderTargetCache rast_target;

// Refreshes rast_target from g3d_current_camera's viewport. False when the viewport
// has no depth surface (the cache's depth fields are then null and 0).
bool rast_target_refresh();

inline uint8_t* rast_frame_at(const RenderTargetCache& t, int32_t line, int32_t x) {
  return t.frame_pixels + static_cast<intptr_t>(line) * t.frame_pitch + x;
}

inline uint16_t* rast_depth_at(const RenderTargetCache& t, int32_t line, int32_t x) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(t.depth_pixels) +
                                     static_cast<intptr_t>(line) * t.depth_pitch) + x;
}
