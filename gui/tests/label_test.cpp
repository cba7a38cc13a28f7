// Text labels: style strings, SetText, the line breakers and aligners, painting
// and the reveal, scroll and wipe effects.
#include "font_fixture.h"
#include "gui/display_manager.h"
#include "gui/input_state.h"
#include "gui/text_label.h"

namespace {

// Differs from the canvas fill 0 and the shadow colour 3, so a pixel's value tells what was drawn
// there.
constexpr uint8_t kInk = 9;

// Labels in the block font (font_fixture.h).
class LabelTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    // Written after the base class has set up; every label below asks for the font by this name.
    WriteFont("block", BlockFont());
  }
  static std::vector<std::string> Texts(const TextLabel& label) {
    std::vector<std::string> out;
    // Takes only the visible part of each line, so a reveal in progress shows up as shortened or
    // empty strings.
    for (const LabelLine& line : label.lines)
      out.push_back(std::string(line.start + line.firstVisible, size_t(line.visibleCount)));
    return out;
  }
};

TEST_F(LabelTest, StyleLettersPickTheRoutinesAndEffects) {
  struct Case {
    const char* style;
    LabelHorizontalAligner h;
    LabelVerticalAligner v;
    LabelLineBreaker b;
    LabelGlyphRunDrawer d;
    size_t effects;
  };
  // Letters work in either case, and a later one overrides an earlier one of its kind: in "RPCB"
  // the C wins over the R. T and W without a number above zero add no effect, and in "5xT" the
  // letter in between discards the 5.
  const Case cases[] = {
      {nullptr, LabelAlignLeft, LabelAlignTop, LabelBreakAtWidth, LabelDrawPlain, 0},
      {"cvdo", LabelAlignCentre, LabelAlignMiddle, LabelBreakNone, LabelDrawShadowed, 0},
      {"RPCB", LabelAlignCentre, LabelAlignBottom, LabelBreakAtWidth, LabelDrawPlain, 0},
      {"0T T 0W -3T -2W", LabelAlignLeft, LabelAlignTop, LabelBreakAtWidth, LabelDrawPlain, 0},
      {"5T-40S1.5W", LabelAlignLeft, LabelAlignTop, LabelBreakAtWidth, LabelDrawPlain, 3},
      {"5xT", LabelAlignLeft, LabelAlignTop, LabelBreakAtWidth, LabelDrawPlain, 0},
  };
  for (const Case& k : cases) {
    TextLabel label(UiRect{0, 0, 100, 40}, 0, "block", kInk, k.style);
    EXPECT_EQ(label.horizontalAligner, k.h) << (k.style ? k.style : "null");
    EXPECT_EQ(label.verticalAligner, k.v) << (k.style ? k.style : "null");
    EXPECT_EQ(label.lineBreaker, k.b) << (k.style ? k.style : "null");
    EXPECT_EQ(label.glyphRunDrawer, k.d) << (k.style ? k.style : "null");
    EXPECT_EQ(label.effects.size(), k.effects) << (k.style ? k.style : "null");
  }
  TextLabel label(UiRect{0, 0, 100, 40}, 0, "block", kInk, "5T--40S1.5.5W");
  // Effects are stored in the order of the style string, which the casts below rely on. Two minus
  // signs give a positive 40, and digits after a second point carry on the fraction, so 1.5.5
  // reads as 1.55.
  ASSERT_EQ(label.effects.size(), 3u);
  EXPECT_FLOAT_EQ(static_cast<LabelRevealEffect*>(label.effects[0])->duration, 5);
  EXPECT_FLOAT_EQ(static_cast<LabelScrollEffect*>(label.effects[1])->speed, 40);
  EXPECT_FLOAT_EQ(static_cast<LabelWipeEffect*>(label.effects[2])->duration, 1.55f);
}

TEST_F(LabelTest, SetTextAppendsUnlessEqualIgnoringCase) {
  TextLabel label(UiRect{0, 0, 100, 40}, 0, "block", kInk, nullptr);
  label.SetText("Abc");
  // Equal to the current text apart from case, so nothing changes; any other text, like "d" next,
  // is added to the end.
  label.SetText("aBC");
  EXPECT_STREQ(label.text.text, "Abc");
  label.SetText("d");
  EXPECT_STREQ(label.text.text, "Abcd");
  EXPECT_EQ(Texts(label), std::vector<std::string>{"Abcd"});
  label.ClearText();
  EXPECT_TRUE(label.lines.empty());
}

TEST_F(LabelTest, BreakingAndAligning) {
  {
    TextLabel label(UiRect{0, 0, 40, 100}, 0, "block", kInk, nullptr);
    label.SetText("ab\n\ncd abcdefghijkl xy");
    // 40 pixels hold six characters of 6. The empty line between the two newlines disappears, and
    // the word of twelve letters is kept whole although it is 72 wide.
    EXPECT_EQ(Texts(label), (std::vector<std::string>{"ab", "cd", "abcdefghijkl", "xy"}));
  }
  {
    TextLabel label(UiRect{0, 0, 100, 100}, 0, "block", kInk, "D");
    label.SetText("a\nb");
    ASSERT_EQ(label.lines.size(), 1u);
    EXPECT_EQ(label.lines[0].width, 12);  // the newline has no glyph
  }
  TextLabel centred(UiRect{0, 0, 50, 100}, 0, "block", kInk, "C");
  centred.SetText("abcde");  // 30 wide
  // Half of the free space: (50 - 30) / 2. Right alignment below takes all of it, 20.
  EXPECT_EQ(centred.lines[0].x, 10);
  TextLabel right(UiRect{0, 0, 50, 100}, 0, "block", kInk, "R");
  right.SetText("abcde");
  EXPECT_EQ(right.lines[0].x, 20);
  TextLabel bottom(UiRect{0, 0, 12, 100}, 0, "block", kInk, "P");
  bottom.SetText("ab cd ef");
  EXPECT_EQ(bottom.lines.size(), 3u);
  // Only two characters fit in 12 pixels, so there are three lines of 12, 36 in all. That leaves
  // 100 - 36 = 64 above the text, and half of it, 32, when centred.
  EXPECT_EQ(bottom.verticalOffset, 64);
  TextLabel middle(UiRect{0, 0, 12, 100}, 0, "block", kInk, "V");
  middle.SetText("ab cd ef");
  EXPECT_EQ(middle.verticalOffset, 32);
}

TEST_F(LabelTest, PaintsWithinTheClipAndShadows) {
  // The shadow is drawn in this palette index, so it is given a value that differs from ink and
  // background.
  PaletteBlackIndex = 3;
  TextLabel label(UiRect{2, 1, 30, 20}, 0, "block", kInk, "O");
  label.SetText("ab");
  TestCanvas c(40, 24, 0);
  const UiRect clip{0, 0, 8, 24};
  label.Paint(&c.canvas, &clip);
  // Pen at (2, 1 + 9): the glyph covers rows 3..9, columns 2..6; the shadow one further.
  EXPECT_EQ(c.At(2, 3), kInk);
  // The shadow covers columns 3 to 7 and rows 4 to 10, so this corner pixel belongs to the shadow
  // alone.
  EXPECT_EQ(c.At(7, 10), 3);
  EXPECT_EQ(c.At(8, 5), 0);  // the second glyph lies beyond the clip
  EXPECT_EQ(c.At(2, 2), 0);
}

TEST_F(LabelTest, AMovedLabelDrawsItsTextWhereItWent) {
  TextLabel label(UiRect{0, 0, 20, 20}, 0, "block", kInk, "N");
  label.SetText("a");
  label.MoveBy(10, 2);
  // Painting goes by layoutRect, so a move has to shift it along with the label.
  EXPECT_EQ(label.layoutRect, (UiRect{10, 2, 30, 22}));
  TestCanvas c(40, 24, 0);
  label.Paint(&c.canvas, nullptr);
  EXPECT_EQ(c.At(10, 5), kInk);  // pen at (10, 2 + 9): rows 4..10
  EXPECT_EQ(c.At(0, 5), 0);
}

TEST_F(LabelTest, RevealShowsCharactersOverTime) {
  TextLabel label(UiRect{0, 0, 30, 100}, 0, "block", kInk, "2T");
  label.SetText("abcd efgh");
  EXPECT_EQ(Texts(label), (std::vector<std::string>{"", ""}));
  // Half of the 2 s shows half of the eight letters, which is the first line. At 1.5 s two more
  // appear, and time past the end shows no more than the full text.
  label.Update(1);
  EXPECT_EQ(Texts(label), (std::vector<std::string>{"abcd", ""}));
  label.Update(0.5f);
  EXPECT_EQ(Texts(label), (std::vector<std::string>{"abcd", "ef"}));
  label.Update(1);
  EXPECT_EQ(Texts(label), (std::vector<std::string>{"abcd", "efgh"}));
  label.enabled = 0;
  // The new text is appended and starts the reveal over. A disabled label does not advance it, so
  // even 5 s later nothing of the second line shows.
  label.SetText("x");
  label.Update(5);
  EXPECT_EQ(label.lines[1].visibleCount, 0);
}

TEST_F(LabelTest, ScrollLeftThenClears) {
  TextLabel label(UiRect{0, 0, 200, 20}, 0, "block", kInk, "-50S");
  label.SetText("abcde");  // 30 wide
  label.Update(0);
  // Text moving left starts at the label's right edge and moves 50 pixels a second from there.
  EXPECT_EQ(label.lines[0].x, 200);
  label.Update(1);
  EXPECT_EQ(label.lines[0].x, 150);
  label.Update(3.5f);
  // After 4.5 s, x is 200 - 225 = -25, and the last 5 of its 30 pixels are still inside. Another
  // 0.2 s takes it to -35, fully out, and then both lines and text are cleared.
  EXPECT_EQ(label.lines[0].x, -25);
  EXPECT_FALSE(label.lines.empty());
  label.Update(0.2f);
  EXPECT_TRUE(label.lines.empty());
  EXPECT_EQ(label.text.length, 0);
}

TEST_F(LabelTest, WipeGrowsFromTheCorner) {
  TextLabel label(UiRect{10, 10, 110, 50}, 0, "block", kInk, "1W");
  label.SetText("ab");
  EXPECT_EQ(label.layoutRect, (UiRect{0, 0, 0, 0}));
  label.Update(0.5f);
  // Half of the 1 s gives half of 100 by 40, measured from the fixed top left corner. The next
  // step goes past the end and stops at the full size, and new text starts again from nothing.
  EXPECT_EQ(label.layoutRect, (UiRect{10, 10, 60, 30}));
  label.Update(0.75f);
  EXPECT_EQ(label.layoutRect, (UiRect{10, 10, 110, 50}));
  label.SetText("c");
  EXPECT_EQ(label.layoutRect, (UiRect{0, 0, 0, 0}));
}

// Records the help message a label sends.
class HelpCatcher : public Widget {
 public:
  intptr_t param = 0;
  int32_t id = 0;
  HelpCatcher() : Widget(UiRect{0, 0, 10, 10}) {}
  // Keeps the latest message and reports it as handled.
  bool HandleMessage(WidgetMessage* m) override {
    id = m->id;
    param = m->param;
    return true;
  }
};

TEST_F(LabelTest, HelpClickSendsTheUserValue) {
  HelpCatcher root;
  Widget* saved = RootWidget;
  // The catcher lives on the stack, so the global root is put back at the end of the test, before
  // the catcher is gone.
  RootWidget = &root;
  TextLabel silent(UiRect{0, 0, 10, 10}, 0, "block", kInk, nullptr);
  // The user value is 0, so the label sends nothing and leaves the click unhandled. With 5 it
  // sends 30001 carrying that value.
  EXPECT_FALSE(silent.OnHelpClick(1, 1));
  EXPECT_EQ(root.id, 0);
  TextLabel helpful(UiRect{0, 0, 10, 10}, 5, "block", kInk, nullptr);
  EXPECT_TRUE(helpful.OnHelpClick(1, 1));
  EXPECT_EQ(root.id, 30001);
  EXPECT_EQ(root.param, 5);
  RootWidget = saved;
}

}  // namespace
