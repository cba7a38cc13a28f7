/*
 * Registers the three rasterisers and turns a BackEnd value into the 3D library's cull flag, depth
 * mode, raster path and sort mode.
 */
#include "viewer/back_ends.h"

#include "g3d/render_settings.h"
#include "raster/depth/drivers.h"
#include "raster/direct/drivers.h"
#include "raster/spanbuf/spanbuf.h"

void RegisterBackEnds() {
  rast_direct_register();
  sbuf_register();
  rast_depth_register();
}

void ApplyBackEnd(BackEnd back_end) {
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_CULL_BACK);
  // Each case sets all three modes, so a switch from one back end to another leaves no setting of
  // the earlier one behind.
  switch (back_end) {
    case BackEnd::kDirect:
      g3d_set_depth_mode(0);
      g3d_set_raster_path(0);
      g3d_set_sort_mode(2);
      break;
    case BackEnd::kSpanBuffer:
      g3d_set_depth_mode(1);
      g3d_set_raster_path(1);
      g3d_set_sort_mode(0);
      break;
    case BackEnd::kDepth:
      g3d_set_depth_mode(2);
      g3d_set_raster_path(0);
      g3d_set_sort_mode(0);
      break;
  }
}

const char* BackEndName(BackEnd back_end) {
  switch (back_end) {
    case BackEnd::kDirect:
      return "direct";
    case BackEnd::kSpanBuffer:
      return "span buffer";
    case BackEnd::kDepth:
      return "depth buffer";
  }
  return "";
}
