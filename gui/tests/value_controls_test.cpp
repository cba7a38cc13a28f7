// The slider's geometry, dragging, step messages and repeat; the gauge's fill
// extents, clamping and blink.
#include <cmath>

#include "control_fixture.h"
#include "gui/gui_tuning.h"
#include "gui/value_controls.h"

namespace {

// The tests check two controls that turn a number into a place on the screen: a slider and a
// gauge. The slider is added to the root and driven by presses, moves, messages and updates, and
// what it posts is read from the log. The gauge is mostly asked directly for the rectangle it
// shows. This wrapper counts the repaint requests of a control, which shows that a change without
// visible effect asks for none.
template <typename Base>
struct Counted : Base {
  using Base::Base;
  int invalidations = 0;
  // Counts and passes the call on, so the control behaves as it does unwrapped. A call made by the
  // base constructor is not counted, since it does not reach this override.
  void Invalidate() override {
    ++invalidations;
    Base::Invalidate();
  }
};

class SliderTest : public ControlTest {
 protected:
  static constexpr UiRect kTrack{0, 0, 100, 10};
  // 500 is posted with the value and also sets it; 501 and 502 start stepping towards the minimum
  // and the maximum.
  Slider* Make(int32_t minimum, int32_t maximum, const char* thumb = nullptr, UiRect r = kTrack) {
    return Add(new Slider(r, 500, 501, 502, minimum, maximum, nullptr, thumb));
  }
  std::vector<std::pair<int32_t, intptr_t>> Posted() { return log->seen; }
};

// The thumb travels over the track less its own width. With the plain width of 5 that is 95
// pixels, so the value 5 of 0 to 10 falls at 47.5 and is cut to 47.
TEST_F(SliderTest, ThumbIsFlushAtBothEnds) {
  struct Case {
    const char* what;
    int thumb_width;  // 0: no image (5)
    int32_t value;
    int16_t left, right;
  } cases[] = {
      {"plain thumb at the minimum", 0, 0, 0, 5},
      {"plain thumb at the maximum", 0, 10, 95, 100},
      {"plain thumb half way", 0, 5, 47, 52},
      {"extent 6 at the minimum", 6, 0, 0, 6},
      {"extent 6 at the maximum", 6, 10, 94, 100},
      {"extent 5 at the maximum", 5, 10, 95, 100},
  };
  for (const Case& c : cases) {
    const char* thumb = nullptr;
    // With an image the thumb takes the image's width; 0 leaves the name null and gives the plain
    // thumb.
    if (c.thumb_width) {
      WriteSolid("thumb.bmp", c.thumb_width, 10, 9);
      thumb = "thumb.bmp";
    }
    Slider* s = Make(0, 10, thumb);
    s->SetValue(c.value);
    const UiRect t = s->ThumbRect();
    EXPECT_EQ(t.left, c.left) << c.what;
    EXPECT_EQ(t.right, c.right) << c.what;
    EXPECT_EQ(t.top, 0);
    EXPECT_EQ(t.bottom, 10);
    // Drawn where it is, in black without an image.
    TestCanvas canvas(100, 10, 200);
    s->Draw(&canvas.canvas, nullptr);
    const uint8_t ink = c.thumb_width ? 9 : PaletteBlackIndex;
    EXPECT_EQ(canvas.At(c.left, 5), ink) << c.what;
    EXPECT_EQ(canvas.At(c.right - 1, 5), ink) << c.what;
    // The pixels beside the thumb must keep the background. At an end of the track there is no
    // such pixel on the canvas, hence the conditions.
    if (c.left > 0) EXPECT_EQ(canvas.At(c.left - 1, 5), 200) << c.what;
    if (c.right < 100) EXPECT_EQ(canvas.At(c.right, 5), 200) << c.what;
    root->children.remove(s);
    delete s;
  }
}

TEST_F(SliderTest, EdgeCases) {
  // Equal ends leave no range to divide by; every position, also one off the track, must give the
  // one value.
  Slider* flat = Make(0, 0);
  EXPECT_EQ(flat->value, 0);
  EXPECT_EQ(flat->ThumbRect().left, 0);
  for (int p : {-5, 0, 50, 99, 150}) EXPECT_EQ(flat->ValueAt(p), 0);

  // The minimum is the larger number here, so the values fall along the track. The rectangle is
  // taller than wide, which makes the slider vertical.
  Slider* reversed = Make(10, 0, nullptr, UiRect{0, 20, 10, 120});
  EXPECT_EQ(reversed->vertical, 1);
  EXPECT_EQ(reversed->value, 10);
  EXPECT_EQ(reversed->ThumbRect().top, 20) << "the first end shows the larger value";
  EXPECT_EQ(reversed->ValueAt(119), 0);
  Send(502);  // towards the maximum: counting down
  reversed->Update(0.35f);
  EXPECT_EQ(reversed->value, 7) << "three periods in one long update";
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{500, 7}));
  Send(501);  // the other direction's id still stops it
  // Long enough to reach 0 if it were still stepping.
  reversed->Update(1.0f);
  EXPECT_EQ(reversed->value, 7);
}

TEST_F(SliderTest, DraggingPostsOnlyChanges) {
  Slider* s = Make(0, 10);
  // The thumb at the minimum has its centre at 2.5, so a press at 1 leaves the value alone. The
  // focus is taken all the same, and it is what brings the later moves outside the track to the
  // slider.
  Press(1, 5);  // before the first thumb centre: stays at the minimum
  EXPECT_TRUE(log->seen.empty());
  EXPECT_EQ(FocusWidget, s);
  Move(300, 5);
  EXPECT_EQ(s->value, 10) << "beyond the far end is exactly the maximum";
  Move(-40, 5);
  EXPECT_EQ(s->value, 0);
  Release(-40, 5);
  EXPECT_EQ(FocusWidget, nullptr);
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{500, 10}, {500, 0}}));
  s->SetValue(0);
  EXPECT_EQ(log->seen.size(), 2u) << "the current value posts nothing";
  s->Disable();
  s->Enable();
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{500, 0})) << "Enable always posts";
  // Five in all: two from the drag, one from Enable, this message itself and the slider's own post
  // of the new value.
  Send(500, 4);
  EXPECT_EQ(s->value, 4);
  EXPECT_EQ(log->Count(500), 5) << "the value message still reaches the rest of the screen";
  Send(502);
  // The time adds up over the updates: 0.05 s is short of a step, and 0.11 s in total holds one.
  s->Update(0.05f);
  EXPECT_EQ(s->value, 4);
  s->Update(0.06f);
  EXPECT_EQ(s->value, 5);
  // Far more steps than the range has. The value stops at 10 but the direction stays set until a
  // message ends it.
  s->Update(10.0f);
  EXPECT_EQ(s->value, 10) << "clamped, still repeating at the end";
  EXPECT_EQ(s->repeatDirection, 1);
}

class GaugeTest : public ControlTest {};

// The fill is cut from the length less one: 0.5 of 99 is 49.5, shown as 49, and 1.0 shows 99 of
// the 100 pixels. A tall gauge fills from the bottom, a wide one from the left.
TEST_F(GaugeTest, FillExtents) {
  using G = Counted<ImageGauge>;
  G tall(UiRect{0, 0, 10, 100}, nullptr, nullptr, 31005, 1.0f);
  tall.SetValue(0.5f);
  EXPECT_EQ(tall.shownRect.top, 100 - 49);
  tall.SetValue(1.0f);
  EXPECT_EQ(tall.shownRect.top, 100 - 99);
  G wide(UiRect{0, 0, 100, 10}, nullptr, nullptr, 31005, 0.5f);
  EXPECT_EQ(wide.shownRect.right, 49);
  // Above 1 the value is clamped to 1.0, yet the whole rectangle shows, one pixel more than for
  // exactly 1.0.
  G over(UiRect{0, 0, 100, 10}, nullptr, nullptr, 31005, 1.5f);
  EXPECT_EQ(over.value, 1.0f);
  EXPECT_EQ(over.shownRect, (UiRect{0, 0, 100, 10})) << "whole";
  // NaN fails every comparison, so a plain clamp could let it through; it has to count as 0.
  for (float v : {-0.2f, std::nanf("")}) {
    G none(UiRect{0, 0, 100, 10}, nullptr, nullptr, 31005, v);
    EXPECT_EQ(none.value, 0.0f);
    EXPECT_EQ(none.shownRect.right, 0);
  }
  const int before = tall.invalidations;
  // From 1.0 to 0.0 asks for one repaint, the same value again for none.
  tall.SetValue(0.0f);
  tall.SetValue(0.0f);
  EXPECT_EQ(tall.invalidations, before + 1);
}

TEST_F(GaugeTest, PaintsTheUncoveredFillAndTheBlink) {
  WriteSolid("fill.bmp", 4, 10, 30);
  WriteSolid("glow.bmp", 4, 10, 40);
  Counted<ImageGauge>* g = Add(new Counted<ImageGauge>(UiRect{2, 0, 6, 10}, "fill.bmp", "glow.bmp", 31005, 1.0f));
  // 0.5 of 9 is 4.5, cut to 4 of the 10 rows.
  g->SetValue(0.5f);  // 4 rows uncovered from the bottom
  // Draws on a new canvas each time, so nothing from an earlier look remains, and reads one column
  // inside the gauge.
  auto column = [&] {
    TestCanvas c(8, 10, 0);
    g->Draw(&c.canvas, nullptr);
    std::vector<uint8_t> out;
    for (int y = 0; y < 10; ++y) out.push_back(c.At(3, y));
    return out;
  };
  EXPECT_EQ(column(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 30, 30, 30, 30}));
  // The glow shows at once and only in the rows the fill leaves free.
  g->StartHighlight();
  EXPECT_EQ(column(), (std::vector<uint8_t>{40, 40, 40, 40, 40, 40, 30, 30, 30, 30}));
  int before = g->invalidations;
  g->Update(0.5f);  // two flips: the look is unchanged
  EXPECT_EQ(g->invalidations, before);
  EXPECT_EQ(g->highlightVisible, 1);
  // A single flip does change the look, so one repaint is asked for.
  g->Update(kGaugeBlinkHalfSeconds);
  EXPECT_EQ(g->highlightVisible, 0);
  EXPECT_EQ(g->invalidations, before + 1);
  g->StartHighlight();  // does not restart the phase
  EXPECT_EQ(g->highlightVisible, 0);
  g->StopHighlight();
  EXPECT_EQ(column(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 30, 30, 30, 30}));
  EXPECT_TRUE(g->OnHelpClick(3, 3));
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{30001, 31005}));
}

}  // namespace
