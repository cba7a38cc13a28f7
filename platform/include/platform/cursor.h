// The pointer services of the main window: the system cursor's display counter,
// mouse capture and the flag that allows the software cursor to be drawn.
#pragma once
#include "platform/runner.h"

// Raises (show) or lowers the display counter and answers its new value; the
// system cursor is visible while the counter is not negative. It starts at 0.
int PlatformShowCursor(bool show);

// While captured, pointer messages keep arriving when the pointer leaves the
// window (positions are clamped to the display). Capturing without a main
// window does nothing.
void PlatformCaptureMouse(PlatformWindow window);
void PlatformReleaseMouse();
bool PlatformMouseCaptured();

// Set by the runner while the window has the focus and the pointer is inside it;
// read by the display manager before it draws the software cursor.
bool PlatformCursorDrawing();
