// The outcome movies: the design's picture slides up over the movie and
// disappears behind the hiding line.
#include <algorithm>
#include <cstring>

#include "campaign/campaign_tuning.h"
#include "game/design_views.h"
#include "game/movie_screens.h"
#include "game/viewport_widget.h"
#include "gui/display_manager.h"
#include "gui/surface.h"
#include "media/movie_player.h"
#include "platform/rounding.h"

namespace {

// The panel's bottom edge once the slide ends, and the line the picture hides behind.
constexpr int16_t kOutcomeEndBottom = 130;
constexpr int16_t kOutcomeHideLine = 150;

void PaintDesignView(Canvas* canvas, const UiRect& panel) {
  DesignView view(panel);
  WidgetMessage turn = {kMsgViewHeading, kOutcomeDesignHeading, nullptr, nullptr};
  turn.Send(&view);
  // The fit reads node matrices that only a paint computes: paint, fit, paint.
  view.Paint(canvas, &panel);
  view.FitCamera();
  // Wipes the first, unfitted paint so that just the fitted one remains. One byte is cleared per
  // pixel, which suits the 8-bit canvas CapturePicture requires.
  for (int32_t y = panel.top; y < panel.bottom; ++y)
    std::memset(canvas->pixels + int64_t(y) * canvas->pitch + panel.left, 0, size_t(panel.right - panel.left));
  view.Paint(canvas, &panel);
}

// The panel kept inside the surface, so a fill never leaves it.
UiRect InsideSurface(const UiRect& panel, const Surface& surface) {
  // A panel wholly outside the surface comes back with its edges crossed, so callers test left <
  // right or top < bottom before using it.
  return UiRect{std::max<int16_t>(panel.left, 0), std::max<int16_t>(panel.top, 0),
                std::min<int16_t>(panel.right, int16_t(surface.width)),
                std::min<int16_t>(panel.bottom, int16_t(surface.height))};
}

}  // namespace

// Replaceable hook for drawing the design. When it is null, CapturePicture still clears the panel
// but paints nothing in it.
void (*OutcomeDesignPaintSlot)(Canvas* canvas, const UiRect& panel) = PaintDesignView;

// A row outside the table falls back to row 0, both for the movie and for the frame range.
OutcomeMovieScreen::OutcomeMovieScreen(int32_t row)
    : WindowedMovieScene(kOutcomeMovies[row >= 0 && row < kOutcomeMovieCount ? row : 0].movie),
      panel{kOutcomePanelRect[0], kOutcomePanelRect[1], kOutcomePanelRect[2], kOutcomePanelRect[3]} {
  const OutcomeMovieRow& r = kOutcomeMovies[row >= 0 && row < kOutcomeMovieCount ? row : 0];
  startFrame = r.startFrame;
  endFrame = r.endFrame;
  startTop = panel.top;
  // Chosen so that the bottom edge ends at kOutcomeEndBottom. A panel from 200 to 380 gets 200 -
  // 380 + 130 = -50, and -50 plus its height of 180 is 130.
  endTop = int16_t(panel.top - panel.bottom + kOutcomeEndBottom);
  DisplayLoadPalette(kOutcomePalette);
  // The capture needs the panel at its first position, and trimming moves the panel and both slide
  // ends, so this order must stay.
  CapturePicture();
  TrimPicture();
}

OutcomeMovieScreen::~OutcomeMovieScreen() { delete picture; }

// Uses the back buffer as a drawing area: clears the panel there, paints the design, then copies
// the result into a picture of its own. On any early return there is no picture, and the movie
// plays without one.
void OutcomeMovieScreen::CapturePicture() {
  // The picture is drawn with colour 0 transparent: only an 8-bit display gives one.
  if (!BackBufferSurface || BackBufferSurface->bytesPerPixel != 1) return;
  Canvas canvas{};
  if (!BackBufferSurface->LockCanvas(&canvas)) return;
  const UiRect area = InsideSurface(panel, *BackBufferSurface);
  if (canvas.pixels && area.left < area.right && area.top < area.bottom) {
    for (int32_t y = area.top; y < area.bottom; ++y)
      std::memset(canvas.pixels + int64_t(y) * canvas.pitch + area.left, 0, size_t(area.right - area.left));
    if (OutcomeDesignPaintSlot) OutcomeDesignPaintSlot(&canvas, area);
  }
  BackBufferSurface->Unlock();
  picture = MemorySurface::InitCopyOfRect(BackBufferSurface, panel);
  // A copy without pixels is dropped, so the other methods need to test just the pointer.
  if (picture && !picture->pixels) {
    delete picture;
    picture = nullptr;
  }
}

// Counts the rows at the bottom that are all colour 0 and moves the panel down by that many, so
// the lowest drawn row sits where the panel's edge was. The slide's ends move too and its length
// stays the same: with 10 empty rows, 200 to -50 becomes 210 to -40.
void OutcomeMovieScreen::TrimPicture() {
  if (!picture) return;
  int16_t empty = 0;
  for (int32_t y = picture->height - 1; y >= 0; --y) {
    const uint8_t* row = picture->pixels + int64_t(y) * picture->pitch;
    const size_t bytes = size_t(picture->width) * picture->bytesPerPixel;
    if (std::any_of(row, row + bytes, [](uint8_t v) { return v != 0; })) break;
    ++empty;
  }
  panel.top = int16_t(panel.top + empty);
  panel.bottom = int16_t(panel.bottom + empty);
  startTop = int16_t(startTop + empty);
  endTop = int16_t(endTop + empty);
}

void OutcomeMovieScreen::Update() {
  const int32_t shown = MoviePlayerFramesShown();
  // The slide waits for startFrame and ends once the panel reaches endTop. The last test rules out
  // a division by zero when both frames are equal.
  if (playing && shown >= startFrame && endTop < panel.top && endFrame > startFrame) {
    // The slide stops at its end top, however many frames were shown.
    const double done = std::min(1.0, double(shown - startFrame) / double(endFrame - startFrame));
    // Moves in proportion to the frames shown. From 200 to -50 over frames 100 to 200, frame 150
    // gives 200 - 0.5 * 250 = 75, before the rounding term and the floor.
    const int32_t top = rnd_floor(double(startTop) - done * double(startTop - endTop) + kOutcomeSlideRounding);
    // Taken before the top changes, so that the panel keeps its height.
    const int16_t height = int16_t(panel.bottom - panel.top);
    panel.top = int16_t(top);
    panel.bottom = int16_t(top + height);
  }
  WindowedMovieScene::Update();
}

void OutcomeMovieScreen::Draw(Canvas* canvas, const UiRect* clip) {
  if (picture && canvas->surface) {
    UiRect below = clip ? *clip : UiRect{0, 0, int16_t(canvas->surface->width), int16_t(canvas->surface->height)};
    below = InsideSurface(below, *canvas->surface);
    // Nothing is drawn above the hiding line, so the picture vanishes as it rises. Its last drawn
    // row ends above 130, and the line is at 150, so at the end of the slide it is fully hidden.
    below.top = std::max(below.top, kOutcomeHideLine);
    Canvas source{};
    if (below.top < below.bottom && picture->LockCanvas(&source)) {
      BlitTransparent(source, *canvas, panel.left, panel.top, below);
      picture->Unlock();
    }
  }
  WindowedMovieScene::Draw(canvas, clip);
}
