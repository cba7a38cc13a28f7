// Screens from definition files: keywords, tooltips, typed commands,
// navigation, the help overlay and input across a scene switch.
#include <gtest/gtest.h>

#include "gui/buttons.h"
#include "gui/display_manager.h"
#include "gui/draw2d.h"
#include "gui/text_entry.h"
#include "gui/text_label.h"
#include "media/flic_animation.h"
#include "screen_fixture.h"

namespace {

template <typename T>
std::vector<T*> ChildrenOf(ScreenBase& s) {
  // Children come back in list order, so index 0 is the first match. The cast also accepts classes
  // derived from T. The pointers are borrowed from the screen and mean nothing once it has deleted
  // its widgets.
  std::vector<T*> out;
  for (Widget* w : s.children.children)
    if (auto* t = dynamic_cast<T*>(w)) out.push_back(t);
  return out;
}

// Each case rewrites the same case.scr and reads it through a fresh ScreenBase, so nothing carries
// over from one definition to the next.
TEST_F(ScreenTest, DefinitionCases) {
  // Both tables hold the key "greeting" with different texts, so the text a label ends up with
  // tells which table was in force when its line was read.
  WriteUserText("strings/local.str", "greeting Hello there\nsecond Local two\n");
  WriteUserText("strings/other.str", "greeting From the other table\n");
  struct Case {
    const char* name;
    const char* text;
    // Counts every direct child, not just labels. A radio group is one child however many lines it
    // reads, so a group of two buttons followed by a label gives 2. In the last case seven lines
    // give 6, because the animation line adds no widget here.
    size_t widgets;
    // Null where the case makes no label; the text check is then skipped.
    const char* first_label;
  } cases[] = {
      {"the string table before the label resolves its key",
       "strings local.str\nlabel BL 0 0 100 20 block 7 greeting\n", 1, "Hello there"},
      {"the string table after the label: the key shows", "label BL 0 0 100 20 block 7 greeting\nstrings local.str\n",
       1, "greeting"},
      {"two string tables: only the first is loaded",
       "strings other.str\nstrings local.str\nlabel BL 0 0 100 20 block 7 greeting\n", 1, "From the other table"},
      {"an unknown keyword makes nothing; the next line is read",
       "# a comment\nbogus 1 2 3\n\nlabel BL 0 0 100 20 block 7 plain\n", 1, "plain"},
      {"a keyword without a builder makes nothing", "mission_panel 0 0 10 10 5\nlabel BL 0 0 100 20 block 7 after\n", 1,
       "after"},
      {"a radio group reads its announced lines",
       "radio_group 0 0 100 100 2\n0 0 10 10 1 a.bmp s a.bmp s\n0 10 10 20 2 a.bmp s a.bmp s\n"
       "label BL 0 0 100 20 block 7 after\n",
       2, "after"},
      {"a radio group cut short by the end of the file", "radio_group 0 0 100 100 3\n0 0 10 10 1 a.bmp s a.bmp s\n", 1,
       nullptr},
      {"buttons of every kind the screen builds",
       "button 0 0 10 10 1 a.bmp up.wav b.bmp down.wav\ntoggle_button 0 0 10 10 2 a.bmp up.wav b.bmp down.wav\n"
       "flashing_button 0 0 10 10 3 a.bmp up.wav b.bmp down.wav c.bmp blink.wav\n"
       "text_button 0 0 50 10 4 block 7 up.wav 9 down.wav over.wav caption\n"
       "centred_text_button 0 0 50 10 5 block 7 up.wav 9 down.wav over.wav caption\n"
       "dual_button 0 0 50 10 6 block 7 9 caption a.bmp up.wav b.bmp down.wav\n"
       "animation 0 0 10 10 7 a.flc\n",
       6, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Definition("case", c.text);
    ScreenBase screen("case", nullptr);
    screen.Enter();
    EXPECT_EQ(screen.children.children.size(), c.widgets);
    std::vector<TextLabel*> labels = ChildrenOf<TextLabel>(screen);
    if (c.first_label) {
      ASSERT_FALSE(labels.empty());
      EXPECT_STREQ(labels[0]->text.text, c.first_label);
    }
    screen.Leave();
  }
}

// The two lines differ in keyword and in how the press sound is left out: the toggle gives an
// empty quoted name, the plain button ends its line early. Only the toggle's press sound is
// checked.
TEST_F(ScreenTest, ButtonKindsAndTogglesFromTheirLines) {
  Definition("kinds", "toggle_button 0 0 10 10 2 a.bmp up.wav b.bmp \"\"\nbutton 0 0 10 10 1 a.bmp up.wav b.bmp\n");
  ScreenBase screen("kinds", nullptr);
  screen.Enter();
  // Buttons follow the order of the definition lines, so index 0 is the toggle and index 1 the
  // plain button.
  std::vector<PushButton*> buttons = ChildrenOf<PushButton>(screen);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(buttons[0]->toggle);
  EXPECT_FALSE(buttons[1]->toggle);
  EXPECT_EQ(buttons[1]->messageId, 1);
  EXPECT_STREQ(buttons[0]->releaseSoundName.text, "up.wav");
  EXPECT_STREQ(buttons[0]->pressSoundName.text, "ui_press.wav");  // empty: the default
}

TEST_F(ScreenTest, BackgroundGivenTwiceComposes) {
  WriteUserFile("images/under.bmp", BuildBmp(BmpFields{.width = 4, .height = 1}, {1, 1, 1, 1}));
  // The image is 2 pixels wide but its row holds four bytes, as BMP rows are padded to a multiple
  // of four. The two zeros are padding, not pixels.
  WriteUserFile("images/over.bmp", BuildBmp(BmpFields{.width = 2, .height = 1}, {3, 3, 0, 0}));
  Definition("back", "background under.bmp\nbackground over.bmp\n");
  ScreenBase screen("back", nullptr);
  screen.Enter();
  ASSERT_NE(screen.background, nullptr);
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  ASSERT_TRUE(screen.background->Lock(&pixels, &pitch));
  // The second image covers columns 0 and 1 with 3, and columns 2 and 3 keep the 1s of the first.
  // Had the second background replaced the first, no 1 would be left.
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 4), (std::vector<uint8_t>{3, 3, 1, 1}));
  screen.background->Unlock();
}

TEST_F(ScreenTest, TooltipsShowAfterTheDelayAndKeepToTheScreen) {
  WriteUserText("strings/tips.str", "tip Tip text here\n");
  Definition("tips",
             "strings tips.str\ntooltip_font block 5 9\ntooltip_area missing 0 0 50 50\n"
             "tooltip_area tip 100 100 140 120\ntooltip_area tip 600 100 640 120\n"
             "tooltip_area tip 0 470 300 480\n");
  ScreenBase screen("tips", nullptr);
  screen.Enter();
  ASSERT_EQ(screen.tooltipRegions.size(), 3u);  // the missing key made none

  // Entering the first area only starts the wait; an Update with no time passed must not show the
  // tip yet.
  Move(110, 105);
  screen.Update();
  EXPECT_FALSE(screen.tooltipShown);
  LeftButtonDown = true;
  Seconds(1.0f);
  screen.Update();
  EXPECT_FALSE(screen.tooltipShown);  // not while the button is held
  LeftButtonDown = false;
  // The clock does not move between letting go of the button and this Update, so the second spent
  // with the button held has counted towards the delay.
  screen.Update();
  EXPECT_TRUE(screen.tooltipShown);
  // 13 glyphs of 6 + 4 = 82 wide, centred under the area; baseline 9 + 4 high.
  EXPECT_EQ(screen.tooltipBox, (UiRect{79, 120, 161, 133}));
  // A press hides the tip at once, without waiting for an Update.
  Press(110, 105);
  EXPECT_FALSE(screen.tooltipShown);
  Release(110, 105);

  // Centred under 600..640 the box would run from 579 to 661, so it is shifted left by 22 to end
  // at 639, keeping its width of 82.
  Move(610, 105);  // right edge: right at 639
  Seconds(1.0f);
  screen.Update();
  EXPECT_EQ(screen.tooltipBox, (UiRect{557, 120, 639, 133}));
  // The point lies in none of the three areas, and the move alone clears both the tip and the
  // hovered region.
  Move(300, 300);  // leaving hides it
  EXPECT_FALSE(screen.tooltipShown);
  EXPECT_EQ(screen.hoveredRegion, nullptr);

  // Below the area the box would span 480 to 493, so it moves up to 466..479. The pointer at x 20
  // is left of the box, which starts at 109, so no further shift is needed.
  Move(20, 471);  // bottom edge: moved up to end at 479
  Seconds(1.0f);
  screen.Update();
  EXPECT_EQ(screen.tooltipBox, (UiRect{109, 466, 191, 479}));
  // The next point lies in the same area, so the tip is hidden by hand first; the box is then
  // placed anew for the new pointer position.
  screen.HideTooltip();
  // The box at 109..191, 466..479 would contain the point (150, 476). Its bottom goes to 476 and
  // its top to 476 - 13 = 463.
  Move(150, 476);  // a box that would cover the pointer is raised to end at it
  Seconds(1.0f);
  screen.Update();
  EXPECT_EQ(screen.tooltipBox, (UiRect{109, 463, 191, 476}));
}

TEST_F(ScreenTest, TypedTextRingAndCommands) {
  // Static so that the lambda below can use it without a capture; it therefore outlives the test
  // and has to be cleared before a repeated run.
  static std::vector<int32_t> commands;
  commands.clear();
  TypedCommandHook = [](int32_t c) { commands.push_back(c); };
  Definition("typed", "label BL 0 0 10 10 block 7 x\n");
  ScreenBase screen("typed", nullptr);
  screen.Enter();
  for (char c : std::string("abcdefghijklmn")) Type(c);
  EXPECT_STREQ(screen.typedText, "abcdefghijklmn");
  // Fourteen characters are the most the text holds. The fifteenth empties it and is itself lost,
  // since the next key leaves just "p".
  Type('o');
  EXPECT_STREQ(screen.typedText, "");
  Type('p');
  EXPECT_STREQ(screen.typedText, "p");
  // Enter empties the text whether or not it names a command; "p" matches none, so the hook is not
  // called.
  Type(13);
  EXPECT_STREQ(screen.typedText, "");
  EXPECT_TRUE(commands.empty());
  // Mixed case on purpose: the command word is matched without regard to case.
  for (char c : std::string("ReFill")) Type(c);
  Type(13);
  EXPECT_EQ(commands, (std::vector<int32_t>{kTypedRefill}));
}

TEST_F(ScreenTest, KeysTypedIntoATextFieldAreNoTypedCommand) {
  static std::vector<int32_t> commands;
  commands.clear();
  TypedCommandHook = [](int32_t c) { commands.push_back(c); };
  Definition("field", "");
  ScreenBase screen("field", nullptr);
  screen.Enter();
  TextString name;
  // The field is bound to the string name, which receives the typed text when Enter commits it.
  auto* field = new TextEntry(UiRect{0, 0, 200, 20}, "block", 7, 9, &name, 0, 0, 0);
  screen.children.AddChild(field);

  // "re" typed before the field takes the keyboard, "fill" and Enter into it.
  Type('r');
  Type('e');
  field->TakeFocus();
  for (char c : std::string("fill")) Type(c);
  // The "re" typed earlier is gone too. If it had stayed, or if the field's keys also reached the
  // screen, "re" and "fill" could join into the command word.
  EXPECT_STREQ(screen.typedText, "");
  // Enter goes to the field as well: it commits the text and gives up the focus, and the screen
  // sees no command.
  Type(13);
  EXPECT_STREQ(name.text, "fill");
  EXPECT_FALSE(field->focused);
  EXPECT_TRUE(commands.empty());

  // A whole command word committed in the field is the field's text only.
  field->TakeFocus();
  // The field starts afresh when it takes the focus again: the result is "refill", not the earlier
  // "fill" with more letters behind it.
  for (char c : std::string("refill")) Type(c);
  Type(13);
  EXPECT_STREQ(name.text, "refill");
  EXPECT_TRUE(commands.empty());

  // Once the field has let go, the same word is a command again.
  for (char c : std::string("refill")) Type(c);
  Type(13);
  EXPECT_EQ(commands, (std::vector<int32_t>{kTypedRefill}));
  EXPECT_STREQ(name.text, "refill");
}

// A scene that shows a backdrop it is given and ends at its first update.
struct BackdropScene : Scene {
  // Static, because the navigation hook creates the scene and the test holds no pointer to it; the
  // test clears both values before use.
  static inline std::vector<uint8_t> seen;
  static inline int made = 0;
  Surface* backdrop;
  explicit BackdropScene(Surface* b) : backdrop(b) { ++made; }
  void Enter() override {
    uint8_t* p = nullptr;
    int32_t pitch = 0;
    if (backdrop && backdrop->Lock(&p, &pitch)) {
      // Copies whole rows by pitch, padding included, so the comparison with the expected pixels
      // needs equal pitches. The copy is needed because the backdrop is deleted before the test
      // ends.
      seen.assign(p, p + pitch * backdrop->height);
      backdrop->Unlock();
    }
  }
  void Update() override { SceneRequestSwitch(); }
};

TEST_F(ScreenTest, NavigationThroughTheHook) {
  BackdropScene::seen.clear();
  BackdropScene::made = 0;
  // Only 104 yields a scene; null for 103 exercises the path where a navigation message has
  // nowhere to go.
  NavigationSceneHook = [](int32_t id, Surface* backdrop) -> Scene* {
    return id == 104 ? new BackdropScene(backdrop) : nullptr;
  };
  Definition("nav", "label BL 0 0 10 10 block 7 x\n");
  // On the heap, unlike the screens of the other tests, because it is handed to the scene manager;
  // the test does not delete it.
  auto* screen = new ScreenBase("nav", nullptr);
  ScenePush(screen);
  SceneRequestSwitch();
  SceneManagerTick();
  ASSERT_EQ(SceneCurrent(), static_cast<Scene*>(screen));

  // 103 without a scene: the cursor hides, nothing follows, handled.
  EXPECT_TRUE(Send(103));
  EXPECT_EQ(CurrentCursorShape(), 0);
  // A tick after the message shows that no switch was left pending.
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(screen));
  EXPECT_EQ(BackdropScene::made, 0);

  // 104: the darkened copy of the display is the scene's backdrop.
  Canvas canvas;
  // The pattern x + y, cut to 8 bits, varies along both axes, so a shifted or blank copy would not
  // match.
  ASSERT_TRUE(BackBufferSurface->LockCanvas(&canvas));
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) canvas.pixels[y * canvas.pitch + x] = uint8_t(x + y);
  BackBufferSurface->Unlock();
  screen->children.Disable();  // the screen draws nothing over the pattern
  FullRedrawPending = false;
  // The expected picture is built before the message is sent, from the same back buffer: a copy of
  // the display area shaded with 60. The pixels are saved in a vector because the surface is
  // deleted right away.
  MemorySurface* expected = MemorySurface::InitCopyOfRect(BackBufferSurface, DisplayArea());
  ASSERT_TRUE(expected->LockCanvas(&canvas));
  ShadeRect(&canvas, DisplayArea(), 60);
  std::vector<uint8_t> shaded(canvas.pixels, canvas.pixels + canvas.pitch * 480);
  expected->Unlock();
  delete expected;
  EXPECT_TRUE(Send(104));
  // The screen holds the backdrop from the moment of the message, while the new scene enters only
  // with the next tick.
  ASSERT_NE(screen->transitionBackdrop, nullptr);
  SceneManagerTick();  // the backdrop scene enters
  EXPECT_EQ(BackdropScene::made, 1);
  EXPECT_EQ(BackdropScene::seen, shaded);
  SceneManagerTick();  // it ends; the screen comes back and deletes its backdrop
  EXPECT_EQ(SceneCurrent(), static_cast<Scene*>(screen));
  EXPECT_EQ(screen->transitionBackdrop, nullptr);
  EXPECT_EQ(RootWidget, static_cast<Widget*>(screen));
}

// An animation that records Play and Stop.
struct RecordedAnimation : FlicAnimation {
  static inline std::vector<std::string> log;
  // Passes no file name. Play and Stop do not call the base versions, so the test needs no FLIC
  // file; they set playing themselves to keep that field in step.
  RecordedAnimation(const UiRect& r) : FlicAnimation(r, nullptr, -1, true, 15.0f) {}
  void Play() override {
    playing = 1;
    log.push_back("play");
  }
  void Stop() override {
    playing = 0;
    log.push_back("stop");
  }
};

TEST_F(ScreenTest, HelpOverlayOpensAndClosesByEscAndSuspend) {
  RecordedAnimation::log.clear();
  auto saved = CreateFlicAnimationSlot;
  // The replacement ignores the file name and returns the recorder, so point.flc need not exist.
  CreateFlicAnimationSlot = [](const UiRect& r, const char*, int32_t, bool) -> FlicAnimation* {
    return new RecordedAnimation(r);
  };
  WriteUserText("screens/demo.jnl", "100 D 5 5\n101 U 5 5\n");
  Definition("help", "music theme.wav\nhelp_overlay demo.jnl help.wav point.flc 0 0 64 64\n"
                     "label BL 0 0 10 10 block 7 x\n");
  ScreenBase screen("help", nullptr);
  screen.Enter();
  // The animation is made during Enter, so the slot can be put back here. Doing it before the
  // ASSERT keeps a failed check from leaving the replacement in place for later tests.
  CreateFlicAnimationSlot = saved;
  ASSERT_NE(screen.helpOverlayAnimation, nullptr);
  // Both rounds use the same screen and the same animation, which also shows that the overlay can
  // be opened again after closing.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round ? "suspend" : "esc");
    // Cleared each round, so the two music calls checked below belong to this opening and closing
    // alone.
    sound->calls.clear();
    Send(kOpenHelpOverlayMessage);
    EXPECT_TRUE(screen.helpOverlayActive);
    EXPECT_EQ(screen.children.children.back(), static_cast<Widget*>(screen.helpOverlayAnimation));
    EXPECT_GT(JournalPlaybackCount(), 0u);
    if (round == 0) {
      Type(27);
    } else {
      // Resume must not reopen the overlay: the checks below find it closed after both calls.
      screen.Suspend();
      screen.Resume();
    }
    EXPECT_FALSE(screen.helpOverlayActive);
    EXPECT_EQ(JournalPlaybackCount(), 0u);
    EXPECT_EQ(screen.children.children.size(), 1u);  // the animation taken out, not deleted
    // Closing brings back the track named by the definition's music line.
    EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"SetMusic help.wav", "SetMusic theme.wav"}));
    ASSERT_EQ(sound->calls.size(), 2u);
    EXPECT_EQ(sound->calls[1].a, 1.0f);  // quick
  }
  EXPECT_EQ(RecordedAnimation::log, (std::vector<std::string>{"play", "stop", "play", "stop"}));
}

TEST_F(ScreenTest, AfterASwitchTheNewScreenGetsTheNextPress) {
  Definition("first", "centred_text_button 100 100 200 120 11 block 7 \"\" 9 \"\" over.wav caption\n");
  Definition("second", "button 100 100 200 120 22 a.bmp \"\" b.bmp \"\"\n");
  auto* first = new ScreenBase("first", nullptr);
  auto* second = new ScreenBase("second", nullptr);
  // Pushed before the first screen, so it lies beneath and becomes current when the first one
  // ends.
  ScenePush(second);
  ScenePush(first);
  SceneRequestSwitch();
  SceneManagerTick();
  // The point lies inside the buttons of both screens, which share the rectangle 100..200 by
  // 100..120.
  Move(150, 110);
  auto* hovered = ChildrenOf<TextButton>(*first).at(0);
  EXPECT_TRUE(hovered->hover);
  EXPECT_EQ(FocusWidget, static_cast<Widget*>(hovered));
  EXPECT_EQ(sound->Lines().back(), "PlayFromStart over.wav");
  Send(kScreenEndMessage);
  SceneManagerTick();
  ASSERT_EQ(SceneCurrent(), static_cast<Scene*>(second));
  // The old screen's button had the focus; were it kept across the switch, the next press could go
  // to a widget of the screen that has ended.
  EXPECT_EQ(FocusWidget, nullptr);
  // There is no move after the switch, so the press alone has to find the button under the
  // pointer.
  Press(150, 110);
  auto* button = ChildrenOf<PushButton>(*second).at(0);
  EXPECT_TRUE(button->tracking);
  EXPECT_FALSE(hovered == nullptr);
}

}  // namespace
