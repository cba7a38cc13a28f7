// The AI rooms (tests/worlds/ai_rooms.wdl) with the controllers, hearing and
// the scheduler started, creatures and recording behaviour kinds made by hand.
#pragma once
#include <string>

#include "coll_fixture.h"
#include "engine/ai.h"
#include "engine/ai_senses.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/scheduler.h"
#include "platform/random.h"

class AiWorldTest : public CollWorldTest {
 protected:
  // Sectors of ai_rooms.wdl.
  static constexpr int kA = 0, kB = 1, kC = 2, kShut = 3, kHall = 4, kPit = 5;

  AiProfile profile{};

  void SetUp() override {
    CollWorldTest::SetUp();
    aictl_shutdown();
    ASSERT_EQ(aictl_init(), 1);
    sched_init();
    clock_game_ms = 0;
    clock_game_s = 0.0f;
    eng_frame_counter = 0;
    eng_option_word = 0;
    sys_srand(7);
    ASSERT_TRUE(LoadFixture("ai_rooms.wdl"));
    ASSERT_EQ(aictl_level_start(), 1);
    ASSERT_EQ(noise_level_start(), 1);
    profile.sight_range = 20.0f;
    profile.hearing_range = 20.0f;
    profile.view_cone_cos = AI_NO_CONE;
    profile.probe_height = 0.5f;
    std::strcpy(profile.name, "test");
  }

  void TearDown() override {
    noise_level_end();
    aictl_level_end();
    aictl_shutdown();
    sched_shutdown();
    eng_option_word = 0;
    CollWorldTest::TearDown();
  }

  // Appends a rule of the kind to the test profile.
  void AddRule(const char* kind_name, std::initializer_list<float> reals = {}) {
    AiBehaviourKind* kind = aictl_find_behaviour(kind_name);
    ASSERT_NE(kind, nullptr) << kind_name;
    AiBehaviourEntry& e = profile.entries[profile.entry_count++];
    e = AiBehaviourEntry{kind->required, kind->forbidden, kind->messages, {}, {}, kind->callback};
    int i = 0;
    for (float r : reals) {
      e.reals[i] = r;
      e.ints[i++] = int32_t(std::floor(r));
    }
  }

  // A creature with the test profile, attached, awake and calm unless asked.
  AiController* Creature(Vec3 at, int sector, uint32_t state = AI_CALM) {
    GameObject* o = Body(OBJ_CLASS_CREATURE, at, sector, 1.0f, 0, 0.25f);
    if (!o) return nullptr;
    o->controller_kind = OBJ_CTL_AI;
    o->aiprofile = &profile;
    o->actor.health = o->actor.max_health = 10.0f;
    o->actor.actor_move_speed = 2.0f;
    o->actor.actor_turn_rate = 100.0f;
    aictl_attach(o);
    AiController* c = aictl_of(o);
    if (c) c->state = state;
    return c;
  }

  // Objects placed by hand have no serial, so obj_release passes them over.
  static void Remove(GameObject* o) {
    obj_unlink(o);
    obj_free_slot(o->index);
  }

  static void Tick() {
    clock_game_ms += 1001;
    clock_game_s = float(clock_game_ms) / 1000.0f;
    sched_update();
  }
};
