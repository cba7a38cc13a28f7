// The text crawl: lines of a text file drawn once into a coverage surface, then
// projected each movie frame onto the screen as a plane that rises from the
// bottom and recedes toward the top, fading out over the movie's last frames.
// The file's first line names the font; each further line starts with its
// layout code ('!' centred, '$' blank, '*' justified, else left-aligned)
// (docs/formats/text-crawl.md).
#pragma once
#include <cstdint>

#include "gui/surface.h"
#include "media/movie_scene.h"

// The first and last movie frames that show the crawl.
inline constexpr int32_t kCrawlFirstFrame = 100;
inline constexpr int32_t kCrawlLastFrame = 622;
// Width of the text surface; screen rows the crawl covers start here.
inline constexpr int32_t kCrawlTextWidth = 600;
inline constexpr int32_t kCrawlTopRow = 50;
inline constexpr int32_t kCrawlRows = 430;

// Scales one text row of coverage values (0 none, 1 ink) onto n destination
// pixels: each takes the shade of the display's text colour at brightness c for
// the ink it covers; pixels with no ink stay. Nothing for n <= 0; the source is
// read only inside min(width, pitch) bytes.
void TextCrawlRow(uint8_t* dst, int32_t n, const uint8_t* src, int32_t width, int32_t pitch, uint32_t c);

// The crawl's brightness at movie frame f (63 until the fade), -1 outside the
// crawl's frames.
int32_t TextCrawlBrightness(int32_t frame);

// Where screen row i (0..429 from row 50) of frame k = f - 100 takes its text
// row from, for a text H rows high: y (outside 0..H-1: nothing) and the left
// inset x0 (the row is drawn from column 20 + x0, 2 * (300 - x0) wide).
struct TextCrawlProjection {
  int32_t y;
  int32_t x0;
};
TextCrawlProjection TextCrawlProject(int32_t i, int32_t k, int32_t height);

class TextCrawlScene : public WindowedMovieScene {
 public:
  MemorySurface* text = nullptr;  // owned; null without a font

  TextCrawlScene();
  ~TextCrawlScene() override;
  // Loads the crawl's palette, builds the text surface, then starts the movie.
  void Enter() override;
  void Draw(Canvas* canvas, const UiRect* clip) override;
  // The crawl of movie frame f over the canvas, inside clip.
  void DrawCrawl(Canvas* canvas, const UiRect* clip, int32_t frame);
  // Reads the crawl file and draws its lines; false (and no surface) without a font.
  bool BuildText(const char* file_name);
};
