/*
 * Paints one image from a named pattern, texel by texel. RenderPattern looks the name up in
 * kPatterns, checks and converts the arguments into a PatternContext, then calls the entry's paint
 * function for each texel with shifted coordinates. The painters are pure functions of context and
 * position, so texels can be computed in any order. Their irregularity comes from Hash, through
 * Lattice for single random values and through Noise and Fractal for smooth ones. Painters index
 * colours and numbers without checking, relying on the counts in the table.
 */
#include "patterns.h"

#include <cstdlib>

namespace {

struct Colour {
  float r, g, b;
};

// Takes exactly seven characters, # and six digits. The end pointer must reach the terminator,
// which rejects text such as #12345g. #ff8000 gives 255, 128, 0.
bool ParseColour(const std::string& text, Colour* c) {
  if (text.size() != 7 || text[0] != '#') return false;
  char* end;
  unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
  if (*end) return false;
  *c = Colour{float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)};
  return true;
}

// Mixes position and seed with multiplications and shifts. The arithmetic is unsigned, so overflow
// wraps in a defined way and the same inputs give the same value on each run.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) {
  uint32_t h = seed ^ (a * 0x9E3779B1u) ^ (b * 0x85EBCA77u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// 0..1 per lattice point.
float Lattice(int x, int y, uint32_t seed) { return float(Hash(uint32_t(x), uint32_t(y), seed) & 0xFFFF) / 65535.0f; }

// Value noise with a cell of `cell` texels, wrapping at w x h so it tiles.
float Noise(int x, int y, int cell, int w, int h, uint32_t seed) {
  // The cell counts are at least 1, so the remainders below never divide by zero. With w 32 and
  // cell 8 there are 4 cells; x = 31 lies in cell 3 and its right neighbour is 4 % 4 = 0, so the
  // last column blends towards the first. A cell wider than the image leaves one lattice column,
  // and the noise is then constant across.
  int cw = w / cell > 0 ? w / cell : 1, ch = h / cell > 0 ? h / cell : 1;
  int x0 = x / cell, y0 = y / cell;
  float fx = float(x % cell) / float(cell), fy = float(y % cell) / float(cell);
  // Eases the blend so that its slope is 0 at both ends and cell borders do not show as creases:
  // 0.25 becomes about 0.156, while 0, 0.5 and 1 stay put.
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  fx = smooth(fx);
  fy = smooth(fy);
  float a = Lattice(x0 % cw, y0 % ch, seed), b = Lattice((x0 + 1) % cw, y0 % ch, seed);
  float c = Lattice(x0 % cw, (y0 + 1) % ch, seed), d = Lattice((x0 + 1) % cw, (y0 + 1) % ch, seed);
  float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
  return top + (bottom - top) * fy;
}

// Two octaves, centred on 0 (about -0.5..0.5).
float Fractal(int x, int y, int cell, int w, int h, uint32_t seed) {
  float n = Noise(x, y, cell, w, h, seed) * 0.65f;
  // The weights add up to 1, which keeps the sum in 0..1 before centring. The second octave uses
  // another seed so that it does not repeat the first one's lattice values.
  if (cell >= 2) n += Noise(x, y, cell / 2, w, h, seed + 1) * 0.35f;
  return n - 0.5f;
}

// Nothing is clamped here: a channel of 255 at factor 1.45 gives 369.75, so a reader of the texels
// must expect values above 255.
Texel Shade(const Colour& c, float factor) { return Texel{c.r * factor, c.g * factor, c.b * factor, false}; }


// Holds the description by reference, so it must not outlive the ImageEntry it was made from.
struct PatternContext {
  const ImageEntry& desc;
  std::vector<Colour> colours;
  std::vector<int> numbers;
};

// Metal plates: bevelled panels with rivets and a light brushed noise.
Texel Panels(const PatternContext& p, int x, int y) {
  const ImageEntry& s = p.desc;
  // Two plates fit along the shorter side: a 64 x 64 image has plates of 32. The floor of 4 leaves
  // room for the edges and rivets on tiny images.
  int size = (s.width < s.height ? s.width : s.height) / 2;
  if (size < 4) size = 4;
  int px = x % size, py = y % size;
  float f = 0.9f + 0.25f * Fractal(x, y, 4, s.width, s.height, s.seed);
  f += 0.06f * (Lattice(x, y / 2, s.seed + 7) - 0.5f);  // brushing
  // Light falls from the top left. The lit edge is tested first, so the two corners where a lit
  // and a dark edge meet are lit.
  if (px == 0 || py == 0) f *= 1.35f;
  else if (px == size - 1 || py == size - 1) f *= 0.55f;
  int inset = size >= 16 ? 3 : 1;
  for (int cy : {inset, size - 1 - inset})
    for (int cx : {inset, size - 1 - inset}) {
      // Rivets replace the shade instead of scaling it, and the last match wins. On a plate of 4,
      // texel (2, 2) is first the shadow of the rivet at (1, 1), then the rivet at (2, 2).
      if (px == cx && py == cy) f = 1.45f;
      else if (px == cx + 1 && py == cy + 1) f = 0.5f;
    }
  return Shade(p.colours[0], f);
}

// Bricks in courses offset by half a brick, one-texel mortar joints.
Texel Bricks(const PatternContext& p, int x, int y) {
  const ImageEntry& s = p.desc;
  // A height of 64 gives courses of 8, bricks 16 long and a shift of 8 on odd rows.
  int course = s.height / 8 > 2 ? s.height / 8 : 2;
  int length = course * 2;
  int row = y / course;
  int bx = x + (row % 2) * (length / 2);
  bool joint = y % course == course - 1 || bx % length == length - 1;
  float grain = Fractal(x, y, 2, s.width, s.height, s.seed);
  if (joint) return Shade(p.colours[1], 0.95f + 0.2f * grain);
  // Wrapping before the division gives a brick cut by the right edge one tone on both sides. With
  // width 128 and length 16, an odd row has x = 120 at bx 128, which wraps to brick 0, the same as
  // x = 0 at bx 8.
  int brick = (bx % s.width) / length;
  float tone = 0.8f + 0.35f * Lattice(brick, row, s.seed + 3);
  return Shade(p.colours[0], tone + 0.18f * grain);
}

Texel Stripes(const PatternContext& p, int x, int y) {
  int width = p.numbers[0];
  // Adding x and y makes the bands diagonal. They run on across an edge when that side is a
  // multiple of twice the band width.
  int band = ((x + y) / width) % 2;
  float wear = 1.0f + 0.12f * Fractal(x, y, 2, p.desc.width, p.desc.height, p.desc.seed);
  return Shade(p.colours[band], wear);
}

Texel Checker(const PatternContext& p, int x, int y) {
  int cell = p.numbers[0];
  return Shade(p.colours[((x / cell) + (y / cell)) % 2], 1.0f);
}

Texel Grid(const PatternContext& p, int x, int y) {
  int cell = p.numbers[0];
  float grain = 1.0f + 0.15f * Fractal(x, y, 2, p.desc.width, p.desc.height, p.desc.seed);
  bool line = x % cell == 0 || y % cell == 0;
  return Shade(p.colours[line ? 0 : 1], grain);
}

Texel NoisePattern(const PatternContext& p, int x, int y) {
  // The number is a percentage. Doubling makes up for Fractal's half-unit swing, so 25 varies the
  // shade by about a quarter either way.
  float amount = float(p.numbers[0]) / 100.0f;
  return Shade(p.colours[0], 1.0f + amount * 2.0f * Fractal(x, y, 8, p.desc.width, p.desc.height, p.desc.seed));
}

// Grass: clumps of light and dark with vertical blades.
Texel Grass(const PatternContext& p, int x, int y) {
  const ImageEntry& s = p.desc;
  float clump = Fractal(x, y, 16, s.width, s.height, s.seed);
  // Each column is offset by its own 0..63 rows, so the four-texel blade segments do not line up
  // in horizontal rows.
  float blade = Lattice(x, (y + int(Hash(uint32_t(x), 0, s.seed) % 64u)) / 4, s.seed + 11) - 0.5f;
  Texel t = Shade(p.colours[0], 0.95f + 0.7f * clump + 0.45f * blade);
  t.r *= 0.9f + 0.3f * (blade + 0.5f);  // dry tips
  return t;
}

// A grille: a frame and crossing bars with keyed holes between them.
Texel Grille(const PatternContext& p, int x, int y) {
  const ImageEntry& s = p.desc;
  int cell = p.numbers[0];
  // Bars take a quarter of the cell but at least one texel: a cell of 8 has bars of 2 and holes of
  // 6 x 6. A cell of 1 is all bar and has no holes.
  int bar = cell / 4 > 1 ? cell / 4 : 1;
  bool border = x < 2 || y < 2 || x >= s.width - 2 || y >= s.height - 2;
  int cx = x % cell, cy = y % cell;
  bool on_bar = cx < bar || cy < bar;
  if (!border && !on_bar) {
    Texel hole;
    hole.key = true;
    return hole;
  }
  float f = 1.0f + 0.1f * Fractal(x, y, 2, s.width, s.height, s.seed);
  // The bright edge is tested before the dark one, so a bar one texel wide comes out bright.
  if (!border) f *= (cx == 0 || cy == 0) ? 1.3f : (cx == bar - 1 || cy == bar - 1) ? 0.7f : 1.0f;
  return Shade(p.colours[0], f);
}

struct PatternEntry {
  const char* name;
  int colours;   // leading #rrggbb arguments
  int numbers;   // then integer arguments
  Texel (*paint)(const PatternContext&, int, int);
  bool keyed;    // the pattern makes holes and needs `key`
};

// The one table of pattern names and their arguments.
const PatternEntry kPatterns[] = {
    {"panels", 1, 0, Panels, false},  {"bricks", 2, 0, Bricks, false}, {"stripes", 2, 1, Stripes, false},
    {"checker", 2, 1, Checker, false}, {"grid", 2, 1, Grid, false},     {"noise", 1, 1, NoisePattern, false},
    {"grass", 1, 0, Grass, false},    {"grille", 1, 1, Grille, true},
};

}  // namespace

// All checks come before the resize, so on failure the caller's texels are untouched. The argument
// count must match exactly, which is what makes the painters' unchecked indexing valid.
bool RenderPattern(const ImageEntry& desc, std::vector<Texel>* texels, std::string* error) {
  const PatternEntry* entry = nullptr;
  for (const PatternEntry& e : kPatterns)
    if (desc.pattern == e.name) entry = &e;
  if (!entry) {
    *error = desc.where + ": unknown pattern " + desc.pattern;
    return false;
  }
  if (int(desc.args.size()) != entry->colours + entry->numbers) {
    *error = desc.where + ": " + desc.pattern + " takes " + std::to_string(entry->colours) + " colours and " +
             std::to_string(entry->numbers) + " numbers";
    return false;
  }
  if (entry->keyed && !desc.keyed) {
    *error = desc.where + ": " + desc.pattern + " makes holes: add key";
    return false;
  }
  PatternContext context{desc, {}, {}};
  for (int i = 0; i < entry->colours; ++i) {
    Colour c;
    if (!ParseColour(desc.args[size_t(i)], &c)) {
      *error = desc.where + ": " + desc.args[size_t(i)] + " is not a #rrggbb colour";
      return false;
    }
    context.colours.push_back(c);
  }
  for (int i = 0; i < entry->numbers; ++i) {
    // atoi gives 0 for text that is not a number, so one test refuses both that and zero, by which
    // several painters would divide.
    int n = std::atoi(desc.args[size_t(entry->colours + i)].c_str());
    if (n < 1) {
      *error = desc.where + ": " + desc.pattern + " needs a positive number";
      return false;
    }
    context.numbers.push_back(n);
  }
  texels->resize(size_t(desc.width) * size_t(desc.height));
  for (int y = 0; y < desc.height; ++y)
    for (int x = 0; x < desc.width; ++x) {
      // The remainder of a negative number is negative in C++, so the side is added and the
      // remainder taken again: x = 0 with shift -3 and width 16 gives -3, then 13.
      int sx = ((x + desc.shift_x) % desc.width + desc.width) % desc.width;
      int sy = ((y + desc.shift_y) % desc.height + desc.height) % desc.height;
      (*texels)[size_t(y) * size_t(desc.width) + size_t(x)] = entry->paint(context, sx, sy);
    }
  return true;
}
