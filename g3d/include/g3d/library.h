// Start-up of the 3D library, the settings reset and the frame bracket every view
// draws inside: g3d_begin_frame, submit, g3d_end_frame.
#pragma once
#include <cstdint>

#include "platform/host_services.h"
#include "platform/screen_overlays.h"

// The library's screen colour overlay, handed to the overlay service at every
// settings reset: the screen overlay layer's record.
using G3dOverlay = ScreenOverlay;

// The overlay service's reset operation; the default clears the record's values
// (screen_overlay_clear). Null restores it.
using G3dOverlayReset = void (*)(G3dOverlay* overlay);
void g3d_set_overlay_reset_hook(G3dOverlayReset hook);

// Frames begun since the last applied settings reset; renderers stamp per-frame work
// with it.
extern uint32_t g3d_frame_number;

// Installs g3d_batch_init as the runtime's batch start-up hook, which sys_startup
// runs; the application calls it before sys_startup.
void g3d_install_startup_hook();

// Returns 1. The first call keeps services and runs the batch start-up, the span
// buffer's line range and the reciprocal tables, in this order; later calls do
// nothing. The back ends must be registered before it.
int g3d_init(HostServices* services);

// Returns 1. Applies the defaults (depth mode excepted), resets the overlay and the
// frame counters and stores detail, unless the settings are applied already, in
// which case it does nothing at all.
int g3d_reset_settings(int32_t detail);
// The next g3d_reset_settings applies the defaults again.
void g3d_invalidate_settings();

void g3d_begin_frame();
void g3d_end_frame();
