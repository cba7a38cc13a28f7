/*
 * Draws each cursor as a grid of letters and then turns the letters into palette indices. Shapes
 * are stamped from the letter tables or computed onto a Picture, where later drawing covers
 * earlier, so the order of calls matters. Picture::Image maps the letters through an Inks set,
 * which lets one drop shape serve all nine paint colours. MakeCursorArt chooses the inks and fixes
 * names and sizes.
 */
#include "cursor_art.h"

#include <cstdlib>

namespace {

// Letters of the pictures: '.' transparent, 'K' outline, 'W' fill, 'C' the paint colour.
struct Inks {
  uint8_t outline, fill, paint;
  // Letters other than K, W and C, '.' among them, become index 0.
  uint8_t Of(char c) const { return c == 'K' ? outline : c == 'W' ? fill : c == 'C' ? paint : 0; }
};

const char* const kArrow[] = {
    "K...........", "KK..........", "KWK.........", "KWWK........", "KWWWK.......",
    "KWWWWK......", "KWWWWWK.....", "KWWWWWWK....", "KWWWWWWWK...", "KWWWWWWWWK..",
    "KWWWWWWWWWK.", "KWWWWWWKKKKK", "KWWWKWWK....", "KWWK.KWWK...", "KWK..KWWK...",
    "KK....KWWK..", "K.....KWWK..", ".......KWWK.", ".......KKK..",
};
const char* const kQuestion[] = {
    ".KKKKK.", "KWWWWWK", "KWKKKWK", "KKK.KWK", "...KWWK", "..KWWK.", "..KWK..", "..KKK..", "..KWK..", "..KKK..",
};

class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h), cells_(size_t(w) * h, '.') {}
  void Set(int x, int y, char c) {
    // Drawing outside the picture is dropped, so shapes need no clipping of their own.
    if (x >= 0 && x < w_ && y >= 0 && y < h_) cells_[size_t(y) * w_ + x] = c;
  }
  // `count` must match the table's number of rows; a row ends at its terminator. '.' is skipped,
  // so what lies below shows through.
  void Stamp(const char* const* rows, int count, int x0, int y0) {
    for (int y = 0; y < count; ++y)
      for (int x = 0; rows[y][x]; ++x)
        if (rows[y][x] != '.') Set(x0 + x, y0 + y, rows[y][x]);
  }
  // A disc of `fill` with a one-pixel ring of 'K'.
  void Disc(int cx, int cy, int r, char fill) {
    for (int y = -r - 1; y <= r + 1; ++y)
      for (int x = -r - 1; x <= r + 1; ++x) {
        const int d = x * x + y * y;
        // Squared distances avoid roots: with r = 5, d up to 25 is fill and 26..36 is ring.
        if (d <= r * r) Set(cx + x, cy + y, fill);
        else if (d <= (r + 1) * (r + 1)) Set(cx + x, cy + y, 'K');
      }
  }
  ArtImage Image(const std::string& name, const Inks& inks, bool rle8) const {
    ArtImage image{name, w_, h_, {}, rle8};
    for (char c : cells_) image.pixels.push_back(inks.Of(c));
    return image;
  }

 private:
  int w_, h_;
  std::vector<char> cells_;
};

Picture Zoom() {
  Picture p(16, 20);
  p.Disc(7, 7, 5, 'W');
  for (int i = 0; i < 7; ++i) {  // the handle, down from the lens
    // Row 13 is the ring's lowest (7 + 5 + 1), so the handle joins the lens there; i = 6 reaches
    // row 19, the last.
    p.Set(6 + (i & 1), 13 + i, 'K');
    p.Set(8 - (i & 1), 13 + i, 'K');
    p.Set(7, 13 + i, 'W');
  }
  return p;
}

Picture Busy() {
  Picture p(13, 19);
  for (int y = 0; y < 19; ++y) {
    // Two full-width bars at each end, and between them sides closing to a waist: y = 2 gives 7 *
    // 6 / 8 = 5, y = 12 gives 2, y = 9 gives 0, a single outline pixel.
    const int half = y < 2 || y > 16 ? 6 : std::abs(9 - y) * 6 / 8;
    for (int x = 6 - half; x <= 6 + half; ++x) p.Set(x, y, (x == 6 - half || x == 6 + half || y < 2 || y > 16) ? 'K' : 'W');
  }
  return p;
}

// A paint drop whose tip is the hot spot (20, 26).
Picture PaintDrop(int w, int h) {
  Picture p(w, h);
  p.Disc(20, 15, 7, 'C');
  for (int y = 20; y <= 26; ++y) {
    // Runs after the disc to replace its lower ring. At y = 20 half is 5, so the edges fall on
    // columns 14 and 26, where the ring is in that row; at y = 26 only columns 19..21 remain, all
    // outline.
    const int half = (26 - y) * 5 / 6;
    for (int x = 20 - half - 1; x <= 20 + half + 1; ++x)
      p.Set(x, y, (x == 20 - half - 1 || x == 20 + half + 1 || y == 26) ? 'K' : 'C');
  }
  return p;
}

}  // namespace

std::vector<ArtImage> MakeCursorArt(const Palette& palette) {
  // Index 255 is never handed out; 254 takes its place.
  auto nearest = [&](int r, int g, int b) { return uint8_t(palette.Nearest(r, g, b, 1) == 255 ? 254 : palette.Nearest(r, g, b, 1)); };
  const uint8_t black = nearest(0, 0, 0), white = nearest(255, 255, 255);
  const Inks plain{black, white, white};
  std::vector<ArtImage> art;
  Picture arrow(12, 19);
  arrow.Stamp(kArrow, 19, 0, 0);
  art.push_back(arrow.Image("cursor1.bmp", plain, false));
  art.push_back(Zoom().Image("cursor2.bmp", plain, false));
  Picture help(22, 21);
  help.Stamp(kArrow, 19, 2, 2);
  help.Stamp(kQuestion, 10, 14, 0);
  art.push_back(help.Image("cursor3.bmp", plain, false));
  art.push_back(Busy().Image("cursor4.bmp", plain, false));
  // The nine paint colours of the workshop's colour mode.
  const int paints[9][3] = {{255, 40, 40},  {255, 150, 40}, {250, 230, 60}, {60, 220, 60},  {60, 220, 240},
                            {60, 90, 255},  {170, 70, 230}, {255, 255, 255}, {128, 128, 128}};
  for (int i = 0; i < 9; ++i) {
    const Inks inks{black, white, nearest(paints[i][0], paints[i][1], paints[i][2])};
    // The last one is larger than the 32x32 cursor surface and kept as RLE8.
    const bool last = i == 8;
    // The larger size only adds room to the right and below, as the drop keeps its coordinates; i
    // = 8 gives cursor13.bmp.
    art.push_back(PaintDrop(last ? 40 : 32, last ? 36 : 32).Image("cursor" + std::to_string(5 + i) + ".bmp", inks, last));
  }
  return art;
}
