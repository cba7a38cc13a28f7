// The item text panel and the delayed tooltip: what a 2000 message makes
// current, the texts chosen, the typed caption and the preview.
#include <string>

#include "game/catalogue_grid.h"
#include "game/front_screen_slots.h"
#include "game/item_text_panel.h"
#include "gui/screen_base.h"
#include "gui/screen_hooks.h"
#include "media/flic_animation.h"
#include "media/recording_sound_manager.h"
#include "part_fixture.h"
#include "platform/key_value_table.h"
#include "platform/text_reader.h"

namespace {

// Counts its invalidations.
template <typename W>
class Counted : public W {
 public:
  using W::W;
  // Compared as a difference around one message, so invalidations from earlier calls do not
  // disturb a check.
  int invalidations = 0;
  // Passes the call on to W after counting, so the widget under test behaves as it would without
  // the counter.
  void Invalidate() override {
    ++invalidations;
    W::Invalidate();
  }
};

class ItemPanelTest : public PartTest {
 protected:
  // GlobalStringTable points at this member while a test runs, so the pointer must be cleared
  // before the fixture goes.
  KeyValueTable strings;
  void SetUp() override {
    PartTest::SetUp();
    ASSERT_TRUE(FontRegistryCreate());
    // item_weight is left out on purpose of the fallback check: its caption must then show the key
    // itself. The weight format takes a precision as well as the number, which lets 2.5 keep its
    // decimal while 180 shows none.
    WriteFile("items.str",
              "item_weight_format %.*f kg\nitem_heavy_yes yes\nitem_heavy_no no\nitem_grade_0 plain\n"
              "item_grade_1 fair\nitem_grade_2 good\nitem_grade_5 best\nitem_grade Grade\n");
    strings.Load("items.str");
    GlobalStringTable = &strings;
    WriteFile("box.mdl", ModelText({{-1, true, 0, 0, 0, 0}}, true));
    // The two parts differ in each text the panel chooses: grade 2 finds its own entry, while 255
    // has none and must read as item_grade_5. Only the light part has noflag_10 and a title.
    LoadText("part light\nweight 2.5\ngrade 2\nnoflag_10\ntitle Light Can\nmodel box.mdl\nend\n"
             "part heavy\nweight 180\ngrade 255\naliases one two\nmodel box.mdl\nend\n");
  }
  void TearDown() override {
    // Undoes SetUp in reverse: first the pointer to the member table, then the fonts, then the
    // base fixture.
    GlobalStringTable = nullptr;
    FontRegistryDestroy();
    PartTest::TearDown();
  }
  // Calls the widget directly, with no screen between, so the effects can be checked as soon as it
  // returns. The pointer travels as an integer in the message's param.
  static bool Send(Widget& w, int32_t id, const void* param, void* data = nullptr) {
    WidgetMessage m = {id, reinterpret_cast<intptr_t>(param), data, nullptr};
    return w.HandleMessage(&m);
  }
};

// Starts 10 pixels in and ends short of the 240 by 220 test surface, so a stray pixel on any side
// lands where it can be counted.
constexpr UiRect kPanel = {10, 10, 210, 190};

TEST_F(ItemPanelTest, TheSelectedTypeChoosesWeightPropertyAndGradeTexts) {
  Counted<ItemTextPanel> panel(kPanel, "ui", 200, "ui", 100);
  EXPECT_STREQ(panel.gradeCaption, "Grade");
  EXPECT_STREQ(panel.weightCaption, "item_weight");  // no text: the key
  const struct {
    const char* type;
    const char* weight;
    const char* property;
    const char* grade;
  } cases[] = {{"light", "2.5 kg", "no", "good"}, {"heavy", "180 kg", "yes", "best"}};
  for (const auto& c : cases) {
    PartType* type = FindPartType(c.type);
    ASSERT_NE(type, nullptr);
    const int before = panel.invalidations;
    // The answer is false even though the panel took the type: the message is not used up.
    EXPECT_FALSE(Send(panel, kMsgTypeHovered, type));
    EXPECT_EQ(panel.current, type);
    EXPECT_STREQ(panel.weightText, c.weight) << c.type;
    EXPECT_STREQ(panel.propertyText, c.property) << c.type;
    EXPECT_STREQ(panel.gradeText, c.grade) << c.type;
    // Exactly one redraw for a change of type; the repeat below must add none.
    EXPECT_EQ(panel.invalidations, before + 1);
    // The same type again changes nothing.
    EXPECT_FALSE(Send(panel, kMsgTypeHovered, type));
    EXPECT_EQ(panel.invalidations, before + 1);
  }
}

TEST_F(ItemPanelTest, ANullParamTakesThePartInTheData) {
  ItemTextPanel panel(kPanel, "ui", 200, "ui", 100);
  Part* part = Make("light");
  ASSERT_NE(part, nullptr);
  Send(panel, kMsgTypeHovered, nullptr, part);
  EXPECT_EQ(panel.current, part->type);
  // No part, or a part without a type: nothing is current.
  Send(panel, kMsgTypeHovered, nullptr, nullptr);
  EXPECT_EQ(panel.current, nullptr);
  // A type is made current again first, so the null below proves that the message cleared it and
  // not that it was already empty.
  Send(panel, kMsgTypeHovered, FindPartType("heavy"));
  PartType* kept = part->type;
  part->type = nullptr;
  Send(panel, kMsgTypeHovered, nullptr, part);
  EXPECT_EQ(panel.current, nullptr);
  // The part gets its type back before the fixture takes it down.
  part->type = kept;
}

TEST_F(ItemPanelTest, ThePanelPaintsInsideItsRectOnlyWithATypeAndFonts) {
  MemorySurface surface(240, 220, 8);
  Canvas canvas;
  ASSERT_TRUE(surface.LockCanvas(&canvas));
  const UiRect whole = {0, 0, 240, 220};
  // Wipes the surface to 0, paints, and counts the pixels that are no longer 0. Both text colours
  // are nonzero, so text shows in the count. The outside count is checked here and the inside
  // count returned.
  auto painted = [&](ItemTextPanel& panel) {
    // Rows are pitch bytes apart, which may be more than the width, so the wipe covers pitch times
    // height.
    std::fill(surface.pixels, surface.pixels + surface.pitch * 220, uint8_t(0));
    panel.Paint(&canvas, &whole);
    int inside = 0, outside = 0;
    for (int y = 0; y < 220; ++y)
      for (int x = 0; x < 240; ++x)
        if (surface.pixels[y * surface.pitch + x]) (kPanel.Contains({int16_t(x), int16_t(y)}) ? inside : outside)++;
    EXPECT_EQ(outside, 0);
    return inside;
  };
  ItemTextPanel panel(kPanel, "ui", 200, "ui", 100);
  // No type has been sent yet, so the panel must leave the surface untouched.
  EXPECT_EQ(painted(panel), 0);
  Send(panel, kMsgTypeHovered, FindPartType("heavy"));
  EXPECT_GT(painted(panel), 0);
  ItemTextPanel no_font(kPanel, "", 200, "ui", 100);
  Send(no_font, kMsgTypeHovered, FindPartType("heavy"));
  EXPECT_EQ(painted(no_font), 0);
  surface.Unlock();
}

TEST_F(ItemPanelTest, TheItemPanelKeywordMakesAPanel) {
  FrontInstallScreenSlots();
  WriteFile("panel.scr", "item_panel 10 20 210 200 ui 200 ui 100\n");
  TextReader reader;
  reader.Open("panel.scr");
  ASSERT_TRUE(reader.NextLine());
  // The keyword has to be read off first: the builder carries on from the reader's position, at
  // the rectangle.
  EXPECT_STREQ(reader.NextToken(), "item_panel");
  Widget* made = WidgetBuilders[kWidgetItemPanel](&reader, nullptr);
  auto* panel = dynamic_cast<ItemTextPanel*>(made);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rect, (UiRect{10, 20, 210, 200}));
  EXPECT_EQ(panel->titleColour, 200);
  EXPECT_EQ(panel->bodyColour, 100);
  EXPECT_NE(panel->titleFont, nullptr);
  // The test holds the only use of the built widget and deletes it through the base pointer.
  delete made;
}

class TooltipTest : public ItemPanelTest {
 protected:
  RecordingSoundManager* sounds = nullptr;
  void SetUp() override {
    ItemPanelTest::SetUp();
    sounds = new RecordingSoundManager();
  }
  void TearDown() override {
    delete sounds;
    // Cleared before the base teardown runs, so the global does not point at the deleted recorder.
    TheSoundManager = nullptr;
    ItemPanelTest::TearDown();
  }
};

TEST_F(TooltipTest, TheNameIsTypedWithinHalfASecond) {
  Counted<DelayedTooltip> tip(kPanel, "ui", 255);
  PartType* type = FindPartType("light");  // "Light Can", 9 characters
  // A planted caption shows that the hover message alone does not touch the text; only Update
  // does.
  tip.caption.AssignCStr("old");
  Send(tip, kMsgTypeHovered, type);
  // The old caption stays until the next update.
  EXPECT_STREQ(tip.caption.text, "old");
  const struct {
    float dt;
    const char* caption;
  } steps[] = {{0.0f, "L"}, {0.1f, "Li"}, {0.1f, "Ligh"}, {0.2f, "Light C"}, {0.1f, "Light Can"}};
  for (const auto& s : steps) {
    // The characters shown follow about 9 * timer / 0.5: at 0.2 s that is 3.6 and four show, at
    // 0.4 s it is 7.2 and seven show. At 0 the first letter is already there.
    tip.Update(s.dt);
    EXPECT_STREQ(tip.caption.text, s.caption) << tip.timer;
  }
  EXPECT_EQ(tip.preview, nullptr);  // the fixture types have no preview file
  const int before = tip.invalidations;
  tip.Update(0.1f);
  // With the name complete and no preview to animate, a further update must not ask for a redraw.
  EXPECT_EQ(tip.invalidations, before);
}

TEST_F(TooltipTest, AfterTheDelayThePreviewPlaysAndTheSameTypeKeepsIt) {
  LoadDemo();
  Counted<DelayedTooltip> tip(UiRect{0, 0, 96, 96}, "ui", 255);
  PartType* type = FindPartType("wheel_small");
  ASSERT_NE(type, nullptr);
  // Without a preview file the later checks could not tell a late preview from one that never
  // comes.
  ASSERT_GT(type->previewFile.length, 0);
  Send(tip, kMsgTypeHovered, type);
  tip.Update(0.5f);
  EXPECT_EQ(tip.preview, nullptr);
  // The timer now stands at 1.25 s. The delay therefore ends somewhere after 0.5 s, when the name
  // is complete, and by this point.
  tip.Update(0.75f);
  ASSERT_NE(tip.preview, nullptr);
  EXPECT_STREQ(tip.caption.text, type->displayName.text);
  EXPECT_EQ(tip.preview->playing, 1);
  EXPECT_EQ(tip.preview->loop, 1);
  EXPECT_FLOAT_EQ(tip.preview->frameRate, 8.0f);
  EXPECT_GT(tip.preview->frameCount, 0u);
  // Kept to compare identity and to read the elapsed time; the tooltip drops the animation on the
  // next new type, so it is not used after that.
  FlicAnimation* preview = tip.preview;
  tip.Update(0.5f);
  const float elapsed = preview->elapsed;
  EXPECT_GT(elapsed, 0.0f);
  // The same type again: no redraw, no sound, the preview runs on.
  Send(tip, kMsgTooltipSoundOn, nullptr);
  const int before = tip.invalidations;
  Send(tip, kMsgTypeHovered, type);
  EXPECT_EQ(tip.preview, preview);
  EXPECT_EQ(tip.invalidations, before);
  // The selection sound was switched on just before, so the silence comes from the type being the
  // same.
  EXPECT_TRUE(sounds->calls.empty());
  // A new type drops the preview and, with the selection sound on, plays it.
  Send(tip, kMsgTypeHovered, FindPartType("wheel_big"));
  EXPECT_EQ(tip.preview, nullptr);
  // The timer starts over, so the new type has to wait out the whole delay for its own preview.
  EXPECT_EQ(tip.timer, 0.0f);
  EXPECT_EQ(sounds->Names("PlayFromStart"), (std::vector<std::string>{"part_select.wav"}));
  // After 2022 a new type is silent.
  Send(tip, kMsgTooltipSoundOff, nullptr);
  Send(tip, kMsgTypeHovered, FindPartType("wheel_small"));
  // Still the one call from the change before: the recorder was not cleared in between.
  EXPECT_EQ(sounds->calls.size(), 1u);
}

TEST_F(TooltipTest, TheTooltipPaintsTheImageAndTheCaptionInsideItsRect) {
  LoadDemo();
  // A 96 by 96 rect with a margin on all four sides of the surface, for pixels that spill.
  const UiRect r = {20, 10, 116, 106};
  DelayedTooltip tip(r, "ui", 255);
  MemorySurface surface(140, 120, 8);
  Canvas canvas;
  ASSERT_TRUE(surface.LockCanvas(&canvas));
  const UiRect whole = {0, 0, 140, 120};
  // Pixels inside the rect and in the caption's box (the lower quarter) in the text colour.
  auto paint = [&](int* inside, int* caption) {
    std::fill(surface.pixels, surface.pixels + surface.pitch * 120, uint8_t(0));
    tip.Paint(&canvas, &whole);
    *inside = *caption = 0;
    // Two pixels of border come off each side: the height 96 leaves 92, three quarters of that is
    // 69, and the caption starts at 10 + 2 + 69 = 81.
    const int caption_top = r.top + 2 + (r.Height() - 4) * 3 / 4;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 140; ++x) {
        const uint8_t v = surface.pixels[y * surface.pitch + x];
        if (!v) continue;
        EXPECT_TRUE(r.Contains({int16_t(x), int16_t(y)})) << x << " " << y;
        ++*inside;
        *caption += v == 255 && y >= caption_top;
      }
  };
  int inside, caption;
  paint(&inside, &caption);
  EXPECT_EQ(inside, 0);  // no type
  PartType* type = FindPartType("wheel_small");
  ASSERT_NE(type->smallImage, nullptr);
  Send(tip, kMsgTypeHovered, type);
  // 0.6 s is past the half second the typing takes, so the whole name is drawn.
  tip.Update(0.6f);
  paint(&inside, &caption);
  // More pixels than the caption's own means that the image was painted too.
  EXPECT_GT(inside, caption);
  EXPECT_GT(caption, 0);
  surface.Unlock();
}

}  // namespace
