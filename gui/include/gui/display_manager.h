// The GUI's single owner of the screen: the 640x480 mode, the display palette
// with its shade and blend tables, brightness, the 14 cursor shapes, the dirty
// rectangles and the present. Main thread only.
#pragma once
#include <cstdint>

#include "gui/surface.h"
#include "gui/ui_rect.h"

struct DisplaySurface;
struct ColorMap;

struct DisplaySettings {
  const char* paletteName = "gui.cmp";
  // The hardware 3D path; there is none, so the 8-bit path is always taken.
  bool hardware = false;
};

inline constexpr int32_t kCursorShapeCount = 14;
inline constexpr int32_t kBrightnessLevels = 10;

extern uint8_t PaletteBlackIndex;
extern uint8_t PaletteWhiteIndex;
extern uint8_t PaletteGreenIndex;
// Everything is drawn into it; replaced at every mode set. Null before.
extern DeviceSurface* BackBufferSurface;
// The 3D views' 16-bit depth buffer of the 8-bit display.
extern DisplaySurface* DepthSurface;
// Set when a system message box covered the display: the next screen render
// draws everything once and clears it.
extern bool FullRedrawPending;
inline bool& ScreenFullRepaint = FullRedrawPending;

// The dirty list: a ring through a sentinel node.
struct DirtyRectNode {
  DirtyRectNode* next;
  DirtyRectNode* prev;
  UiRect rect;
};
extern DirtyRectNode DirtyRectList;

bool DisplayInit(const DisplaySettings& settings);
bool DisplaySetMode(int width, int height, int bits_per_pixel);
// True when a display colour map is loaded afterwards; a map that does not load
// leaves the old one.
bool DisplayLoadPalette(const char* name);
void DisplayReapplyPalette();
ColorMap* DisplayColorMap();
void DisplaySetBrightness(int32_t level);
int32_t DisplayBrightness();
// {0, 0, mode width, mode height}; 640x480 before a mode is set.
UiRect DisplayArea();

// Shapes outside 0..13 are ignored (null for GetCursorImage).
void SetCursorShape(int32_t shape);
Surface* GetCursorImage(int32_t shape);
int32_t CurrentCursorShape();
// The software cursor after a pointer move (full-screen displays only).
void CursorRedraw();

// The whole back buffer in the palette's black, marked dirty.
void DisplayClear();

// Grows the first rectangle it overlaps, else appends it.
void AddDirtyRect(const UiRect& rect);
// Shows the frame and empties the dirty list; nothing while the back buffer is
// locked.
void DisplayPresent();
void DisplayShutdown();
