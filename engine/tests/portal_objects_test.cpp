/*
 * Places objects in a single visible hall, draws a frame through the portal renderer and checks
 * what that frame left on the object, its model, the camera, the counters or the overlay. The
 * fixture sets short distance limits in the world header and records first-sight events; the tests
 * place objects by depth from the camera, draw, then read the results. An object counts as drawn
 * when its last_drawn_frame equals eng_frame_counter. Hooks and current pointers are global, so
 * they are taken back when a test ends.
 */
#include <cmath>

#include "engine/ai.h"
#include "engine/defs_texset.h"
#include "engine/player.h"
#include "engine/script_hooks.h"
#include "g3d/clip.h"
#include "g3d/model.h"
#include "g3d/sprite.h"
#include "platform/screen_overlays.h"
#include "render_fixture.h"

namespace {

// A hall 8 long (the camera at its west end looking east) whose surfaces are
// not drawn; the paints set is loaded for sprites.
const char* kHall =
    "colormap demo.cmp\n"
    "material paint paints.tex draw=solid\n"
    "sector hall\n  corners 0 0 8 0 8 4 0 4\n  heights 0 3\n  light 0.5\nend\n"
    "sector store\n  corners 20 0 22 0 22 2 20 2\n  heights 0 3\n  floor paint\nend\n";

std::vector<GameObject*> first_seen;
void record_event(GameObject* object, GameObject*, int32_t event) {
  if (event == kEventFirstSeen) first_seen.push_back(object);
}

class PortalObjectsTest : public RenderTest {
 protected:
  Model models[3]{};
  SpriteDef sprite{};
  int32_t saved_detail = 0;

  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Level(kHall));
    Aim({0.5f, 2.0f, 1.5f}, {8.0f, 2.0f, 1.5f}, 0);
    slot->angles = {0, -90, 0};
    WorldHeader& h = world_current->header;
    h.lod_distances[0] = 2;
    h.lod_distances[1] = 4;
    h.lod_distances[2] = 6;
    h.texture_distance = 3;
    h.shading_distance = 3;
    for (Model& m : models) {
      g3d_model_init(&m);
      m.radius = 0.3f;
    }
    sprite.radius = 0.2f;
    sprite.half_width = sprite.half_height = 0.1f;
    sprite.face.draw_mode = G3D_DRAW_SOLID;
    sprite.face.texture_set = defs_texset_get("paints.tex", 0, 0);
    ASSERT_NE(sprite.face.texture_set, nullptr);
    first_seen.clear();
    ScriptHooks hooks{};
    hooks.object_event = record_event;
    script_hooks_install(hooks);
    saved_detail = g3d_settings.detail_level;
    // Not zero, so an object whose last_drawn_frame is still zero does not pass for one that was
    // drawn.
    eng_frame_counter = 7;
  }
  void TearDown() override {
    g3d_settings.detail_level = saved_detail;
    script_hooks_reset();
    RenderTest::TearDown();
  }

  // An object `depth` units in front of the camera, showing the model.
  GameObject* ModelAt(float depth, Model* model, float side = 0.0f) {
    GameObject* o = Place(OBJ_CLASS_PROP, {0.5f + depth, 2.0f + side, 1.5f}, 0);
    o->visual.type = G3D_INST_MODEL;
    o->visual.resource = model;
    // These are upper bounds: the draw may lower them, and leaves what it settled on in
    // max_shading and max_texture_mode.
    o->visual.want_shading = 3;
    o->visual.want_texture_mode = 1;
    return o;
  }
  GameObject* SpriteAt(float depth, float side) {
    GameObject* o = Place(OBJ_CLASS_PROP, {0.5f + depth, 2.0f + side, 1.5f}, 0);
    g3d_inst_bind_sprite(&o->visual, &sprite);
    return o;
  }
};

TEST_F(PortalObjectsTest, MeshSetByDepth) {
  // A depth equal to a limit already takes the coarser set: with three sets, 1.9 gives set 0 and 2
  // gives set 1. Two sets change over at the second limit instead, so 3.9 is still set 0 and 4 is
  // set 1. Four sets use all three limits.
  struct Case {
    uint32_t sets;
    float depth;
    int32_t expected;
  } cases[] = {{1, 7, 0},   {2, 3.9f, 0}, {2, 4, 1},    {3, 1.9f, 0}, {3, 2, 1}, {3, 5, 2},
               {4, 1.5f, 0}, {4, 3, 1},   {4, 5.5f, 2}, {4, 6.5f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sets << " sets at depth " << c.depth);
    models[0].mesh_set_count = c.sets;
    // The cases share this model and it keeps the last choice, so after the reset a nonzero result
    // must come from this draw.
    models[0].current_mesh_set = 0;
    GameObject* o = ModelAt(c.depth, &models[0]);
    Draw();
    EXPECT_EQ(o->last_drawn_frame, eng_frame_counter);
    EXPECT_NEAR(o->view_position.y, c.depth, 1e-4f);
    EXPECT_EQ(models[0].current_mesh_set, c.expected);
    obj_release(o);
  }
}

TEST_F(PortalObjectsTest, TextureShadingAndLight) {
  // With both limits at 3, depth 4 lowers shading from 3 to 2 and texture from 1 to 0; OBJ_GOURAUD
  // spares the shading only. A sector light of 1 turns shading off even at depth 2. Ambient is the
  // larger of the sector's light and the object's own, which counts only with OBJ_LIGHT.
  struct Case {
    const char* name;
    float depth;
    float face_light;
    uint32_t flags;
    float light_radius;
    int32_t want_shading, want_texture;
    int32_t shading, texture;
    float ambient;
  } cases[] = {
      {"near", 2, 0.5f, 0, 0, 3, 1, 3, 1, 0.5f},
      {"far", 4, 0.5f, 0, 0, 3, 1, 2, 0, 0.5f},
      {"far, Gouraud everywhere", 4, 0.5f, OBJ_GOURAUD, 0, 3, 1, 3, 0, 0.5f},
      {"near, asks less", 2, 0.5f, 0, 0, 1, 0, 1, 0, 0.5f},
      {"fully lit sector", 2, 1.0f, 0, 0, 3, 1, 0, 1, 1.0f},
      {"own light above the sector's", 2, 0.5f, OBJ_LIGHT, 0.8f, 3, 1, 3, 1, 0.8f},
      {"own light below it", 2, 0.5f, OBJ_LIGHT, 0.2f, 3, 1, 3, 1, 0.5f},
      {"light radius without the flag", 2, 0.5f, 0, 0.8f, 3, 1, 3, 1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectorAt(0)->face_light = c.face_light;
    GameObject* o = ModelAt(c.depth, &models[0]);
    o->flags |= c.flags;
    o->light_radius = c.light_radius;
    o->visual.want_shading = c.want_shading;
    o->visual.want_texture_mode = c.want_texture;
    Draw();
    EXPECT_EQ(o->visual.max_shading, c.shading);
    EXPECT_EQ(o->visual.max_texture_mode, c.texture);
    EXPECT_FLOAT_EQ(g3d_current_camera->ambient, c.ambient);
    obj_release(o);
  }
}

TEST_F(PortalObjectsTest, FirstSightOnceWakesTheController) {
  // Only the scripted object raises the event; the plain one is just marked OBJ_SEEN, and the
  // creature's controller loses AI_DORMANT but keeps AI_CALM.
  GameObject* hooked = ModelAt(2, &models[0]);
  hooked->flags |= OBJ_SCRIPTED;
  GameObject* plain = ModelAt(3, &models[0], 0.5f);
  AiController controller{};
  controller.state = AI_DORMANT | AI_CALM;
  GameObject* creature = ModelAt(3, &models[0], -0.5f);
  creature->controller_kind = OBJ_CTL_AI;
  creature->controller = &controller;
  Draw();
  EXPECT_EQ(controller.state, AI_CALM);
  controller.state |= AI_DORMANT;  // set again: first sight is once a level
  for (int frame = 0; frame < 2; ++frame) Draw();
  EXPECT_EQ(first_seen, std::vector<GameObject*>{hooked});
  EXPECT_TRUE(hooked->flags & OBJ_SEEN);
  EXPECT_TRUE(plain->flags & OBJ_SEEN);
  EXPECT_EQ(controller.state, AI_DORMANT | AI_CALM);
  // The controller is a local, so the creature lets go of it before TearDown runs.
  creature->controller = nullptr;
}

TEST_F(PortalObjectsTest, EightSpritesAFrameOnTheSoftwarePath) {
  std::vector<GameObject*> sprites;
  for (int i = 0; i < 9; ++i) sprites.push_back(SpriteAt(3, -1.6f + 0.4f * float(i)));
  // One far outside the view still counts.
  sprites.insert(sprites.begin(), SpriteAt(-0.4f, 0));
  for (int32_t detail : {0, 1}) {
    SCOPED_TRACE(detail);
    g3d_settings.detail_level = detail;
    ++eng_frame_counter;
    Draw();
    int drawn = 0;
    for (GameObject* o : sprites) drawn += o->last_drawn_frame == eng_frame_counter;
    // At detail 0 the sprite behind the camera takes one of the eight places without being drawn,
    // which leaves seven for the other nine. At detail 1 nothing is counted and all nine are
    // drawn.
    EXPECT_EQ(drawn, detail == 0 ? 7 : 9);
    EXPECT_EQ(portal_counters.sprites_seen, detail == 0 ? 8 : 0);
  }
}

TEST_F(PortalObjectsTest, PlayerDrawnOutsideTheWalkUnlessFirstPerson) {
  // Sector 1 has no portal to the hall, so a walk that starts at the camera cannot reach the
  // player there.
  GameObject* player = Place(OBJ_CLASS_PLAYER, {21, 1, 1}, 1);
  player->visual.type = G3D_INST_MODEL;
  player->visual.resource = &models[0];
  world_current->player = player;
  GameObject* near_target = ModelAt(2, &models[1]);
  // The player is drawn from outside the walk when it is the camera's target and the view is not
  // first person. A first-person camera hides its target, so the near object disappears only in
  // the last case.
  struct Case {
    int32_t type;
    GameObject* target;
    bool player_drawn, near_drawn;
  } cases[] = {{CAM_FIXED, player, true, true},
               {CAM_FOLLOW, near_target, false, true},
               {CAM_FIRST_PERSON, player, false, true},
               {CAM_FIRST_PERSON, near_target, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    slot->type = c.type;
    slot->target = c.target;
    ++eng_frame_counter;
    Draw();
    EXPECT_EQ(player->last_drawn_frame == eng_frame_counter, c.player_drawn);
    EXPECT_EQ(near_target->last_drawn_frame == eng_frame_counter, c.near_drawn);
    if (c.player_drawn) EXPECT_EQ(player->visual.clip_state, G3D_SPHERE_CROSSING);
  }
  slot->type = CAM_FIXED;
  slot->target = nullptr;
}

TEST_F(PortalObjectsTest, DrawHookOnFlaggedObjects) {
  // Static, because a lambda must capture nothing to convert to a plain function pointer; clear()
  // drops what an earlier run in the same process left.
  static std::vector<GameObject*> hooked;
  hooked.clear();
  portal_draw_hook = [](GameObject* o) { hooked.push_back(o); };
  GameObject* flagged = ModelAt(2, &models[0]);
  flagged->flags |= OBJ_DRAW_HOOK;
  ModelAt(3, &models[0], 0.5f);
  Draw();
  portal_draw_hook = nullptr;
  EXPECT_EQ(hooked, std::vector<GameObject*>{flagged});
}

TEST_F(PortalObjectsTest, ExplosionFlashReachesTheFlashOverlay) {
  screen_overlays_prepare();
  PlayerSlot player_slot{};
  player_slot.flash_overlay = screen_overlay_create(1);
  player_current_slot = &player_slot;
  GameObject* blast = ModelAt(1, &models[0]);
  blast->klass = OBJ_CLASS_EXPLOSION;
  blast->class_flags = 0x100;
  blast->actor.flash_color[0] = 255;
  blast->actor.flash_color[1] = 128;
  blast->actor.flash_color[2] = 0;
  Draw();
  const ScreenOverlay* flash = screen_overlay_values(player_slot.flash_overlay);
  ASSERT_NE(flash, nullptr);
  // f = ((255 + 128) / 255 - 0.4 x 1) / 3: a third, less a little.
  float f = (383.0f / 255.0f - 0.4f) / 3.0f;
  // f is about 0.3673, so the first component is 93.67 - 1, cut to 92, and the second 47.02 - 1,
  // cut to 46. The third would come to -1 and is held at 0.
  EXPECT_EQ(flash->color[0], int32_t(std::trunc(f * 255 - 1)));
  EXPECT_EQ(flash->color[1], int32_t(std::trunc(f * 128 - 1)));
  EXPECT_EQ(flash->color[2], 0);
  EXPECT_EQ(blast->class_flags & 0x100, 0u);
  // Once: the pending bit is gone.
  Draw();
  EXPECT_EQ(flash->color[0], int32_t(std::trunc(f * 255 - 1)));
  // Too far: nothing added, the bit still cleared.
  GameObject* far_blast = ModelAt(7.5f, &models[0], 0.5f);
  // At depth 7.5 the distance term is 0.4 x 7.5 = 3, far above 20 / 255, so the factor is
  // negative.
  far_blast->klass = OBJ_CLASS_EXPLOSION;
  far_blast->class_flags = 0x100;
  far_blast->actor.flash_color[2] = 20;
  Draw();
  EXPECT_EQ(flash->color[2], 0);
  EXPECT_EQ(far_blast->class_flags & 0x100, 0u);
  player_current_slot = nullptr;
  screen_overlays_prepare();
}

}  // namespace
