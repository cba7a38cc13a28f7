// The viewer program under the platform runner: the command line of every
// program (--headless, --frames, --screenshot, --data, ...), a 640x480 8-bit
// display, and the keys and mouse that steer the view:
//   1, 2, 3   direct, span-buffer and depth back ends
//   S         shading limit          T   texture mode
//   L         level of detail        Esc quits
//   left drag orbits; with Shift or Ctrl, or Page Up / Page Down, zooms.
// Its own flags: --spin DEG turns the camera DEG degrees about the model each
// frame (a turntable); --frame-dir DIR writes every shown frame as DIR/frame_NNNN.bmp
// (8-bit, the display palette).
// The title bar shows the back end, the modes and the mean time to draw a frame.
#pragma once

// The process exit code, as PlatformRun's.
int RunViewer(int argc, const char* const* argv);
