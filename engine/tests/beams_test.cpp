/*
 * Exercises beams on three levels: the slot table, the ribbon geometry of one segment, and whole
 * frames in which beams are traced, drawn and reported. The frame tests load a small level from
 * text, place emitters, create beams and run Frame(), then look at the polygons in g3d_recording
 * and the hits in events. Hits arrive through script hooks that append to the shared list and then
 * call on_event, which lets a test change the beam table while the beam pass is still running.
 * SetUp resets both before each test.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/beams.h"
#include "engine/defs_model.h"
#include "engine/script_hooks.h"
#include "render_fixture.h"
#include "src/beams/beam_private.h"

namespace {

// A hall 8 long whose surfaces collide but are not drawn, so that every
// recorded polygon is a beam's.
const char* kHall =
    "colormap demo.cmp\n"
    "model crate.mdl\n"
    "spare texsets 12\n"
    "sector hall\n  corners 0 0 8 0 8 4 0 4\n  heights 0 3\nend\n";

// A room whose walls at x = 0 and x = 4 are mirrors facing each other.
const char* kMirrors =
    "colormap demo.cmp\n"
    "material glass mirror.tex\n"
    "sector room\n  corners 0 0 4 0 4 4 0 4\n  heights 0 3\n  wall 1 glass\n  wall 3 glass\nend\n";

// One beam hit. Exactly one of object and face is set and the other is null, which is how the
// tests tell a hit on an object from a hit on a wall.
struct Event {
  GameObject* object;
  Face* face;
  GameObject* sender;
};
std::vector<Event> events;
// A plain function pointer, so a handler can be only a lambda without captures; sources that
// handlers need are therefore static locals in the tests.
void (*on_event)() = nullptr;

// Other event codes are dropped, so events.size() counts beam hits alone. The hit is stored before
// on_event runs, so a handler already finds the current hit in the list.
void record_object(GameObject* object, GameObject* sender, int32_t event) {
  if (event != kEventBeamHit) return;
  events.push_back({object, nullptr, sender});
  if (on_event) on_event();
}
void record_face(Face* face, GameObject* sender, int32_t event) {
  if (event != kEventBeamHit) return;
  events.push_back({nullptr, face, sender});
  if (on_event) on_event();
}

class BeamTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    events.clear();
    on_event = nullptr;
    // Value-initialised, so the hooks that are not set below are null.
    ScriptHooks hooks{};
    hooks.object_event = record_object;
    hooks.face_event = record_face;
    script_hooks_install(hooks);
    eng_entries.free_beams = beam_free_all;  // as portal_init installs it
  }
  void TearDown() override {
    script_hooks_reset();
    on_event = nullptr;
    RenderTest::TearDown();
  }

  // A prop facing +x (its forward row), a sphere of the height for others.
  GameObject* Emitter(Vec3 at, float height = 0.1f) {
    GameObject* o = Place(OBJ_CLASS_PROP, at, 0, 0.1f, height);
    // A quarter turn about z: row x cross row y, (0, -1, 0) x (1, 0, 0), is still (0, 0, 1), so
    // the frame stays right-handed.
    o->orientation.x_row = {0, -1, 0};
    o->orientation.y_row = {1, 0, 0};
    o->orientation.z_row = {0, 0, 1};
    return o;
  }
  // One frame between the library's frame begin and end (which flushes the batch).
  void Frame() {
    g3d_begin_frame();
    Draw();
    g3d_end_frame();
  }
  // A cleared slot stays in the table with a null source, so live beams are counted by source and
  // not by capacity.
  static int LiveBeams() {
    int n = 0;
    for (int32_t i = 0; i < world_current->beam_capacity; ++i) n += world_current->beams[i].beam_source != nullptr;
    return n;
  }
};

TEST_F(BeamTest, TableGrowsByFiveAndKeepsMaterials) {
  ASSERT_TRUE(Level(kHall));
  GameObject* sources[6];
  for (int i = 0; i < 6; ++i) {
    sources[i] = Emitter({2.0f, 0.5f + 0.5f * float(i), 1.0f});
    Beam* b = beam_create(world_current, sources[i], nullptr, uint32_t(40 + i), 0.05f);
    ASSERT_NE(b, nullptr);
    // The first beam takes the table from empty to 5 slots, and the sixth (i = 5) to 10.
    EXPECT_EQ(world_current->beam_capacity, i < 5 ? 5 : 10);
  }
  // Slots are read again from the table, because growth may have moved them since beam_create
  // returned their addresses.
  for (int i = 0; i < 6; ++i) {
    Beam* b = &world_current->beams[i];
    EXPECT_EQ(b->beam_source, sources[i]);
    EXPECT_EQ(b->beam_material.frame_count, 1u);
    // The material points into its own slot, so a table that moves must repoint it; a plain copy
    // would still refer to the old table.
    EXPECT_EQ(b->beam_material.frames[0], &b->beam_frame);
    EXPECT_EQ(b->beam_frame.color, uint32_t(40 + i));
    EXPECT_EQ(b->beam_frame.flags, 1u);
    EXPECT_EQ(beam_find_by_source(world_current, sources[i]), b);
    if (i > 0) EXPECT_EQ(b->beam_id, world_current->beams[i - 1].beam_id + 1);
  }
  // A freed slot keeps its id but is never found, and is the next one taken.
  Beam* third = &world_current->beams[2];
  int32_t id = third->beam_id;
  beam_clear(world_current, third);
  EXPECT_EQ(third->beam_id, id);
  EXPECT_EQ(beam_find_by_id(world_current, id), nullptr);
  EXPECT_EQ(beam_find_by_id(world_current, world_current->beams[3].beam_id), &world_current->beams[3]);
  Beam* reused = beam_create(world_current, sources[0], sources[1], 9, 0.1f);
  EXPECT_EQ(reused, third);
  // The reused slot gets a fresh id above the newest one, so an id kept from the cleared beam
  // cannot find its successor.
  EXPECT_GT(reused->beam_id, world_current->beams[5].beam_id);
  EXPECT_EQ(beam_create(world_current, nullptr, nullptr, 1, 0.1f), nullptr);
  beam_free_all(world_current);
  EXPECT_EQ(world_current->beam_capacity, 0);
  EXPECT_EQ(world_current->beams, nullptr);
}

// The two axes must be unit length and perpendicular to the direction and to each other. "down" is
// parallel to the helper e = (0, 0, 1) used for x, where the cross product would vanish, so it
// needs a different helper.
TEST_F(BeamTest, RibbonAxes) {
  const float r = 1.0f / std::sqrt(3.0f);
  struct Case {
    const char* name;
    Vec3 d;
  } cases[] = {{"x", {1, 0, 0}}, {"(1,1,1)", {r, r, r}}, {"(-1,-1,-1)", {-r, -r, -r}},
               {"y", {0, 1, 0}}, {"down", {0, 0, -1}},  {"(1,1,-1)", {r, r, -r}}};
  auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 a, b;
    beam_ribbon_axes(c.d, &a, &b);
    EXPECT_NEAR(dot(a, a), 1.0f, 1e-5f);
    EXPECT_NEAR(dot(b, b), 1.0f, 1e-5f);
    EXPECT_NEAR(dot(a, c.d), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(b, c.d), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(a, b), 0.0f, 1e-5f);
  }
  // Along x: e = (0, 0, 1), a = d x e = (0, -1, 0), b = d x a = (0, 0, -1).
  Vec3 a, b;
  beam_ribbon_axes({1, 0, 0}, &a, &b);
  // Pins the signs, which the dot products above cannot see: -a and -b would pass them as well.
  EXPECT_FLOAT_EQ(a.y, -1.0f);
  EXPECT_FLOAT_EQ(b.z, -1.0f);
}

// A set is a mirror when its name starts with "mir" in either case: "mi.tex" fails at the third
// character, and "amirror.tex" has the letters in the wrong place.
TEST_F(BeamTest, MirrorNames) {
  struct Case {
    const char* name;
    bool mirror;
  } cases[] = {{"mirror.tex", true}, {"MIRROR.TEX", true}, {"MiRage.tex", true}, {"mir", true},
               {"mi.tex", false},    {"amirror.tex", false}, {"", false}};
  for (const Case& c : cases) {
    TextureSet set{};
    std::snprintf(set.name, sizeof(set.name), "%s", c.name);
    EXPECT_EQ(beam_is_mirror(&set), c.mirror) << c.name;
  }
  EXPECT_FALSE(beam_is_mirror(nullptr));
}

TEST_F(BeamTest, SegmentsDrawTwoRibbonsWithWidth) {
  ASSERT_TRUE(Level(kHall));
  Aim({0.5f, 2.0f, 2.0f}, {8.0f, 2.0f, 1.0f}, 0);
  Draw();
  TextureSet material{};
  const float r = 1.0f / std::sqrt(3.0f);
  struct Case {
    const char* name;
    Vec3 from, to;
    int polygons;
  } cases[] = {
      {"along x", {2, 1.5f, 1}, {6, 1.5f, 1}, 2},
      {"along (1,1,1)", {2, 1, 0.5f}, {2 + 2 * r, 1 + 2 * r, 0.5f + 2 * r}, 2},
      {"along (-1,-1,-1)", {4, 3, 2}, {4 - 2 * r, 3 - 2 * r, 2 - 2 * r}, 2},
      {"zero length", {3, 2, 1}, {3, 2, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the count below belongs to one segment. A segment without length
    // has no direction to build axes from and must queue nothing.
    g3d_batch_reset();
    beam_aim_basis(&c.from, &c.to, &material, 0.1f);
    ASSERT_EQ(int(g3d_batch.count), c.polygons);
    for (uint32_t i = 0; i < g3d_batch.count; ++i) {
      const PolygonRecord& p = g3d_batch.records[i];
      EXPECT_EQ(p.draw_mode, G3D_DRAW_SOLID);
      EXPECT_EQ(p.shading, G3D_SHADE_NONE);
      EXPECT_EQ(p.texture_set, &material);
      // Screen area (shoelace) of the committed polygon: the ribbon has width.
      float area = 0;
      for (uint32_t k = 0; k < p.vertex_count; ++k) {
        const ScreenVertex& u = p.xyz[k];
        const ScreenVertex& v = p.xyz[(k + 1) % p.vertex_count];
        // The sum is twice the signed area, and its sign depends on the winding, hence fabs below.
        // A 10 by 2 rectangle from the origin sums to 20 + 20 = 40, which halves to 20.
        area += u.x * v.y - v.x * u.y;
      }
      EXPECT_GT(std::fabs(area) / 2, 1.0f) << "polygon " << i;
    }
  }
  // The queued records point at the local material, so they are dropped before it goes out of
  // scope.
  g3d_batch_reset();
}

TEST_F(BeamTest, TargetBeamFollowsWithoutEvents) {
  ASSERT_TRUE(Level(kHall));
  Aim({0.5f, 2.0f, 2.0f}, {8.0f, 2.0f, 1.0f}, 0);
  GameObject* a = Emitter({2, 1, 1});
  GameObject* b = Emitter({6, 3, 1});
  ASSERT_NE(beam_create(world_current, a, b, 50, 0.05f), nullptr);
  // Average screen x of the first ribbon, enough to see which way the beam moved.
  auto mean_x = [] {
    const RecordedPolygon& p = g3d_recording.polygons[0];
    float sum = 0;
    for (uint32_t i = 0; i < p.vertex_count; ++i) sum += p.xyz[i].x;
    return sum / float(p.vertex_count);
  };
  Frame();
  ASSERT_EQ(g3d_recording.polygons.size(), 2u);
  float before = mean_x();
  b->position.y = 1.0f;  // the target moves to the camera's right
  Frame();
  ASSERT_EQ(g3d_recording.polygons.size(), 2u);
  EXPECT_GT(mean_x() - before, 10.0f);
  // A beam with a target simply joins two objects; reaching the target is not reported as a hit.
  EXPECT_TRUE(events.empty());
  // A dying target frees the beam.
  b->flags |= OBJ_DYING;
  Frame();
  EXPECT_EQ(LiveBeams(), 0);
  EXPECT_TRUE(g3d_recording.polygons.empty());
}

// The beam bounces between x = 4 and x = 0 without end, so only the segment limit stops it. Each
// segment raises one event, the last included.
TEST_F(BeamTest, FacingMirrorsGiveEightSegments) {
  ASSERT_TRUE(Level(kMirrors));
  Aim({2.0f, 0.2f, 2.5f}, {2.0f, 4.0f, 1.0f}, 0);
  GameObject* source = Emitter({2, 2, 1.5f});
  ASSERT_NE(beam_create(world_current, source, nullptr, 60, 0.05f), nullptr);
  Frame();
  ASSERT_EQ(events.size(), size_t(BEAM_MAX_SEGMENTS));
  for (size_t i = 0; i < events.size(); ++i) {
    ASSERT_NE(events[i].face, nullptr);
    EXPECT_EQ(events[i].sender, source);
    // The walls alternate: +x first.
    EXPECT_NEAR(events[i].face->mesh_face.normal.x, i % 2 == 0 ? -1.0f : 1.0f, 1e-5f) << i;
  }
}

TEST_F(BeamTest, PreciseRayDecidesModelHits) {
  ASSERT_TRUE(Level(kHall));
  Model* crate = defs_model_get("crate.mdl", 0);
  ASSERT_NE(crate, nullptr);
  // The crate stands on the floor (0..1 high) with a coarse sphere of 1.6.
  GameObject* box = Place(OBJ_CLASS_PROP, {4, 2, 0}, 0, 0.5f, 1.6f);
  ASSERT_EQ(obj_set_model(box, crate), 1);
  // At height 1.4 the ray is above the crate's top at 1 but within 1.6 of its position, so the
  // sphere test alone would report a hit that the precise ray must reject.
  struct Case {
    const char* name;
    float z;
    bool hits_box;
  } cases[] = {{"through the box", 0.5f, true}, {"over it, inside its sphere", 1.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's beam, so the single event expected below can come only from the
    // new one.
    beam_free_all(world_current);
    events.clear();
    GameObject* source = Emitter({1, 2, c.z});
    ASSERT_NE(beam_create(world_current, source, nullptr, 60, 0.02f), nullptr);
    Aim({0.5f, 0.5f, 2.0f}, {8.0f, 2.0f, 1.0f}, 0);
    Frame();
    ASSERT_EQ(events.size(), 1u);
    if (c.hits_box) {
      EXPECT_EQ(events[0].object, box);
    } else {
      ASSERT_NE(events[0].face, nullptr);
      EXPECT_NEAR(events[0].face->mesh_face.normal.x, -1.0f, 1e-5f) << "the wall at x = 8";
    }
    obj_release(source);
  }
}

// Five traced beams live; the first event 41 of the frame makes a sixth, so
// the table moves under the pass, the trace and the queued polygons.
TEST_F(BeamTest, EventHandlerGrowsTheTableDuringThePass) {
  ASSERT_TRUE(Level(kHall));
  Aim({0.5f, 2.0f, 2.0f}, {8.0f, 2.0f, 1.0f}, 0);
  static GameObject* sixth_source;
  sixth_source = Emitter({2, 3.5f, 0.5f});
  for (int i = 0; i < 5; ++i)
    ASSERT_NE(beam_create(world_current, Emitter({2, 0.5f + 0.6f * float(i), 1.0f}), nullptr, uint32_t(40 + i), 0.05f),
              nullptr);
  on_event = [] {
    // The check for 5 live beams makes this happen once: later hits in the frame find 6.
    if (LiveBeams() == 5) beam_create(world_current, sixth_source, nullptr, 45, 0.05f);
  };
  Frame();
  EXPECT_EQ(world_current->beam_capacity, 10);
  EXPECT_EQ(LiveBeams(), 6);
  EXPECT_EQ(g3d_recording.polygons.size(), 12u) << "every beam drawn, the sixth too";
  // The sixth beam is created during the pass and is still traced in that same frame, giving a
  // sixth hit.
  EXPECT_EQ(events.size(), 6u);
  on_event = nullptr;
  Frame();
  // Each colour must appear exactly twice, once per ribbon; a polygon whose frame pointed into the
  // wrong slot would upset the counts.
  std::multiset<uint32_t> colours;
  for (const RecordedPolygon& p : g3d_recording.polygons) {
    ASSERT_NE(p.frame, nullptr);
    colours.insert(p.frame->color);
  }
  EXPECT_EQ(colours, (std::multiset<uint32_t>{40, 40, 41, 41, 42, 42, 43, 43, 44, 44, 45, 45}));
}

// A handler that clears the beam it was hit by ends that trace at once.
TEST_F(BeamTest, HandlerClearingItsBeamStopsTheTrace) {
  ASSERT_TRUE(Level(kMirrors));
  Aim({2.0f, 0.2f, 2.5f}, {2.0f, 4.0f, 1.0f}, 0);
  static GameObject* source;
  source = Emitter({2, 2, 1.5f});
  ASSERT_NE(beam_create(world_current, source, nullptr, 60, 0.05f), nullptr);
  on_event = [] {
    // The third hit is already in the list here, so the beam is cleared from inside its own third
    // event.
    if (events.size() == 3) beam_clear(world_current, beam_find_by_source(world_current, source));
  };
  Frame();
  EXPECT_EQ(events.size(), 3u);
  // The mirror walls are drawn too, so the beam's polygons are picked out by material. Two
  // segments of two ribbons make 4; the third segment's event comes before its drawing, so it adds
  // none.
  const TextureSet* material = &world_current->beams[0].beam_material;
  EXPECT_EQ(std::count_if(g3d_recording.polygons.begin(), g3d_recording.polygons.end(),
                          [&](const RecordedPolygon& p) { return p.record.texture_set == material; }),
            4)
      << "two segments drawn before the clearing event";
  EXPECT_EQ(LiveBeams(), 0);
}

}  // namespace
