/*
 * Runs the library's start-up, settings reset and frame boundaries. Start-up must come first, as
 * it installs the host services and lets the registered raster back end prepare itself. Two flags
 * make start-up and the settings reset run once; only the settings flag can be cleared again. Each
 * frame begins by resetting counters and clearing depth, and ends by flushing the batch.
 */
#include "g3d/library.h"

#include <cassert>

#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/render_settings.h"
#include "g3d/services.h"
#include "platform/runtime.h"
#include "src/backend_table.h"
#include "src/frame_steps.h"
#include "src/render_defaults.h"

uint32_t g3d_frame_number;

namespace {

bool initialised;
bool settings_applied;
G3dOverlay overlay;

G3dOverlayReset overlay_reset = screen_overlay_clear;

}  // namespace

void g3d_set_overlay_reset_hook(G3dOverlayReset hook) {
  overlay_reset = hook ? hook : screen_overlay_clear;
}

void g3d_install_startup_hook() { sys_set_batch_init_hook(g3d_batch_init); }

int g3d_init(HostServices* services) {
  // A repeated call succeeds without effect, so its services argument is ignored.
  if (initialised) return 1;
  const G3dBackEndTable& t = g3d_backend_table;
  // The raster libraries register before start-up; a missing entry is a wiring fault.
  assert(t.init_reciprocals && t.span.init_line_range);
  g3d_services = services;
  g3d_batch_init();
  if (t.span.init_line_range) t.span.init_line_range();
  if (t.init_reciprocals) t.init_reciprocals();
  initialised = true;
  return 1;
}

int g3d_reset_settings(int32_t detail) {
  // While settings count as applied, a new detail value is ignored; call g3d_invalidate_settings
  // first to make it take effect.
  if (settings_applied) return 1;
  RenderSettings defaults = G3D_DEFAULT_SETTINGS;
  // Depth mode and mip distances survive the reset; everything else returns to its default.
  defaults.depth_mode = g3d_settings.depth_mode;
  defaults.detail_level = detail;
  for (int i = 0; i < 4; ++i) defaults.mip_distances[i] = g3d_settings.mip_distances[i];
  g3d_settings = defaults;
  overlay_reset(&overlay);
  g3d_frame_number = 0;
  g3d_reset_frame_counters();
  settings_applied = true;
  return 1;
}

void g3d_invalidate_settings() { settings_applied = false; }

void g3d_reset_frame_counters() {
  g3d_batch_reset_frame_total();
  if (g3d_backend_table.span.reset_stats) g3d_backend_table.span.reset_stats();
}

void g3d_begin_frame() {
  g3d_reset_frame_counters();
  // After a settings reset the first frame is number 1.
  ++g3d_frame_number;
  g3d_viewport_clear_depth();
}

void g3d_end_frame() { g3d_batch_flush(); }
