// Rooms on a grid of columns of varied widths and rows of varied depths, so
// that neighbours share whole walls. A chain is one row; a maze is a random
// spanning tree of the grid (depth first from room 0) plus a few loops.
#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace worldgen {
namespace {

// Our own generator, so that layouts match on every platform.
class Random {
 public:
  // The multiplier spreads neighbouring seeds far apart: 0 starts at 1, and 1 at 2654435762.
  // Unsigned arithmetic wraps in the same way everywhere, which the repeatable layouts depend on.
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // The low bits of such a generator repeat after very few steps, so the lowest eight are dropped
  // and the result is 0 to 0xFFFFFF.
  uint32_t next() {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 8) & 0xFFFFFFu;
  }
  // 0 .. n - 1
  int below(int n) { return int(next() % uint32_t(n)); }
  // lo .. hi in steps of 0.25
  double quarter(double lo, double hi) { return lo + 0.25 * below(int((hi - lo) / 0.25) + 1); }

 private:
  uint32_t state_;
};

// Room for the objects that tests and benchmarks place; the ramps stay below
// the rest of the 640 object slots.
constexpr int kSpareObjects = 400;
// Together with the spare objects this makes at most 600 slots.
constexpr int kMaxRamps = 200;

enum class Door { kOpen, kClosed, kPlayerWall, kWindow, kGrille };

// `liquid` and `ramp` are never both set.
struct Room {
  double floor, ceiling;
  bool liquid;
  bool ramp;
};

// `a` is the lower index in each edge made here; the portal lines rely on it when they choose the
// walls.
struct Edge {
  int a, b;  // b is east (wall 1 of a) or north (wall 2 of a) of a
  bool north;
  Door door;
};

// %g writes up to six significant digits and no trailing zeros: 3.25 stays "3.25" and 4.0 becomes
// "4".
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Of twenty rolls 14 are open, 2 closed, 2 player walls, 1 a window and 1 a grille.
Door pick_door(Random* r) {
  int roll = r->below(20);
  if (roll < 14) return Door::kOpen;
  if (roll < 16) return Door::kClosed;
  if (roll < 18) return Door::kPlayerWall;
  if (roll < 19) return Door::kWindow;
  return Door::kGrille;
}

// The leading space lets the text be appended straight to a portal line. The glass and grille
// materials named here must be declared by make_layout.
const char* door_options(Door door) {
  switch (door) {
    case Door::kOpen:
      return "";
    case Door::kClosed:
      return " closed";
    case Door::kPlayerWall:
      return " playerwall";
    case Door::kWindow:
      return " blocking material=glass";
    case Door::kGrille:
      return " blocking material=grille";
  }
  return "";
}

// The spanning tree of the first n cells of a grid `columns` wide, depth
// first from room 0, and then `loops` further neighbour pairs not yet joined.
std::vector<Edge> maze_edges(int n, int columns, int loops, Random* r) {
  std::vector<bool> seen(static_cast<size_t>(n), false);
  std::vector<int> stack{0};
  std::vector<Edge> edges;
  seen[0] = true;
  auto joined = [&](int a, int b) {
    for (const Edge& e : edges)
      if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) return true;
    return false;
  };
  // A cell stays on the stack until it has no unseen neighbour, so the walk backs up to the last
  // branching point. Each step joins one new cell, which gives n - 1 edges and a way between any
  // two rooms.
  while (!stack.empty()) {
    int at = stack.back();
    int row = at / columns, column = at % columns;
    int next[4], count = 0;
    // The last row may be incomplete, so moves to a higher index are also checked against n. With
    // 7 rooms in 3 columns, cell 6 has no eastern neighbour although its row has space. Lower
    // indexes always exist.
    if (column + 1 < columns && at + 1 < n && !seen[size_t(at + 1)]) next[count++] = at + 1;
    if (column > 0 && !seen[size_t(at - 1)]) next[count++] = at - 1;
    if (at + columns < n && !seen[size_t(at + columns)]) next[count++] = at + columns;
    if (row > 0 && !seen[size_t(at - columns)]) next[count++] = at - columns;
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    int to = next[r->below(count)];
    int lo = std::min(at, to), hi = std::max(at, to);
    // A difference of `columns` means a step north. This is unambiguous because a maze of two or
    // more rooms has at least two columns, so an eastern step of 1 cannot equal it.
    edges.push_back({lo, hi, hi - lo == columns, pick_door(r)});
    seen[size_t(to)] = true;
    stack.push_back(to);
  }
  // The number of tries is limited because a small grid can run out of unjoined neighbours: two
  // rooms have one pair, already in the tree. Three loops get 200 tries, and fewer loops may
  // result.
  for (int tries = 0; loops > 0 && tries < 50 * (loops + 1); ++tries) {
    int a = r->below(n);
    bool north = r->below(2) == 1;
    int b = north ? a + columns : a + 1;
    // In the last column, a + 1 is the first room of the next row and not a neighbour.
    if (b >= n || (!north && (a % columns) + 1 >= columns)) continue;
    if (joined(a, b)) continue;
    edges.push_back({a, b, north, pick_door(r)});
    --loops;
  }
  return edges;
}

}  // namespace

// The seed fixes the layout only together with the order of the draws: widths, depths, rooms, then
// edges. Adding, removing or moving a draw changes what comes after it for existing seeds.
std::string make_layout(const LayoutOptions& options) {
  Random r(options.seed);
  int n = std::max(options.rooms, 1);
  // Ten maze rooms get 4 columns, and rounding up gives 3 rows, the last with two rooms. A chain
  // has n columns and one row.
  int columns = options.shape == Shape::kChain ? n : int(std::ceil(std::sqrt(double(n))));
  int rows = (n + columns - 1) / columns;
  std::vector<double> widths(static_cast<size_t>(columns)), depths(static_cast<size_t>(rows));
  std::vector<double> xs(static_cast<size_t>(columns) + 1), ys(static_cast<size_t>(rows) + 1);
  for (double& w : widths) w = r.quarter(3, 6);
  for (double& d : depths) d = r.quarter(3, 6);
  // Running sums from 0 give the grid lines. Neighbours read the same entry for their common wall,
  // so its coordinates are written identically on both sides.
  for (int c = 0; c < columns; ++c) xs[size_t(c) + 1] = xs[size_t(c)] + widths[size_t(c)];
  for (int j = 0; j < rows; ++j) ys[size_t(j) + 1] = ys[size_t(j)] + depths[size_t(j)];
  std::vector<Room> rooms(static_cast<size_t>(n));
  int ramp_count = 0;
  for (Room& room : rooms) {
    room.floor = r.quarter(0, 0.5);
    room.ceiling = room.floor + r.quarter(2.5, 4);
    room.liquid = r.below(12) == 0;
    // The order of the conditions matters for the random sequence: a liquid room skips the ramp
    // draw, while the limit is tested after it, so reaching the limit does not shift later draws.
    room.ramp = !room.liquid && r.below(8) == 0 && ramp_count < kMaxRamps;
    ramp_count += room.ramp;
  }
  std::vector<Edge> edges;
  if (options.shape == Shape::kChain) {
    for (int i = 0; i + 1 < n; ++i) edges.push_back({i, i + 1, false, pick_door(&r)});
  } else {
    // A negative count asks for the default of one loop per ten rooms, so 25 rooms get 2.
    edges = maze_edges(n, columns, options.loops < 0 ? n / 10 : options.loops, &r);
  }

  std::string out = "# worldgen " + std::string(options.shape == Shape::kChain ? "chain" : "maze") + " of " +
                    std::to_string(n) + " rooms, seed " + std::to_string(options.seed) + "\n";
  out += "colormap demo.cmp\ngravity 9.8\n";
  out += "spare objects " + std::to_string(kSpareObjects) + "\n";
  out += "material floor floorgrid.tex texels=16 flags=0x1\n";
  out += "material pool paints.tex draw=solid frame=2 flags=0x1\n";
  out += "material ceiling paints.tex draw=solid frame=0\n";
  out += "material wall_ns bricks.tex texels=32\n";
  out += "material wall_ew plates.tex texels=32\n";
  out += "material glass paints.tex draw=solid frame=3 translucent\n";
  out += "material grille grille.tex texels=32 keyed\n";
  bool ramps = std::any_of(rooms.begin(), rooms.end(), [](const Room& room) { return room.ramp; });
  // Written only when some room has a ramp, since the object lines at the end need the template.
  if (ramps) out += "model ramp.mdl\nspare texsets 8\ntemplate ramp none class=blocker group=3 model=ramp.mdl radius=2.2 flags=0x40\n";
  for (int i = 0; i < n; ++i) {
    int row = i / columns, column = i % columns;
    double x0 = xs[size_t(column)], x1 = xs[size_t(column) + 1], y0 = ys[size_t(row)], y1 = ys[size_t(row) + 1];
    const Room& room = rooms[size_t(i)];
    out += "sector r" + std::to_string(i) + "\n";
    // Counter-clockwise from the south-west corner, which makes wall 0 the south side, 1 east, 2
    // north and 3 west.
    out += "  corners " + number(x0) + " " + number(y0) + "  " + number(x1) + " " + number(y0) + "  " + number(x1) +
           " " + number(y1) + "  " + number(x0) + " " + number(y1) + "\n";
    out += "  heights " + number(room.floor) + " " + number(room.ceiling) + "\n";
    if (room.liquid) out += "  flags liquid\n";
    out += std::string("  floor ") + (room.liquid ? "pool" : "floor") + "\n  ceiling ceiling\n";
    // Walls 0 and 2 look north and south, 1 and 3 west and east.
    out += "  wall 0 wall_ns\n  wall 1 wall_ew\n  wall 2 wall_ns\n  wall 3 wall_ew\nend\n";
  }
  for (const Edge& e : edges) {
    const Room& a = rooms[size_t(e.a)];
    const Room& b = rooms[size_t(e.b)];
    double length = e.north ? widths[size_t(e.a % columns)] : depths[size_t(e.a / columns)];
    // Walls are 3 to 6 long, so openings come out 1.5 wide and centred: a wall of 3 is open from
    // 0.75 to 2.25. Being centred, they lie in the same place measured from either end.
    double width = std::min(1.5, length - 1.0);
    double from = (length - width) / 2;
    // The opening must fit both rooms, so it runs from the higher floor to the lower ceiling, at
    // most 2.2 high. Floors reach 0.5 and ceilings start at 2.5, so at least 2 remains.
    double bottom = std::max(a.floor, b.floor), top = std::min(a.ceiling, b.ceiling);
    double high = std::min(top, bottom + 2.2);
    out += "portal r" + std::to_string(e.a) + (e.north ? " 2 r" : " 1 r") + std::to_string(e.b) +
           (e.north ? " 0" : " 3") + " along=" + number(from) + "," + number(from + width) + " span=" +
           number(bottom) + "," + number(high) + door_options(e.door) + "\n";
  }
  for (int i = 0; i < n; ++i) {
    if (!rooms[size_t(i)].ramp) continue;
    int row = i / columns, column = i % columns;
    double cx = (xs[size_t(column)] + xs[size_t(column) + 1]) / 2, cy = (ys[size_t(row)] + ys[size_t(row) + 1]) / 2;
    // The ramp stands on the floor at the room's centre, and the sector is given by name.
    out += "object ramp ramp" + std::to_string(i) + " " + number(cx) + " " + number(cy) + " " +
           number(rooms[size_t(i)].floor) + " r" + std::to_string(i) + "\n";
  }
  return out;
}

}  // namespace worldgen
