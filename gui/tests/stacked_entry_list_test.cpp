// The stacked entry list: where MakeCurrent sends the cards, caption clicks,
// glides that land exactly, painting in bands, and the definition lines.
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "gui/effect_widgets.h"
#include "gui/stacked_entry_list.h"
#include "gui/text_label.h"

namespace {

// Three cards of caption height 20 in a list from y 100 to y 400.
class StackedListTest : public ControlTest {
 protected:
  StackedEntryList* list = nullptr;
  void SetUp() override {
    ControlTest::SetUp();
    list = Add(new StackedEntryList(UiRect{10, 100, 210, 400}));
    for (const char* caption : {"one", "two", "three"})
      list->AddEntry(new Widget(UiRect{0, 0, 200, 300}), "", caption, "block", 7, 20, 4);
  }
  StackedEntry* At(int i) { return *std::next(list->entries.begin(), i); }
  std::vector<int> Tops() {
    std::vector<int> tops;
    for (StackedEntry* e : list->entries) tops.push_back(e->rect.top);
    return tops;
  }
  std::vector<int> Targets() {
    std::vector<int> out;
    for (StackedEntry* e : list->entries) out.push_back(e->glideTarget.y);
    return out;
  }
};

TEST_F(StackedListTest, CardsStackAtOnceAndTheLastAddedIsCurrent) {
  EXPECT_EQ(Tops(), (std::vector<int>{100, 120, 140}));
  EXPECT_EQ(list->current, At(2));
  // The page fills the card below its caption strip, inset by the margin.
  EXPECT_EQ(At(0)->child->rect, (UiRect{14, 120, 206, 396}));
  list->Update(1.0f);
  EXPECT_EQ(Tops(), (std::vector<int>{100, 120, 140}));  // nothing glides
}

TEST_F(StackedListTest, MakingTheSecondCurrentTargetsTopCaptionsAndTheBottomEdge) {
  list->SelectIndex(1);
  EXPECT_EQ(list->current, At(1));
  EXPECT_EQ(Targets(), (std::vector<int>{100, 120, 380}));
  list->SelectIndex(5);  // past the end: nothing
  EXPECT_EQ(list->current, At(1));
  // 0.1 s at 600 px/s is a step of 60: the third card moves 60 of its 240.
  list->Update(0.1f);
  EXPECT_EQ(Tops(), (std::vector<int>{100, 120, 200}));
  // A step far beyond the distance lands exactly on the target.
  list->Update(5.0f);
  EXPECT_EQ(Tops(), (std::vector<int>{100, 120, 380}));
  EXPECT_EQ(At(2)->child->rect.top, 400);  // the page moves with its card
}

TEST_F(StackedListTest, CaptionClicks) {
  list->SelectIndex(1);
  list->Update(5.0f);
  sound->calls.clear();
  // The current second card's caption makes the first current.
  EXPECT_FALSE(list->OnMouseDown(50, 125));
  EXPECT_EQ(list->current, At(0));
  EXPECT_EQ(sound->Names("PlayFromStart"), (std::vector<std::string>{"ui_press.wav"}));
  list->Update(5.0f);
  EXPECT_EQ(Tops(), (std::vector<int>{100, 360, 380}));
  // The current first card's caption only clicks.
  EXPECT_FALSE(list->OnMouseDown(50, 105));
  EXPECT_EQ(list->current, At(0));
  EXPECT_EQ(sound->Names("PlayFromStart").size(), 2u);
  EXPECT_EQ(Targets(), (std::vector<int>{100, 360, 380}));
  // The third card's caption makes it current.
  list->OnMouseDown(50, 385);
  EXPECT_EQ(list->current, At(2));
  EXPECT_EQ(Targets(), (std::vector<int>{100, 120, 140}));
}

TEST_F(StackedListTest, PressesBelowTheCaptionsGoToTheCurrentPage) {
  struct Page : Widget {
    int presses = 0;
    Page() : Widget(UiRect{0, 0, 200, 300}) {}
    bool OnMouseDown(int16_t, int16_t) override { return ++presses > 0; }
  };
  StackedEntryList own(UiRect{0, 0, 200, 300});
  auto* page = new Page();
  own.AddEntry(page, "", "only", "block", 7, 20, 0);
  EXPECT_TRUE(own.OnMouseDown(50, 150));
  EXPECT_EQ(page->presses, 1);
  own.current->Disable();
  EXPECT_FALSE(own.OnMouseDown(50, 150));
  EXPECT_EQ(page->presses, 1);
}

TEST_F(ControlTest, AnEmptyStackedListIgnoresPressesAndHelpClicks) {
  StackedEntryList list(UiRect{0, 0, 100, 100});
  EXPECT_FALSE(list.OnMouseDown(5, 5));
  EXPECT_FALSE(list.OnMouseUp(5, 5));
  EXPECT_FALSE(list.OnHelpClick(5, 5));
  EXPECT_FALSE(list.OnKey('a', 1));
  list.SelectIndex(0);
  EXPECT_EQ(list.current, nullptr);
  EXPECT_TRUE(sound->calls.empty());
}

TEST_F(ControlTest, StackedCardsPaintInBandsWithTheirCaptions) {
  WriteSolid("card_a.bmp", 40, 80, 11);
  WriteSolid("card_b.bmp", 40, 80, 22);
  StackedEntryList list(UiRect{0, 0, 40, 80});
  list.AddEntry(new Widget(UiRect{}), "card_a.bmp", "A", "block", 7, 12, 2);
  list.AddEntry(new Widget(UiRect{}), "card_b.bmp", "", "", 0, 12, 2);
  list.SelectIndex(0);
  list.Update(5.0f);  // the first card at 0, the second's caption at the bottom, 68
  TestCanvas canvas(40, 80, 0);
  list.Paint(&canvas.canvas, nullptr);
  EXPECT_EQ(canvas.At(30, 40), 11);  // the first card down to the second's top
  EXPECT_EQ(canvas.At(30, 67), 11);
  EXPECT_EQ(canvas.At(30, 70), 22);
  // Caption "A" at x 3, baseline 0 + 9 + (12 - 12) / 2 - 1 = 8: the block glyph's rows 1..7.
  EXPECT_EQ(canvas.At(4, 5), 7);
  EXPECT_EQ(canvas.At(4, 9), 11);
}

TEST_F(ControlTest, StackedListAndClockFromDefinitionLines) {
  Definition("stacked",
             "stacked_list 0 100 200 400 3\n"
             "\"\" first block 7 20 2 label BL 0 0 100 200 block 7 page_one\n"
             "\"\" second block 7 20 2 bogus\n"
             "\"\" third block 7 20 2 frame_box 0 0 100 200 5 1\n"
             "clock 0 0 100 20 block 9\n");
  ScreenBase screen("stacked", nullptr);
  screen.Enter();
  ASSERT_EQ(screen.children.children.size(), 2u);
  auto* list = dynamic_cast<StackedEntryList*>(screen.children.children.front());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries.size(), 3u);
  EXPECT_STREQ(list->entries.front()->caption.text, "first");
  EXPECT_NE(dynamic_cast<TextLabel*>(list->entries.front()->child), nullptr);
  EXPECT_NE(list->entries.front()->captionFont, nullptr);
  EXPECT_NE((*std::next(list->entries.begin()))->child, nullptr);  // a plain widget stands in
  auto* clock = dynamic_cast<ClockText*>(screen.children.children.back());
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->gameClock);
  EXPECT_EQ(clock->colour, 9);
  screen.Leave();
}

}  // namespace
