// Animation sets: classification, clip switching, start flags, events, root
// motion, set files and the clips section.
#include "anim_fixture.h"
#include "engine/objects.h"

namespace {

using AnimSets = AnimTest;

// A line gives a slot, its clip, and optional start flags and priority. The moving slots use 0x19,
// whose low bit starts the layer at speed 0 so that distance drives it. The last section begins
// mode 1 as a copy of mode 0 and then replaces walk alone, so its other slots keep the clips of
// mode 0.
const char* const kCrawler =
    "still idle.kfa 0x18 1\nwalk walk.kfa 0x19 2\nrun run.kfa 0x19 2\nbackwards walk.kfa 0x19 2\n"
    "side_left walk.kfa 0x19\nside_right walk.kfa 0x19\nturn_left idle.kfa 0x18\nturn_right idle.kfa 0x18\n"
    "rise_forward idle.kfa\nrise idle.kfa\nfall idle.kfa\nfall_fast idle.kfa 0x4\n"
    "mode=1 copy=0\nwalk swim.kfa 0x19 2\n";

class AnimCrawler : public AnimTest {
 protected:
  AnimSet* set = nullptr;
  void SetUp() override {
    AnimTest::SetUp();
    // The clips are written before the set is read, since reading the set resolves their names to
    // loaded clips.
    for (const char* name : {"idle.kfa", "walk.kfa", "run.kfa", "swim.kfa"}) WriteClip(name, 2);
    set = ReadSet(kCrawler);
    ASSERT_NE(set, nullptr);
  }
};

TEST_F(AnimCrawler, ClassificationTable) {
  // With the identity orientation, +y is forward, x is sideways and z is vertical. On contact a
  // forward speed of 0.3 walks and 2 runs; without contact -2 in z falls and -9 falls fast. The
  // last two rows differ in the controller state alone: 8 turns left, 0 stands still.
  struct Row {
    Vec3 velocity;
    uint32_t contact;
    bool liquid;
    int32_t klass;
    uint32_t controller_state;
    int32_t slot;
  } rows[] = {
      {{0, 0, 0}, 1, false, OBJ_CLASS_CREATURE, 0, ASET_STILL},
      {{0, 0.3f, 0}, 1, false, OBJ_CLASS_CREATURE, 0, ASET_WALK},
      {{0, 2, 0}, 1, false, OBJ_CLASS_CREATURE, 0, ASET_RUN},
      {{0, -1, 0}, 1, false, OBJ_CLASS_CREATURE, 0, ASET_BACKWARDS},
      {{-1, 0.2f, 0}, 1, false, OBJ_CLASS_CREATURE, 0, ASET_SIDEWAYS_LEFT},
      {{1, 0.2f, 0}, 1, false, OBJ_CLASS_CREATURE, 0, ASET_SIDEWAYS_RIGHT},
      {{0, 1, 2}, 0, false, OBJ_CLASS_CREATURE, 0, ASET_RISING_FORWARD},
      {{0, 0, 2}, 0, false, OBJ_CLASS_CREATURE, 0, ASET_RISING},
      {{0, 0, -2}, 0, false, OBJ_CLASS_CREATURE, 0, ASET_FALLING},
      {{0, 0, -9}, 0, false, OBJ_CLASS_CREATURE, 0, ASET_FALLING_FAST},
      {{0, 0, -9}, 0, true, OBJ_CLASS_CREATURE, 0, ASET_STILL},  // in liquid: ground motion, no forward speed
      {{0, 0.3f, -9}, 0, true, OBJ_CLASS_CREATURE, 0, ASET_WALK},
      {{0.01f, 0, 0}, 1, false, OBJ_CLASS_CREATURE, 8, ASET_TURN_LEFT},  // an AI object turning
      {{0.01f, 0, 0}, 1, false, OBJ_CLASS_CREATURE, 0, ASET_STILL},
  };
  int dummy_controller = 0;
  for (const Row& r : rows) {
    GameObject* o = Animated(set, r.liquid ? &liquid : &dry, r.klass);
    o->phys.velocity = r.velocity;
    o->contact_kind = r.contact;
    o->controller_kind = OBJ_CTL_AI;
    // Any address that is not null will do as the controller here, because the state is answered
    // by the hook below and not read from this int.
    o->controller = reinterpret_cast<AiController*>(&dummy_controller);
    // Only a lambda without captures converts to a plain function pointer, so the value it returns
    // has to live in a static.
    static uint32_t state;
    state = r.controller_state;
    aset_controller_state = [](const GameObject*) { return state; };
    float s;
    EXPECT_EQ(aset_pick_motion_slot(o, &s), r.slot)
        << r.velocity.x << " " << r.velocity.y << " " << r.velocity.z << " liquid " << r.liquid;
  }
}

TEST_F(AnimCrawler, TurningChangesOnlyEveryFourthFrameByIndex) {
  GameObject* o = Animated(set);
  // The index shifts the frames in which a turn may be chosen, which spreads objects over
  // different frames. Index 1 turns in frames 3 and 7, where index plus frame is a multiple of 4
  // (1 + 3 = 4, 1 + 7 = 8).
  o->index = 1;
  o->phys.angular_velocity.y = -90;  // turning left
  o->phys.velocity = {0.001f, 0, 0};
  std::vector<int32_t> picked;
  for (uint32_t frame = 0; frame < 8; ++frame) {
    eng_frame_counter = frame;
    float s;
    picked.push_back(aset_pick_motion_slot(o, &s));
  }
  EXPECT_EQ(picked, (std::vector<int32_t>{0, 0, 0, 7, 0, 0, 0, 7}));
  o->phys.angular_velocity.y = 90;
  // Back to a turning frame; in the others the new direction would not show.
  eng_frame_counter = 3;
  float s;
  EXPECT_EQ(aset_pick_motion_slot(o, &s), ASET_TURN_RIGHT);
}

TEST_F(AnimCrawler, MotionClipFollowsTheSlotAndRunFallsBackToWalk) {
  GameObject* o = Animated(set);
  o->contact_kind = 1;
  aset_update(o, 0.05f);
  ASSERT_NE(o->animstate->motion_slot, nullptr);
  EXPECT_EQ(o->animstate->motion_slot, &set->modes[0][ASET_STILL]);
  o->phys.velocity = {0, 0.3f, 0};
  aset_update(o, 0.05f);
  EXPECT_EQ(o->animstate->motion_slot, &set->modes[0][ASET_WALK]);
  int32_t walk_layer = o->animstate->motion_channel;
  // The channel is an index into the player's layers and may be negative, so it is checked before
  // Layer uses it, which has no range check.
  ASSERT_GE(walk_layer, 0);
  EXPECT_EQ(Layer(o, walk_layer).animation, set->modes[0][ASET_WALK].clip);

  AnimSet* rover = ReadSet("still idle.kfa\nwalk walk.kfa 0x19\n", "rover.ans");  // no run clip
  GameObject* r = Animated(rover);
  r->contact_kind = 1;
  // At 2 the crawler of the table above would run. This set has no run clip, so the higher speeds
  // stay on walk instead of leaving the object without a motion clip.
  for (float speed : {0.3f, 2.0f, 8.0f}) {
    r->phys.velocity = {0, speed, 0};
    aset_update(r, 0.05f);
    EXPECT_EQ(r->animstate->motion_slot, &rover->modes[0][ASET_WALK]) << speed;
  }
}

TEST_F(AnimCrawler, SpeedMatchedWalkStandsStillWhenTheObjectStops) {
  GameObject* o = Animated(set);
  o->contact_kind = 1;
  o->phys.velocity = {0, 0.4f, 0};
  aset_update(o, 0.1f);
  int32_t k = o->animstate->motion_channel;
  ASSERT_GE(k, 0);
  // The layer's own speed is 0 because walk has start flag 0x1. Its time is moved on by the update
  // from the distance covered, which the next two checks show.
  EXPECT_EQ(Layer(o, k).speed, 0.0f);
  float before = Layer(o, k).time;
  aset_update(o, 0.1f);
  EXPECT_GT(Layer(o, k).time, before);  // advanced by distance
  // Stopped, but kept on the walk (a slow object is still moving): the clip holds.
  o->phys.velocity = {0, 0.0001f, 0};
  eng_frame_counter = 1;  // not a turning frame: the slot stays
  float held = Layer(o, k).time;
  // Steps from 0.01 to 2 seconds leave the time exactly equal, so elapsed time by itself does not
  // move a speed-matched clip.
  for (float t : {0.01f, 0.5f, 2.0f}) {
    aset_update(o, t);
    EXPECT_EQ(Layer(o, k).time, held) << t;
  }
}

TEST_F(AnimCrawler, LiquidModeForAllButPlayers) {
  GameObject* born_wet = Animated(set, &liquid);
  // No update has run yet: the state takes its sub-mode from the sector when it is created.
  EXPECT_EQ(born_wet->animstate->sub_mode, 1);
  EXPECT_EQ(born_wet->animstate->slot_base, 1);
  born_wet->contact_kind = 1;
  born_wet->phys.velocity = {0, 0.3f, 0};
  aset_update(born_wet, 0.05f);
  EXPECT_EQ(born_wet->animstate->motion_slot, &set->modes[1][ASET_WALK]);
  EXPECT_EQ(set->modes[1][ASET_WALK].clip, aset_clip_lookup("swim.kfa"));
  EXPECT_EQ(set->modes[1][ASET_STILL].clip, set->modes[0][ASET_STILL].clip);  // copied

  GameObject* player = Animated(set, &liquid, OBJ_CLASS_PLAYER);
  player->phys.reference_speed = 4;
  player->contact_kind = 1;
  player->phys.velocity = {0, 0.3f, 0};
  aset_update(player, 0.05f);
  EXPECT_EQ(player->animstate->sub_mode, 0);
  EXPECT_EQ(player->animstate->motion_slot, &set->modes[0][ASET_WALK]);

  // Mode 2 from a script plus the liquid sub-mode reaches 3: the slots come from mode 1.
  aset_set_mode(born_wet, 2);
  EXPECT_EQ(born_wet->animstate->slot_base, 3);
  // The slot already points at the walk of mode 1 from the update above. Clearing it forces a new
  // choice, as otherwise the check below would pass without one.
  born_wet->animstate->motion_slot = nullptr;
  aset_update(born_wet, 0.05f);
  EXPECT_EQ(born_wet->animstate->motion_slot, &set->modes[1][ASET_WALK]);
}

TEST_F(AnimCrawler, FallingFastSoundStartsOnceAndStopsOnLanding) {
  WriteTone("fall.wav", 22050);
  SoundSet* sounds = ReadSounds("falling fall.wav 0x1 1 20\n");
  GameObject* o = Animated(set);
  o->soundset = sounds;
  SoundSample* fall = sfx_sample_lookup("fall.wav");
  o->phys.velocity = {0, 0, -9};
  // All three updates classify the object as falling fast. One voice in use afterwards shows that
  // the second and third did not start the sound again.
  for (int i = 0; i < 3; ++i) aset_update(o, 0.05f);
  EXPECT_NE(sfx_find_voice(o, fall), -1);
  EXPECT_EQ(Used(), 1);  // started once
  // This bit is set while the falling sound is running and is cleared together with it on landing.
  EXPECT_TRUE(o->class_flags & 0x10000);
  o->contact_kind = 1;
  o->phys.velocity = {0, 0.3f, 0};
  aset_update(o, 0.05f);
  EXPECT_EQ(sfx_find_voice(o, fall), -1);
  EXPECT_FALSE(o->class_flags & 0x10000);
}

TEST_F(AnimSets, StartFlagsBecomeLayerFlags) {
  WriteClip("c.kfa", 2);
  KeyframeAnimation* clip = aset_clip_get("c.kfa");
  ASSERT_NE(clip, nullptr);
  // One end behaviour is chosen even when several bits ask for one: 0x2 wins over 0x20 and 0x4,
  // and 0x20 wins over 0x4. The other bits are independent of that. For example 0x17 is 0x10 + 0x4
  // + 0x2 + 0x1: full weight at once, stop at the end rather than hold, and speed 0.
  struct Row {
    uint32_t start;
    uint32_t layer_end;
    bool speed_zero, full_weight;
  } rows[] = {
      {0x0, 0, false, false},
      {0x2, G3D_LAYER_STOP_AT_END, false, false},
      {0x22, G3D_LAYER_STOP_AT_END, false, false},
      {0x20, G3D_LAYER_HOLD_FADE_AT_END, false, false},
      {0x24, G3D_LAYER_HOLD_FADE_AT_END, false, false},
      {0x4, G3D_LAYER_HOLD_AT_END, false, false},
      {0x1, 0, true, false},
      {0x10, 0, false, true},
      {0x17, G3D_LAYER_STOP_AT_END, true, true},
  };
  for (const Row& r : rows) {
    // A new object for each row, so that no layer started by an earlier row can influence the
    // result.
    GameObject* o = Animated(nullptr);
    int32_t k = aset_start_clip(o->visual.player, clip, 1, 1, r.start, nullptr);
    ASSERT_GE(k, 0);
    AnimLayer& l = Layer(o, k);
    // The mask picks out the three end flags, since a started layer carries other flags too.
    EXPECT_EQ(l.flags & (G3D_LAYER_STOP_AT_END | G3D_LAYER_HOLD_AT_END | G3D_LAYER_HOLD_FADE_AT_END), r.layer_end)
        << std::hex << r.start;
    EXPECT_EQ(l.speed == 0.0f, r.speed_zero) << std::hex << r.start;
    EXPECT_EQ(l.weight == 1.0f, r.full_weight) << std::hex << r.start;
    EXPECT_EQ(l.event_callback, &aset_clip_event);
  }
  // Reuse: 0x8 rewinds the layer already playing the clip, 0x48 keeps its time.
  GameObject* o = Animated(nullptr);
  int32_t k = aset_start_clip(o->visual.player, clip, 1, 1, 0x10, nullptr);
  // Time has to move away from 0 first, or keeping it and rewinding it would look the same.
  g3d_anim_update(o->visual.player, 0.5f);
  EXPECT_EQ(aset_start_clip(o->visual.player, clip, 1, 1, 0x48, nullptr), k);
  EXPECT_GT(Layer(o, k).time, 0.0f);
  EXPECT_EQ(aset_start_clip(o->visual.player, clip, 1, 1, 0x8, nullptr), k);
  EXPECT_EQ(Layer(o, k).time, 0.0f);
}

class AnimEvents : public AnimTest {
 protected:
  GameObject* o = nullptr;
  int32_t layer = -1;
  void SetUp() override {
    AnimTest::SetUp();
    for (const char* name : {"s6.wav", "s7.wav", "s8.wav", "s9.wav", "s30.wav", "s33.wav", "s55.wav"})
      WriteTone(name, 2205);
    SoundSet* sounds = ReadSounds(
        "step_1 s6.wav 0x40 1 20\nstep_2 s7.wav 0x40 1 20\nstep_3 s8.wav 0x40 1 20\nstep_4 s9.wav 0x40 1 20\n"
        "land_1 s30.wav 0x40 1 20\nland_4 s33.wav 0x40 1 20\nanim_event s55.wav 0x40 1 20\n");
    WriteClip("c.kfa", 2);
    o = Animated(nullptr);
    o->soundset = sounds;
    o->contact_kind = 1;
    // Flag 0x10 gives the layer full weight from the start. Events from a weak layer are ignored,
    // so without it the sounds could stay silent while the clip fades in.
    layer = aset_start_clip(o->visual.player, aset_clip_get("c.kfa"), 1, 1, 0x10, nullptr);
  }
  // The sample a voice on the object plays after the event, or "" when none.
  std::string Heard(int event) {
    // Stopping everything first means that a voice found below was started by this event and not
    // by an earlier one.
    sfx_stop_all();
    aset_clip_event(o, layer, event);
    for (const Voice& v : sfx_voices)
      if (v.sample) return v.sample->name;
    return "";
  }
};

TEST_F(AnimEvents, FootstepsLandingsAndTheirConditions) {
  // Events 1, 2, 8 and 9 are the four footsteps, in the order of the step lines. Event 6 is a
  // landing, which plays the fourth landing sound unless the physics flag 0x100000 set below
  // selects the first. Event 10 plays the sound set's anim_event, and events 3 and 16 make no
  // sound.
  struct Row {
    int event;
    const char* sample;
  } rows[] = {{1, "s6.wav"}, {2, "s7.wav"}, {8, "s8.wav"}, {9, "s9.wav"}, {6, "s33.wav"},
              {10, "s55.wav"}, {3, ""}, {16, ""}};
  for (const Row& r : rows) EXPECT_EQ(Heard(r.event), r.sample) << r.event;
  o->phys.physics_flags = 0x100000;
  EXPECT_EQ(Heard(6), "s30.wav");
  o->contact_kind = 0;
  EXPECT_EQ(Heard(1), "");   // footsteps need a contact
  EXPECT_EQ(Heard(6), "s30.wav");  // landings do not
  o->contact_kind = 1;
  o->flags |= OBJ_DEAD;
  EXPECT_EQ(Heard(1), "");
  // Each condition is undone before the next is set, so a silent footstep has a single cause.
  o->flags &= ~OBJ_DEAD;
  o->klass = OBJ_CLASS_CORPSE;
  EXPECT_EQ(Heard(1), "");
  o->klass = OBJ_CLASS_CREATURE;
  g3d_anim_fade_in(o->visual.player, layer, 1.0f);  // weight 0: a weak layer
  // A weight of 0.2 is too low for events to count. Landings are silenced as well here, although
  // they passed without a contact.
  Layer(o, layer).weight = 0.2f;
  EXPECT_EQ(Heard(1), "");
  EXPECT_EQ(Heard(6), "");
}

TEST_F(AnimEvents, JumpsHostBitsAndControllerState) {
  // The hooks are plain function pointers and cannot capture, so what they record is static.
  // Statics outlast the test body, hence the reset before use.
  static std::vector<float> jumps;
  static uint32_t added;
  jumps.clear();
  added = 0;
  aset_jump = [](GameObject*, float strength) { jumps.push_back(strength); };
  aset_controller_state_add = [](GameObject*, uint32_t flags) { added |= flags; };
  // The object has no controller yet and still jumps, with strength 1; event 12 below jumps with
  // strength 2.
  aset_clip_event(o, layer, 11);
  int controller = 0;
  o->controller_kind = OBJ_CTL_AI;
  o->controller = reinterpret_cast<AiController*>(&controller);
  aset_clip_event(o, layer, 12);
  EXPECT_EQ(jumps, (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(added, 1u);
  o->contact_kind = 0;
  // Jump events need a contact, so the count stays at 2. The host bit events that follow work
  // without one.
  aset_clip_event(o, layer, 11);
  EXPECT_EQ(jumps.size(), 2u);
  // Event 4 sets bit 0x2, event 14 adds 0x40 to make 0x42, and event 5 takes 0x2 away again,
  // leaving 0x40.
  aset_clip_event(o, layer, 4);
  EXPECT_EQ(o->host_data, 2u);
  aset_clip_event(o, layer, 14);
  EXPECT_EQ(o->host_data, 0x42u);
  aset_clip_event(o, layer, 5);
  EXPECT_EQ(o->host_data, 0x40u);
}

TEST_F(AnimSets, EventFifteenSwitchesTheMotionClipFromInsideTheUpdate) {
  WriteClip("idle.kfa", 4);
  // Event 15 sits at 0.5 seconds in a clip of length 1, so the step of 0.6 below passes it before
  // the clip ends.
  WriteClip("turn.kfa", 1, {{0.5f, 15}});
  AnimSet* set = ReadSet("still idle.kfa 0x10\nturn_left turn.kfa 0x10\n");
  ASSERT_NE(set, nullptr);
  GameObject* o = Animated(set);
  o->contact_kind = 1;
  aset_set_motion_clip(o, &set->modes[0][ASET_TURN_LEFT]);
  int32_t turn_layer = o->animstate->motion_channel;
  o->phys.velocity = {0, 0, 0};
  o->motion_kind = OBJ_MOTION_NONE;  // no classification: only the event switches
  // The event callback changes the motion clip while the player is in the middle of its update.
  // The new clip must get a layer of its own, and the state must end up pointing at that layer.
  aset_update(o, 0.6f);  // passes the event
  EXPECT_EQ(o->animstate->motion_slot, &set->modes[0][ASET_STILL]);
  int32_t still_layer = o->animstate->motion_channel;
  ASSERT_GE(still_layer, 0);
  EXPECT_NE(still_layer, turn_layer);
  EXPECT_EQ(Layer(o, still_layer).animation, set->modes[0][ASET_STILL].clip);
  // A further update shows that the layer started from the callback was not stopped or replaced
  // when the turn ended its role.
  aset_update(o, 0.2f);
  EXPECT_TRUE(Layer(o, still_layer).flags & G3D_LAYER_ACTIVE);  // still playing
  EXPECT_EQ(Layer(o, still_layer).animation, set->modes[0][ASET_STILL].clip);
}

TEST_F(AnimSets, RootMotionWalksTheClipPathAndStopsAtAWall) {
  WriteClip("stride.kfa", 10, {}, 1.0f);  // the root moves 1 unit per second along x
  AnimSet* set = ReadSet("walk stride.kfa 0x10\n");
  GameObject* o = Animated(set);
  o->motion_kind = OBJ_MOTION_MOVER;
  Vec3 start = {2, 3, 0};
  obj_place(o, &start, nullptr);
  EXPECT_EQ(o->mover.anchor.x, 2.0f);
  // A wall at x = 4.5: the slide stops there.
  obj_entries.move_and_slide = [](GameObject* g, const Vec3* d, float length, int32_t) {
    float x = std::fmin(g->position.x + d->x * length, 4.5f);
    float moved = x - g->position.x;
    g->position.x = x;
    g->position.y += d->y * length;
    return moved;
  };
  aset_play_slot(o, ASET_WALK, nullptr);
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    aset_update(o, 1.0f);
    xs.push_back(o->position.x);
  }
  EXPECT_NEAR(xs[0], 3.0f, 1e-4f);
  EXPECT_NEAR(xs[1], 4.0f, 1e-4f);
  EXPECT_NEAR(xs[2], 4.5f, 1e-4f);
  EXPECT_NEAR(xs[3], 4.5f, 1e-4f);
  EXPECT_EQ(o->mover.anchor.x, 2.0f);  // root motion leaves the anchor alone
  // The root's travel goes into the position and must not be drawn on top of it. After four
  // seconds the clip's root stands at 4, which added to 4.5 would draw the object at 8.5.
  EXPECT_NEAR(o->visual.node_matrices[0].translation.x, 4.5f, 1e-4f);  // drawn where it stands
}

TEST_F(AnimSets, SetFilesCopyMarksPrioritiesAndBadLines) {
  WriteClip("a.kfa", 1);
  WriteClip("b.kfa", 1);
  // Marks are kept for nodes 0 to 9, so 10, -1 and x are dropped and the unmarked nodes stay at
  // -1. A refused mode line changes nothing, so the slots after it go into the mode that was
  // current: rise and rise_forward both land in mode 0. A slot line with bad flags is dropped
  // whole, which leaves run without a clip, while none gives fall no clip but still stores its
  // flags.
  AnimSet* set = ReadSet(
      "marks\n2=7\n5=3\n10=4\n-1=2\nx=1\nend\n"
      "still a.kfa 0x18 3\n"
      "walk b.kfa 1 4 9\n"
      "sideways a.kfa\n"           // unknown slot
      "run a.kfa 0xQQ\n"           // flags no number
      "fall none 4\n"
      "mode=2\nrise a.kfa\n"       // a bad mode is skipped: still mode 0
      "mode=1 copy=5\nrise_forward a.kfa\n"  // bad copy: skipped, still mode 0
      "mode=1 copy=0\nwalk a.kfa\n");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->node_marks[2], 7);
  EXPECT_EQ(set->node_marks[5], 3);
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(set->node_marks[i], -1) << i;
  const ActionSlot& still = set->modes[0][ASET_STILL];
  EXPECT_EQ(still.flags, 0x18u);
  EXPECT_EQ(still.priority, 3);
  EXPECT_EQ(still.priority2, 3);  // the second defaults to the first
  // The walk line gives flags 1, then priority 4 and a second priority of 9.
  EXPECT_EQ(set->modes[0][ASET_WALK].priority2, 9);
  EXPECT_EQ(set->modes[0][ASET_RUN].clip, nullptr);
  EXPECT_EQ(set->modes[0][ASET_FALLING].clip, nullptr);
  EXPECT_EQ(set->modes[0][ASET_FALLING].flags, 4u);
  EXPECT_NE(set->modes[0][ASET_RISING].clip, nullptr);
  EXPECT_NE(set->modes[0][ASET_RISING_FORWARD].clip, nullptr);
  EXPECT_EQ(set->modes[1][ASET_STILL].clip, still.clip);
  // Replacing walk in mode 1 leaves mode 0 alone, so the copy does not share its slots with the
  // source.
  EXPECT_EQ(set->modes[1][ASET_WALK].clip, aset_clip_lookup("a.kfa"));
  EXPECT_EQ(set->modes[0][ASET_WALK].clip, aset_clip_lookup("b.kfa"));
  EXPECT_EQ(aset_get("none"), nullptr);
  EXPECT_EQ(aset_get("missing.ans"), nullptr);
  // Sets are found by name without regard to case, so this returns the one already loaded from
  // t.ans.
  EXPECT_EQ(aset_get("T.ANS"), set);
}

TEST_F(AnimSets, FailedClipEndsTheClipsSectionWithinItsProgress) {
  WriteClip("a.kfa", 1);
  std::ofstream((folder / "bad.kfa").string()) << "clip\n0\n";
  // LoadLevel builds a world itself, so the fixture's is freed first and the pointer cleared,
  // because it would otherwise dangle.
  world_free(world);
  world = nullptr;
  world_set_progress_callback(Progress);
  std::vector<std::string> lines = TwoRoomLines();
  // The section goes in after the first line. Its second clip is broken, so the load fails with
  // one clip already read and one still to come.
  lines.insert(lines.begin() + 1, {"clips", "begin clips 3", "0 a.kfa", "1 bad.kfa", "2 a.kfa", "end"});
  EXPECT_EQ(LoadLevel(lines), nullptr);
  world_current = nullptr;
  EXPECT_TRUE(Reported("bad.kfa")) << AllReports();
  ASSERT_FALSE(progress.empty());
  int last = progress.back();
  // The clips section reports progress between 80 and 95. A last value still inside that range
  // shows that no later section was reached.
  bool saw_clip_progress = false;
  for (int p : progress) saw_clip_progress |= p >= 80 && p <= 95;
  EXPECT_TRUE(saw_clip_progress);
  EXPECT_GE(last, 80);
  EXPECT_LE(last, 95);
  // The first clip had loaded before the failure, so its name must leave the registry along with
  // the world.
  EXPECT_EQ(aset_clip_lookup("a.kfa"), nullptr);  // unhashed with the freed world
}

}  // namespace
