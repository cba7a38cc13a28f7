// The loading screen and its progress bar.
#include "play/loading_screen.h"

#include <cmath>

#include "engine/world.h"
#include "game/game_screen.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/font.h"
#include "gui/image_file.h"
#include "gui/screen_base.h"
#include "play/play_tuning.h"

namespace {

// Fits the world's callback, which passes a whole percentage, to the bar's drawing function, which
// takes a float.
void EngineProgress(int percent) { LoadingProgressCallback(float(percent)); }

UiRect At(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return UiRect{int16_t(kLoadingPictureX + left), int16_t(kLoadingPictureY + top), int16_t(kLoadingPictureX + right),
                int16_t(kLoadingPictureY + bottom)};
}

// Does nothing without a back buffer or a lock. Once the lock is held, the code runs on to Unlock
// even when the canvas has no pixels.
void DrawLoading(Surface* picture, const Font& font, const char* text) {
  Canvas canvas;
  if (!BackBufferSurface || !BackBufferSurface->LockCanvas(&canvas)) return;
  if (canvas.pixels) {
    if (picture) picture->DrawTo(&canvas, kLoadingPictureX, kLoadingPictureY, nullptr);
    if (!font.Empty()) {
      // Moves top and bottom by the same half of the spare height, so one line stands centred: in
      // a box 36 high, a 16-pixel line moves down by 10.
      UiRect r = LoadingTextRect();
      const int32_t down = (r.Height() - font.LineHeight()) / 2;
      r.top = int16_t(r.top + down);
      r.bottom = int16_t(r.bottom + down);
      DrawTextWrappedCentred(&canvas, font, &r, text, kLoadingTextColour, nullptr);
    }
  }
  BackBufferSurface->Unlock();
}

}  // namespace

UiRect LoadingTextRect() { return At(52, 79, 240, 115); }
UiRect LoadingBarRect() { return At(52, 134, 240, 141); }

void ShowLoadingScreen() {
  Surface* picture = LoadImage(kLoadingPicture);
  world_set_progress_callback(EngineProgress);
  Font font(kLoadingFontName);
  const char* text = LookupText(kLoadingTextKey, nullptr);
  DrawLoading(picture, font, text);
  AddDirtyRect(DisplayArea());
  DisplayPresent();
  // The present between the two draws changes which buffer is at the back, so the second needs the
  // picture too, or later bar updates would present a buffer without it.
  DrawLoading(picture, font, text);
  delete picture;
}

void LoadingProgressCallback(float percent) {
  if (!BackBufferSurface) return;
  const UiRect bar = LoadingBarRect();
  // Clamped so that any percentage keeps to the bar; not-a-number draws nothing.
  const float p = std::isnan(percent) ? 0.0f : std::fmin(std::fmax(percent, 0.0f), 100.0f);
  // The fraction of a percent is cut off first: 37.9 becomes 37, and a bar 188 wide is filled for
  // 188 * 37 / 100 = 69 pixels. The fill starts at the left edge on each call, so it does not
  // depend on what the buffer showed before.
  const int32_t width = bar.Width() * int32_t(p) / 100;
  Canvas canvas;
  if (!BackBufferSurface->LockCanvas(&canvas)) return;
  if (canvas.pixels && width > 0)
    FillRect(&canvas, UiRect{bar.left, bar.top, int16_t(bar.left + width), bar.bottom}, kLoadingBarColour, nullptr);
  BackBufferSurface->Unlock();
  AddDirtyRect(bar);
  DisplayPresent();
}
