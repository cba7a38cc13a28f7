// The dialogue boxes with the interface font on the headless display: the
// choice list's layout, hover, press and pick, what each box paints, and the
// subtitle's line, its clearing and forgotten instances.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/dialogue_boxes.h"
#include "game/dialogue_host.h"
#include "gui/display_manager.h"
#include "gui/file_layer_scope.h"
#include "gui/font.h"
#include "gui/input_state.h"
#include "media/recording_sound_manager.h"
#include "platform/runtime.h"
#include "script/program.h"

namespace {

// Three different palette values, so a pixel of the 8-bit image tells whether text, a highlight or
// nothing was painted there.
constexpr uint8_t kText = 100, kHighlight = 200, kBackground = 7;
constexpr UiRect kListRect{300, 100, 500, 300};
constexpr Point kApex{100, 400};

// Records the messages the root receives.
struct MessageLog : Widget {
  // Each entry is the id and the parameter. The log claims every message and passes none on.
  std::vector<std::pair<int32_t, intptr_t>> messages;
  MessageLog() : Widget(UiRect{0, 0, 640, 480}) {}
  bool HandleMessage(WidgetMessage* m) override {
    messages.emplace_back(m->id, m->param);
    return true;
  }
};

class DialogueTest : public ::testing::Test {
 protected:
  std::unique_ptr<FileLayerScope> files;
  MessageLog log;
  void SetUp() override {
    const char* tmp = std::getenv("TEST_TMPDIR");
    files = std::make_unique<FileLayerScope>(WS_DATA_DIR, std::string(tmp ? tmp : "/tmp/") + "dialogue-user");
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
    ASSERT_TRUE(FontRegistryCreate());
    RootWidget = &log;
    // Puts the pointer outside the boxes used here, so a new choice isn't hovered unless a test
    // moves it.
    PointerPosition = Point{0, 0};
  }
  void TearDown() override {
    // A widget that had the focus may be gone with the test's locals, so the globals are emptied
    // first. The rest is undone in the reverse order of SetUp.
    RootWidget = nullptr;
    FocusWidget = nullptr;
    FontRegistryDestroy();
    DisplayShutdown();
    files.reset();
  }
  static std::unique_ptr<DialogueChoiceList> List(const UiRect& rect = kListRect) {
    auto list = std::make_unique<DialogueChoiceList>(rect, "ui", kText, kHighlight, kApex);
    // The row heights and widths in these tests come from the font, so an empty one would make
    // them meaningless.
    EXPECT_FALSE(list->font.Empty());
    return list;
  }
  // The colours painted into a screen-sized image of the background colour.
  struct Painted {
    MemorySurface surface{640, 480, 8};
    Painted(Widget* widget) {
      // Fills whole rows by the pitch, which may be wider than 640, at one byte per pixel. This
      // has to happen before the paint, as the background value marks what was left alone.
      for (int32_t i = 0; i < surface.pitch * 480; ++i) surface.pixels[i] = kBackground;
      Canvas canvas{};
      surface.LockCanvas(&canvas);
      const UiRect all{0, 0, 640, 480};
      widget->Paint(&canvas, &all);
      surface.Unlock();
    }
    // The right and bottom edges are excluded, so the areas of two stacked choices share no row.
    std::set<uint8_t> ColoursIn(const UiRect& r) const {
      std::set<uint8_t> out;
      for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) out.insert(surface.pixels[y * surface.pitch + x]);
      return out;
    }
    bool Untouched() const { return ColoursIn(UiRect{0, 0, 640, 480}) == std::set<uint8_t>{kBackground}; }
  };
};

TEST_F(DialogueTest, ChoicesStackTheirRowsInTheTextBox) {
  auto list = List();
  const int32_t line = list->font.LineHeight();
  // A box one word wide: "aaaa bbbb cccc" needs three lines.
  const int16_t wide = int16_t(list->font.TextWidth("aaaa", 0) + 2 * kDialogueTextInset + 4);
  auto narrow = List(UiRect{300, 100, int16_t(300 + wide), 300});
  narrow->AddChoice(nullptr, 1, "aaaa bbbb cccc", "");
  narrow->AddChoice(nullptr, 2, "dddd", "");
  ASSERT_EQ(narrow->choices.size(), 2u);
  const UiRect box = narrow->TextBox();
  // The corner (300, 100) moved in by 2 pixels each way.
  EXPECT_EQ(box.left, 302);
  EXPECT_EQ(box.top, 102);
  const UiRect first = narrow->choices.front().area, second = narrow->choices.back().area;
  EXPECT_EQ(first.top, box.top);
  EXPECT_EQ(first.bottom - first.top, 3 * line);
  EXPECT_EQ(first.left, box.left);
  EXPECT_EQ(first.right, box.right);
  EXPECT_EQ(second.top, first.bottom);
  EXPECT_EQ(second.bottom - second.top, line);
  // Three lines of the first choice and one of the second, kept in a single list.
  EXPECT_EQ(narrow->lines.size(), 4u);
  narrow->Clear();
  EXPECT_TRUE(narrow->choices.empty());
  EXPECT_TRUE(narrow->lines.empty());
}

TEST_F(DialogueTest, PressAndReleaseOnOneChoicePicksIt) {
  auto list = List();
  list->AddChoice(nullptr, 5, "yes", "yes.wav");
  list->AddChoice(nullptr, 6, "no", "");
  const UiRect yes = list->choices.front().area, no = list->choices.back().area;
  // One pixel in from each area's corner, so the points are clearly inside.
  const Point inYes{int16_t(yes.left + 1), int16_t(yes.top + 1)}, inNo{int16_t(no.left + 1), int16_t(no.top + 1)};

  // Moves highlight and are never handled.
  EXPECT_FALSE(list->OnMouseMove(inNo.x, inNo.y));
  EXPECT_EQ(list->hovered, &list->choices.back());
  EXPECT_FALSE(list->OnMouseMove(0, 0));
  EXPECT_EQ(list->hovered, nullptr);

  // Pressed on one, released over the other: nothing.
  EXPECT_TRUE(list->OnMouseDown(inYes.x, inYes.y));
  // The press takes the focus and the release gives it up, whether or not a choice was picked.
  EXPECT_EQ(FocusWidget, list.get());
  EXPECT_FALSE(list->OnMouseUp(inNo.x, inNo.y));
  EXPECT_EQ(FocusWidget, nullptr);
  EXPECT_FALSE(list->picked);
  EXPECT_TRUE(log.messages.empty());

  // Pressed and released on the same one: picked, 8000 with the choice.
  list->OnMouseDown(inYes.x, inYes.y);
  // The release returns false even when it picks, so `picked` and the message are what tell a pick
  // from a miss.
  EXPECT_FALSE(list->OnMouseUp(inYes.x, inYes.y));
  EXPECT_TRUE(list->picked);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].first, kChoicePickedMessage);
  // The parameter is the address of the choice. It is read here, before Clear empties the choices.
  const auto* choice = reinterpret_cast<const DialogueChoice*>(log.messages[0].second);
  EXPECT_EQ(choice->value, 5);
  EXPECT_STREQ(choice->voiceName.text, "yes.wav");

  // Once picked the mouse is ignored, until the list is cleared.
  EXPECT_FALSE(list->OnMouseDown(inNo.x, inNo.y));
  list->OnMouseMove(inNo.x, inNo.y);
  // After a pick the hover is frozen too, so the move onto the other choice doesn't mark it.
  EXPECT_NE(list->hovered, &list->choices.back());
  list->OnMouseUp(inNo.x, inNo.y);
  EXPECT_EQ(log.messages.size(), 1u);
  list->Clear();
  EXPECT_FALSE(list->picked);
  // Laid out again with the pointer over the new first choice: it is hovered at once.
  PointerPosition = inYes;
  list->AddChoice(nullptr, 7, "again", "");
  EXPECT_EQ(list->hovered, &list->choices.front());
}

TEST_F(DialogueTest, ThePaintShowsTheHoveredChoiceInItsColour) {
  auto list = List();
  // With no choices nothing is painted, not even the outline.
  EXPECT_TRUE(Painted(list.get()).Untouched());
  list->AddChoice(nullptr, 1, "first answer", "");
  list->AddChoice(nullptr, 2, "second answer", "");
  const UiRect first = list->choices.front().area, second = list->choices.back().area;
  list->OnMouseMove(int16_t(second.left + 1), int16_t(second.top + 1));
  // Each row must hold its own colour and not the other one, so a highlight spilling into the
  // neighbouring row would fail.
  Painted painted(list.get());
  EXPECT_TRUE(painted.ColoursIn(first).count(kText));
  EXPECT_FALSE(painted.ColoursIn(first).count(kHighlight));
  EXPECT_TRUE(painted.ColoursIn(second).count(kHighlight));
  EXPECT_FALSE(painted.ColoursIn(second).count(kText));
  // The outline, and the wedge reaching from the apex toward the box.
  EXPECT_EQ(painted.surface.pixels[kListRect.top * painted.surface.pitch + kListRect.left], kDialogueBoxColour);
  // The point is (150, 350). At x = 150 the lines from the apex to the box's left corners pass y =
  // 325 and y = 375, so it lies between them, inside the wedge.
  EXPECT_NE(painted.surface.pixels[(kApex.y - 50) * painted.surface.pitch + kApex.x + 50], kBackground);
}

TEST_F(DialogueTest, SubtitleLinesReplaceEachOtherAndPaintOnlyWithText) {
  SubtitleBox box(UiRect{100, 380, 540, 440}, "ui", kText, Point{320, 470});
  EXPECT_TRUE(Painted(&box).Untouched());
  box.AddLine("Hello there.", nullptr, "hello.wav");
  EXPECT_STREQ(box.text.text, "Hello there.");
  EXPECT_STREQ(box.voiceName.text, "hello.wav");
  // A null voice name has to clear the old one. Otherwise "hello.wav" would stay attached to a
  // line without a voice.
  box.AddLine("Goodbye.", nullptr, nullptr);
  EXPECT_STREQ(box.text.text, "Goodbye.");
  EXPECT_EQ(box.voiceName.length, 0);
  EXPECT_TRUE(Painted(&box).ColoursIn(box.TextBox()).count(kText));
}

TEST_F(DialogueTest, ClearingTheSubtitleStopsItsVoiceAndWakesTheScript) {
  RecordingSoundManager sounds;
  SubtitleBox box(UiRect{100, 380, 540, 440}, "ui", kText, Point{320, 470});
  // Nothing waits and nothing plays: nothing happens.
  EXPECT_EQ(box.Clear(), nullptr);
  EXPECT_TRUE(sounds.calls.empty());

  ScriptInstance sleeper{};
  sleeper.state = kStateSleeping;
  // Far later than the clock value set below, so a wake time of 4000 can only come from Clear.
  sleeper.wake_time = 90000;
  // The game clock is global, so its value is saved here and put back at the end of the test.
  const uint32_t saved_clock = clock_game_ms;
  clock_game_ms = 4000;
  box.AddLine("Wait for me.", &sleeper, "wait.wav");
  EXPECT_EQ(box.Clear(), &sleeper);
  EXPECT_EQ(sleeper.wake_time, 4000);
  // The order counts: the voice is stopped first, and the unloading of idle sounds follows.
  EXPECT_EQ(sounds.Lines(), (std::vector<std::string>{"Stop wait.wav", "UnloadIdle"}));
  // The box lets go of the instance once it has been woken, so a later Clear won't touch it again.
  EXPECT_EQ(box.waiting, nullptr);
  EXPECT_EQ(box.voiceName.length, 0);
  clock_game_ms = saved_clock;
}

TEST_F(DialogueTest, ForgottenInstancesAreNeverTouched) {
  struct Host : DialogueHost {};
  Host host;
  SubtitleBox box(UiRect{100, 380, 540, 440}, "ui", kText, Point{320, 470});
  auto list = List();
  host.subtitleBox = &box;
  host.choiceList = list.get();
  // ForgetScriptInstances takes no argument and finds the box and the list through this global.
  TheDialogueHost = &host;
  // Allocated on the heap so it can be freed while the box and the list are still in use.
  auto* instance = new ScriptInstance{};
  instance->state = kStateSleeping;
  box.AddLine("A line.", instance, "");
  list->AddChoice(instance, 3, "An answer.", "");
  // Must run before the delete, while the pointers kept by the box and the choices are still
  // valid. Afterwards both hold null.
  ForgetScriptInstances();
  delete instance;  // the level's instances are freed
  EXPECT_EQ(list->choices.front().instance, nullptr);
  // The waiting instance was forgotten, so clearing finds no one to wake and never reads the freed
  // memory.
  EXPECT_EQ(box.Clear(), nullptr);
  host.ClearChoices();
  EXPECT_TRUE(list->choices.empty());
  // The host is a local variable, so the global is reset before it goes out of scope.
  TheDialogueHost = nullptr;
}

}  // namespace
