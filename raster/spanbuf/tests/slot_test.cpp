// Claiming slots: records that get no set-up draw nothing and run nothing stale;
// levels stay inside the shade table on every path.
#include <cmath>

#include "recorder.h"
#include "scene.h"

namespace {

// Draws single squares through the span renderer and checks the slot and edge counts and the pixel
// at (70, 70), inside the square under test. Settings, batch, slots and frame are shared state, so
// the looping tests empty the batch and clear the frame for each case. A record returned by add
// can still be edited until render draws it. Corners run down the left side first, then up the
// right.
std::vector<ScreenVertex> square(float x0, float y0, float side, float z) {
  return {{x0, y0, z}, {x0, y0 + side, z}, {x0 + side, y0 + side, z}, {x0 + side, y0, z}};
}

// Returns without touching the slot, so whatever the slot holds afterwards was there before the
// call.
void leave_nothing(SbufSlot*, TextureFrame*, float) {}

class Slots : public SpanScene {};

TEST_F(Slots, RecordsWithoutASetUpClaimASlotButBuildAndDrawNothing) {
  TextureSet empty{};
  struct Case {
    const char* what;
    // Edits the queued record. The empty set comes in as a parameter because only a lambda without
    // captures converts to a plain function pointer.
    void (*change)(PolygonRecord* r, TextureSet* empty);
    int32_t depth_mode;
  } cases[] = {
      {"no texture set", [](PolygonRecord* r, TextureSet*) { r->texture_set = nullptr; }, 1},
      {"a set without frames", [](PolygonRecord* r, TextureSet* e) { r->texture_set = e; }, 1},
      {"points", [](PolygonRecord* r, TextureSet*) { r->draw_mode = 1; }, 1},
      {"draw mode 5", [](PolygonRecord* r, TextureSet*) { r->draw_mode = 5; }, 1},
      {"solid shading 4", [](PolygonRecord* r, TextureSet*) { r->draw_mode = 3, r->shading = 4; }, 1},
      {"texture mode 3", [](PolygonRecord* r, TextureSet*) { r->texture_mode = 3; }, 1},
      {"depth mode 2", [](PolygonRecord*, TextureSet*) {}, 2},
      {"depth mode 0", [](PolygonRecord*, TextureSet*) {}, 0},
      {"a vertex below line 479", [](PolygonRecord* r, TextureSet*) { r->xyz[1].y = 480.5f; }, 1},
      {"a vertex above line 0", [](PolygonRecord* r, TextureSet*) { r->xyz[0].y = -1.5f; }, 1},
      {"a vertex right of the viewport", [](PolygonRecord* r, TextureSet*) { r->xyz[2].x = 700.0f; }, 1},
      {"a vertex at NaN", [](PolygonRecord* r, TextureSet*) { r->xyz[2].y = std::nanf(""); }, 1},
      {"33 vertices", [](PolygonRecord* r, TextureSet*) { r->vertex_count = 33; }, 1},
      {"a callback that installs nothing",
       [](PolygonRecord* r, TextureSet*) {
         r->poly_flags = G3D_POLY_CALLBACK;
         r->span_setup_fn = leave_nothing;
       },
       1},
  };
  for (const Case& c : cases) {
    // A first flush leaves a drawer and an edge set-up in slot 0.
    g3d_settings.depth_mode = 1;
    g3d_settings.max_draw_mode = 4;
    g3d_batch.count = 0;
    // Covers 10 to 30 on both axes, clear of (70, 70), which the second square (50 to 90)
    // contains.
    add(square(10, 10, 20, 2));
    render();
    frame.clear();
    g3d_batch.count = 0;
    // Set only after the first flush, which has to draw in mode 1 even for the cases that test
    // modes 2 and 0.
    g3d_settings.depth_mode = c.depth_mode;
    g3d_settings.max_draw_mode = 5;  // limits that let every case through
    g3d_settings.max_shading = 4;
    g3d_settings.max_texture_mode = 3;
    PolygonRecord* r = add(square(50, 50, 40, 2), 4, 0, &textured);
    c.change(r, &empty);
    render();
    // One slot, not two: the count starts again with each flush. No edges and an untouched pixel
    // show that nothing left from the first flush ran.
    EXPECT_EQ(sbuf.slot_count, 1u) << c.what;
    EXPECT_EQ(sbuf.edge_count, 0u) << c.what;
    EXPECT_EQ(frame.px(70, 70), 0) << c.what;
  }
}

TEST_F(Slots, ATexturedRecordWithoutAnImageIsDrawnSolidInItsFrameColour) {
  add(square(50, 50, 40, 2), 4, 0, &sets[77]);
  render();
  EXPECT_EQ(frame.px(70, 70), 77);
}

TEST_F(Slots, LevelsAboveTheTableStopAtItsLastRow) {
  struct Case {
    int32_t shading;
    float base, intensity, ambient;
    uint32_t flags;
  } cases[] = {
      {3, 0.0f, 5.0f, 0.0f, 0},                    // a bright Gouraud vertex
      {3, 0.0f, 0.0f, 3.0f, G3D_FLAG_AMBIENT},     // a bright ambient under Gouraud
      {1, 0.0f, 0.0f, 3.0f, G3D_FLAG_AMBIENT},     // and under flat light
      {2, 0.9f, 0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    g3d_batch.count = 0;
    frame.clear();
    g3d_settings.render_flags = c.flags;
    PolygonRecord* r = add(square(50, 50, 40, 2), 3, c.shading, &sets[10]);
    r->base_level = c.base;
    // The same in every case; in the last row it is the only input above 1.
    r->flat_level = 5.0f;
    r->ambient = c.ambient;
    for (uint32_t i = 0; i < 4; ++i) r->intensity[i] = c.intensity;
    render();
    // The last of 64 rows of 256 entries, at colour 10: index 63 * 256 + 10 = 16138.
    EXPECT_EQ(frame.px(70, 70), shade[63 * 256 + 10]) << "shading " << c.shading;
  }
}

}  // namespace
