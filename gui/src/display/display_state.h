// The display manager's private state, shared by its source files.
#pragma once
#include "gui/display_manager.h"
#include "platform/display.h"

struct CursorShape {
  const char* imageName;  // null for shape 0
  Surface* image;
  int16_t hotspotX;
  int16_t hotspotY;
};

struct DisplayManagerState {
  DisplayDriverList* driverList = nullptr;
  int32_t driverIndex = 0;
  bool hardwareDeviceFound = false;
  int32_t hardwareDeviceIndex = 0;
  ColorMap* displayColorMap = nullptr;
  int32_t brightnessLevel = 0;
  uint8_t lastGivenPalette[768] = {};
  bool paletteGiven = false;
  int32_t currentCursorShape = -1;
  DisplaySurface* cursorImageSurface = nullptr;
  DisplaySurface* cursorSaveSurface = nullptr;
  DisplayRect shownCursorArea = {0, 0, 0, 0};
  bool cursorShown = false;
  DisplayRect drawnArea = {0, 0, 0, 0};  // the area of the last draw on the back surface
};

extern DisplayManagerState display_state;
extern CursorShape cursor_shapes[kCursorShapeCount];

void DirtyRectsClear();
void DisplayCreateCursorSurfaces();
void DisplayFreeCursors();
// The software cursor on the back surface: draws it, keeping what lay under it.
bool CursorDrawOnBackBuffer();
void CursorRestoreBackBuffer();
bool SoftwareCursorActive();
