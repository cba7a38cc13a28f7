/*
 * Collects one face's corners from indexed arrays into a compact polygon and, on request, clips it
 * in place. The draw and shading modes pick a layout, which decides both the attributes copied and
 * the clipper called, so the two stay in step. Neither entry point returns a value: the outcome is
 * the target's vertex count.
 */
#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/vec3.h"
#include "src/light_level.h"

namespace {

// What a draw and shading mode gathers and which clipper it needs.
enum class Layout { None, Xyz, XyzInset, Xyzi, Xyzuv, Xyzuvi };

// Shading 0 to 2 needs no level per corner and shares one layout; 3 adds levels. Modes outside the
// listed ranges give None, which drops the face.
Layout layout_for(int32_t draw_mode, int32_t shading) {
  switch (draw_mode) {
    case G3D_DRAW_NONE:
      return Layout::XyzInset;
    case G3D_DRAW_POINTS:
    case G3D_DRAW_WIRE:
      return Layout::Xyz;
    case G3D_DRAW_SOLID:
      if (shading >= 0 && shading <= 2) return Layout::XyzInset;
      return shading == 3 ? Layout::Xyzi : Layout::None;
    case G3D_DRAW_TEXTURED:
      if (shading >= 0 && shading <= 2) return Layout::Xyzuv;
      return shading == 3 ? Layout::Xyzuvi : Layout::None;
    default:
      return Layout::None;
  }
}

// Copies every corner; a face of more than 32 corners is dropped before it is
// gathered, so the 32-entry targets are never overrun. uv_offset may be null.
Layout gather(int32_t draw_mode, int32_t shading, const ClipSource* src, ClipTarget* dst,
              const float uv_offset[2]) {
  // Cleared first, so a face dropped below leaves an empty polygon and not the count of the one
  // before.
  dst->vertex_count = 0;
  Layout layout = layout_for(draw_mode, shading);
  uint32_t n = src->corner_count;
  if (layout == Layout::None || n > G3D_POLY_MAX_VERTICES) return Layout::None;
  for (uint32_t i = 0; i < n; ++i) dst->positions[i] = src->positions[src->position_indices[i]];
  if (layout == Layout::Xyzuv || layout == Layout::Xyzuvi) {
    float du = uv_offset ? uv_offset[0] : 0.0f, dv = uv_offset ? uv_offset[1] : 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
      const TexCoord& t = src->uvs[src->uv_indices[i]];
      dst->uvs[i] = {t.u + du, t.v + dv};
    }
  }
  if (layout == Layout::Xyzi || layout == Layout::Xyzuvi) {
    for (uint32_t i = 0; i < n; ++i) {
      // Levels are indexed by position, offsets by corner: if corner 2 uses position 9, its level
      // is levels[9] + level_offsets[2], clamped after the sum.
      float level = src->levels[src->position_indices[i]];
      if (src->level_offsets) level += src->level_offsets[i];
      dst->levels[i] = g3d_clamp_level(level);
    }
  }
  dst->vertex_count = n;
  return layout;
}

}  // namespace

void g3d_clip_gather(int32_t draw_mode, int32_t shading, int32_t, const ClipSource* src,
                     ClipTarget* dst, const float uv_offset[2]) {
  gather(draw_mode, shading, src, dst, uv_offset);
}

void g3d_clip_gather_and_clip(const Frustum* f, int32_t draw_mode, int32_t shading, int32_t,
                              const ClipSource* src, ClipTarget* dst, const float uv_offset[2]) {
  Layout layout = gather(draw_mode, shading, src, dst, uv_offset);
  // Perspective is assumed when no camera is current. The frustum passed in must suit the current
  // camera's projection, because the perspective clippers read its slopes and the orthographic
  // ones its box edges.
  bool persp = !g3d_current_camera || g3d_current_camera->projection == 1;
  uint32_t n = dst->vertex_count;
  switch (layout) {
    case Layout::None:
      return;
    case Layout::Xyz:
      n = persp ? g3d_clip_persp_xyz(f, dst->positions, n) : g3d_clip_ortho_xyz(f, dst->positions, n);
      break;
    case Layout::XyzInset:
      n = persp ? g3d_clip_persp_xyz_inset(f, dst->positions, n)
                : g3d_clip_ortho_xyz_inset(f, dst->positions, n);
      break;
    case Layout::Xyzi:
      n = persp ? g3d_clip_persp_xyzi(f, dst->positions, dst->levels, n)
                : g3d_clip_ortho_xyzi(f, dst->positions, dst->levels, n);
      break;
    case Layout::Xyzuv:
      n = persp ? g3d_clip_persp_xyzuv(f, dst->positions, dst->uvs, n)
                : g3d_clip_ortho_xyzuv(f, dst->positions, dst->uvs, n);
      break;
    case Layout::Xyzuvi:
      n = persp ? g3d_clip_persp_xyzuvi(f, dst->positions, dst->uvs, dst->levels, n)
                : g3d_clip_ortho_xyzuvi(f, dst->positions, dst->uvs, dst->levels, n);
      break;
  }
  dst->vertex_count = n;
}
