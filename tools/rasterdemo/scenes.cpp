#include "scenes.h"

#include <cstdint>
#include <vector>

#include "demo_assets.h"
#include "g3d/batch.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kFocal = 319.5f, kCentreX = 320.0f, kCentreY = 240.0f;

// A small deterministic generator (the same numbers in every build).
struct Lcg {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // Uniform in [-1, 1) in steps of 2^-15.
  float Signed() { return float(int32_t(Next() & 0xFFFF) - 0x8000) / 32768.0f; }
};

struct Corner {
  float x, y, depth, u, v, level;
};

// Queues one polygon; the ring's turn on screen sets the back-face flag.
void Submit(const std::vector<Corner>& c, TextureSet* set, int frame, int32_t draw, int32_t shading,
            int32_t texture_mode, bool translucent, float flat) {
  PolygonRecord* r = g3d_batch_alloc_poly();
  if (!r) return;
  double area = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const Corner& a = c[i];
    const Corner& b = c[(i + 1) % c.size()];
    r->xyz[i] = {a.x, a.y, a.depth};
    r->uv[i] = {a.u, a.v};
    r->intensity[i] = a.level;
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  r->face_flags = translucent ? G3D_FACE_TRANSLUCENT : 0;
  r->draw_mode = draw;
  r->shading = shading;
  r->texture_mode = texture_mode;
  r->texture_set = set;
  r->frame_index = frame;
  r->base_level = 0;
  r->flat_level = flat;
  r->reversed = area > 0;
  g3d_batch_commit_poly(0, uint32_t(c.size()), G3D_POOL_XYZ | G3D_POOL_UV | G3D_POOL_INTENSITY);
}

DemoTextures* SolidSet() {
  static DemoTextures* set = [] {
    auto* t = new DemoTextures;
    for (int hue = 0; hue < 16; ++hue) t->AddSolid(DemoColour(hue, 15 - hue % 4));
    t->Link();
    return t;
  }();
  return set;
}

uint8_t Bricks(int L, int c, int r) {
  int s = 1 << L;
  int row = (r * s) / 8, col = ((c * s) + (row & 1) * 8) / 16;
  bool mortar = (r * s) % 8 == 0 || ((c * s) + (row & 1) * 8) % 16 == 0;
  return mortar ? DemoColour(12, 9) : DemoColour(10 + (row + col) % 2, 13 - (row * 7 + col * 3) % 3);
}

uint8_t Tiles(int L, int c, int r) {
  int s = 1 << L;
  return DemoColour(((c * s) / 16 + (r * s) / 16) % 2 ? 14 : 15, 14);
}

// Texel 0 (transparent) between the bars.
uint8_t Grate(int L, int c, int r) {
  int s = 1 << L;
  bool bar = (c * s) % 16 < 4 || (r * s) % 16 < 4;
  return bar ? DemoColour(13, 12 + ((c * s) % 16 < 4)) : 0;
}

uint8_t Glass(int, int c, int r) { return DemoColour(6, 8 + ((c + r) % 8) / 2); }

struct CorridorSet {
  DemoTextures textures;
  int bricks, tiles, grate, glass;
  CorridorSet() {
    bricks = textures.AddImage(6, 6, 4, false, Bricks);
    tiles = textures.AddImage(5, 5, 3, false, Tiles);
    grate = textures.AddImage(6, 6, 2, true, Grate);
    glass = textures.AddImage(3, 3, 1, false, Glass);
    textures.Link();
  }
};

// Camera space: X right, Y depth, Z up; texels per unit along the walls.
Corner Project(float X, float Y, float Z, float u, float v, float level) {
  return {kCentreX + kFocal * X / Y, kCentreY - kFocal * Z / Y, Y, u, v, level};
}

// Light falls off with distance: full at the near end, a tenth at the far end.
float LightAt(float depth) { return 4.0f / (depth + 2.0f); }

}  // namespace

void SubmitTiling() {
  constexpr int kCols = 32, kRows = 32;
  const float cw = float(kWidth) / kCols, ch = float(kHeight) / kRows;
  Lcg rng{12345};
  std::vector<float> gx((kCols + 1) * (kRows + 1)), gy(gx.size());
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kCols; ++i) {
      float x = i * cw, y = j * ch;
      if (i > 0 && i < kCols) x += 0.3f * cw * rng.Signed();
      if (j > 0 && j < kRows) y += 0.3f * ch * rng.Signed();
      // The right and bottom edges sit just inside the last column and line.
      gx[size_t(j * (kCols + 1) + i)] = x < kWidth ? x : kWidth - 0.001f;
      gy[size_t(j * (kCols + 1) + i)] = y < kHeight ? y : kHeight - 0.001f;
    }
  DemoTextures* set = SolidSet();
  int k = 0;
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kCols; ++i) {
      auto at = [&](int di, int dj, float level) {
        size_t n = size_t((j + dj) * (kCols + 1) + i + di);
        return Corner{gx[n], gy[n], 1.0f, 0, 0, level};
      };
      float l0 = 0.2f + 0.8f * float(rng.Next() % 256) / 255, l1 = 0.2f + 0.8f * float(rng.Next() % 256) / 255;
      Corner a = at(0, 0, l0), b = at(1, 0, l1), c = at(0, 1, l1), d = at(1, 1, l0);
      std::vector<std::vector<Corner>> tris;
      if (rng.Next() & 1) {
        tris = {{a, c, b}, {b, c, d}};
      } else {
        tris = {{a, c, d}, {a, d, b}};
      }
      for (auto& t : tris) {
        if (k & 1) std::swap(t[1], t[2]);  // the other turn: the batch record is flagged reversed
        int32_t shading = (k / 2) % 3 == 0 ? 0 : (k / 2) % 3 == 1 ? 2 : 3;
        bool translucent = (k % 7) == 3;
        Submit(t, &set->set, int(rng.Next() % 16), 3, shading, 0, translucent, 0.6f);
        ++k;
      }
    }
}

void SubmitCorridor() {
  static CorridorSet* cs = new CorridorSet;
  TextureSet* set = &cs->textures.set;
  const float W = 2.0f, H = 1.5f;  // half width and half height; the near end fills the screen at Y = 2
  const float kNear = 2.0f, kFar = 42.0f, kStep = 4.0f;
  for (float y0 = kFar - kStep; y0 >= kNear; y0 -= kStep) {
    float y1 = y0 + kStep;
    float u0 = y0 * 16, u1 = y1 * 16;
    float n0 = LightAt(y0), n1 = LightAt(y1);
    // Left and right walls: perspective, Gouraud-lit by distance.
    Submit({Project(-W, y0, H, u0, 0, n0), Project(-W, y0, -H, u0, 48, n0), Project(-W, y1, -H, u1, 48, n1),
            Project(-W, y1, H, u1, 0, n1)},
           set, cs->bricks, 4, 3, 1, false, 0);
    Submit({Project(W, y0, H, u0, 0, n0), Project(W, y1, H, u1, 0, n1), Project(W, y1, -H, u1, 48, n1),
            Project(W, y0, -H, u0, 48, n0)},
           set, cs->bricks, 4, 3, 1, false, 0);
    // Ceiling: perspective, flat-lit.
    Submit({Project(-W, y1, H, 0, u1, 0), Project(-W, y0, H, 0, u0, 0), Project(W, y0, H, 64, u0, 0),
            Project(W, y1, H, 64, u1, 0)},
           set, cs->tiles, 4, 2, 1, false, 0.5f);
    // Floor: untextured Gouraud.
    Submit({Project(-W, y1, -H, 0, 0, n1), Project(W, y1, -H, 0, 0, n1), Project(W, y0, -H, 0, 0, n0),
            Project(-W, y0, -H, 0, 0, n0)},
           set, 0, 3, 3, 0, false, 0);
  }
  // The far end wall, then a translucent pane and, nearest, the grate.
  Submit({Project(-W, kFar, H, 0, 0, 0.4f), Project(-W, kFar, -H, 0, 48, 0.4f), Project(W, kFar, -H, 64, 48, 0.4f),
          Project(W, kFar, H, 64, 0, 0.4f)},
         set, cs->bricks, 4, 1, 0, false, 0.4f);
  const float yg = 4.0f, yp = 10.0f;
  Submit({Project(-1.0f, yp, 0.8f, 0, 0, 0), Project(-1.0f, yp, -0.6f, 0, 24, 0), Project(1.0f, yp, -0.6f, 24, 24, 0),
          Project(1.0f, yp, 0.8f, 24, 0, 0)},
         set, cs->glass, 4, 0, 1, true, 0);
  Submit({Project(-W, yg, H, 0, 0, 0), Project(-W, yg, -H, 0, 96, 0), Project(W, yg, -H, 128, 96, 0),
          Project(W, yg, H, 128, 0, 0)},
         set, cs->grate, 4, 0, 1, false, 0);
}
