// Two streamed movies with the front end's content drawn over them, timed by
// the movie player's count of frames shown. The rank movie speaks and shows
// the player's campaign rank and name; an outcome movie slides a picture of
// the current design, taken when the screen is made, up behind a line near the
// top of the screen. Both end with their movie or on Escape.
#pragma once
#include <cstdint>

#include "gui/ui_rect.h"
#include "media/movie_scene.h"

class KeyValueTable;
class MemorySurface;
class MissionList;

class RankMovieScreen : public WindowedMovieScene {
 public:
  uint8_t voicePlayed = 0;
  int32_t rankIndex = 0;  // rank - 1

  RankMovieScreen();
  // Palette, rank, its voice line preloaded, the layout's widgets, then the movie.
  void Enter() override;
  // Starts the rank's voice line once more than the set number of frames were shown.
  void Update() override;
  // The widgets, during the caption frames only.
  void Draw(Canvas* canvas, const UiRect* clip) override;

  // Over the campaign missions: their average level reached, rounded up from
  // a quarter; 1 without any. Always 1..3, whatever levels the list holds.
  static int32_t Rank(const MissionList& missions);
  // Reads a layout file (docs/formats/rank-movie-layout.md) into the widgets:
  // texts from `table`, the caption and the player's name set on their lines.
  void LoadLayout(const char* file_name, KeyValueTable* table, const char* caption, const char* player);
};

// Draws the current design into the panel of the locked back buffer, which is
// filled with colour 0; the default turns a design view to the outcome heading.
extern void (*OutcomeDesignPaintSlot)(Canvas* canvas, const UiRect& panel);

class OutcomeMovieScreen : public WindowedMovieScene {
 public:
  UiRect panel;
  MemorySurface* picture = nullptr;  // owned; null when the copy failed
  int32_t startFrame;
  int32_t endFrame;
  int16_t startTop;
  int16_t endTop;

  // Row 0..3 of the outcome table (another row counts as 0). Takes the
  // design's picture from the back buffer at once.
  explicit OutcomeMovieScreen(int32_t row);
  ~OutcomeMovieScreen() override;
  // Slides the panel from its start top to its end top between the row's frames.
  void Update() override;
  // The picture below the hiding line, colour 0 transparent; then the widgets.
  void Draw(Canvas* canvas, const UiRect* clip) override;

 private:
  void CapturePicture();
  void TrimPicture();
};
