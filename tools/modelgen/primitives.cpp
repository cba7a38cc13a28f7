/*
 * Builds boxes, wedges, cylinders and spheres by appending vertices, texture coordinates and faces
 * to the caller's mesh. Each solid works out its corners around the centre, registers them with
 * Vertex and Uv, and hands the returned index pairs to Face. Box and wedge rectangles go through
 * Quad and cylinder rims through Axial; nothing is kept between calls.
 */
#include "primitives.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

V3 Add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// Maps (a, b, c) = (along the axis, first cross axis, second cross axis) to x, y, z.
V3 Axial(int axis, float a, float b, float c) {
  // All three mappings are cyclic shifts, which keep handedness, so a cylinder's faces point
  // outward whichever axis it lies on.
  if (axis == 0) return {a, b, c};
  if (axis == 1) return {c, a, b};
  return {b, c, a};
}

// Corners run counter-clockwise as seen from outside: w spans p0 to p1 and h spans p1 to p2. As v
// is h at p0 and 0 at p3, a 2 by 1 face covers 32 by 16 texels.
void Quad(BuiltMesh* m, V3 p0, V3 p1, V3 p2, V3 p3, float w, float h, const FaceStyle& style) {
  int v0 = m->Vertex(p0), v1 = m->Vertex(p1), v2 = m->Vertex(p2), v3 = m->Vertex(p3);
  int t0 = m->Uv(0, h * kTexelsPerUnit), t1 = m->Uv(w * kTexelsPerUnit, h * kTexelsPerUnit);
  int t2 = m->Uv(w * kTexelsPerUnit, 0), t3 = m->Uv(0, 0);
  m->Face(style, {{v0, t0}, {v1, t1}, {v2, t2}, {v3, t3}});
}

}  // namespace

void AddBox(BuiltMesh* m, V3 c, V3 s, const FaceStyle& style) {
  float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2, y0 = c.y - s.y / 2, y1 = c.y + s.y / 2;
  float z0 = c.z - s.z / 2, z1 = c.z + s.z / 2;
  Quad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, s.x, s.z, style);  // back (-y)
  Quad(m, {x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, s.x, s.z, style);  // front (+y)
  Quad(m, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, s.y, s.z, style);  // left
  Quad(m, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, s.y, s.z, style);  // right
  Quad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, s.x, s.y, style);  // top
  Quad(m, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, s.x, s.y, style);  // bottom
}

void AddWedge(BuiltMesh* m, V3 c, V3 s, const FaceStyle& style) {
  float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2, y0 = c.y - s.y / 2, y1 = c.y + s.y / 2;
  float z0 = c.z - s.z / 2, z1 = c.z + s.z / 2;
  Quad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, s.x, s.z, style);      // back
  // The slope's texture height is its true length: s.y = 3 and s.z = 4 give 5 units, or 80 texels.
  Quad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z0}, {x0, y1, z0}, s.x, std::hypot(s.y, s.z), style);  // slope
  Quad(m, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, s.x, s.y, style);      // bottom
  // The two sides are seen from opposite directions, so one lists its corners in reverse. x is a
  // copy of x0 or x1, which makes the equality test exact.
  for (float x : {x0, x1}) {  // triangular sides
    int a = m->Vertex({x, y0, z0}), b = m->Vertex({x, y1, z0}), t = m->Vertex({x, y0, z1});
    int ua = m->Uv(0, s.z * kTexelsPerUnit), ub = m->Uv(s.y * kTexelsPerUnit, s.z * kTexelsPerUnit), ut = m->Uv(0, 0);
    if (x == x0)
      m->Face(style, {{b, ub}, {a, ua}, {t, ut}});
    else
      m->Face(style, {{a, ua}, {b, ub}, {t, ut}});
  }
}

void AddCylinder(BuiltMesh* m, V3 c, float r, float length, int axis, int sides, const FaceStyle& side_style,
                 const FaceStyle& cap_style) {
  std::vector<int> low, high;
  float circumference = 2 * kPi * r;
  // The rims get one extra entry at the position of entry 0: i % sides closes the seam exactly,
  // while u can still run on to the full circumference.
  for (int i = 0; i <= sides; ++i) {
    float a = 2 * kPi * float(i % sides) / float(sides);
    float b = r * std::cos(a), d = r * std::sin(a);
    low.push_back(m->Vertex(Add(c, Axial(axis, -length / 2, b, d))));
    high.push_back(m->Vertex(Add(c, Axial(axis, length / 2, b, d))));
  }
  for (int i = 0; i < sides; ++i) {
    float u0 = circumference * kTexelsPerUnit * float(i) / float(sides);
    float u1 = circumference * kTexelsPerUnit * float(i + 1) / float(sides);
    int t0 = m->Uv(u0, length * kTexelsPerUnit), t1 = m->Uv(u1, length * kTexelsPerUnit);
    int t2 = m->Uv(u1, 0), t3 = m->Uv(u0, 0);
    m->Face(side_style, {{low[size_t(i)], t0}, {low[size_t(i) + 1], t1}, {high[size_t(i) + 1], t2}, {high[size_t(i)], t3}});
  }
  std::vector<std::pair<int, int>> bottom, top;
  for (int i = 0; i < sides; ++i) {
    float a = 2 * kPi * float(i) / float(sides);
    // The cap texture is a flat projection shifted by r to stay non-negative; radius 1 spans 0 to
    // 32 texels.
    int uv = m->Uv((1 + std::cos(a)) * r * kTexelsPerUnit, (1 + std::sin(a)) * r * kTexelsPerUnit);
    top.push_back({high[size_t(i)], uv});
    // Inserting at the front reverses the rim, so the low cap faces away from the high one.
    bottom.insert(bottom.begin(), {low[size_t(i)], uv});
  }
  m->Face(cap_style, top);
  m->Face(cap_style, bottom);
}

void AddSphere(BuiltMesh* m, V3 c, float r, int rings, int segments, const FaceStyle& style) {
  std::vector<std::vector<int>> grid;
  for (int j = 0; j <= rings; ++j) {
    float lat = -kPi / 2 + kPi * float(j) / float(rings);
    std::vector<int> row;
    for (int i = 0; i < segments; ++i) {
      float lon = 2 * kPi * float(i) / float(segments);
      row.push_back(m->Vertex(Add(c, {r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat)})));
    }
    grid.push_back(row);
  }
  float texels = 2 * kPi * r * kTexelsPerUnit;
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      // Only the vertex column wraps to 0; u1 uses i + 1 unwrapped, or the last segment would run
      // the texture backwards.
      int i1 = (i + 1) % segments;
      float u0 = texels * float(i) / float(segments), u1 = texels * float(i + 1) / float(segments);
      float v0 = texels / 2 * float(rings - j) / float(rings), v1 = texels / 2 * float(rings - j - 1) / float(rings);
      int a = grid[size_t(j)][size_t(i)], b = grid[size_t(j)][size_t(i1)];
      int cc = grid[size_t(j) + 1][size_t(i1)], d = grid[size_t(j) + 1][size_t(i)];
      int ta = m->Uv(u0, v0), tb = m->Uv(u1, v0), tc = m->Uv(u1, v1), td = m->Uv(u0, v1);
      // A quad at a pole would have an edge of no length, hence the triangles. At least two rings
      // are needed, as a single band would have poles on both sides.
      if (j == 0)
        m->Face(style, {{a, ta}, {cc, tc}, {d, td}});  // the pole row: a and b coincide
      else if (j == rings - 1)
        m->Face(style, {{a, ta}, {b, tb}, {d, td}});
      else
        m->Face(style, {{a, ta}, {b, tb}, {cc, tc}, {d, td}});
    }
}
