// Events, hooks, nesting, the tick and persistent instances across levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/game_object.h"
#include "engine/objects.h"
#include "engine/probe.h"
#include "engine/scheduler.h"
#include "engine/script_hooks.h"
#include "engine/world_geometry.h"
#include "script/events.h"
#include "script/symtab.h"
#include "script/system.h"
#include "script/vm.h"
#include "system_fixture.h"

namespace {

using EventsTest = SystemTest;

// Prints r1 of each damage and use event; answers `answer` unless it is negative.
std::string answering(const std::string& name, float answer) {
  // Left empty for a negative answer, so the handler returns without calling event_set_result.
  char set[64] = "";
  if (answer >= 0) std::snprintf(set, sizeof set, "event_set_result(%g);", static_cast<double>(answer));
  // The object line with target=0 is what hooks object 0 at level start in the hook test; the test
  // below attaches the scripts to the object directly.
  return "declare\nobject target=0\non ev_damage\non ev_use\nend\ncode\n"
         "ev_damage: print_string(\"" + name + "\"); print_real(event_get_real(0)); " + set + " return;\n"
         "ev_use: " + set + " return;\n";
}

TEST_F(EventsTest, ObjectScriptsReplaceDamageAndSumOtherAnswers) {
  World* world = make_world(false, 4);
  add_objects(world, 1);
  const struct {
    int32_t event;
    float answer1, answer2;  // negative: no answer
    float want;
    // For damage the second script receives what the first one answered: 25 goes in, 10 comes out
    // and is passed on. Without answers the 25 stays. For other events the answers are added, 1 +
    // 2 = 3, and the amount sent plays no part.
    std::vector<std::string> lines;
  } rows[] = {
      {kEventDamage, 10.0f, -1.0f, 10.0f, {"first", "25", "second", "10"}},
      {kEventDamage, -1.0f, -1.0f, 25.0f, {"first", "25", "second", "25"}},
      {kEventUse, 1.0f, 2.0f, 3.0f, {}},
      {kEventUse, -1.0f, -1.0f, 0.0f, {}},
  };
  int n = 0;
  for (const auto& row : rows) {
    // Each row starts with the world's scripts freed and two new slots, and the tag in the file
    // names keeps the rows' scripts apart.
    script_free_world(world);
    script_programs_alloc(world, 2);
    script_instances_alloc(world, 2);
    std::string tag = std::to_string(n++);
    ScriptInstance* a = instance(world, script("first" + tag + ".scp", answering("first", row.answer1)));
    ScriptInstance* b = instance(world, script("second" + tag + ".scp", answering("second", row.answer2)));
    ASSERT_TRUE(a && b);
    object(0)->script = a;
    object(0)->script2 = b;
    lines.clear();
    EXPECT_EQ(script_object_event_real(object(0), nullptr, row.event, 25.0f, 0, 0, 0), row.want) << tag;
    EXPECT_EQ(lines, row.lines) << tag;
  }
}

TEST_F(EventsTest, HooksMatchSerialAndSenderClass) {
  World* world = make_world(false, 2);
  ASSERT_TRUE(instance(world, script("hooked.scp", answering("hooked", 1.0f))));
  add_objects(world, 3);
  // Set before the level starts, because the hook made there remembers the serial the object has
  // at that moment.
  object(0)->serial = 7;
  object(1)->klass = OBJ_CLASS_PLAYER;
  object(2)->klass = OBJ_CLASS_PROJECTILE;
  ASSERT_EQ(script_level_start(), 1);
  EXPECT_TRUE(object(0)->flags & OBJ_SCRIPTED);
  EXPECT_TRUE(script_object_hooked(object(0)));
  // Its class would pass the mask as a sender, but no hook names this object as the receiver.
  EXPECT_FALSE(script_object_hooked(object(1)));
  // Mask 1025: no sender and senders of class 10 only.
  EXPECT_EQ(script_object_event_real(object(0), nullptr, kEventUse, 0, 0, 0, 0), 1.0f);
  EXPECT_EQ(script_object_event_real(object(0), object(1), kEventUse, 0, 0, 0, 0), 1.0f);
  EXPECT_EQ(script_object_event_real(object(0), object(2), kEventUse, 0, 0, 0, 0), 0.0f);
  // The slot reused by another object: the hook no longer fires.
  object(0)->serial = 8;
  EXPECT_EQ(script_object_event_real(object(0), nullptr, kEventUse, 0, 0, 0, 0), 0.0f);
  EXPECT_EQ(script_level_start(), 0);  // a second start does nothing
  // Freeing the world drops its instances' hooks, even without a level end.
  GameObject kept = *object(0);  // the record outlives its world here
  // With the remembered serial back in place, a mismatch can no longer explain the missing answer;
  // it has to come from the dropped hooks.
  kept.serial = 7;
  // The copied record would otherwise still point at instances that are freed with the world.
  kept.script = kept.script2 = nullptr;
  world_free(world);
  EXPECT_FALSE(script_object_hooked(&kept));
  EXPECT_EQ(script_object_event_real(&kept, nullptr, kEventUse, 0, 0, 0, 0), 0.0f);
}

TEST_F(EventsTest, SectorEventsSkipTheNoAnswerValue) {
  World* world = make_world(false, 2);
  ASSERT_TRUE(world_sector_alloc(world, 3));
  // The sectors are made by hand here, so their indexes have to be filled in before the hooks are
  // set up.
  for (int32_t i = 0; i < 3; ++i) world->sectors[i].index = i;
  std::string quiet = "declare\nsector room=1\non ev_damage\nend\ncode\nev_damage: return;\n";
  std::string halving = "declare\nsector room=2\non ev_damage\nend\ncode\n"
                        "ev_damage: event_set_result(event_get_real(0) / 2); return;\n";
  ASSERT_TRUE(instance(world, script("quiet.scp", quiet)));
  ASSERT_TRUE(instance(world, script("halving.scp", halving)));
  ASSERT_EQ(script_level_start(), 1);
  EXPECT_TRUE(world->sectors[1].sector_flags & SECTOR_HOOKED);
  // Sector 0 has no hook and gives 0. Sector 1 has a handler that answers nothing, so the damage
  // passes unchanged. Sector 2 halves it, 25 / 2 = 12.5.
  EXPECT_EQ(script_sector_event_real(&world->sectors[0], nullptr, kEventDamage, 25.0f, 0, 0, 0), 0.0f);
  EXPECT_EQ(script_sector_event_real(&world->sectors[1], nullptr, kEventDamage, 25.0f, 0, 0, 0), 25.0f);
  EXPECT_EQ(script_sector_event_real(&world->sectors[2], nullptr, kEventDamage, 25.0f, 0, 0, 0), 12.5f);
}

TEST_F(EventsTest, NestedHandlersKeepTheOuterRunIntact) {
  World* world = make_world(false, 1);
  // The 1 of the outer sum is still on the stack when the nested handler runs. That handler leaves
  // 99 and 98 behind as bare statements, and its two print_int calls without arguments pop them
  // again, 98 first.
  ScriptInstance* in = instance(world, script("nested.scp",
      "declare\non ev_use\non ev_user28\nend\ncode\n"
      "ev_use: print_real(1 + script_send_event_real(script_self(), ev_user28, 5, 0, 0, 0));\n"
      "  print_real(event_get_real(0)); print_int(event_hook()); print_int(event_sender_id()); return;\n"
      "ev_user28: print_real(event_get_real(0)); event_set_result(event_get_real(0) * 2);\n"
      "  99; 98; print_int(); print_int(); return;\n"));
  ASSERT_TRUE(in);
  float answer = script_send_real(in, kEventUse, 3, 0, 3, 7, 4, 3.0f, 0, 0, 0);
  // The nested handler prints its 5, then 98 and 99. Its answer 10 makes 1 + 10 = 11, and the last
  // three values show that the outer event's amount 3, hook 4 and sender 7 came back.
  EXPECT_EQ(lines, (std::vector<std::string>{"5", "98", "99", "11", "3", "4", "7"}));
  // The outer handler sets no result, and the nested 10 must not be taken for its answer.
  EXPECT_EQ(answer, kScriptNoAnswer);
  EXPECT_EQ(in->state, kStateIdle);
  EXPECT_EQ(in->stack_count, 0);
}

TEST_F(EventsTest, TheNestedAnswerReachesItsSender) {
  World* world = make_world(false, 1);
  ScriptInstance* in = instance(world, script("answer.scp",
      "declare\non ev_use\non ev_query\nend\ncode\n"
      "ev_use: event_set_result(1); script_wait(1); return;\n"
      "ev_query: event_set_result(42); return;\n"));
  script_send(in, kEventUse, 0, 0, 0, 0, 0);
  ASSERT_EQ(in->state, kStateSleeping);
  // Kept for comparison, since the nested run moves both pc and wake time through the same fields.
  int32_t pc = in->pc, wake = in->wake_time;
  // The sleeping run goes into an entry frame while the query is handled, so the sender gets 42
  // and not the 1 set before the sleep.
  EXPECT_EQ(script_send_real(in, kEventObjectQuery, 0, 0, 0, 0, 0, 0, 0, 0, 0), 42.0f);
  EXPECT_EQ(in->state, kStateSleeping);  // asleep again at its old pc with its old wake time
  EXPECT_EQ(in->pc, pc);
  EXPECT_EQ(in->wake_time, wake);
  EXPECT_EQ(in->ev_result, 1.0f);  // the sleeping handler's own answer is back
}

TEST_F(EventsTest, ANestedHandlerThatSleepsLetsBothFinish) {
  World* world = make_world(false, 1);
  ScriptInstance* in = instance(world, script("sleepy.scp",
      "declare\non ev_use\non ev_user28\nend\ncode\n"
      "ev_use: print_string(\"outer before\"); script_send_event(script_self(), ev_user28);\n"
      "  print_string(\"outer after\"); return;\n"
      "ev_user28: print_string(\"inner sleeps\"); script_wait(0.1); print_string(\"inner wakes\"); return;\n"));
  script_send(in, kEventUse, 0, 0, 0, 0, 0);
  // The nested wait stops both handlers: the outer loop sees a state other than running when the
  // send returns.
  EXPECT_EQ(in->state, kStateSleeping);
  // Five frames of 33 ms make 165 ms, past the 100 ms wait.
  frames(5);
  // The last line comes after the wake because the nested return carries on with the outer handler
  // in the same run.
  EXPECT_EQ(lines, (std::vector<std::string>{"outer before", "inner sleeps", "inner wakes", "outer after"}));
  EXPECT_EQ(in->state, kStateIdle);
  EXPECT_EQ(in->frame_count, 0);
}

TEST_F(EventsTest, DeliveryWithFourFramesInUseIsRefused) {
  World* world = make_world(false, 1);
  // Calls a, b, c and d take the four frames, so inside d both the nested event and the call of e
  // find no room. The header flag turns on tracing, which is what prints the refusals.
  ScriptInstance* in = instance(world, script("deep.scp",
      "flags=0x1\ndeclare\non ev_use\non ev_user28\nend\ncode\n"
      "ev_use: call a; return;\na: call b; return;\nb: call c; return;\nc: call d; return;\n"
      "d: script_send_event(script_self(), ev_user28); call e; print_string(\"after\"); return;\n"
      "e: return;\nev_user28: print_string(\"nested\"); return;\n"));
  script_send(in, kEventUse, 0, 0, 0, 0, 0);
  bool refused = false, nested = false, after = false, call_refused = false;
  // Tracing mixes further lines into the output, so each expected text is searched for and the
  // list is not compared as a whole.
  for (const std::string& l : lines) {
    refused = refused || l.find("event 28 refused") != std::string::npos;
    call_refused = call_refused || l.find("call refused") != std::string::npos;
    nested = nested || l == "nested";
    after = after || l == "after";
  }
  EXPECT_TRUE(refused);
  EXPECT_TRUE(call_refused);
  EXPECT_FALSE(nested);
  // A refusal skips the event or the call and leaves the script running at the next op.
  EXPECT_TRUE(after);
  EXPECT_EQ(in->state, kStateIdle);
}

TEST_F(EventsTest, TickTimersAndSleepers) {
  World* world = make_world(false, 2);
  ScriptInstance* every = instance(world, script("every.scp",
      "declare\non ev_start\non ev_periodic\nend\ncode\n"
      "ev_start: timer_periodic(0.0001); return;\nev_periodic: print_string(\"tick\"); return;\n"));
  ScriptInstance* sleeper = instance(world, script("sleeper.scp", "declare\nend\ncode\n;\n"));
  ASSERT_TRUE(every && sleeper);
  script_level_start();
  // A tenth of a millisecond comes down to a period of 0, which makes the timer fire in each of
  // the three frames below.
  EXPECT_EQ(every->timer_period, 0);
  frames(3);
  EXPECT_EQ(lines, (std::vector<std::string>{"tick", "tick", "tick"}));
  // A sleeper whose wake time is the game time stays asleep in that frame.
  sleeper->state = kStateSleeping;
  // One frame is 33 ms, so the first brings the clock exactly to the wake time and the second goes
  // past it. The script then resumes at its return and becomes idle.
  sleeper->wake_time = static_cast<int32_t>(clock_game_ms) + 33;
  frames(1);
  EXPECT_EQ(sleeper->state, kStateSleeping);
  frames(1);
  EXPECT_EQ(sleeper->state, kStateIdle);
}

TEST_F(EventsTest, ScriptTimersGoThroughTheScheduler) {
  World* world = make_world(false, 1);
  // Two timers are due after 0.1 s. Cancelling 4 removes the second, while cancelling 0 must leave
  // timer 3 alone.
  ScriptInstance* in = instance(world, script("timers.scp",
      "declare\non ev_use\non ev_timer\nend\ncode\n"
      "ev_use: timer_start(0.1, 3, 1.5, 2.5); timer_start(0.1, 4, 0, 0); timer_cancel(4); timer_cancel(0); return;\n"
      "ev_timer: print_int(event_hook()); print_real(event_get_real(1)); print_int(event_receiver_kind()); return;\n"));
  sched_level_start();
  script_send(in, kEventUse, 0, 0, 0, 0, 0);
  frames(5);
  // The timer's id arrives as the hook, and real 1 is the second of the two values given, 2.5.
  EXPECT_EQ(lines, (std::vector<std::string>{"3", "2.5", "9"}));
}

TEST_F(EventsTest, AnObjectsOwnTimersSendPeriodicAndOneShotEvents) {
  World* world = make_world(false, 1);
  add_objects(world, 1);
  ScriptInstance* in = instance(world, script("alarm.scp",
      "declare\non ev_periodic\non ev_timer\nend\ncode\n"
      "ev_periodic: print_string(\"periodic\"); return;\nev_timer: print_string(\"oneshot\"); return;\n"));
  ASSERT_TRUE(in);
  GameObject* alarm = object(0);
  alarm->script = in;
  const int32_t now = static_cast<int32_t>(clock_game_ms);
  alarm->flags |= OBJ_TIMER_PERIODIC | OBJ_TIMER_ONESHOT;
  alarm->timer_period = 66;
  alarm->timer_next = now + 66;
  alarm->oneshot_time = now + 33;
  // The frames fall at 33, 66, 99 and 132 ms: the one-shot is due in the first, the periodic timer
  // in the second and fourth. Unlike a sleeper, these fire when the clock equals the due time.
  std::vector<std::string> want[] = {{"oneshot"}, {"periodic"}, {}, {"periodic"}};
  for (const auto& frame : want) {
    lines.clear();
    frames(1);
    script_object_timers(alarm);
    EXPECT_EQ(lines, frame);
  }
  // Sending the one-shot event clears its flag, so it does not repeat.
  EXPECT_FALSE(alarm->flags & OBJ_TIMER_ONESHOT);
  // Two periods have been added to the first due time: 66 + 66 + 66 = 198.
  EXPECT_EQ(alarm->timer_next, now + 198);
}

TEST_F(EventsTest, AnObjectsScriptKeyMakesAMarkedInstance) {
  ASSERT_TRUE(obj_init());
  World* world = make_world(false, 1);
  add_objects(world, 1);
  const std::string path = script("crate.scp", "flags=1\ndeclare\nend\ncode\n;\n");
  World* saved = world_loading;
  world_loading = world;
  const bool taken = obj_parse_property("script", path.c_str(), object(0));
  // Put back before the assertion, which would leave the test early on failure and keep the global
  // changed.
  world_loading = saved;
  ASSERT_TRUE(taken);
  ASSERT_TRUE(object(0)->script);
  EXPECT_EQ(object(0)->script->flags, 0x61);  // the program's trace bit and the object marks
  EXPECT_TRUE(object(0)->flags & OBJ_SCRIPTED);
  end_level();  // the object module frees its array before it stops
  obj_shutdown();
}

TEST_F(EventsTest, WaitingForAMoverEndsWhenItsBitsClear) {
  World* world = make_world(false, 1);
  add_objects(world, 1);
  object(0)->motion_kind = OBJ_MOTION_MOVER;
  // Mode 1 counts as still under way, so the wait below does not end at once.
  object(0)->mover.mover_mode = 1;
  ScriptInstance* in = instance(world, script("mover.scp",
      "declare\non ev_use\nend\ncode\nev_use: obj_wait_mover(0); print_string(\"arrived\"); return;\n"));
  script_send(in, kEventUse, 0, 0, 0, 0, 0);
  EXPECT_EQ(in->state, kStateWaiting);
  // While an instance waits for a mover, this field holds the object's index and not a time; here
  // it is object 0.
  EXPECT_EQ(in->wake_time, 0);
  frames(2);
  EXPECT_TRUE(lines.empty());
  object(0)->mover.mover_mode = 4;  // neither moving nor turning
  frames(1);
  EXPECT_EQ(lines, std::vector<std::string>{"arrived"});
}

// A persistent instance's periodic timer and sleep keep their time left
// across the clock reset of each level.
TEST_F(EventsTest, PersistentTimesSurviveTwoLevels) {
  World* keep = make_world(true, 1);
  ScriptInstance* in = instance(keep, script("keeper.scp",
      "declare\non ev_use\non ev_periodic\nend\ncode\n"
      "ev_use: timer_periodic(0.5); script_wait(1); print_int(time_ms()); return;\n"
      "ev_periodic: print_int(time_ms()); return;\n"));
  ASSERT_TRUE(in);
  // The high bit marks a persistent instance; the rest is its index, 0.
  EXPECT_EQ(in->handle, 0x8000);
  make_world(false, 1);
  script_level_start();
  frames(10);  // 330 ms
  script_send(in, kEventUse, 0, 0, 0, 0, 0);  // periodic due at 830, wakes after 1330
  frames(4);                                   // 462 ms: 368 and 868 left
  EXPECT_TRUE(lines.empty());
  // The level ends before the clock is reset, so the time left is still measured against the clock
  // the timers were set by.
  auto next_level = [&]() {
    end_level();
    clock_reset();
    make_world(false, 1);
    script_level_start();
    lines.clear();
  };
  next_level();
  frames(12);
  // Eleven frames reach 363, twelve reach 396. The next period counts from there, 396 + 500 = 896.
  EXPECT_EQ(lines, std::vector<std::string>{"396"});  // the first frame at or past 368
  frames(2);  // 462: the timer (due 896) has 434 left, the sleep (due 868) 406
  next_level();
  frames(14);
  // The sleeper wakes at 429, the first frame past its 406, and prints from the interrupted ev_use
  // handler. The timer follows at 462, the first frame at or past 434.
  EXPECT_EQ(lines, (std::vector<std::string>{"429", "462"}));
}

}  // namespace

namespace {

TEST_F(EventsTest, HandlePopsHonourThePersistentBitWhereItApplies) {
  World* keep = make_world(true, 1);
  World* level = make_world(false, 2);
  std::string path = script("plain.scp", "declare\nend\ncode\n;\n");
  ScriptInstance* kept = instance(keep, path);
  ScriptInstance* first = instance(level, path);
  ScriptInstance* second = instance(level, path);
  ASSERT_TRUE(world_sector_alloc(level, 2));
  add_objects(level, 1);
  // Two level instances and two sectors accept handles 0 and 1. The persistent world has a single
  // instance, so 0x8000 finds it and 0x8001 does not; a sector has no persistent form.
  const struct {
    int32_t handle;
    ScriptInstance* instance;
    bool sector;
  } rows[] = {
      {0, first, true}, {1, second, true}, {2, nullptr, false}, {0x8000, kept, false},
      {0x8001, nullptr, false}, {-1, nullptr, false},
  };
  for (const auto& row : rows) {
    vm_push_int(first, row.handle);
    EXPECT_EQ(vm_pop_instance(first), row.instance) << row.handle;
    // Pushed a second time because the pop before it has consumed the handle.
    vm_push_int(first, row.handle);
    EXPECT_EQ(vm_pop_sector(first) != nullptr, row.sector) << row.handle;
  }
  vm_push_int(first, 0);
  EXPECT_EQ(vm_pop_object(first), object(0));
  vm_push_int(first, 0x8000);
  EXPECT_EQ(vm_pop_object(first), nullptr);
  vm_push_int(first, 0);
  EXPECT_EQ(vm_pop_sample(first), nullptr);
  // A handle that names nothing is still taken off the stack.
  EXPECT_EQ(first->stack_count, 0);
}

}  // namespace

namespace {

TEST_F(EventsTest, AFullHookTableRefusesTheHook) {
  World* world = make_world(false, 1);
  ASSERT_TRUE(world_sector_alloc(world, 1));
  ScriptInstance* in = instance(world, script("many.scp", "flags=0x1\ndeclare\nend\ncode\n;\n"));
  // Hooking the same sector again and again is enough to fill the table, since a repeated hook
  // takes a new entry.
  for (int32_t i = 0; i < kScriptHookTableSize; ++i) ASSERT_TRUE(script_hook_sector(in, &world->sectors[0], 1, 1));
  // Clears what earlier steps printed, so the refusal has to be the sole line; it appears because
  // the script's flag turns tracing on.
  lines.clear();
  EXPECT_FALSE(script_hook_sector(in, &world->sectors[0], 1, 1));
  EXPECT_EQ(lines, std::vector<std::string>{"script many.scp: sector hook refused, the table is full"});
  EXPECT_TRUE(script_hook_sector(in, &world->sectors[0], -1, 1));  // no hook id: nothing to add
}

TEST_F(EventsTest, DumpPrintsVariablesWithStringsAsText) {
  World* world = make_world(false, 1);
  ASSERT_TRUE(instance(world, script("dumped.scp",
                                     "declare\nint n=3\nreal r=0.5\nend\ncode\ns = \"hello\";\n")));
  lines.clear();
  EXPECT_EQ(script_cmd_dump(nullptr, "0"), 1);
  // The code has not run, so s is still 0, although it is listed without a declaration because the
  // code uses it. The text is a separate entry without a name.
  EXPECT_EQ(lines, (std::vector<std::string>{"instance 0: dumped.scp, program dumped.scp", "  n = 3", "  r = 0.5",
                                             "  s = 0", "  (literal) = \"hello\""}));
  lines.clear();
  EXPECT_EQ(script_cmd_dump(nullptr, "1"), 0);
  EXPECT_EQ(script_cmd_dump(nullptr, "x"), 0);
  // Each of the two refused arguments, an index out of range and one that is no number, prints one
  // line.
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(EventsTest, InstanceCommandsToggleTraceAndDisableAndList) {
  ConsoleCommand trace{"trace", con_cmd_script_trace, 0}, disable{"disable", con_cmd_script_disable, 0};
  lines.clear();
  EXPECT_EQ(con_cmd_list_scripts(nullptr, nullptr), 0);  // no level
  World* world = make_world(false, 1);
  ScriptInstance* in = instance(world, script("listed.scp", "declare\nend\ncode\n;\n"));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(con_cmd_script_trace(&trace, "0"), 1);
  // The command is a toggle: this first call sets the bit and the same call at the end clears it.
  EXPECT_EQ(in->flags & kScriptTrace, kScriptTrace);
  EXPECT_EQ(con_cmd_script_disable(&disable, "0"), 1);
  EXPECT_EQ(con_cmd_script_disable(&disable, "1"), 0);  // out of range
  EXPECT_EQ(con_cmd_script_disable(&disable, nullptr), 0);  // usage
  lines.clear();
  EXPECT_EQ(con_cmd_list_scripts(nullptr, nullptr), 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "1 script instances:");
  EXPECT_NE(lines[1].find("listed.scp"), std::string::npos);
  EXPECT_NE(lines[1].find(" disabled traced"), std::string::npos);
  EXPECT_EQ(con_cmd_script_trace(&trace, "0"), 1);
  EXPECT_EQ(in->flags & kScriptTrace, 0);
}

}  // namespace

namespace {

TEST_F(EventsTest, SleepsAndEventReals) {
  World* world = make_world(false, 1);
  ScriptInstance* in = instance(world, script("sleeps.scp",
      "declare\non ev_use\non ev_user28\non ev_user29\nend\ncode\n"
      "ev_use: script_wait(0); return;\nev_user28: script_wait(0.05); return;\n"
      "ev_user29: print_real(event_get_real(4)); event_set_real(2, 7); print_real(event_get_real(2)); "
      "event_set_real(9, 1); return;\n"));
  const struct {
    int32_t event;
    int32_t wake;
  } rows[] = {{kEventUse, 100}, {28, 50}};
  for (const auto& row : rows) {
    // The row before left the instance asleep; without the reset the next event would arrive as a
    // nested one.
    in->state = kStateIdle;  // each row from an idle instance
    in->frame_count = 0;
    script_send(in, row.event, 0, 0, 0, 0, 0);
    EXPECT_EQ(in->state, kStateSleeping);
    EXPECT_EQ(in->wake_time, row.wake);
  }
  in->state = kStateIdle;
  in->frame_count = 0;
  script_send(in, 29, 0, 0, 0, 0, 0);
  // Real 4 reads as -9999, real 2 returns the 7 just stored, and the store to index 9 does not
  // stop the handler.
  EXPECT_EQ(lines, (std::vector<std::string>{"-9999", "7"}));
}

}  // namespace

namespace {

// A persistent instance waiting for a level's mover is idle after the level
// ends; one waiting on an index that names no object stops waiting.
// A host that announces the level's end ahead of it is the only sender of
// event 22 for that level; the next level hears its own end again.
TEST_F(EventsTest, EachLevelHearsItsEndOnce) {
  World* keep = make_world(true, 1);
  ASSERT_TRUE(instance(keep, script("ender.scp",
      "declare\non ev_level_end\nend\ncode\nev_level_end: print_string(\"end\"); return;\n")));
  // The announced levels stand around one that is not, which shows that the mark of an
  // announcement does not carry over into the next level.
  for (bool announced : {true, false, true}) {
    SCOPED_TRACE(announced);
    lines.clear();
    make_world(false, 1);
    script_level_start();
    if (announced) {
      script_level_end_announce();
      script_level_end_announce();
      // The second announcement in a row adds nothing.
      EXPECT_EQ(lines.size(), 1u);
    }
    end_level();
    // With an announcement, the real end must not send the event again; without one, it is the
    // real end that sends it.
    EXPECT_EQ(lines, std::vector<std::string>{"end"});
  }
  lines.clear();
  script_level_end_announce();  // no level runs
  EXPECT_TRUE(lines.empty());
}

TEST_F(EventsTest, PersistentWaitersDoNotOutliveTheirLevel) {
  World* keep = make_world(true, 2);
  std::string path = script("waiter.scp",
                            "declare\non ev_use\nend\ncode\nev_use: obj_wait_mover(0); print_string(\"moved\"); return;\n");
  ScriptInstance* waiter = instance(keep, path);
  ScriptInstance* stale = instance(keep, path);
  World* level = make_world(false, 1);
  add_objects(level, 1);
  object(0)->motion_kind = OBJ_MOTION_MOVER;
  // Keeps the mover busy, so the instance that waits for object 0 stays waiting through the frame
  // below.
  object(0)->mover.mover_mode = 2;
  script_level_start();
  script_send(waiter, kEventUse, 0, 0, 0, 0, 0);
  script_send(stale, kEventUse, 0, 0, 0, 0, 0);
  ASSERT_EQ(waiter->state, kStateWaiting);
  stale->wake_time = 5;  // an index past the highest object in use
  frames(1);
  // Index 5 names no object, so the wait ends and the script runs on to its print.
  EXPECT_EQ(stale->state, kStateIdle);
  EXPECT_EQ(waiter->state, kStateWaiting);
  end_level();
  EXPECT_EQ(waiter->state, kStateIdle);
  EXPECT_EQ(waiter->frame_count, 0);
  // The single line comes from the stale instance; the other was made idle by the level's end
  // without running the rest of its handler.
  EXPECT_EQ(lines, std::vector<std::string>{"moved"});
}

}  // namespace

namespace {

// The use probe's bits: the object's own scripts, its hooks under the current
// serial, and a face's hooks; events without a use bit add nothing.
TEST_F(EventsTest, UseEventBitsComeFromScriptsAndHooks) {
  World* world = make_world(false, 3);
  add_objects(world, 1);
  // Given before the level starts, so the hook is made under this serial.
  object(0)->serial = 7;
  ASSERT_TRUE(instance(world, script("hooker.scp",
      "declare\nobject target=0\non ev_interact44\non ev_pickup\nend\ncode\n"
      "ev_interact44: return;\nev_pickup: return;\n")));
  // The death handler is there to show that an event without a use bit adds nothing to the result.
  ScriptInstance* own = instance(world, script("own.scp",
      "declare\non ev_use\non ev_death\nend\ncode\nev_use: return;\nev_death: return;\n"));
  ScriptInstance* at_face = instance(world, script("face.scp",
      "declare\non ev_interact48\non ev_interact47\nend\ncode\nev_interact48: return;\nev_interact47: return;\n"));
  ASSERT_TRUE(own && at_face);
  object(0)->script = own;
  ASSERT_EQ(script_level_start(), 1);
  Face face{}, other{};
  ASSERT_TRUE(script_hook_face(at_face, &face, 1, -1));
  EXPECT_EQ(script_program_use_bits(own), PROBE_BIT_USE);
  // The use bit comes from the object's own script; the other two come from the hook of the first
  // script.
  EXPECT_EQ(script_hooks.use_event_bits(object(0), nullptr), PROBE_BIT_USE | PROBE_BIT_EVENT44 | PROBE_BIT_TAKE);
  EXPECT_EQ(script_hooks.use_event_bits(nullptr, &face), PROBE_BIT_WITH_VALUE | PROBE_BIT_EVENT47);
  EXPECT_EQ(script_hooks.use_event_bits(nullptr, &other), 0u);
  object(0)->serial = 8;  // the slot reused: the hook no longer counts
  // The object's own script is reached through its pointer and does not depend on the serial, so
  // its bit stays.
  EXPECT_EQ(script_hooks.use_event_bits(object(0), nullptr), PROBE_BIT_USE);
}

}  // namespace
