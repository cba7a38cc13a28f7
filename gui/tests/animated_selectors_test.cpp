/*
 * Tests the selector widgets by posting message ids to them and checking which animation, picture
 * or labels result. SelectorTest prepares the pictures and the string table; the tri-state and
 * slot fixtures build on it and fill their widget with entries before each test. Messages that the
 * widgets send are read back from log->seen, and drawing is checked through single pixels of a
 * canvas that starts out filled with 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "gui/animated_selectors.h"
#include "platform/key_value_table.h"

namespace {

const UiRect kRect{100, 50, 420, 290};

class SelectorTest : public ControlTest {
 protected:
  KeyValueTable global;

  void SetUp() override {
    ControlTest::SetUp();
    WriteSolid("pick_a.bmp", 20, 20, 11);
    WriteSolid("pick_b.bmp", 20, 20, 12);
    WriteUserText("strings/states.str", "tri_state_low Low\ntri_state_middle Medium\ntri_state_high High\n");
    // The table reads the file written just above, so the order of these two steps matters.
    global.Load("states.str");
    GlobalStringTable = &global;
  }
  void TearDown() override {
    // The table is a member of the fixture, so the global pointer must be cleared before the
    // fixture goes away.
    GlobalStringTable = nullptr;
    ControlTest::TearDown();
  }
  // Calls HandleMessage directly and so bypasses the enabled and id checks of WidgetMessage::Send.
  static bool Post(Widget* w, int32_t id, intptr_t param = 0) {
    WidgetMessage m{id, param, nullptr, nullptr};
    return w->HandleMessage(&m);
  }
  // Maps a missing animation or file name to an empty string, so a failed expectation prints a
  // difference and does not crash.
  static std::string File(const FlicAnimation* a) { return a && a->fileName.text ? a->fileName.text : ""; }
};

TEST_F(SelectorTest, OneEntryPlaysWithoutAChoice) {
  auto* s = new AnimationSelector(kRect, "pick_a.bmp", 31040);
  Add(s->AsWidget());
  s->AddEntry("arm_claw.flc", 7001, 0, "pick_b.bmp", "");
  // With a single entry the animation and its picture exist at once, without a choosing message,
  // but nothing plays until 7010.
  s->ShowCurrentEntry();
  EXPECT_STREQ(s->imageName.text, "pick_b.bmp");
  ASSERT_NE(s->animation, nullptr);
  EXPECT_FALSE(s->animation->playing);
  // The result is false although the animation starts: a container would go on and offer the
  // message to its other children.
  EXPECT_FALSE(Post(s->AsWidget(), 7010));
  EXPECT_TRUE(s->animation->playing);
  EXPECT_TRUE(s->playing);
  Post(s->AsWidget(), 7011);
  EXPECT_FALSE(s->animation->playing);
  EXPECT_FALSE(s->playing);
}

TEST_F(SelectorTest, ChoosingReplacesTheAnimation) {
  auto* s = new AnimationSelector(kRect, "pick_a.bmp", 31040);
  Add(s->AsWidget());
  s->AddEntry("arm_claw.flc", 7001, 0, "", "");
  s->AddEntry("arm_drill.flc", 7002, 0, "pick_b.bmp", "");
  s->ShowCurrentEntry();
  EXPECT_EQ(s->animation, nullptr);  // several entries: nothing made yet
  // None chosen: 7010 plays the first entry's.
  Post(s->AsWidget(), 7010);
  EXPECT_EQ(File(s->animation), "arm_claw.flc");
  EXPECT_EQ(s->messageId, 7001);
  EXPECT_TRUE(s->animation->playing);
  // Choosing another while it plays: stopped (its 9000 posted), replaced, waiting for 7010.
  Post(s->AsWidget(), 7002);
  // The whole log is compared, so this also proves that nothing else was logged up to here.
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{9000, 7001}}));
  EXPECT_EQ(File(s->animation), "arm_drill.flc");
  EXPECT_FALSE(s->animation->playing);
  EXPECT_TRUE(s->playing);  // the playable's own toggle marks it playing
  EXPECT_STREQ(s->imageName.text, "pick_b.bmp");
  // Chosen again before it ever played; then an entry without a picture keeps it.
  Post(s->AsWidget(), 7002);
  EXPECT_EQ(File(s->animation), "arm_drill.flc");
  Post(s->AsWidget(), 7001);
  EXPECT_EQ(File(s->animation), "arm_claw.flc");
  // Entry 7001 has no picture of its own, so the one set by 7002 stays.
  EXPECT_STREQ(s->imageName.text, "pick_b.bmp");
  Post(s->AsWidget(), 7010);
  EXPECT_TRUE(s->animation->playing);
  // The point (200, 100) lies inside kRect; the logged message carries the 31040 given to the
  // constructor.
  EXPECT_TRUE(s->AsWidget()->OnHelpClick(200, 100));
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{30001, 31040}));
}

TEST(TriStateKeyTest, TheNinePairs) {
  // Rows are the first state and columns the second, both from 7 to 9, so the key is 7114 + 3 * (a
  // - 7) + (b - 7). For (8, 7) that is 7117, and for (9, 9) it is 7122.
  const int32_t keys[3][3] = {{7114, 7115, 7116}, {7117, 7118, 7119}, {7120, 7121, 7122}};
  for (int a = 7; a <= 9; ++a)
    for (int b = 7; b <= 9; ++b) EXPECT_EQ(TriStateKey(a, b), keys[a - 7][b - 7]) << a << "," << b;
}

class TriStateTest : public SelectorTest {
 protected:
  TriStateAnimation* s = nullptr;
  TextLabel* labelsA[3] = {};
  TextLabel* labelsB[3] = {};

  void SetUp() override {
    SelectorTest::SetUp();
    s = new TriStateAnimation(kRect, "pick_a.bmp", 31041);
    Add(s->AsWidget());
    // The texts match the values in states.str, not its keys: "Medium" belongs to
    // tri_state_middle.
    const char* texts[3] = {"LOW", "Medium", "high"};  // matched ignoring case
    for (int i = 0; i < 3; ++i) {
      labelsA[i] = s->AddTextChild(texts[i], {10 + 60 * i, 5, 50, 14}, 20, "block");
      labelsB[i] = s->AddTextChild(texts[i], {10 + 60 * i, 160, 50, 14}, 21, "block");
    }
    s->AddEntry("arm_claw.flc", 7114, 0, "", "");
    // Two entries share 7122 on purpose: the first brings the picture, and the second brings the
    // animation that is played in the end.
    s->AddEntry("arm_drill.flc", 7122, 0, "pick_b.bmp", "");
    s->AddEntry("arm_long.flc", 7122, 0, "", "");
    s->ShowCurrentEntry();
  }
};

TEST_F(TriStateTest, ChannelsStepAndHighlight) {
  EXPECT_EQ(s->highlightedA, labelsA[0]);
  EXPECT_EQ(s->highlightedB, labelsB[0]);
  EXPECT_FALSE(labelsA[1]->enabled);
  Post(s->AsWidget(), kTriStateChannelA);
  EXPECT_EQ(s->stateA, 8);
  EXPECT_EQ(s->highlightedA, labelsA[1]);
  EXPECT_FALSE(labelsA[0]->enabled);
  EXPECT_TRUE(labelsA[1]->enabled);
  EXPECT_EQ(s->highlightedB, labelsB[0]);
  // Together with the post above these make three steps, 7 to 8 to 9 and back to 7, which checks
  // the wrap.
  Post(s->AsWidget(), kTriStateChannelA);
  Post(s->AsWidget(), kTriStateChannelA);
  EXPECT_EQ(s->stateA, 7);
  EXPECT_EQ(s->highlightedA, labelsA[0]);
  // Only the two highlighted labels are drawn.
  TestCanvas c(640, 480, 0);
  s->AsWidget()->Draw(&c.canvas, nullptr);
  // Label positions are relative to kRect: the first label starts at 100 + 10 = 110 across and 50
  // + 5 = 55 down. Colours 20 and 21 tell the two channels apart.
  EXPECT_EQ(c.At(110, 60), 20);   // "LOW" of channel A
  EXPECT_EQ(c.At(170, 60), 0);    // "Medium" hidden
  EXPECT_EQ(c.At(110, 215), 21);  // "LOW" of channel B
}

TEST_F(TriStateTest, ThePairSelectsTheAnimation) {
  Post(s->AsWidget(), 7010);  // (7, 7): 7114
  EXPECT_EQ(File(s->animation), "arm_claw.flc");
  EXPECT_TRUE(s->animation->playing);
  // The pairs passed on the way are (8, 7), (8, 8) and (9, 8), with keys 7117, 7118 and 7121. None
  // of them has an entry, so only the final (9, 9) selects something.
  for (int i = 0; i < 2; ++i) {
    Post(s->AsWidget(), kTriStateChannelA);
    Post(s->AsWidget(), kTriStateChannelB);
  }
  // (9, 9): 7122 stops the playing one and shows its picture; 7010 plays the
  // last entry of the key, the replaced ones deleted.
  EXPECT_FALSE(s->animation->playing);
  EXPECT_STREQ(s->imageName.text, "pick_b.bmp");
  Post(s->AsWidget(), 7010);
  EXPECT_EQ(File(s->animation), "arm_long.flc");
  EXPECT_TRUE(s->animation->playing);
  Post(s->AsWidget(), 7011);
  EXPECT_FALSE(s->animation->playing);
  EXPECT_TRUE(s->AsWidget()->OnHelpClick(200, 100));
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{30001, 31041}));
}

class SlotSpriteTest : public SelectorTest {
 protected:
  SlotSpriteWidget* s = nullptr;
  void SetUp() override {
    SelectorTest::SetUp();
    s = Add(new SlotSpriteWidget(kRect, "pick_a.bmp", 31042));
    // The two numbers after the colour are the key and the slot, counted from 1. Key 5 fills slots
    // 1 and 3, the latter twice, and key 6 fills slots 2 and 1. Only "one" has a delay, of 0.5
    // seconds.
    s->AddEntry({100, 100, 200, 120}, "one", "block", 30, 5, 1, "", 0.5f, 0.0f);
    s->AddEntry({100, 130, 200, 150}, "first", "block", 31, 5, 3, "C", 0.0f, 0.0f);
    s->AddEntry({100, 130, 200, 150}, "second", "block", 32, 5, 3, "", 0.0f, 0.0f);
    s->AddEntry({100, 160, 200, 180}, "two", "block", 33, 6, 2, "", 0.0f, 0.0f);
    s->AddEntry({100, 100, 200, 120}, "late one", "block", 34, 6, 1, "", 0.0f, 0.0f);
  }
  // Takes an index from 0, so Text(2) reads slot 3.
  std::string Text(int slot) const {
    return s->labels[slot] && s->labels[slot]->text.text ? s->labels[slot]->text.text : "";
  }
};

TEST_F(SlotSpriteTest, SelectKeyStopsAtSlotThreeMessagesFillEverySlot) {
  // SelectKey ends at the first match for slot 3, so "first" stays. The message below goes through
  // the whole list, and "second" replaces it.
  s->SelectKey(5);
  EXPECT_EQ(Text(0), "one");
  EXPECT_EQ(Text(2), "first");
  EXPECT_EQ(s->labels[1], nullptr);
  WidgetMessage m{5, 0, nullptr, nullptr};
  EXPECT_FALSE(s->HandleMessage(&m));
  EXPECT_EQ(Text(2), "second");
  // Key 6 has no entry for slot 3, so the search reaches "late one" at the end of the list.
  s->SelectKey(6);
  EXPECT_EQ(Text(0), "late one");
  EXPECT_EQ(Text(1), "two");
}

TEST_F(SlotSpriteTest, LabelsShowOnceAllSlotsAreFilledAndTheirDelayPassed) {
  s->SelectKey(5);
  // A full second is longer than the delay of "one", so the empty slot 2 is what keeps the labels
  // hidden here.
  s->Update(1.0f);
  TestCanvas before(640, 480, 0);
  s->Draw(&before.canvas, nullptr);
  EXPECT_EQ(before.At(100, 50), 11);  // the background
  EXPECT_EQ(before.At(136, 135), 0);  // two slots filled: no label ("first", centred)
  WidgetMessage m{6, 0, nullptr, nullptr};
  s->HandleMessage(&m);  // slot 1 becomes "late one", shown at once; slot 2 "two"
  s->SelectKey(5);       // slot 1 back to "one", shown after 0.5 s
  // The delay runs from the latest selection: 0.3 seconds are too short for 0.5, and the second
  // 0.3 below makes 0.6. The full second from before does not count.
  s->Update(0.3f);
  TestCanvas early(640, 480, 0);
  s->Draw(&early.canvas, nullptr);
  EXPECT_EQ(early.At(100, 105), 0);   // "one" still waits
  EXPECT_EQ(early.At(100, 165), 33);  // "two"
  EXPECT_EQ(early.At(136, 135), 31);  // "first"
  s->Update(0.3f);
  TestCanvas late(640, 480, 0);
  s->Draw(&late.canvas, nullptr);
  EXPECT_EQ(late.At(100, 105), 30);
}

}  // namespace
