// The animated text and effect widgets: the reveal's count and sound, the
// typewriter's landing and its end, the marquee's rest, the ring's stages,
// the clock's format, and the cases that must draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "control_fixture.h"
#include "gui/animated_text.h"
#include "gui/effect_widgets.h"

namespace {

// Turns on `tracksPlaying` in the recording sound manager, which the tests lean on when they
// expect many updates of one widget to log a single Play.
class AnimatedTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sound->tracksPlaying = true;
  }
  void TearDown() override {
    // The hook is a global that outlives a test. Left set, it would feed its fixed time to game
    // clocks painted by later tests.
    GameClockMsHook = nullptr;
    ControlTest::TearDown();
  }
  // Advances a widget by `updates` * `seconds` in small steps, as frames would, so that per-frame
  // mistakes such as a sound restarted on each update show up in the call log.
  static void Run(Widget* w, int updates, float seconds) {
    for (int i = 0; i < updates; ++i) w->Update(seconds);
  }
};

TEST_F(AnimatedTest, RevealShowsHalfAtHalfTimeWithItsSoundFromFirstToLast) {
  // Ten characters over 2 seconds is 5 a second, so one step of 0.05 s earns a quarter of a
  // character.
  TimedRevealText text(UiRect{0, 0, 200, 40}, "block", 7, 2.0f, "tick.wav", 0, "0123456789");
  text.Update(0.05f);  // 0.25 of a character: nothing shown, nothing played
  EXPECT_EQ(text.shown.length, 0);
  EXPECT_TRUE(sound->Names("Play").empty());
  // With the first step this makes 20 * 0.05 = 1 second, half the duration, so five of the ten
  // characters show.
  Run(&text, 19, 0.05f);
  EXPECT_STREQ(text.shown.text, "01234");
  EXPECT_EQ(sound->Names("Play"), (std::vector<std::string>{"tick.wav"}));  // played once, still playing
  EXPECT_TRUE(sound->Names("Stop").empty());
  // Another 2 seconds takes the total to 3, past the duration. The count must stop at ten, and the
  // extra updates must not log a second Stop or start the sound again.
  Run(&text, 40, 0.05f);
  EXPECT_STREQ(text.shown.text, "0123456789");
  EXPECT_EQ(sound->Names("Stop"), (std::vector<std::string>{"tick.wav"}));
  EXPECT_EQ(sound->Names("Play").size(), 1u);
}

TEST_F(AnimatedTest, RightAlignedRevealGrowsFromWhereTheWholeTextStarts) {
  // Ten characters at 6 pixels each are 60 wide, so right-aligned in a box of 120 the whole text
  // starts at x 60. Aligning the growing prefix instead would shift it left with each new
  // character.
  TimedRevealText text(UiRect{0, 0, 120, 20}, "block", 7, 1.0f, "", 1, "abcdefghij");
  text.Update(0.5f);
  TestCanvas canvas(120, 20, 0);
  text.Paint(&canvas.canvas, nullptr);
  // The whole text is 60 wide, so the prefix "abcde" starts at 60.
  EXPECT_EQ(canvas.At(59, 5), 0);
  EXPECT_EQ(canvas.At(60, 5), 7);
  EXPECT_EQ(canvas.At(61, 6), 7);  // the shadow lies under the text there
  // Five characters of 6 pixels cover 60 to 89, so 95 belongs to the part not yet revealed.
  EXPECT_EQ(canvas.At(95, 5), 0);
}

TEST_F(AnimatedTest, TypewriterLandsEachCharacterAndStaysDone) {
  for (int reverse : {0, 1}) {
    SCOPED_TRACE(reverse);
    // Both directions share one sound manager. Without clearing the log and the playing set, the
    // second pass would still see the first pass's Play and Stop.
    sound->calls.clear();
    sound->playing.clear();
    TypewriterWidget t(UiRect{0, 0, 60, 20}, "block", 7, reverse, "type.wav", 0, "abc");
    // The first glyph waits just outside the box: one 6 pixel cell past the right edge at 60, or
    // in reverse one cell left of 0.
    EXPECT_EQ(t.glyph, reverse ? (UiRect{-6, 0, 0, 20}) : (UiRect{60, 0, 66, 20}));
    int updates = 0;
    // The cap keeps a widget that never finishes from hanging the run; the assertion after the
    // loop then reports it.
    while (!t.done && updates < 1000) {
      t.Update(0.02f);
      ++updates;
    }
    ASSERT_TRUE(t.done);
    EXPECT_STREQ(t.typed.text, "abc");
    // Three characters take 3 * 6 = 18 pixels, counted from the left edge (0 to 18) or in reverse
    // from the right one (42 to 60).
    EXPECT_EQ(t.typedArea, reverse ? (UiRect{42, 0, 60, 20}) : (UiRect{0, 0, 18, 20}));
    EXPECT_EQ(sound->Names("Play"), (std::vector<std::string>{"type.wav"}));
    EXPECT_EQ(sound->Names("Stop"), (std::vector<std::string>{"type.wav"}));
    // Taken once the text is done. Five more seconds of updates must neither move the glyph nor
    // make a single further sound call, not even a query.
    const size_t calls = sound->calls.size();
    const UiRect glyph = t.glyph;
    Run(&t, 50, 0.1f);
    EXPECT_EQ(t.glyph, glyph);
    EXPECT_EQ(sound->calls.size(), calls);
    EXPECT_STREQ(t.typed.text, "abc");
  }
}

TEST_F(AnimatedTest, ShortTypewriterTextsShowAtOnce) {
  // Done already in the constructor, before any update, so an owner waiting for `done` needs no
  // special case for a text of one character or none.
  TypewriterWidget one(UiRect{0, 0, 60, 20}, "block", 7, 0, "type.wav", 0, "x");
  EXPECT_TRUE(one.done);
  EXPECT_STREQ(one.typed.text, "x");
  TypewriterWidget none(UiRect{0, 0, 60, 20}, "block", 7, 1, "type.wav", 0, "");
  EXPECT_TRUE(none.done);
  none.Update(1.0f);
  EXPECT_EQ(none.typed.length, 0);
  // A new text types again from its start.
  one.SetText("yz");
  EXPECT_FALSE(one.done);
  // The 200 steps give 4 seconds, time enough for both characters to land.
  Run(&one, 200, 0.02f);
  EXPECT_STREQ(one.typed.text, "yz");
}

TEST_F(AnimatedTest, MarqueeRestsFiftyPixelsInAndShowsANewTextThere) {
  MarqueeText m(UiRect{100, 0, 300, 20}, "block", 7, 1.0f, "first");
  // The area is 200 wide and the text box 50 less, 150. It starts with its right edge on the
  // area's left edge: 100 - 150 = -50.
  EXPECT_EQ(m.box, (UiRect{-50, 0, 100, 20}));
  Run(&m, 200, 0.02f);
  // After 4 seconds, well past the 1 second duration, the box's left edge rests at 100 + 50 = 150
  // and its right edge meets the area's.
  EXPECT_EQ(m.box, (UiRect{150, 0, 300, 20}));
  m.SetText("second");
  // The new text restarts the clock, yet after 10 * 0.1 = 1 second the box is found at the same
  // resting place.
  EXPECT_EQ(m.elapsed, 0.0f);
  Run(&m, 10, 0.1f);
  EXPECT_EQ(m.box, (UiRect{150, 0, 300, 20}));
  TestCanvas canvas(320, 20, 0);
  m.Paint(&canvas.canvas, nullptr);
  EXPECT_EQ(canvas.At(149, 5), 0);
  EXPECT_EQ(canvas.At(150, 5), 7);  // "s" from the box's left edge
  // Same area and duration as the marquee, so the band must come to rest on the same rectangle.
  ScrollingBand band(UiRect{100, 0, 300, 20}, 3, 1.0f);
  Run(&band, 200, 0.02f);
  EXPECT_EQ(band.band, (UiRect{150, 0, 300, 20}));
}

TEST_F(AnimatedTest, RingClosesCrossesAndRestsAtTwentyFive) {
  RingEffect ring(UiRect{0, 0, 200, 100}, 500.0f, 83);
  ring.Update(1.0f);
  EXPECT_EQ(ring.stage, 0);  // idle before Start
  ring.Start(Point{100, 50});
  EXPECT_EQ(ring.stage, 1);
  // From the centre, the starting radius is the distance to a corner of the 200 by 100 area, so
  // the ring begins by enclosing all of it.
  EXPECT_NEAR(ring.current, std::sqrt(100.0f * 100.0f + 50.0f * 50.0f), 1e-3);
  EXPECT_NEAR(ring.current, 111.8f, 0.01);
  ring.Update(0.1f);  // 50 pixels closer
  EXPECT_NEAR(ring.current, 61.8f, 0.01);
  EXPECT_EQ(ring.stage, 1);
  // 0.2 s at 500 pixels a second is 100 pixels, but only 61.8 - 5 = 56.8 are left to close. The
  // remaining time already moves the radius outward, which is why it is above 5.
  ring.Update(0.2f);  // arrives at 5 and carries the rest into the cross
  EXPECT_EQ(ring.stage, 2);
  EXPECT_GT(ring.current, 5.0f);
  // Counts the updates that ended in each stage, one slot for each of 0 to 5. Steps of 0.01 s move
  // 5 pixels, short enough for stages 3 and 4 to be caught, and the limit of 400 ends the loop if
  // stage 5 is not reached.
  int stages[6] = {};
  for (int i = 0; i < 400 && ring.stage != 5; ++i) {
    ring.Update(0.01f);
    ++stages[ring.stage];
  }
  EXPECT_EQ(ring.stage, 5);
  EXPECT_GT(stages[3], 0);
  EXPECT_GT(stages[4], 0);
  EXPECT_EQ(ring.current, 25.0f);
  ring.Update(10.0f);
  EXPECT_EQ(ring.current, 25.0f);
  TestCanvas canvas(200, 100, 0);
  ring.Paint(&canvas.canvas, nullptr);
  EXPECT_NE(canvas.At(125, 50), 0);  // the rim at radius 25
  // The centre stays empty: the effect is a rim, not a filled disc.
  EXPECT_EQ(canvas.At(100, 50), 0);
}

TEST_F(AnimatedTest, ClockFormatsHoursMinutesSecondsWrappingAtSixtyHours) {
  char text[32];
  // 3725 = 1 * 3600 + 2 * 60 + 5. The hours carry no leading zero, the minutes and seconds do.
  FormatClock(text, sizeof text, 3725);
  EXPECT_STREQ(text, "1:02:05");
  FormatClock(text, sizeof text, 60 * 3600);
  EXPECT_STREQ(text, "0:00:00");
  // The game clock reads its hook; without one it shows 0:00:00.
  ClockText game(UiRect{0, 0, 100, 20}, "block", 7, 1, 999);
  TestCanvas a(100, 20, 0), b(100, 20, 0), c(100, 20, 0);
  game.Paint(&a.canvas, nullptr);
  ClockText zero(UiRect{0, 0, 100, 20}, "block", 7, 0, 0);
  zero.Paint(&b.canvas, nullptr);
  EXPECT_EQ(CanvasHash(a), CanvasHash(b));
  // 3,725,999 ms must show as 3725 seconds. The 999 is dropped, not rounded up, or the drawing
  // would differ from the fixed clock's 1:02:05.
  GameClockMsHook = [] { return uint32_t(3725999); };
  game.Paint(&c.canvas, nullptr);
  ClockText fixed(UiRect{0, 0, 100, 20}, "block", 7, 0, 3725);
  TestCanvas d(100, 20, 0);
  fixed.Paint(&d.canvas, nullptr);
  EXPECT_EQ(CanvasHash(c), CanvasHash(d));
}

TEST_F(AnimatedTest, ZeroDurationsAndIdleRingsDrawNothing) {
  struct Case {
    const char* name;
    // A factory rather than a widget, so each one is built inside the loop under its own trace and
    // owned there by the `unique_ptr`.
    std::function<Widget*()> make;
  } cases[] = {
      {"reveal of duration 0", [] { return new TimedRevealText(UiRect{0, 0, 100, 40}, "block", 7, 0.0f, "t.wav", 0, "text"); }},
      {"marquee of duration 0", [] { return new MarqueeText(UiRect{0, 0, 100, 40}, "block", 7, 0.0f, "text"); }},
      {"band of duration 0", [] { return new ScrollingBand(UiRect{0, 0, 100, 40}, 3, 0.0f); }},
      {"ring of speed 0",
       [] {
         // Started on purpose: an idle ring draws nothing anyway, so only a started one shows how
         // a speed of 0 is handled.
         auto* r = new RingEffect(UiRect{0, 0, 100, 40}, 0.0f, 83);
         r->Start(Point{50, 20});
         return r;
       }},
      {"ring of negative speed",
       [] {
         auto* r = new RingEffect(UiRect{0, 0, 100, 40}, -5.0f, 83);
         r->Start(Point{50, 20});
         return r;
       }},
      {"reveal without a font", [] { return new TimedRevealText(UiRect{0, 0, 100, 40}, "", 7, 1.0f, "", 0, "text"); }},
      {"clock without a font", [] { return new ClockText(UiRect{0, 0, 100, 40}, "missing", 7, 0, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Widget> w(c.make());
    // Two seconds of updates, so a duration of 0 is met in Update as well as in Paint.
    Run(w.get(), 20, 0.1f);
    TestCanvas canvas(100, 40, 0);
    w->Paint(&canvas.canvas, nullptr);
    EXPECT_EQ(CanvasHash(canvas), CanvasHash(TestCanvas(100, 40, 0)));
  }
  // The reveal of duration 0 names a sound, and it must stay silent as well as unseen.
  EXPECT_TRUE(sound->Names("Play").empty());
}

}  // namespace
