#include "panel_art.h"

#include <algorithm>

namespace {

uint8_t Ink(const Palette& palette, const ArtColour& c) {
  const int i = palette.Nearest(c.r, c.g, c.b, 1);
  return uint8_t(i >= 255 ? 254 : i);
}

ArtColour Scaled(const ArtColour& c, int percent) {
  auto f = [&](int v) { return std::clamp(v * percent / 100, 0, 255); };
  return ArtColour{f(c.r), f(c.g), f(c.b)};
}

ArtColour Mix(const ArtColour& a, const ArtColour& b, int num, int den) {
  auto f = [&](int x, int y) { return den ? x + (y - x) * num / den : x; };
  return ArtColour{f(a.r, b.r), f(a.g, b.g), f(a.b, b.b)};
}

ArtImage Blank(const std::string& name, const ArtItem& item) {
  ArtImage image{name, item.width, item.height, {}, item.rle8};
  image.pixels.assign(size_t(item.width) * item.height, 0);
  return image;
}

void Put(ArtImage* image, int x, int y, uint8_t v) { image->pixels[size_t(y) * image->width + x] = v; }

std::string BaseName(const std::string& name) {
  const size_t n = name.size();
  return n > 4 && name.compare(n - 4, 4, ".bmp") == 0 ? name.substr(0, n - 4) : name;
}

// A filled box with a border; the four corner pixels are left transparent. On
// a canvas the box lies centred (divisions rounding down), transparent around.
ArtImage Panel(const ArtItem& item, const Palette& palette) {
  ArtItem frame = item;
  if (item.canvas_width > 0) {
    frame.width = item.canvas_width;
    frame.height = item.canvas_height;
  }
  ArtImage image = Blank(item.name, frame);
  const int x0 = (frame.width - item.width) / 2, y0 = (frame.height - item.height) / 2;
  const uint8_t fill = Ink(palette, item.first);
  const uint8_t border = Ink(palette, item.has_second ? item.second : Scaled(item.first, 160));
  const int t = item.thickness;
  for (int y = 0; y < item.height; ++y)
    for (int x = 0; x < item.width; ++x) {
      const bool edge = x < t || y < t || x >= item.width - t || y >= item.height - t;
      Put(&image, x0 + x, y0 + y, edge ? border : fill);
    }
  if (item.width > 1 && item.height > 1)
    for (int y : {0, item.height - 1})
      for (int x : {0, item.width - 1}) Put(&image, x0 + x, y0 + y, 0);
  return image;
}

// Light from the top left: raised, the bevel's top and left light and its
// bottom and right dark; pressed the other way round, on a darker face.
ArtImage Button(const std::string& name, const ArtItem& item, const ArtColour& face, bool pressed,
                const Palette& palette) {
  ArtImage image = Blank(name, item);
  const uint8_t light = Ink(palette, Scaled(face, 150));
  const uint8_t dark = Ink(palette, Scaled(face, 50));
  const uint8_t inside = Ink(palette, pressed ? Scaled(face, 85) : face);
  const int b = item.thickness;
  for (int y = 0; y < item.height; ++y)
    for (int x = 0; x < item.width; ++x) {
      const int right = item.width - 1 - x, bottom = item.height - 1 - y;
      uint8_t v = inside;
      if (std::min({x, y, right, bottom}) < b) {
        const bool lit = std::min(x, y) < std::min(right, bottom);
        v = lit != pressed ? light : dark;
      }
      Put(&image, x, y, v);
    }
  return image;
}

// Stars over the gradient: each one's place, brightness (a third, two thirds
// or all of a blue-white) and size (one star in sixteen is a cross) come from
// a fixed generator seeded with the seed, so they lie the same in every
// picture of that seed; a twinkle phase dims every eighth star one step.
void DrawStars(ArtImage* image, const ArtItem& item, const Palette& palette) {
  uint32_t state = uint32_t(item.star_seed) * 2654435761u + 1u;
  auto next = [&state](uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  const ArtColour white{235, 240, 255};
  const uint8_t inks[3] = {Ink(palette, Scaled(white, 33)), Ink(palette, Scaled(white, 66)), Ink(palette, white)};
  for (int i = 0; i < item.stars; ++i) {
    const int x = int(next(uint32_t(item.width))), y = int(next(uint32_t(item.height)));
    int level = int(next(3));
    const bool cross = next(16) == 0;
    if (item.twinkle >= 0 && i % 8 == item.twinkle) --level;
    if (level < 0) continue;
    Put(image, x, y, inks[level]);
    if (!cross) continue;
    const int arms[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& a : arms) {
      const int ax = x + a[0], ay = y + a[1];
      if (ax >= 0 && ay >= 0 && ax < item.width && ay < item.height) Put(image, ax, ay, inks[level > 0 ? level - 1 : 0]);
    }
  }
}

ArtImage Background(const ArtItem& item, const Palette& palette) {
  ArtImage image = Blank(item.name, item);
  const uint8_t grid = Ink(palette, item.grid_colour);
  for (int y = 0; y < item.height; ++y) {
    const uint8_t row = Ink(palette, Mix(item.first, item.second, y, std::max(1, item.height - 1)));
    for (int x = 0; x < item.width; ++x) {
      const bool line = item.grid > 0 && (x % item.grid == 0 || y % item.grid == 0);
      Put(&image, x, y, line ? grid : row);
    }
  }
  if (item.stars > 0) DrawStars(&image, item, palette);
  return image;
}

// A grid of bevelled cells, numbered from 1 across then down. The picture with
// no cell lit, the mask (each cell's pixels hold its number, the one-pixel gaps
// 0) and one picture per cell with that cell lit. A swatch fills a cell's
// middle half.
struct MapCell {
  int x0, y0, x1, y1;  // inside the gaps, exclusive ends
};

MapCell CellOf(const ArtItem& item, int n) {
  const int c = (n - 1) % item.columns, r = (n - 1) / item.columns;
  return MapCell{c * item.width / item.columns + 1, r * item.height / item.rows + 1,
                 (c + 1) * item.width / item.columns, (r + 1) * item.height / item.rows};
}

void DrawMapCell(ArtImage* image, const ArtItem& item, int n, const ArtColour& face, const Palette& palette) {
  const MapCell cell = CellOf(item, n);
  const uint8_t light = Ink(palette, Scaled(face, 150)), dark = Ink(palette, Scaled(face, 50));
  const uint8_t inside = Ink(palette, face);
  for (int y = cell.y0; y < cell.y1; ++y)
    for (int x = cell.x0; x < cell.x1; ++x) {
      const bool edge = x == cell.x0 || y == cell.y0 || x == cell.x1 - 1 || y == cell.y1 - 1;
      Put(image, x, y, edge ? (x == cell.x0 || y == cell.y0 ? light : dark) : inside);
    }
  for (const auto& [number, colour] : item.swatches) {
    if (number != n) continue;
    const int w = cell.x1 - cell.x0, h = cell.y1 - cell.y0;
    const uint8_t ink = Ink(palette, colour);
    for (int y = cell.y0 + h / 4; y < cell.y1 - h / 4; ++y)
      for (int x = cell.x0 + w / 4; x < cell.x1 - w / 4; ++x) Put(image, x, y, ink);
  }
}

void Map(const ArtItem& item, const Palette& palette, std::vector<ArtImage>* art) {
  const std::string base = BaseName(item.name);
  const int count = item.columns * item.rows;
  const ArtColour lit = item.has_second ? item.second : Scaled(item.first, 140);
  ArtImage normal = Blank(base + ".bmp", item);
  for (int n = 1; n <= count; ++n) DrawMapCell(&normal, item, n, item.first, palette);
  ArtImage mask = Blank(base + "_mask.bmp", item);
  mask.rle8 = false;
  for (int n = 1; n <= count; ++n) {
    const MapCell cell = CellOf(item, n);
    for (int y = cell.y0; y < cell.y1; ++y)
      for (int x = cell.x0; x < cell.x1; ++x) Put(&mask, x, y, uint8_t(n));
  }
  art->push_back(normal);
  art->push_back(mask);
  for (int n = 1; n <= count; ++n) {
    ArtImage one = normal;
    one.name = base + "_" + std::to_string(n) + ".bmp";
    DrawMapCell(&one, item, n, lit, palette);
    art->push_back(one);
  }
}

}  // namespace

std::vector<ArtImage> MakeDescribedArt(const std::vector<ArtItem>& items, const Palette& palette) {
  std::vector<ArtImage> art;
  for (const ArtItem& item : items) {
    switch (item.kind) {
      case ArtItem::kPanel:
        art.push_back(Panel(item, palette));
        break;
      case ArtItem::kBackground:
        art.push_back(Background(item, palette));
        break;
      case ArtItem::kMap:
        Map(item, palette, &art);
        break;
      case ArtItem::kButton: {
        const std::string base = BaseName(item.name);
        const ArtColour blink = item.has_second ? item.second : Scaled(item.first, 140);
        art.push_back(Button(base + "_up.bmp", item, item.first, false, palette));
        art.push_back(Button(base + "_down.bmp", item, item.first, true, palette));
        art.push_back(Button(base + "_blink.bmp", item, blink, false, palette));
        break;
      }
    }
  }
  return art;
}
