// The steps the library's start-up and frame calls run.
#pragma once

// Start-up hook run by g3d_init; the batch is empty by static initialisation.
int g3d_batch_init();
void g3d_batch_reset_frame_total();
// Zeroes the batch's per-frame polygon total and the span buffer's statistics.
void g3d_reset_frame_counters();
// Fills the current viewport's depth surface (its rectangle with G3D_VIEWPORT_RECT)
// with 0 when render flag G3D_FLAG_CLEAR_DEPTH is set. Called at every frame start.
void g3d_viewport_clear_depth();
