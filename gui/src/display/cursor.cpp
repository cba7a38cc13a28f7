/*
 * Manages the cursor shapes and draws the pointer in software when the front surface is a
 * full-screen device; otherwise the system cursor is shown. SetCursorShape renders the chosen
 * image into an off-screen surface, so the surfaces have to be created first. Drawing saves the
 * pixels under the cursor, blits the image over them with a colour key, and leaves the area in the
 * shared display state. Restoring reads that area to put the pixels back.
 */
#include <algorithm>

#include "display_state.h"
#include "g3d/color_map.h"
#include "gui/image_file.h"
#include "gui/input_state.h"
#include "platform/cursor.h"

CursorShape cursor_shapes[kCursorShapeCount] = {
    {nullptr, nullptr, 0, 0},          {"cursor1.bmp", nullptr, 0, 0},    {"cursor2.bmp", nullptr, 7, 13},
    {"cursor3.bmp", nullptr, 2, 2},    {"cursor4.bmp", nullptr, 6, 9},    {"cursor5.bmp", nullptr, 20, 26},
    {"cursor6.bmp", nullptr, 20, 26},  {"cursor7.bmp", nullptr, 20, 26},  {"cursor8.bmp", nullptr, 20, 26},
    {"cursor9.bmp", nullptr, 20, 26},  {"cursor10.bmp", nullptr, 20, 26}, {"cursor11.bmp", nullptr, 20, 26},
    {"cursor12.bmp", nullptr, 20, 26}, {"cursor13.bmp", nullptr, 20, 26},
};

namespace {

constexpr int32_t kCursorSide = 32;

bool ValidShape(int32_t n) { return n >= 0 && n < kCursorShapeCount; }

// Loads the image on first use and keeps it until DisplayFreeCursors. The index must already be
// checked. While the image is still null, each request tries the load again.
Surface* ShapeImage(int32_t n) {
  CursorShape& c = cursor_shapes[n];
  if (!c.image && c.imageName && *c.imageName) c.image = LoadImage(c.imageName);
  return c.image;
}

bool FrontIsFullScreen() { return disp_screen_front.kind == DISP_SURFACE_DEVICE; }

// Raises or lowers the system cursor's display counter until it shows or hides.
void SystemCursorVisible(bool visible) {
  // The cursor shows at a count of 0 or more, so from -3 it takes three calls. The limit of 64
  // ends the loop if the count never gets there.
  if (visible) {
    for (int i = 0; i < 64 && PlatformShowCursor(true) < 0; ++i) {
    }
  } else {
    for (int i = 0; i < 64 && PlatformShowCursor(false) >= 0; ++i) {
    }
  }
}

// The cursor's area on the display and the image offset clipped away.
bool CursorArea(DisplayRect* area, int32_t* image_x, int32_t* image_y) {
  const int32_t n = display_state.currentCursorShape;
  if (!ValidShape(n) || n == 0) return false;
  Surface* image = cursor_shapes[n].image;
  if (!image) return false;
  const UiRect display = DisplayArea();
  const int32_t w = std::min<int32_t>(image->width, kCursorSide);
  const int32_t h = std::min<int32_t>(image->height, kCursorSide);
  // Example: pointer x 3 with hotspot 20 puts the left edge at -17. The area then starts at 0, the
  // image offset is 17, and a 32-wide image has 15 columns left.
  int32_t left = PointerPosition.x - cursor_shapes[n].hotspotX;
  int32_t top = PointerPosition.y - cursor_shapes[n].hotspotY;
  int32_t right = left + w;
  int32_t bottom = top + h;
  *image_x = left < 0 ? -left : 0;
  *image_y = top < 0 ? -top : 0;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min<int32_t>(right, display.right);
  bottom = std::min<int32_t>(bottom, display.bottom);
  *area = DisplayRect{left, top, right - left, bottom - top};
  return area->width > 0 && area->height > 0;
}

}  // namespace

void DisplayCreateCursorSurfaces() {
  const DisplayMode* current = disp_current_mode();
  if (current && current->format.bits_per_pixel == 16) DisplayLoadPalette(G3D_CMAP_DEFAULT_NAME);
  DisplayMode mode{};
  if (current) mode = *current;
  // Both surfaces take the front surface's format. A depth of 0 means none is known yet, and 8
  // bits are assumed.
  mode.format = disp_screen_front.format;
  if (mode.format.bits_per_pixel == 0) mode.format.bits_per_pixel = 8;
  mode.format.width = kCursorSide;
  mode.format.height = kCursorSide;
  ColorMap* map = DisplayColorMap();
  const uint8_t* palette = mode.format.bits_per_pixel == 8 && map ? map->palette : nullptr;
  for (DisplaySurface** s : {&display_state.cursorImageSurface, &display_state.cursorSaveSurface}) {
    if (*s) continue;
    *s = disp_surface_create(&mode, false, false, palette);
    // A surface that comes back locked is released here, so that it can be filled and blitted
    // later.
    if (*s && (*s)->lock_count > 0) disp_surface_unlock(*s);
  }
  // Key 0 matches the 0 that SetCursorShape fills with, so whatever the image leaves uncovered
  // stays transparent.
  if (display_state.cursorImageSurface) disp_surface_set_color_key(display_state.cursorImageSurface, 0);
  SetCursorShape(1);
}

void DisplayFreeCursors() {
  disp_surface_destroy(display_state.cursorImageSurface);
  disp_surface_destroy(display_state.cursorSaveSurface);
  display_state.cursorImageSurface = nullptr;
  display_state.cursorSaveSurface = nullptr;
  for (CursorShape& c : cursor_shapes) {
    delete c.image;
    c.image = nullptr;
  }
  // With -1 no shape counts as current, so the next SetCursorShape isn't dropped as unchanged and
  // loads its image again.
  display_state.currentCursorShape = -1;
  display_state.cursorShown = false;
}

void SetCursorShape(int32_t n) {
  if (!ValidShape(n) || n == display_state.currentCursorShape) return;
  display_state.currentCursorShape = n;
  Surface* image = ShapeImage(n);
  if (image && display_state.cursorImageSurface) {
    disp_surface_fill_wait(display_state.cursorImageSurface, 0, nullptr);
    DeviceSurface wrapper(display_state.cursorImageSurface);
    Canvas canvas;
    if (wrapper.LockCanvas(&canvas)) {
      if (canvas.pixels) image->DrawTo(&canvas, 0, 0, nullptr);
      wrapper.Unlock();
    }
  }
  SystemCursorVisible(n != 0 && !FrontIsFullScreen());
}

Surface* GetCursorImage(int32_t n) { return ValidShape(n) ? ShapeImage(n) : nullptr; }

int32_t CurrentCursorShape() { return display_state.currentCursorShape; }

// Shape 0 is the hidden cursor and -1 means none was set, so neither is drawn.
bool SoftwareCursorActive() { return FrontIsFullScreen() && display_state.currentCursorShape > 0; }

bool CursorDrawOnBackBuffer() {
  DisplayRect area;
  int32_t ix = 0, iy = 0;
  if (!SoftwareCursorActive() || !display_state.cursorImageSurface || !display_state.cursorSaveSurface) return false;
  if (!CursorArea(&area, &ix, &iy)) return false;
  display_state.drawnArea = area;
  // The save must come before the image is drawn, or the restore would put the cursor itself back.
  // On a false return nothing was saved, and CursorRestoreBackBuffer must not be called.
  disp_surface_blit(display_state.cursorSaveSurface, &disp_screen_back, 0, 0, &area, 0);
  const DisplayRect part{ix, iy, area.width, area.height};
  disp_surface_blit(&disp_screen_back, display_state.cursorImageSurface, area.x, area.y, &part, DISP_BLIT_COLOR_KEY);
  return true;
}

void CursorRestoreBackBuffer() {
  const DisplayRect& area = display_state.drawnArea;
  const DisplayRect saved{0, 0, area.width, area.height};
  disp_surface_blit(&disp_screen_back, display_state.cursorSaveSurface, area.x, area.y, &saved, 0);
}

void CursorRedraw() {
  if (!SoftwareCursorActive()) return;
  if (!PlatformCursorDrawing() || !CursorDrawOnBackBuffer()) {
    display_state.cursorShown = false;
    return;
  }
  const DisplayRect area = display_state.drawnArea;
  disp_surface_blit(&disp_screen_front, &disp_screen_back, area.x, area.y, &area, 0);
  // The old area is copied while the back surface still holds the new cursor. If the restore came
  // first, this copy would wipe the new cursor wherever the two areas overlap.
  if (display_state.cursorShown) {
    const DisplayRect old = display_state.shownCursorArea;
    disp_surface_blit(&disp_screen_front, &disp_screen_back, old.x, old.y, &old, 0);
  }
  display_state.shownCursorArea = area;
  display_state.cursorShown = true;
  CursorRestoreBackBuffer();
}
