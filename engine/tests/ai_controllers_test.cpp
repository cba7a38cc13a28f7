// Controllers with recording behaviour kinds: which rules a poll runs, how
// messages travel, the slots, and a callback that releases its creature.
#include <string>
#include <vector>

#include "ai_fixture.h"
#include "engine/console.h"
#include "engine/object_keys.h"
#include "engine/script_hooks.h"

namespace {

struct Record {
  std::string rule;
  uint32_t message;
};
// Shared by all recording rules, so the order of the entries is the order in which the rules ran.
std::vector<Record> records;
// Set by a test: the state word a recording rule leaves (0 keeps it) and its answer.
uint32_t next_state = 0;
int32_t answer = 0;

// The pending state is used up by the first rule that runs, so later rules in the same poll leave
// the state alone. The answer is not used up and applies to each run until a test changes it.
int32_t Recorder(const char* name, AiController* c, uint32_t message) {
  records.push_back({name, message});
  if (next_state) {
    c->state = next_state;
    next_state = 0;
  }
  return answer;
}

class Controllers : public AiWorldTest {
 protected:
  // The base set-up has to come first: it shuts down and restarts the controllers, and these two
  // kinds are added to the table that leaves behind.
  void SetUp() override {
    AiWorldTest::SetUp();
    records.clear();
    next_state = 0;
    answer = 0;
    // Required 0xFFFF is met by any one of the low sixteen state bits, and the message mask of the
    // same value lets through both 2 (a noise) and 256 (a state change).
    aictl_register_behaviour(
        "first", [](AiController* c, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t) {
          return Recorder("first", c, m);
        },
        0xFFFF, 0, 0xFFFF);
    aictl_register_behaviour(
        "never", [](AiController* c, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t) {
          return Recorder("never", c, m);
        },
        0, 0, AI_MSG_STATE);
  }

  // Writes the runs as rule:message in decimal, parted by spaces; message 0 is a poll.
  std::string Log() const {
    std::string s;
    for (const Record& r : records) s += (s.empty() ? "" : " ") + r.rule + ":" + std::to_string(r.message);
    return s;
  }
};

TEST_F(Controllers, RequiredZeroIsNeverPolledAndAllBitsWheneverOneIsSet) {
  AddRule("never");
  AddRule("first");
  AiController* c = Creature({2, 2, 1}, kA, AI_ENGAGED);
  aictl_update_all();
  EXPECT_EQ(Log(), "first:0");
  EXPECT_EQ(c->next_poll, clock_game_ms + 1000) << "the earliest due rule";
  aictl_update_all();
  EXPECT_EQ(Log(), "first:0") << "not yet due";
  c->state = 0;
  // This is past the due time of 1000, so the missing state bits are what keeps the rule from
  // running. With no rule able to run, the next poll is put 5000 ms ahead.
  clock_game_ms += 5000;
  aictl_update_all();
  EXPECT_EQ(Log(), "first:0") << "no low bit set";
  EXPECT_EQ(c->next_poll, clock_game_ms + 5000);
}

TEST_F(Controllers, AFreshCreatureSleepsUntilANoiseThenSeesOneStateChange) {
  AddRule("first");
  AiController* c = Creature({2, 2, 1}, kA, AI_STATE_AT_ATTACH);
  ASSERT_EQ(c->state, 0x1004u);
  EXPECT_FLOAT_EQ(c->speed, 1.5f);
  aictl_update_all();
  aictl_raise_event(c, AI_MSG_HURT, 0);
  EXPECT_EQ(Log(), "") << "dormant: no poll, no message but a noise";
  const Vec3 at{2, 2, 1};
  noise_emit(SectorAt(kA), &at, 1, 2.0f, nullptr);
  // Tick delivers the queued noise through the scheduler and does not call aictl_update_all, so no
  // poll shows in the log. Message 2 arrives first, and the waking it causes is then reported as
  // one 256.
  Tick();
  EXPECT_EQ(Log(), "first:2 first:256");
  EXPECT_EQ(c->state, AI_CALM);
}

TEST_F(Controllers, AStateChangeRaisesOneMessageAndRestartsAtRuleZero) {
  AddRule("first");
  AddRule("first");
  AddRule("first");
  // The second rule changes the state and answers 1: one 256 to every rule,
  // then the poll starts again at rule 0, whose run is not due again.
  profile.entries[1].callback = [](AiController* c, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t) {
    records.push_back({"changer", m});
    if (m != AI_MSG_POLL) return int32_t(0);
    c->state |= AI_ALERT;
    return int32_t(1);
  };
  AiController* c = Creature({2, 2, 1}, kA, AI_CALM);
  aictl_poll_rules(c);
  // Rules 0 and 1 are polled, then the 1 from rule 1 cuts the poll and all three rules get 256. On
  // the restart rules 0 and 1 have already run at this clock time, so the closing first:0 comes
  // from rule 2.
  EXPECT_EQ(Log(), "first:0 changer:0 first:256 changer:256 first:256 first:0");
  EXPECT_EQ(c->state, AI_CALM | AI_ALERT);
}

TEST_F(Controllers, ARuleThatChangesTheStateButAnswersZeroDoesNotCutThePoll) {
  AddRule("first");
  AddRule("first");
  AiController* c = Creature({2, 2, 1}, kA, AI_CALM);
  // Rule 0 takes this state and answers 0. Rule 1 is still polled and no 256 appears, so the
  // answer is what makes the poll look at the change.
  next_state = AI_CALM | AI_ALERT;
  aictl_update_all();
  EXPECT_EQ(Log(), "first:0 first:0");
}

TEST_F(Controllers, AiOffDropsMessagesAndKeepsTheState) {
  AddRule("first");
  AiController* c = Creature({2, 2, 1}, kA, AI_CALM | AI_ALERT);
  eng_option_word |= ENG_OPTION_NO_AI;
  // Armed as a trap: if a rule did run, it would clear AI_ALERT and the state check below would
  // fail as well as the log.
  next_state = AI_CALM;
  aictl_update_all();
  aictl_raise_event(c, AI_MSG_HURT, 0);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(c->state, AI_CALM | AI_ALERT);
  c->state |= AI_SUSPENDED;
  eng_option_word = 0;
  aictl_raise_event(c, AI_MSG_HURT, 0);
  aictl_update_all();
  EXPECT_EQ(Log(), "") << "suspended";
}

// Controllers go into the lowest free slot, so on a fresh level creature i gets slot i. The
// highest index in use drops only when the top slot itself is freed, and then skips the gaps: with
// 13 and 14 already free, freeing 15 leads down to 12.
TEST_F(Controllers, KindsFillUpAtSixteenAndSlotsGoOutInOrder) {
  EXPECT_EQ(aictl_register_behaviour("x", nullptr, 0, 0, 0), 0) << "14 + the two of the fixture";
  EXPECT_NE(aictl_find_behaviour("dodge"), nullptr);
  AddRule("first");
  AiController* made[AI_CONTROLLER_SLOTS];
  for (int i = 0; i < AI_CONTROLLER_SLOTS; ++i) {
    made[i] = Creature({2, 2, 1}, kA);
    ASSERT_EQ(made[i], &aictl_slots[i]);
  }
  GameObject* extra = Place(OBJ_CLASS_CREATURE, {2, 2, 1}, kA);
  extra->controller_kind = OBJ_CTL_AI;
  extra->aiprofile = &profile;
  aictl_attach(extra);
  EXPECT_EQ(extra->controller_kind, OBJ_CTL_NONE) << "no free slot: an ordinary creature";
  EXPECT_EQ(aictl_highest, 15);
  aictl_detach(made[3]->object);
  EXPECT_EQ(aictl_highest, 15);
  for (int i : {14, 13}) aictl_detach(made[i]->object);
  EXPECT_EQ(aictl_highest, 15);
  aictl_detach(made[15]->object);
  EXPECT_EQ(aictl_highest, 12) << "past the free slots below";
  aictl_reset_slots();
  EXPECT_EQ(aictl_slot_alloc(), 0);
  EXPECT_EQ(aictl_slot_alloc(), 1);
}

TEST_F(Controllers, ACallbackThatReleasesItsCreatureEndsThePollCleanly) {
  // The object array is full; the callback destroys its creature (below index
  // 12) and spawns, so the reclaim releases the creature and frees the slot.
  static GameObject spawn_template;
  // Static so that the callback, which cannot capture, can reach it.
  spawn_template = Template(OBJ_CLASS_PROP);
  AddRule("first");
  AddRule("first");
  AiController* c = Creature({2, 2, 1}, kA, AI_CALM);
  ASSERT_LT(c->object->index, 12);
  // Uses up the object slots, so the spawn in the callback can succeed only by reclaiming the
  // destroyed creature.
  while (obj_alloc(OBJ_CLASS_PROP)) {
  }
  profile.entries[0].callback = [](AiController* c2, AiBehaviourEntry*, AiRuleState*, uint32_t m, uintptr_t) {
    records.push_back({"releaser", m});
    GameObject* o = c2->object;
    // The object can still be read after this call, which is why its sector can be passed to the
    // spawn below; the release comes with the reclaim.
    obj_destroy(o);
    const Vec3 at{2, 2, 1};
    EXPECT_NE(obj_spawn(&spawn_template, &at, nullptr, o->sector, nullptr), nullptr);
    return int32_t(1);
  };
  aictl_poll_rules(c);
  // Once the callback returns, the poll must notice that the controller has no object. Otherwise
  // rule 1 would run, or a 256 would go out, for a creature that is gone.
  EXPECT_EQ(Log(), "releaser:0");
  EXPECT_EQ(c->object, nullptr);
  EXPECT_EQ(aictl_highest, -1);
  aictl_raise_event(c, AI_MSG_HURT, 0);
  EXPECT_EQ(Log(), "releaser:0");
}

// The count key must come before the points, because it makes the list they fill. A malformed
// point uses up no place: after "1,2" is refused, "4,5,6" still lands at index 1.
TEST_F(Controllers, WaypointKeysAndTheirLimit) {
  AddRule("first");
  AiController* c = Creature({2, 2, 1}, kA);
  GameObject* o = c->object;
  EXPECT_EQ(aictl_parse_waypoint("0", o, OBJ_KEY_WAYPOINTS), 0);
  EXPECT_EQ(aictl_parse_waypoint("257", o, OBJ_KEY_WAYPOINTS), 0) << "refused above 256";
  EXPECT_EQ(aictl_parse_waypoint("1,2,3", o, OBJ_KEY_WAYPOINT), 0) << "no list yet";
  EXPECT_EQ(aictl_parse_waypoint("2", o, OBJ_KEY_WAYPOINTS), 1);
  EXPECT_EQ(aictl_parse_waypoint("2", o, OBJ_KEY_WAYPOINTS), 0) << "one list";
  EXPECT_EQ(aictl_parse_waypoint("1,2,3", o, OBJ_KEY_WAYPOINT), 1);
  EXPECT_EQ(aictl_parse_waypoint("1,2", o, OBJ_KEY_WAYPOINT), 0);
  EXPECT_EQ(aictl_parse_waypoint("4,5,6", o, OBJ_KEY_WAYPOINT), 1);
  EXPECT_EQ(aictl_parse_waypoint("7,8,9", o, OBJ_KEY_WAYPOINT), 0) << "beyond the count";
  EXPECT_EQ(c->waypoint_count, 2u);
  EXPECT_FLOAT_EQ(c->waypoints[1].z, 6.0f);
  // A key that is not about waypoints is answered with 0.
  EXPECT_EQ(aictl_parse_waypoint("1", o, OBJ_KEY_RADIUS), 0);
}

TEST_F(Controllers, ConsoleCommandsRefuseBadSlots) {
  AddRule("first");
  Creature({2, 2, 1}, kA);
  std::vector<std::string> lines;
  // The print hook is a plain function pointer and cannot capture, so it finds the local vector
  // through this static.
  static std::vector<std::string>* out;
  out = &lines;
  con_print_hook = [](const char* text) {
    out->push_back(text);
    return 1;
  };
  ConsoleCommand command{"controller", con_cmd_dump_controller, 0};
  EXPECT_EQ(con_cmd_dump_controller(&command, "-1"), 0) << "below 0";
  EXPECT_EQ(lines.back(), "usage: controller SLOT (0 to the highest slot in use)") << "named as registered";
  EXPECT_EQ(con_cmd_dump_controller(nullptr, "1"), 0) << "above the highest";
  EXPECT_EQ(con_cmd_dump_controller(nullptr, ""), 0);
  EXPECT_EQ(con_cmd_dump_controller(nullptr, "0"), 1);
  EXPECT_EQ(con_cmd_list_controllers(nullptr, ""), 1);
  EXPECT_EQ(lines.size(), 3u + 4u + 2u) << "three usages, the dump of one rule, the list";
  aictl_level_end();
  EXPECT_EQ(con_cmd_list_controllers(nullptr, ""), 0);
  // The hook must go before the vector it writes to leaves scope.
  con_print_hook = nullptr;
}

}  // namespace
