// The labels that follow the selected mission: the reward's name by the
// mission's difficulty, and the typed title and description with the typing
// sound looping only while letters are hidden.
#include <gtest/gtest.h>

#include <string>

#include "game/mission_labels.h"
#include "game/missions.h"
#include "gui/font.h"
#include "media/recording_sound_manager.h"
#include "part_fixture.h"

namespace {

constexpr UiRect kRect{10, 10, 310, 110};

// Gives each test fonts, two part types, two missions and a sound manager that records its calls.
// Labels made on a test's stack are gone before TearDown runs, so they can still use all of these
// while being destroyed.
class MissionLabelTest : public PartTest {
 protected:
  RecordingSoundManager* sounds = nullptr;
  void SetUp() override {
    PartTest::SetUp();
    ASSERT_TRUE(FontRegistryCreate());
    WriteFile("box.mdl", ModelText({{-1, true, 0, 0, 0, 0}}, true));
    LoadText("part light\ntitle Light Can\nmodel box.mdl\nend\npart heavy\ntitle Heavy Drum\nmodel box.mdl\nend\n");
    // A reward line pairs a difficulty with a part type. The yard has rewards for 0 and 2; the den
    // names a type that was not loaded above.
    WriteFile("test.msn",
              "mission yard\ntitle The yard\ndescription Open the gate and ride the lift.\n"
              "reward 0 light\nreward 2 heavy\nend\n"
              "mission den\ntitle The den\nreward 0 nothing_like_it\nend\n");
    MissionListReadFile("test.msn");
    // Stops the setup here on a failed read, because the tests index the two missions directly.
    ASSERT_EQ(gMissionList.Count(), 2);
    sounds = new RecordingSoundManager();
    sounds->tracksPlaying = true;
  }
  void TearDown() override {
    delete sounds;
    // Cleared so that nothing reaches the deleted manager through the global pointer.
    TheSoundManager = nullptr;
    MissionListFree();
    FontRegistryDestroy();
    PartTest::TearDown();
  }
  // Hands the message straight to one widget, with the mission's address carried as an integer;
  // null stands for no selection.
  static bool Select(Widget& w, const MissionRecord* mission) {
    WidgetMessage m{kMissionSelectedMessage, reinterpret_cast<intptr_t>(mission), nullptr, nullptr};
    return w.HandleMessage(&m);
  }
  // Joins only the visible stretch of each line, whereas label.text holds the whole text however
  // much has been typed.
  static std::string Shown(const TextLabel& label) {
    std::string out;
    for (const LabelLine& line : label.lines) out.append(line.start + line.firstVisible, size_t(line.visibleCount));
    return out;
  }
};

TEST_F(MissionLabelTest, TheRewardNameFollowsTheMissionsDifficulty) {
  ObjectNameLabel label(kRect, 0, "ui", 100, "D", FindPartType("light"));
  EXPECT_STREQ(label.text.text, "Light Can");
  MissionRecord* yard = gMissionList.missions[0];
  yard->level = 3;  // done: the reward of difficulty 2
  EXPECT_FALSE(Select(label, yard));
  EXPECT_STREQ(label.text.text, "Heavy Drum");
  yard->level = 0;
  Select(label, yard);
  EXPECT_STREQ(label.text.text, "Light Can");
  Select(label, gMissionList.missions[1]);  // its reward type does not exist
  EXPECT_EQ(label.text.length, 0);
  // Selecting the yard again fills the label first, so the empty text after the null selection is
  // really a change.
  Select(label, yard);
  Select(label, nullptr);
  EXPECT_EQ(label.text.length, 0);
}

TEST_F(MissionLabelTest, TheTitleShowsAtOnceAndTheDescriptionIsTypedWithTheSound) {
  MissionRecord* yard = gMissionList.missions[0];
  TypewriterText title(kRect, 31006, "ui", 100, "D", "N", yard);
  EXPECT_STREQ(title.text.text, "The yard");
  EXPECT_EQ(Shown(title), "The yard");

  // Made on the heap so that the test can delete it while the sound manager is still there to
  // record what the destructor does.
  auto* description = new TypewriterText(kRect, 31006, "ui", 100, "B", "B", yard);
  EXPECT_EQ(Shown(*description), "");
  description->Update(0.5f);
  EXPECT_EQ(sounds->Names("PlayLooping"), std::vector<std::string>{"typing_loop.wav"});
  description->Update(2.0f);
  EXPECT_EQ(sounds->Names("PlayLooping").size(), 1u);  // still playing: not started again
  EXPECT_FALSE(Shown(*description).empty());
  // The updates now add up to 5.5, enough to type the whole text, and the sound must have been
  // stopped exactly once.
  description->Update(3.0f);
  EXPECT_EQ(Shown(*description), "Open the gate and ride the lift.");
  EXPECT_EQ(sounds->Names("Stop"), std::vector<std::string>{"typing_loop.wav"});

  // A new mission types its own text from the start; none shows nothing.
  EXPECT_FALSE(Select(title, gMissionList.missions[1]));
  EXPECT_STREQ(title.text.text, "The den");
  EXPECT_FALSE(Select(*description, nullptr));
  EXPECT_EQ(description->text.length, 0);
  EXPECT_FALSE(Select(title, nullptr));
  EXPECT_EQ(title.text.length, 0);

  // Earlier calls are dropped, so what is recorded next comes from the destructor alone.
  sounds->calls.clear();
  delete description;
  // An ASSERT, because back() below needs at least one recorded call.
  ASSERT_EQ(sounds->Names("FadeSound"), std::vector<std::string>{"typing_loop.wav"});
  EXPECT_EQ(sounds->calls.back().a, 0.0f);
  EXPECT_EQ(sounds->calls.back().b, 0.0f);
}

}  // namespace
