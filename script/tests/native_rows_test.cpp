// The natives with valid arguments, on the natives' test world: the values
// they push and the fields they change, with the edge cases of each family and
// the index checks on both sides of their limits.
#include <cmath>
#include <cstring>

#include "engine/ai.h"
#include "engine/animators.h"
#include "engine/clock.h"
#include "engine/defs_template.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/objects.h"
#include "engine/player.h"
#include "engine/scheduler.h"
#include "engine/sound_voices.h"
#include "engine/world_geometry.h"
#include "g3d/texture_set.h"
#include "engine/music.h"
#include "natives_fixture.h"
#include "platform/track_player.h"
#include "script/program.h"

namespace {

// Checks the tag before reading, so a native that pushes the right number with the wrong type
// still fails. I, R and Vec all work this way.
int32_t I(const ScriptValue& v) {
  EXPECT_EQ(v.tag, kScriptInt);
  return script_value_as_int(v);
}

float R(const ScriptValue& v) {
  EXPECT_EQ(v.tag, kScriptReal);
  return script_value_as_real(v);
}

// Copies the three words bit by bit, because they hold the patterns of floats and a numeric
// conversion would change them.
Vec3 Vec(const ScriptValue& v) {
  EXPECT_EQ(v.tag, kScriptVector);
  Vec3 out;
  std::memcpy(&out.x, &v.word[0], sizeof out.x);
  std::memcpy(&out.y, &v.word[1], sizeof out.y);
  std::memcpy(&out.z, &v.word[2], sizeof out.z);
  return out;
}

// Natives take object indices while the assertions read engine structures, so the helpers give
// both views of the same named object.
class NativeRows : public NativesWorld {
 protected:
  GameObject* obj(const char* name) { return &world->objects[object(name)]; }
  int32_t player() { return object("player"); }
  // The first face of the world with (or without) a portal link.
  int32_t face_with_link(bool linked) {
    // Returns -1 when no face matches; callers assert on the index before using it.
    for (int32_t i = 0; i < world->face_count; ++i)
      if ((world->faces[i].link != nullptr) == linked) return i;
    return -1;
  }
};

// --- general

TEST_F(NativeRows, EventRealsAndTheirRange) {
  // Slots run from 0 to 3. Reading outside them answers -9999, and writing outside them is dropped
  // without pushing a value.
  in->ev_real[3] = 7.5f;
  EXPECT_EQ(R(call1("event_get_real", {V(3)})), 7.5f);
  EXPECT_EQ(R(call1("event_get_real", {V(4)})), -9999.0f);
  EXPECT_EQ(R(call1("event_get_real", {V(-1)})), -9999.0f);
  EXPECT_TRUE(call("event_set_real", {V(4), V(1.0)}).empty());
  EXPECT_TRUE(call("event_set_real", {V(0), V(2.0)}).empty());
  EXPECT_EQ(in->ev_real[0], 2.0f);
}

TEST_F(NativeRows, SleepsAndTimersCountMillisecondsInDouble) {
  int32_t now = static_cast<int32_t>(clock_game_ms);
  // Zero and negative times become 100 ms, yet 100 is no lower limit, as 0.05 s stays at 50 ms.
  // The last case fixes the arithmetic: 0.29 held in single precision is slightly too small, so
  // multiplying by 1000 in double gives 289.99999, which truncates to 289. A single precision
  // product would round to 290.
  struct { double seconds; int32_t ms; } cases[] = {{0.0, 100}, {-1.0, 100}, {0.05, 50}, {0.29, 289}};
  for (const auto& c : cases) {
    call("script_wait", {V(c.seconds)});
    EXPECT_EQ(in->state, kStateSleeping);
    EXPECT_EQ(in->wake_time, now + c.ms) << c.seconds;
  }
  in->state = kStateIdle;
  // The second argument is the timer's id. The queue is searched for it because other events may
  // be pending as well.
  call("timer_start", {V(0.29), V(5), V(1.0), V(2.0)});
  ASSERT_NE(sched_queue, nullptr);
  int32_t pending = 0;
  for (ScheduledEvent* e = sched_queue; e; e = e->next) pending += e->payload.timer.id == 5;
  EXPECT_EQ(pending, 1);
  call("timer_cancel", {V(0)});  // removes nothing
  pending = 0;
  for (ScheduledEvent* e = sched_queue; e; e = e->next) pending += e->payload.timer.id == 5;
  EXPECT_EQ(pending, 1);
  call("timer_cancel", {V(5)});
  for (ScheduledEvent* e = sched_queue; e; e = e->next) EXPECT_NE(e->payload.timer.id, 5);
}

TEST_F(NativeRows, ValueListsKeepAnyValueAndRefuseHugeSizes) {
  call("list_create", {V(3)});
  EXPECT_EQ(in->list_count, 3);
  call("list_set", {V(1), V(2.5)});
  EXPECT_EQ(R(call1("list_get", {V(1)})), 2.5f);
  EXPECT_EQ(I(call1("list_get", {V(3)})), 0);
  EXPECT_EQ(I(call1("list_get", {V(-1)})), 0);
  call("list_create", {V(0)});  // keeps the list
  EXPECT_EQ(in->list_count, 3);
  // A size over the limit is not merely refused: the old list is dropped as well, leaving a null
  // pointer and a count of 0. A size of 0 leaves the old list alone.
  call("list_create", {V(1 << 30)});
  EXPECT_EQ(in->list_count, 0);
  EXPECT_EQ(in->list, nullptr);
  // 4096 entries is the largest list granted; one more is refused.
  call("list_create", {V(4096)});
  EXPECT_EQ(in->list_count, 4096);
  call("list_create", {V(4097)});
  EXPECT_EQ(in->list_count, 0);
  call("list_create", {V(2)});
  call("list_free", {});
  EXPECT_EQ(in->list_count, 0);
}

TEST_F(NativeRows, VectorsAndBits) {
  // x cross y gives +z, which fixes the order of the operands.
  Vec3 c = Vec(call1("vec_cross", {V(1.0f, 0.0f, 0.0f), V(0.0f, 1.0f, 0.0f)}));
  EXPECT_EQ(c.z, 1.0f);
  // 1*4 + 2*5 + 3*6 = 32.
  EXPECT_EQ(R(call1("vec_dot", {V(1.0f, 2.0f, 3.0f), V(4.0f, 5.0f, 6.0f)})), 32.0f);
  EXPECT_EQ(R(call1("vec_length", {V(3.0f, 4.0f, 0.0f)})), 5.0f);
  // The difference is (0, 3, 4), so the distance is exactly 5.
  EXPECT_EQ(R(call1("vec_distance", {V(1.0f, 1.0f, 1.0f), V(1.0f, 4.0f, 5.0f)})), 5.0f);
  // A zero vector has no direction; it must come back as zero and not as the result of dividing by
  // its length.
  EXPECT_EQ(Vec(call1("vec_normalize", {V(0.0f, 0.0f, 0.0f)})).x, 0.0f);
  EXPECT_EQ(R(call1("vec_x", {V(7)})), 0.0f);  // not a vector: zero
  // The second operand names the bits to remove: 0xff without 0x0f is 0xf0.
  EXPECT_EQ(I(call1("bits_clear", {V(0xff), V(0x0f)})), 0xf0);
  EXPECT_EQ(I(call1("bits_or", {V(1), V(4)})), 5);
  float r = R(call1("rand_real", {}));
  EXPECT_TRUE(r >= 0.0f && r <= 1.0f);
}

TEST_F(NativeRows, TemplatesAndTextureSetFrames) {
  // Template 0 is no template; the ball is the world's second.
  EXPECT_TRUE(call("template_count_objects", {V(templ("crate"))}).empty());
  EXPECT_EQ(I(call1("template_count_objects", {V(templ("ball"))})), 1);
  EXPECT_EQ(I(call1("texset_set_frame", {V(0), V(0)})), -1);  // always -1
  EXPECT_EQ(I(call1("template_find", {text("ball")})), templ("ball"));
  EXPECT_EQ(I(call1("template_find", {text("no_such_template")})), -1);
  // A template the host supplies by name loads into the level world.
  static const DefsTemplateEntry entries[] = {{"spare_crate", "crate", "radius=0.9"}};
  // Static storage keeps the table valid for as long as the global pointer refers to it.
  static const DefsTemplateTable table = {1, entries};
  defs_template_table = &table;
  int32_t found = I(call1("template_find", {text("spare_crate")}));
  // Cleared before the assertions, because a failing ASSERT leaves the test at once and would keep
  // the table installed for later tests.
  defs_template_table = nullptr;
  ASSERT_GE(found, 1);
  EXPECT_LT(found, world->template_count);
  // 0.9 comes from the entry's override text, which shows that the override reached the template
  // the entry names as its base.
  EXPECT_EQ(world->templates[found].radius, 0.9f);
}

TEST_F(NativeRows, CameraSlotsAreCheckedOnBothSides) {
  // Camera slots run from 0 to 7. Outside them the getters answer -1 and the setter changes
  // nothing and pushes nothing.
  for (int32_t slot : {-1, 8, 9}) {
    EXPECT_EQ(I(call1("camera_get_target", {V(slot)})), -1) << slot;
    EXPECT_EQ(I(call1("camera_get_second", {V(slot)})), -1) << slot;
    EXPECT_TRUE(call("camera_set_targets", {V(slot), V(player()), V(player())}).empty());
  }
  call("camera_set_targets", {V(7), V(player()), V(object("crate1"))});
  EXPECT_EQ(I(call1("camera_get_target", {V(7)})), player());
  EXPECT_EQ(I(call1("camera_get_second", {V(7)})), object("crate1"));
  // Setting a single target also clears the second one, which held the crate until now.
  call("camera_set_target", {V(7), V(player())});
  EXPECT_EQ(I(call1("camera_get_second", {V(7)})), -1);
}

TEST_F(NativeRows, WeaponsOfThePlayer) {
  EXPECT_EQ(I(call1("weapon_query", {V(player()), V(0), V(3)})), -1);
  EXPECT_EQ(R(call1("weapon_query", {V(player()), V(50), V(0)})), -1.0f);
  EXPECT_EQ(R(call1("weapon_query", {V(object("crate1")), V(0), V(0)})), -1.0f);
  EXPECT_EQ(I(call1("weapon_pick_best", {V(player()), V(3)})), -1);
  EXPECT_EQ(R(call1("weapon_release", {V(player()), V(2)})), -1.0f);
  // The chosen weapon is compared before and after the refused calls. Weapon number 0 is tried
  // with weapon_select_forced alone, where it is refused like -1 and 50.
  int32_t before = attr_get_weapon(obj("player"));
  for (int32_t n : {-1, 0, 50}) call("weapon_select_forced", {V(player()), V(n)});  // refused
  for (int32_t n : {-1, 50}) call("weapon_select", {V(player()), V(n)});
  for (int32_t n : {-1, 50}) call("weapon_set_listed", {V(player()), V(n)});
  EXPECT_EQ(attr_get_weapon(obj("player")), before);
}

TEST_F(NativeRows, BroadcastAndLevelMessage) {
  EXPECT_TRUE(call("broadcast_reals", {V(object("crate1")), V(3), V(1.0), V(2.0), V(3.0), V(4.0)}).empty());
  EXPECT_EQ(I(call1("script_self", {})), in->handle);
  call("script_remember", {V(in->handle)});
  EXPECT_EQ(I(call1("script_get_remembered", {})), in->handle);
  // -1 is stored as it is, so a script can forget the handle it remembered.
  call("script_remember", {V(-1)});
  EXPECT_EQ(I(call1("script_get_remembered", {})), -1);
}

// --- sectors

TEST_F(NativeRows, SectorLightTintAndFlow) {
  Sector* s = &world->sectors[0];
  // Each component is limited to 0..1 on its own: 2 becomes 1, -1 becomes 0, and 0.5 passes
  // unchanged.
  call("sector_set_tint", {V(0), V(2.0f, -1.0f, 0.5f)});
  EXPECT_EQ(s->tint[0], 1.0f);
  EXPECT_EQ(s->tint[1], 0.0f);
  EXPECT_EQ(s->tint[2], 0.5f);
  s->face_light = 0.8f;
  s->object_light = 0.5f;
  EXPECT_EQ(R(call1("sector_object_light", {V(0)})), 1.0f);
  // A negative light level is refused and the old 0.8 stays. A time of 0, as in the next call,
  // sets the level at once without waiting for an animator update.
  call("sector_set_light", {V(0), V(-0.5), V(0.0)});
  EXPECT_EQ(s->face_light, 0.8f);
  call("sector_set_light", {V(0), V(0.2), V(0.0)});
  EXPECT_EQ(s->face_light, 0.2f);
  // 0.2 to 0.8 over 2 s: 0.3 a second.
  call("sector_set_light", {V(0), V(0.8), V(2.0)});
  // After one second the level is 0.2 + 0.3 = 0.5, and after two it has reached 0.8. The steps add
  // up in floats, hence the tolerance.
  animator_update_all(1.0f);
  EXPECT_NEAR(s->face_light, 0.5f, 1e-5f);
  animator_update_all(1.0f);
  EXPECT_NEAR(s->face_light, 0.8f, 1e-5f);
  // The stored flow is the direction times the strength, (0, 1, 0) * 2, and bit 0x8 marks the
  // sector as having a flow.
  call("sector_set_flow", {V(0), V(0.0f, 1.0f, 0.0f), V(2.0)});
  EXPECT_TRUE(s->sector_flags & 0x8);
  EXPECT_EQ(Vec(call1("sector_get_flow", {V(0)})).y, 2.0f);
  // A zero direction switches the flow off and clears the bit, even with a strength of 5.
  call("sector_set_flow", {V(0), V(0.0f, 0.0f, 0.0f), V(5.0)});
  EXPECT_FALSE(s->sector_flags & 0x8);
  EXPECT_EQ(Vec(call1("sector_get_flow", {V(0)})).y, 0.0f);
  call("sector_set_flow", {V(0), V(3), V(5.0)});  // not a vector: nothing
  EXPECT_FALSE(s->sector_flags & 0x8);
}

TEST_F(NativeRows, SectorLinksColourMapsAndContents) {
  Sector* s = &world->sectors[0];
  call("sector_set_open", {V(0), V(1)});  // open already: nothing
  EXPECT_FALSE(s->sector_flags & SECTOR_LINKS_DISABLED);
  call("sector_set_open", {V(0), V(0)});
  EXPECT_TRUE(s->sector_flags & SECTOR_LINKS_DISABLED);
  call("sector_open", {V(0), V(1)});
  EXPECT_FALSE(s->sector_flags & SECTOR_LINKS_DISABLED);
  EXPECT_EQ(I(call1("sector_get_colormap", {V(1)})), 1);
  // An index past the last colour map is ignored, so the sector keeps map 1.
  call("sector_set_colormap", {V(1), V(2)});  // past the count
  EXPECT_EQ(I(call1("sector_colormap", {V(1)})), 1);
  call("sector_set_colormap", {V(1), V(0)});
  EXPECT_EQ(I(call1("sector_colormap", {V(1)})), 0);
  EXPECT_EQ(I(call1("sector_count_players", {V(0)})), 1);
  EXPECT_GE(I(call1("sector_count_objects", {V(0)})), 4);
  // The count itself is the first index that is too high. A bad vertex index answers with a zero
  // vector, while a bad face index answers -1.
  int32_t n = s->vertex_list_count;
  EXPECT_EQ(Vec(call1("sector_vertex", {V(0), V(n)})).x, 0.0f);
  EXPECT_EQ(I(call1("sector_face", {V(0), V(s->face_count)})), -1);
  EXPECT_EQ(I(call1("sector_face", {V(0), V(-1)})), -1);
  EXPECT_EQ(I(call1("sector_face", {V(0), V(0)})), s->first_face->index);
  EXPECT_EQ(I(call1("world_sector_count", {})), 2);
  call("sector_mark", {V(1)});
  EXPECT_TRUE(world->sectors[1].sector_flags & SECTOR_MARKED);
}

// --- faces

TEST_F(NativeRows, FaceFramesModesAndLinks) {
  // The wall has a texture set and no link, the door a link and no texture set, so each gives the
  // case the other cannot.
  int32_t wall = face_with_link(false), door = face_with_link(true);
  ASSERT_GE(wall, 0);
  ASSERT_GE(door, 0);
  Face* f = &world->faces[wall];
  ASSERT_NE(f->mesh_face.texture_set, nullptr);
  // Gives the face a known frame, so that the -1 read below must come from the native.
  f->mesh_face.frame_index = 0;
  EXPECT_EQ(I(call1("face_set_frame", {V(wall), V(-1)})), 0);
  EXPECT_EQ(f->mesh_face.frame_index, -1);
  // -1 is a frame that can be set, but -2 and frame_count are refused. Refusal is reported as -1
  // too, so the field is read again to see that it did not change.
  EXPECT_EQ(I(call1("face_set_frame", {V(wall), V(-2)})), -1);
  EXPECT_EQ(I(call1("face_set_frame", {V(wall), V(int32_t(f->mesh_face.texture_set->frame_count))})), -1);
  EXPECT_EQ(f->mesh_face.frame_index, -1);
  // For a face without a link the flags native pushes nothing at all, whereas the partner native
  // further down pushes -1.
  EXPECT_TRUE(call("face_get_link_flags", {V(wall)}).empty());
  EXPECT_EQ(I(call1("face_get_link_flags", {V(door)})), int32_t(world->faces[door].link->link_flags));
  EXPECT_EQ(I(call1("face_portal_partner", {V(wall)})), -1);
  EXPECT_EQ(I(call1("face_portal_partner", {V(door)})), world->faces[door].link->partner->face->index);
  EXPECT_EQ(world->faces[door].mesh_face.texture_set, nullptr);
  call("face_set_draw_mode", {V(door), V(4)});
  EXPECT_EQ(world->faces[door].mesh_face.draw_mode, 0);
  call("face_set_draw_mode", {V(wall), V(3)});
  EXPECT_EQ(f->mesh_face.draw_mode, 3);
  // The low level has to come first: running from 0.8 to 0.2 is refused with -1.
  EXPECT_EQ(I(call1("face_pulse", {V(wall), V(0.8), V(0.2), V(1.0)})), -1);
  int32_t pulse = I(call1("face_pulse", {V(wall), V(0.2), V(0.8), V(1.0)}));
  ASSERT_GE(pulse, 0);
  EXPECT_EQ(f->mesh_face.base_level, 0.2f);
  // The four half-second steps give 0.5, 0.8, 0.8 and 0.5.
  for (int i = 0; i < 4; ++i) animator_update_all(0.5f);  // up at 0.6 a second, held at the top, half way back
  EXPECT_NEAR(f->mesh_face.base_level, 0.5f, 1e-4f);
  // The pulse has no end of its own in these steps, so it is stopped by the handle that face_pulse
  // returned.
  call("animator_stop", {V(pulse)});
  EXPECT_EQ(I(call1("face_corner_count", {V(wall)})), int32_t(f->mesh_face.corner_count));
  EXPECT_EQ(Vec(call1("face_corner", {V(wall), V(int32_t(f->mesh_face.corner_count))})).x, 0.0f);
  EXPECT_EQ(Vec(call1("sky_get_scroll1", {})).y, 0.5f);
}

// --- sound

TEST_F(NativeRows, SoundsClampTheirValuesAndWait) {
  int32_t hum = I(call1("sound_find", {text("hum_loop.wav")}));
  ASSERT_GE(hum, 0);
  SfxListener listener;
  ASSERT_TRUE(sfx_listener_get(&listener));
  // Playing at the listener's own position makes the distance zero, so distance cannot affect
  // whether the voice starts.
  const Vec3& at = listener.position;
  int32_t handle = I(call1("sound_play_at", {V(hum), V(at.x, at.y, at.z), V(2.0), V(-1.0), V(0.1), V(0)}));
  Voice* voice = sfx_voice_by_handle(uint32_t(handle));
  ASSERT_NE(voice, nullptr);
  // Volume 2.0 is cut to 1.5. The near distance of -1 is raised to 0.5, and the far distance of
  // 0.1 ends at 0.5 too, so far is never less than near.
  EXPECT_EQ(voice->volume, 1.5f);
  EXPECT_EQ(voice->near_distance, 0.5f);
  EXPECT_EQ(voice->far_distance, 0.5f);
  // A fade time of 0 ends the voice at once; its handle finds nothing straight afterwards.
  call("sound_stop", {V(handle), V(0.0)});
  EXPECT_EQ(sfx_voice_by_handle(uint32_t(handle)), nullptr);
  // When no sound starts, the script must not be put to sleep, as there is no length to wait for.
  EXPECT_EQ(I(call1("sound_play_wait", {V(-1), V(player()), V(1.0), V(1.0), V(2.0), V(0)})), -1);
  EXPECT_NE(in->state, kStateSleeping);
  // An object of -1 still plays the sound, and a negative volume is raised to 0. A silent sound
  // holds the script just as long as an audible one.
  int32_t waited = I(call1("sound_play_wait", {V(hum), V(-1), V(-1.0), V(1.0), V(2.0), V(0)}));
  ASSERT_GE(waited, 0);
  EXPECT_EQ(sfx_voice_by_handle(uint32_t(waited))->volume, 0.0f);
  EXPECT_EQ(in->state, kStateSleeping);
  // The script sleeps until the current game clock plus the length of the sample in milliseconds.
  EXPECT_EQ(in->wake_time, int32_t(clock_game_ms + world->samples[hum].length_ms));
  in->state = kStateIdle;
  EXPECT_NEAR(R(call1("sound_length", {V(hum)})), world->samples[hum].length_ms * 0.001f, 1e-6f);
  call("sound_stop", {V(waited), V(0.0)});
}

// The music natives over a recording track player: a range from its start
// track, a start of 0 stopping, the volume kept to 0..1.
TEST_F(NativeRows, MusicPlaysARangeStopsAtStartZeroAndClampsTheVolume) {
  // Static because the player's callbacks are lambdas without captures, which can reach a local
  // only if it has static storage. It must be cleared explicitly, since it keeps its text between
  // runs.
  static std::string calls;
  calls.clear();
  TrackPlayer recorder;
  recorder.open = [] { return true; };
  recorder.close = [] {};
  recorder.play = [](int32_t first, int32_t last) {
    calls += "play " + std::to_string(first) + "-" + std::to_string(last) + ";";
    return true;
  };
  // Logs the volume as a rounded percentage, so the comparison does not depend on how a float is
  // printed.
  recorder.set_volume = [](float v) { calls += "volume " + std::to_string(int(v * 100 + 0.5f)) + ";"; };
  recorder.stop = [] { calls += "stop;"; };
  recorder.is_playing = [] { return true; };
  track_player_install(recorder);
  // The music state is restarted with the recorder in place, so nothing left from earlier playing
  // affects the calls recorded here.
  music_shutdown();
  music_init();
  call("music_play", {V(3), V(4), V(2)});
  call("music_volume", {V(0.5)});
  call("music_volume", {V(2.5)});
  call("music_play", {V(0), V(4), V(2)});
  // The request for 2.5 arrives as 100 percent, and the start track of 0 reaches the player as a
  // stop with no play before it.
  EXPECT_EQ(calls, "play 3-4;volume 50;volume 100;stop;");
  calls.clear();
  call("music_play", {V(2), V(4), V(2)});
  call("music_volume", {V(-1.0)});
  // A negative volume is limited to 0, and a volume of 0 stops the track as well as silencing it.
  EXPECT_EQ(calls, "play 2-4;volume 0;stop;");
  music_shutdown();
  // The recorder is removed between shutdown and init, so music starts again on the default
  // player.
  track_player_reset();
  music_init();
}

// --- objects

TEST_F(NativeRows, HealthDamageClassesAndGroups) {
  GameObject* p = obj("player");
  float max = p->actor.max_health;
  // Setting health may exceed the maximum, but healing stops at it: max - 10 + 100 ends at max.
  call("obj_set_health", {V(player()), V(double(max) + 50.0)});
  EXPECT_EQ(p->actor.health, max + 50.0f);  // no cap
  call("obj_set_health", {V(player()), V(double(max) - 10.0)});
  call("obj_heal", {V(player()), V(100.0)});
  EXPECT_EQ(p->actor.health, max);  // capped
  // Damage of zero or less is refused with -1. Without that check, -2 would work as healing.
  EXPECT_EQ(I(call1("obj_damage", {V(player()), V(0.0), V(0), V(-1)})), -1);
  EXPECT_EQ(I(call1("obj_damage", {V(player()), V(-2.0), V(0), V(-1)})), -1);
  EXPECT_EQ(p->actor.health, max);
  // A crate has no actor health, and the native says so with -1 in place of a plausible 0.
  EXPECT_EQ(R(call1("obj_get_health", {V(object("crate1"))})), -1.0f);
  int32_t crate = object("crate1");
  // Class 12 is not accepted, so the crate is still a prop.
  call("obj_set_class", {V(crate), V(12)});
  EXPECT_EQ(obj("crate1")->klass, OBJ_CLASS_PROP);
  call("obj_set_group", {V(crate), V(4)});
  call("obj_set_group", {V(crate), V(3)});
  EXPECT_EQ(obj("crate1")->group, 3);
  EXPECT_EQ(I(call1("obj_get_class_flags", {V(crate)})), -1);
  EXPECT_EQ(I(call1("creature_get_class_flags", {V(player())})), int32_t(p->class_flags));
}

TEST_F(NativeRows, LaunchVectorsStayFinite) {
  int32_t a = player(), b = object("crate1");
  // The first argument is the divisor under the root and the last a factor there. A divisor of 0
  // or a negative factor would give an infinity or a NaN, so both answer with a zero vector.
  Vec3 zero = Vec(call1("obj_launch_vector", {V(0.0), V(a), V(b), V(1.0)}));
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  zero = Vec(call1("obj_launch_vector", {V(1.0), V(a), V(b), V(-1.0)}));
  EXPECT_EQ(zero.x, 0.0f);
  Vec3 v = Vec(call1("obj_launch_vector", {V(1.0), V(a), V(b), V(4.0)}));
  // sqrt(L^2 * 4 / 1) = 2L along the line.
  Vec3 d{obj("crate1")->position.x - obj("player")->position.x, obj("crate1")->position.y - obj("player")->position.y,
         obj("crate1")->position.z - obj("player")->position.z};
  float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The speed 2L along the unit vector d / L is simply 2d. The tolerance grows with L because the
  // rounding error does.
  EXPECT_NEAR(v.x, 2.0f * d.x, 1e-4f * l);
}

TEST_F(NativeRows, MoverWaypointIndicesOnBothSides) {
  int32_t door = object("door1");
  GameObject* m = obj("door1");
  ASSERT_EQ(m->motion_kind, OBJ_MOTION_MOVER);
  int32_t count = int32_t(m->mover.waypoint_count);
  // With two waypoints the valid indices are 0 and 1, so the loops try -1, 2 and 3.
  ASSERT_EQ(count, 2);
  for (const char* name : {"obj_follow_waypoints", "obj_goto_waypoint", "obj_move_to_waypoint"}) {
    for (int32_t n : {-1, count, count + 1}) {
      call(name, {V(door), V(n), V(1.0)});
      // The low two bits of mover_mode are nonzero while the mover travels; a refused index must
      // leave them at 0.
      EXPECT_EQ(m->mover.mover_mode & 3, 0u) << name << " " << n;
    }
  }
  // None of these calls may move the door, which still stands at its starting height of 1.0
  // afterwards.
  for (int32_t n : {-1, count, count + 1}) call("obj_set_at_waypoint", {V(door), V(n), V(0)});
  EXPECT_EQ(m->position.z, 1.0f);
  call("obj_set_at_waypoint", {V(door), V(count - 1), V(0)});
  EXPECT_EQ(m->position.z, 2.5f);
  // The door was just placed at waypoint 1, so sending it to waypoint 0 gives it a real distance
  // to travel.
  call("obj_goto_waypoint", {V(door), V(0), V(1.0)});
  EXPECT_NE(m->mover.mover_mode & 3, 0u);
  EXPECT_EQ(I(call1("obj_is_moving", {V(door)})), int32_t(m->mover.mover_mode & 3));
  call("obj_wait_mover", {V(door)});
  EXPECT_EQ(in->state, kStateWaiting);
  // For a waiting script wake_time holds the index of the object it waits for, not a time.
  EXPECT_EQ(in->wake_time, door);
  in->state = kStateIdle;
  call("obj_stop", {V(door)});
  EXPECT_EQ(m->mover.mover_mode & 3, 0u);
}

TEST_F(NativeRows, AnimationSlotsNodesAndItemsOnBothSides) {
  int32_t crawler = object("crawler1");
  // Animation slots run from 0 to 23 and the crawler's nodes from 0 to 9, so the first bad index
  // is tried along with the one after it.
  for (int32_t slot : {-1, 24, 25}) EXPECT_EQ(I(call1("obj_play_action", {V(crawler), V(slot)})), -1) << slot;
  for (int32_t n : {-1, 10, 11}) EXPECT_TRUE(call("obj_hide_node", {V(crawler), V(n)}).empty());
  int32_t p = player();
  // Item numbers run from 0 to 49. Each native has its own answer to a bad one: a real 0, a real
  // -1, an int -1, or nothing pushed at all. Scripts can tell these apart, so they must not be
  // unified.
  for (int32_t n : {-1, 50, 51}) {
    EXPECT_EQ(R(call1("attr_get", {V(p), V(n)})), 0.0f) << n;
    EXPECT_EQ(R(call1("attr_add", {V(p), V(n), V(1.0)})), 0.0f) << n;
    EXPECT_EQ(R(call1("attr_min", {V(p), V(n)})), -1.0f) << n;
    EXPECT_EQ(I(call1("attr_get_script", {V(p), V(n)})), -1) << n;
    EXPECT_TRUE(call("attr_is_marked", {V(p), V(n)}).empty()) << n;
  }
  // 49 is the last valid item, and the native must agree with the engine's own accessor there.
  EXPECT_EQ(R(call1("attr_get", {V(p), V(49)})), attr_get(obj("player"), 49));
  EXPECT_EQ(I(call1("attr_is_marked", {V(p), V(0)})), 0);
  call("attr_set_marked", {V(p), V(0), V(1)});
  EXPECT_EQ(I(call1("attr_is_marked", {V(p), V(0)})), 1);
  EXPECT_EQ(I(call1("player_object", {})), p);
  // The crate carries no items, so even the valid number 0 answers -1.
  EXPECT_EQ(R(call1("attr_stop_timer", {V(object("crate1")), V(0)})), -1.0f);
}

TEST_F(NativeRows, ObjectValuesOfTheirClasses) {
  int32_t medkit = object("medkit1"), sparks = object("sparks1"), ball = object("ball1");
  EXPECT_EQ(R(call1("pickup_get_respawn", {V(medkit)})), 5.0f);
  // Objects of the wrong class are answered differently by each native: this one pushes nothing,
  // while cloud_get_a pushes -1.
  EXPECT_TRUE(call("pickup_get_respawn", {V(ball)}).empty());
  call("cloud_set_a", {V(sparks), V(0.4)});
  EXPECT_EQ(R(call1("cloud_get_a", {V(sparks)})), 0.4f);
  EXPECT_EQ(R(call1("cloud_get_a", {V(ball)})), -1.0f);
  EXPECT_EQ(R(call1("obj_get_mass", {V(ball)})), 2.0f);
  EXPECT_EQ(R(call1("obj_get_mass", {V(object("crate1"))})), 0.0f);
  EXPECT_TRUE(call("obj_get_thrust", {V(object("crate1"))}).empty());
  call("obj_set_user_real", {V(ball), V(3.5)});
  EXPECT_EQ(R(call1("obj_get_user_real", {V(ball)})), 3.5f);
  call("obj_set_lifetime", {V(ball), V(0.29)});
  // Follows the same conversion as script_wait: 0.29 s is cut to 289 ms, not rounded to 290.
  EXPECT_EQ(obj("ball1")->lifetime, 289u);
  call("obj_set_lifetime", {V(ball), V(0.0)});
  EXPECT_EQ(I(call1("obj_set_position", {V(ball), V(3.0f, 3.0f, 0.5f)})), 1);
  EXPECT_EQ(obj("ball1")->position.z, 0.5f);
  EXPECT_EQ(I(call1("sector_first_object", {V(-1)})), -1);
}

// --- object AI

TEST_F(NativeRows, AiSpeedStateAndFacing) {
  int32_t crawler = object("crawler1");
  AiController* c = aictl_of(obj("crawler1"));
  ASSERT_NE(c, nullptr);
  call("ai_set_speed", {V(crawler), V(3.0)});
  // Speeds are limited to 0..2 for this crawler, so 3 becomes 2 and -1 becomes 0.
  EXPECT_EQ(c->speed, 2.0f);
  call("ai_set_speed", {V(crawler), V(-1.0)});
  EXPECT_EQ(c->speed, 0.0f);
  // The crate has no AI controller, which is reported as -1.
  EXPECT_EQ(I(call1("ai_get_state", {V(object("crate1"))})), -1);
  // The argument is a mask: one native sets its bits in the state and the other clears them.
  call("ai_set_state", {V(crawler), V(0x400)});
  EXPECT_TRUE(c->state & 0x400);
  call("ai_clear_state", {V(crawler), V(0x400)});
  EXPECT_FALSE(c->state & 0x400);
  // Waypoint indices from 0 to count - 1 are valid. The goal is copied before each call to show
  // that a bad index leaves it alone.
  for (int32_t n : {-1, int32_t(c->waypoint_count), int32_t(c->waypoint_count) + 1}) {
    Vec3 goal = c->goal;
    call("ai_go_to_waypoint", {V(crawler), V(n)});
    EXPECT_EQ(c->goal.x, goal.x);
  }
  // The player straight ahead of the crawler, then behind it.
  GameObject* cr = obj("crawler1");
  Vec3 keep = obj("player")->position;
  // The rows of the orientation hold the object's axes, and y_row points forward. Two units along
  // it put the player dead ahead, where the dot product is 1.
  obj("player")->position = Vec3{cr->position.x + cr->orientation.y_row.x * 2, cr->position.y + cr->orientation.y_row.y * 2,
                                 cr->position.z + cr->orientation.y_row.z * 2};
  EXPECT_NEAR(R(call1("ai_facing_dot", {V(crawler), V(player())})), 1.0f, 1e-5f);
  obj("player")->position = keep;
  // -1000 lies far outside the -1..1 of a real dot product, so a script can tell a missing object
  // from one directly behind.
  EXPECT_EQ(R(call1("ai_facing_dot", {V(-1), V(player())})), -1000.0f);
}

TEST_F(NativeRows, ScanResultsSkipObjectsGoneSince) {
  int32_t crawler = object("crawler1");
  GameObject* cr = obj("crawler1");
  // A crate spawned right in front of the crawler; the search finds it, the crate goes, the next read skips it.
  Vec3 at{cr->position.x + cr->orientation.y_row.x, cr->position.y + cr->orientation.y_row.y, cr->position.z};
  GameObject* crate = obj_spawn(&world->templates[templ("crate")], &at, &cr->orientation, cr->sector, nullptr);
  ASSERT_NE(crate, nullptr);
  // The last argument is a mask with one bit per object class, so this search returns props alone.
  // ai_scan answers the first hit, and ai_scan_next walks through the rest until -1.
  int32_t first = I(call1("ai_scan", {V(crawler), V(60.0), V(10.0), V(1 << OBJ_CLASS_PROP)}));
  int32_t found = first;
  std::vector<int32_t> all;
  while (found >= 0) {
    all.push_back(found);
    found = I(call1("ai_scan_next", {}));
  }
  ASSERT_FALSE(all.empty());
  // Reading past the end keeps answering -1 and does not start over.
  EXPECT_EQ(I(call1("ai_scan_next", {})), -1);
  // A new scan begins again from the first hit, which leaves unread results for the step below.
  EXPECT_EQ(I(call1("ai_scan", {V(crawler), V(60.0), V(10.0), V(1 << OBJ_CLASS_PROP)})), first);
  // obj_destroy and obj_reclaim together remove the crate while the scan still has results to
  // read. Its index must not come up after that, even though the scan ran when the crate existed.
  obj_destroy(crate);
  obj_reclaim(world);
  found = I(call1("ai_scan_next", {}));
  while (found >= 0) {
    EXPECT_NE(found, crate->index);
    found = I(call1("ai_scan_next", {}));
  }
}

}  // namespace
