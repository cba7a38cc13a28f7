// The workshop screen: its keywords, the kind selector's and the help
// overlay's questions, the cursor, the music and spin sound, the hints.
#include <string>
#include <vector>

#include "game/assembly_view.h"
#include "game/catalogue_grid.h"
#include "game/design_views.h"
#include "game/item_text_panel.h"
#include "game/workshop_screen.h"
#include "gui/buttons.h"
#include "gui/hint_popup.h"
#include "gui/switchable_view.h"
#include "gui/text_entry.h"
#include "platform/text_reader.h"
#include "workshop_fixture.h"

namespace {

// Logs what reaches the screen's widgets; never handles.
struct Log : Widget {
  std::vector<std::pair<int32_t, intptr_t>> seen;
  Log() : Widget(UiRect{0, 0, 1, 1}) {}
  bool HandleMessage(WidgetMessage* m) override {
    seen.push_back({m->id, m->param});
    return false;
  }
  // Id and parameter must both match, so a 2020 message with parameter 1 does not count towards
  // 2020 with parameter 2.
  int Count(int32_t id, intptr_t param) const {
    int n = 0;
    for (auto& s : seen) n += s.first == id && s.second == param;
    return n;
  }
};

// Drives the real workshop screen with clicks and messages at its defined positions. Open must run
// before `screen` or `log` is used, except in tests that obtain the screen themselves.
class WorkshopScreenTest : public WorkshopTest {
 protected:
  WorkshopScreen* screen = nullptr;
  Log* log = nullptr;
  void Open() {
    screen = WorkshopScreen::Instance();
    Show(screen);
    ASSERT_EQ(SceneCurrent(), screen);
    // Added once the screen is shown, so messages sent while it was entered are not in the counts.
    log = new Log();
    screen->children.AddChild(log);
  }
  // Looks through the screen's direct children and returns the first match, or null. A derived
  // widget matches its base type too, so ask for the most derived type when both are present.
  template <typename T>
  T* Find() {
    for (Widget* w : screen->children.children)
      if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
  }
  static void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
};

TEST_F(WorkshopScreenTest, EachKeywordMakesItsWidget) {
  WorkshopScreen* s = WorkshopScreen::Instance();
  struct Case {
    const char* line;
    bool (*made)(Widget*);
  } cases[] = {
      {"menu 0 0 192 32", [](Widget* w) { return dynamic_cast<RegionMenu*>(w) != nullptr; }},
      {"catalogue 0 0 200 200 8", [](Widget* w) { return dynamic_cast<PartCatalogueGrid*>(w) != nullptr; }},
      {"view_modes 0 0 128 32",
       [](Widget* w) {
         auto* m = dynamic_cast<PresetRegionMap*>(w);
         // A latched map also passes the cast to PresetRegionMap, so it is ruled out explicitly to
         // tell the two keywords apart.
         return m && !dynamic_cast<LatchedPresetRegionMap*>(w) && m->currentRegion == 2 &&
                m->helpMode == RegionHelp::kTwoRegion;
       }},
      {"design_kinds 0 0 128 32",
       [](Widget* w) {
         auto* m = dynamic_cast<LatchedPresetRegionMap*>(w);
         return m && m->currentRegion == 2 && m->latch == 0 && m->helpMode == RegionHelp::kOneTopic;
       }},
      {"design_name 0 0 100 20 ui 1 28",
       [](Widget* w) {
         auto* e = dynamic_cast<TextEntry*>(w);
         return e && e->text == &gDesign.name && e->focusMessageId == 4008 && e->changedMessageId == 2028;
       }},
      {"hint_popup 0 0 64 64 presenter.flc",
       [](Widget* w) {
         auto* h = dynamic_cast<HintPopup*>(w);
         return h && h->kind == kHintWorkshop;
       }},
      {"selection_panel 0 0 240 24", [](Widget* w) { return dynamic_cast<SwitchableView*>(w) != nullptr; }},
      {"assembly_view 208 48 480 396 trash.bmp 432 348 480 396",
       [](Widget* w) {
         auto* v = dynamic_cast<DesignAssemblyView*>(w);
         return v && v->trashRect == UiRect{432, 348, 480, 396} && v->rect == UiRect{208, 48, 480, 396};
       }},
      {"part_tooltip 488 300 632 396 ui 1", [](Widget* w) { return dynamic_cast<DelayedTooltip*>(w) != nullptr; }},
      {"zoom_view 10 20 138 88 0 6000",
       [](Widget* w) { return dynamic_cast<DesignZoomView*>(w) != nullptr; }},
  };
  for (const Case& c : cases) {
    // Each case becomes a definition file of one line, overwritten by the next case.
    WriteUserText("screens/line.scr", std::string(c.line) + "\n");
    TextReader reader;
    reader.Open("line.scr");
    ASSERT_TRUE(reader.NextLine()) << c.line;
    // Copied into a string, so the keyword stays valid while ParseKeyword reads the remaining
    // tokens from the same reader.
    const std::string keyword = reader.NextToken();
    Widget* w = s->ParseKeyword(keyword.c_str(), &reader);
    EXPECT_TRUE(w && c.made(w)) << c.line;
    // The widget was not added to the screen's children, so the test has to free it.
    delete w;
  }
  // The screen keeps its own copies of both rectangles, which remain after the widgets are
  // deleted.
  EXPECT_EQ(s->zoomViewRect, (UiRect{10, 20, 138, 88}));
  EXPECT_EQ(s->assemblyViewRect, (UiRect{208, 48, 480, 396}));
  // The alternate music makes nothing.
  WriteUserText("screens/line.scr", "alternate_music none\n");
  TextReader reader;
  reader.Open("line.scr");
  ASSERT_TRUE(reader.NextLine());
  const std::string keyword = reader.NextToken();
  EXPECT_EQ(s->ParseKeyword(keyword.c_str(), &reader), nullptr);
  EXPECT_STREQ(s->alternateMusic.text, "none");
  // This screen was not handed to the scene manager, so the test deletes it.
  delete s;
}

TEST_F(WorkshopScreenTest, TheDefinitionBuildsTheWorkshop) {
  Open();
  EXPECT_NE(Find<RegionMenu>(), nullptr);
  EXPECT_NE(Find<DesignAssemblyView>(), nullptr);
  EXPECT_NE(Find<DelayedTooltip>(), nullptr);
  EXPECT_NE(Find<PartCatalogueGrid>(), nullptr);
  EXPECT_NE(Find<LatchedPresetRegionMap>(), nullptr);
  EXPECT_NE(Find<SwitchableView>(), nullptr);
  EXPECT_NE(Find<DesignZoomView>(), nullptr);
  EXPECT_NE(Find<HintPopup>(), nullptr);
  EXPECT_NE(Find<TextEntry>(), nullptr);
  EXPECT_STREQ(screen->alternateMusic.text, "track05.wav");
  // The help overlay's demonstration presses the motion toggles here.
  for (Point p : {Point{320, 410}, Point{320, 470}}) {
    bool toggle = false;
    // Looks for a push button under the point; other widgets may overlap it without failing the
    // check.
    for (Widget* w : screen->children.children) toggle = toggle || (w->ContainsPoint(&p) && dynamic_cast<PushButton*>(w));
    EXPECT_TRUE(toggle) << p.x << "," << p.y;
  }
  // The design files and the training mission open from their buttons.
  static std::vector<int32_t> navigated;
  navigated.clear();
  NavigationSceneHook = [](int32_t id, Surface*) -> Scene* {
    navigated.push_back(id);
    // No scene is returned, so the ids are recorded while the test supplies no screen to open.
    return nullptr;
  };
  Click(536, 440);
  Click(536, 466);
  EXPECT_EQ(navigated, (std::vector<int32_t>{104, 103}));
}

TEST_F(WorkshopScreenTest, AKindSwitchThatClearsADesignAsksFirst) {
  Open();
  auto* kinds = Find<LatchedPresetRegionMap>();
  ASSERT_NE(kinds, nullptr);
  const int x1 = kinds->rect.left + 16, y = kinds->rect.top + 16;  // region 1: kind 2
  // Confirms the point before the clicks depend on it, so a moved selector fails here and not as a
  // missing question.
  ASSERT_EQ(kinds->RegionAt(x1, y), 1);
  ASSERT_NE(AddPart("hull_scout"), nullptr);

  answer = kMessageBoxCancel;
  Click(x1, y);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(kinds->currentRegion, 2);  // refused: the previous region again
  // A refused switch must be silent: neither 2005 nor the new kind's 2020 may go out.
  EXPECT_EQ(log->Count(2005, 0), 0);
  EXPECT_EQ(log->Count(2020, 2), 0);

  // Points the root at the screen again after the first box, so that the next click is delivered
  // to it.
  RootWidget = screen;
  answer = kMessageBoxOk;
  Click(x1, y);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(kinds->currentRegion, 1);
  EXPECT_EQ(log->Count(2005, 0), 1);
  EXPECT_EQ(log->Count(2020, 2), 1);

  // An empty design switches without asking; 2020 from elsewhere moves the map.
  gDesign.list.Clear();
  Click(kinds->rect.right - 16, y);
  EXPECT_EQ(boxes, 2);
  // The map's regions and the kinds run opposite ways: region 2, at the right, sends kind 1, while
  // region 1 sends kind 2.
  EXPECT_EQ(log->Count(2020, 1), 1);
  WidgetMessage kind2{2020, 2, nullptr, nullptr};
  // A 2020 message that did not come from a click has to move the selector as well, here back to
  // region 1.
  kind2.Send();
  EXPECT_EQ(kinds->currentRegion, 1);
}

TEST_F(WorkshopScreenTest, TheHelpOverlayAsksBeforeClearingAndStopsTheMotion) {
  Open();
  ASSERT_NE(AddPart("hull_scout"), nullptr);
  answer = kMessageBoxCancel;
  // The message counts as handled even though the user cancels; the refusal shows in the kept part
  // and the inactive overlay.
  EXPECT_TRUE(Send(kOpenHelpOverlayMessage));
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(gDesign.list.Count(), 1);
  EXPECT_FALSE(screen->helpOverlayActive);

  RootWidget = screen;
  // Both motions are switched on so that the overlay has something to stop; with them off, the
  // zeros below would prove nothing.
  Click(320, 410);  // motion on
  Click(320, 470);  // action on
  EXPECT_EQ(screen->animationsOn, 1);
  EXPECT_EQ(screen->actionAnimationsOn, 1);
  answer = kMessageBoxOk;
  Send(kOpenHelpOverlayMessage);
  RootWidget = screen;
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(gDesign.list.Count(), 0);
  EXPECT_EQ(log->Count(2013, 0), 1);
  EXPECT_TRUE(screen->helpOverlayActive);
  EXPECT_EQ(screen->animationsOn, 0);  // the overlay pressed both toggles
  EXPECT_EQ(screen->actionAnimationsOn, 0);
}

TEST_F(WorkshopScreenTest, TheCursorShowsTheChosenColourOverTheAssemblyView) {
  Open();
  const UiRect a = screen->assemblyViewRect;
  ASSERT_GT(a.Width(), 0);
  const int ax = a.left + 20, ay = a.top + 20;
  // The steps run in order on one screen and build on each other: the colour chosen in the third
  // is still active in the fourth, where leaving the view alone brings shape 1 back.
  struct Step {
    int32_t message;  // 0 none
    intptr_t param;
    int x, y;
    int32_t shape;
  } steps[] = {
      {0, 0, ax, ay, 1},                 // no colour mode
      {2025, 0, ax, ay, 1},              // colour mode without a colour
      {2003, 3, ax, ay, 7},              // colour 3: shape 4 + 3
      {0, 0, 20, 20, 1},                 // outside the view
      {0, 0, screen->zoomViewRect.left + 5, screen->zoomViewRect.top + 5, 2},
      {2026, 0, ax, ay, 1},              // colour mode off
  };
  for (const Step& s : steps) {
    if (s.message) Send(s.message, s.param);
    Move(s.x, s.y);
    EXPECT_EQ(CurrentCursorShape(), s.shape) << s.message << " at " << s.x << "," << s.y;
  }
  // The help pointer takes precedence: the same point that gave shape 1 now gives shape 3.
  screen->helpPointerMode = true;
  Move(ax, ay);
  EXPECT_EQ(CurrentCursorShape(), 3);
}

TEST_F(WorkshopScreenTest, MusicFollowsTheTogglesAndTheSpinSoundLoops) {
  Open();
  sound->calls.clear();
  Click(320, 470);  // action on while motion is off: the screen's music
  Click(320, 410);  // motion on with action on: the alternate music
  Click(320, 410);  // motion off: the screen's music
  Click(320, 470);  // action off
  // The alternate track plays only while both toggles are on. Each click sets the music again even
  // if the track is unchanged, so four clicks give four calls, the last two both track02.
  EXPECT_EQ(sound->Names("SetMusic"),
            (std::vector<std::string>{"track02.wav", "track05.wav", "track02.wav", "track02.wav"}));
  sound->calls.clear();
  // 2014 starts the looping sound and 2016 stops it.
  Send(2014);
  Send(2016);
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"PlayLooping spin_loop.wav", "Stop spin_loop.wav"}));
}

TEST_F(WorkshopScreenTest, EnterNamesTheKindAndOpensTheHelpOnTheFirstVisit) {
  // Entering must exchange this bit for 0x80000000, as checked below.
  ProgressFlags = 0x10000000u;
  Part* walker = AddPart("hull_strider");
  ASSERT_NE(walker, nullptr);
  // The kind must be a single one, 1 or 2, for the selector to have one right region.
  ASSERT_TRUE(walker->type->kindMask == 1 || walker->type->kindMask == 2);
  answer = kMessageBoxCancel;  // the first visit's overlay would clear it
  screen = WorkshopScreen::Instance();
  // The part is already in the design at this point, because entering the screen picks the
  // selector's region from it.
  Show(screen);
  EXPECT_EQ(ProgressFlags, 0x80000000u);
  EXPECT_EQ(boxes, 1);
  auto* kinds = Find<LatchedPresetRegionMap>();
  ASSERT_NE(kinds, nullptr);
  // Kind 2 is region 1 and kind 1 is region 2, the same crossing as when the selector is clicked.
  EXPECT_EQ(kinds->currentRegion, walker->type->kindMask == 2 ? 1 : 2);
}

// The start-up question's leave flag: the workshop asks to be left once no
// demonstration plays, and clears the flag.
TEST_F(WorkshopScreenTest, TheLeaveFlagEndsTheWorkshopOnce) {
  // A bare scene to fall back to; it has to be on the stack before the workshop opens for the
  // final check to find it.
  struct Below : Scene {
    void Enter() override {}
  };
  auto* below = new Below();
  ScenePush(below);
  Open();
  // Bit 0x4000000 asks the workshop to leave. Bit 0x1 is unrelated and shows that clearing the
  // flag keeps the others.
  ProgressFlags = 0x4000000u | 0x1u;
  Seconds(0.1f);
  SceneManagerTick();
  EXPECT_EQ(ProgressFlags, 0x1u);
  // The previous tick clears the flag; after this further tick the scene below must be current.
  SceneManagerTick();
  EXPECT_EQ(SceneCurrent(), below);
}

TEST_F(WorkshopScreenTest, HintsComeOnlyWithADesign) {
  Open();
  auto hints = [&] { return log->Count(kHelpClickMessage, 31017); };
  // Longer than the 60 seconds that a gap between hints may last, so time alone cannot explain the
  // missing hint.
  Seconds(61.0f);
  SceneManagerTick();
  EXPECT_EQ(hints(), 0);
  ASSERT_NE(AddPart("hull_scout"), nullptr);
  Seconds(0.1f);
  SceneManagerTick();
  // The overdue hint comes on the first tick after a part exists, without a new wait.
  EXPECT_EQ(hints(), 1);
  // The next hint is due 20 to 60 seconds later; the 0.01 allows for rounding in the clock's
  // floats.
  EXPECT_GE(screen->nextHintTime - screen->GetTime(), 20.0f - 0.01f);
  EXPECT_LE(screen->nextHintTime - screen->GetTime(), 60.0f);
  Seconds(0.1f);
  SceneManagerTick();
  // Another tenth of a second is far short of the 20-second minimum, so the count must stay at
  // one.
  EXPECT_EQ(hints(), 1);
}

}  // namespace
