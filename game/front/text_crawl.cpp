/*
 * Draws a text that recedes in perspective over a playing movie. BuildText renders the whole text
 * once into an 8-bit surface that marks inked pixels with 1. For each movie frame DrawCrawl then
 * asks TextCrawlBrightness for a shade and TextCrawlProject for the text row and left edge behind
 * each screen row, and TextCrawlRow scales that row onto the canvas. The movie's frame number is
 * the only clock, so text and picture stay in step.
 */
#include "game/text_crawl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "front/front_tuning.h"
#include "g3d/color_map.h"
#include "gui/display_manager.h"
#include "gui/font.h"
#include "media/movie_player.h"
#include "platform/runtime.h"
#include "platform/text_reader.h"
#include "platform/text_string.h"

namespace {

constexpr int32_t kCrawlTextColumn = 216;  // shade-table column of the crawl's colour
constexpr int32_t kCrawlLeft = 20;
// Half of the widest row, which covers columns 20 to 619 and is centred on column 320.
constexpr int32_t kCrawlHalfWidth = 300;

// The whole part toward zero, kept inside the 32-bit range.
int32_t WholePart(double v) { return int32_t(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0))); }

// Marks every inked pixel of ch's glyph with 1, clipped to the surface, and
// advances the pen.
void DrawCoverageGlyph(const Font& font, uint8_t* pixels, int32_t pitch, int32_t width, int32_t height, int32_t* pen_x,
                       int32_t pen_y, uint8_t ch) {
  const FontGlyph* g = font.Glyph(ch);
  // A character without a glyph leaves the pen where it is.
  if (!g) return;
  const int32_t left = *pen_x + g->xOffset, top = pen_y + g->yOffset;
  // Only the loop bounds are clipped. left and top keep their unclipped values because the glyph
  // image is indexed from them.
  const int32_t x0 = std::max(left, 0), x1 = std::min(left + int32_t(g->width), width);
  const int32_t y0 = std::max(top, 0), y1 = std::min(top + int32_t(g->height), height);
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x)
      if (g->image[size_t(y - top) * g->width + size_t(x - left)]) pixels[size_t(y) * pitch + size_t(x)] = 1;
  *pen_x += g->advance;
}

// One line after its layout code, with its top at `top`.
void DrawCrawlLine(const Font& font, uint8_t* pixels, int32_t pitch, int32_t height, const TextString& line,
                   int32_t top) {
  // The first character picks the layout: '$' draws nothing, '!' centres, '*' spreads the glyphs
  // over the full width, and others start at the left. The line must hold at least this character.
  const char code = line.text[0];
  if (code == '$') return;
  const char* rest = line.text + 1;
  const int32_t n = line.length - 1;
  const int32_t free = kCrawlTextWidth - font.TextWidth(rest, n);
  const int32_t y = top + font.Baseline();
  int32_t x = code == '!' ? free / 2 : 0;
  if (code != '*') {
    for (int32_t i = 0; i < n; ++i) DrawCoverageGlyph(font, pixels, pitch, kCrawlTextWidth, height, &x, y, uint8_t(rest[i]));
    return;
  }
  // Keeps the divisions below from dividing by zero when a '*' stands alone.
  if (n <= 0) return;
  const int32_t extra = free / n, remainder = free % n;
  // Spreads the leftover pixels with an error counter. With free 10 and n 4, extra and remainder
  // are both 2, and the counter runs -4, -2, 0, 2, so the first three glyphs are followed by 2, 2
  // and 3 added pixels.
  int32_t error = -n;
  for (int32_t i = 0; i < n; ++i) {
    DrawCoverageGlyph(font, pixels, pitch, kCrawlTextWidth, height, &x, y, uint8_t(rest[i]));
    x += extra;
    error += remainder;
    while (error > 0) {
      error -= n;
      ++x;
    }
  }
}

}  // namespace

void TextCrawlRow(uint8_t* dst, int32_t n, const uint8_t* src, int32_t width, int32_t pitch, uint32_t c) {
  const ColorMap* map = DisplayColorMap();
  if (n <= 0 || !dst || !src || !map || !map->shade_table) return;
  // Reads stay inside both the text width and the stored row.
  const int32_t limit = std::min(width, pitch);
  // Steps through the source without a division per pixel. For width 600 and n 400, q is 1 and r
  // is 200, so s runs 0, 1, 3, 4, 6 and every two output pixels cover three source pixels.
  const int32_t q = width / n, r = width % n;
  int32_t s = 0, error = -n;
  for (int32_t i = 0; i < n && s < limit; ++i) {
    uint32_t g = src[s];
    uint32_t count = 1;
    if (q > 0 && s + q < limit) {
      g += src[s + q];
      count = 2;
    }
    // Averages one or two samples with rounding: at c = 63, one inked sample of two gives (63 + 1)
    // / 2 = 32. Pixels without ink are not written, so the movie shows through.
    if (g > 0) dst[i] = map->shade_table[((c * g + count / 2) / count) * 256 + kCrawlTextColumn];
    s += q;
    error += r;
    if (error >= 0) {
      error -= n;
      ++s;
    }
  }
}

int32_t TextCrawlBrightness(int32_t frame) {
  if (frame < kCrawlFirstFrame || frame > kCrawlLastFrame) return -1;
  if (frame < 590) return 63;
  // Fades in a straight line from 63 at frame 590, as 37170 is 63 * 590. Frame 600 gives 63 - 630
  // / 33 = 44, and frame 623 gives 0.
  return int32_t(63u - (63u * uint32_t(frame) - 37170u) / 33u);
}

TextCrawlProjection TextCrawlProject(int32_t i, int32_t k, int32_t height) {
  const double h = height;
  const double g = (2.0 * k * kCrawlS1 * h - 2.0 * h) * kCrawlS2;
  // Chosen so that t * a + g runs from g at t = 0 to the first product at t = 1. Dividing that by
  // d, which also changes with the row, gives the perspective. The left edge depends on d alone
  // and so does not change with k.
  const double a = 2.0 * k * kCrawlS1 * h * kCrawlS3 - g;
  const double t = (i - kCrawlR0) * kCrawlR1;
  const double d = kCrawlR2 - t * kCrawlR3;
  return TextCrawlProjection{WholePart((t * a + g) / d - kCrawlR6), WholePart(d * kCrawlR4 - kCrawlR5 - kCrawlR6)};
}

TextCrawlScene::TextCrawlScene() : WindowedMovieScene(kCrawlMovie) {}

TextCrawlScene::~TextCrawlScene() { delete text; }

bool TextCrawlScene::BuildText(const char* file_name) {
  delete text;
  text = nullptr;
  TextReader reader;
  reader.Open(file_name);
  if (!reader.NextLine()) return false;
  TextString font_name;
  reader.NextTokenInto(font_name);
  if (font_name.length == 0) return false;
  const Font font(font_name.text);
  if (font.Empty()) {
    SYS_REPORT("%s(%d): font \"%s\" does not open", reader.FileName(), reader.LineNumber(), font_name.text);
    return false;
  }
  const int32_t line_height = std::max(font.LineHeight(), 1);
  // The surface's height is 16 bits.
  const int32_t max_lines = std::min(kCrawlMaxLines, 65535 / line_height);
  std::vector<TextString> lines;
  while (reader.NextLine()) {
    if (int32_t(lines.size()) == max_lines) {
      SYS_REPORT("%s(%d): the crawl keeps its first %d lines", reader.FileName(), reader.LineNumber(), max_lines);
      break;
    }
    lines.emplace_back();
    lines.back().AssignCStr(reader.cursor);
  }
  // At least one line high, so a file with only a font name still gives a valid surface.
  text = new MemorySurface(kCrawlTextWidth, std::max<int32_t>(int32_t(lines.size()), 1) * line_height, 8);
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  if (!text->Lock(&pixels, &pitch) || !pixels) {
    delete text;
    text = nullptr;
    return false;
  }
  int32_t top = 0;
  for (const TextString& line : lines) {
    // The first empty line ends the drawing, though the surface keeps the height of all lines
    // read.
    if (line.length == 0) break;
    DrawCrawlLine(font, pixels, pitch, text->height, line, top);
    top += line_height;
  }
  text->Unlock();
  return true;
}

void TextCrawlScene::Enter() {
  DisplayLoadPalette(kCrawlPalette);
  // The result is not needed: after a failure text is null, DrawCrawl returns early and the movie
  // plays alone.
  BuildText(kCrawlText);
  WindowedMovieScene::Enter();
}

void TextCrawlScene::Draw(Canvas* canvas, const UiRect* clip) {
  WindowedMovieScene::Draw(canvas, clip);
  DrawCrawl(canvas, clip, MoviePlayerFramesShown());
}

void TextCrawlScene::DrawCrawl(Canvas* canvas, const UiRect* clip, int32_t frame) {
  const int32_t c = TextCrawlBrightness(frame);
  if (!text || c < 0 || !canvas || !canvas->pixels || !canvas->surface) return;
  UiRect area{0, 0, int16_t(canvas->surface->width), int16_t(canvas->surface->height)};
  if (clip) area.Intersect(*clip);
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  if (!text->Lock(&pixels, &pitch) || !pixels) return;
  const int32_t h = text->height;
  const int32_t k = frame - kCrawlFirstFrame;
  std::vector<uint8_t> row;
  for (int32_t i = 0; i < kCrawlRows; ++i) {
    const int32_t screen_y = kCrawlTopRow + i;
    if (screen_y < area.top || screen_y >= area.bottom) continue;
    const TextCrawlProjection p = TextCrawlProject(i, k, h);
    if (p.y < 0 || p.y >= h) continue;
    // The upper limit keeps n at 2 or more. An x0 of 100 gives left 120 and n 400, still centred
    // on column 320.
    const int32_t x0 = std::clamp(p.x0, 0, kCrawlHalfWidth - 1);
    const int32_t left = kCrawlLeft + x0, n = 2 * (kCrawlHalfWidth - x0);
    const int32_t from = std::max<int32_t>(left, area.left), to = std::min<int32_t>(left + n, area.right);
    if (from >= to) continue;
    uint8_t* dst = canvas->pixels + size_t(screen_y) * size_t(canvas->pitch);
    const uint8_t* src = pixels + size_t(p.y) * size_t(pitch);
    if (from == left && to == left + n) {
      TextCrawlRow(dst + left, n, src, kCrawlTextWidth, pitch, uint32_t(c));
    } else {
      // A row the clip cuts: scaled whole, then only its visible part copied.
      row.assign(size_t(n), 0);
      // TextCrawlRow skips pixels without ink, so the row must first hold the picture already on
      // the canvas.
      std::copy(dst + from, dst + to, row.begin() + (from - left));
      TextCrawlRow(row.data(), n, src, kCrawlTextWidth, pitch, uint32_t(c));
      std::copy(row.begin() + (from - left), row.begin() + (to - left), dst + from);
    }
  }
  text->Unlock();
}
