/*
 * Checks a panel that shows text with tags cut out and turns the tagged words into clickable
 * buttons. The panel opens over time: the tests build it, call Update until the opening is done,
 * and only then find the links among its children. Positions follow from the block font, 6 pixels
 * a character and 12 a line, so expected rectangles can be worked out from the plain text. Clicks
 * and help clicks are then read back from the shared message log, and sounds from the recorded
 * sound calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "gui/buttons.h"
#include "gui/hypertext_panel.h"

namespace {

struct Link {
  int32_t id;
  std::string value;
  std::string caption;
  UiRect rect;
  // Lets whole lists of links be compared in one expectation; the output operator below makes
  // gtest print them readably when they differ.
  bool operator==(const Link& o) const {
    return id == o.id && value == o.value && caption == o.caption && rect == o.rect;
  }
};

std::ostream& operator<<(std::ostream& out, const Link& l) {
  return out << "{" << l.id << " '" << l.value << "' '" << l.caption << "' " << l.rect.left << "," << l.rect.top
             << "," << l.rect.right << "," << l.rect.bottom << "}";
}

// The links in text order (they are put in front of the children).
std::vector<Link> Links(HypertextPanel& panel) {
  std::vector<Link> out;
  for (Widget* w : panel.children) {
    // Children that are not link buttons are skipped. Inserting at the front turns the children's
    // order round into text order.
    auto* b = dynamic_cast<LabelledButton*>(w);
    if (!b) continue;
    out.insert(out.begin(), Link{b->messageId, b->linkText.text ? b->linkText.text : "",
                                 b->caption.text ? b->caption.text : "", b->rect});
  }
  return out;
}

class HypertextPanelTest : public ControlTest {
 protected:
  // 300 pixels wide: 50 block-font characters to a line.
  const UiRect kRect{100, 50, 400, 200};

  // The panel has both a container and a label part, so it is handed to the tree through AsWidget,
  // and tests name the part they mean, as in TextLabel::lines.
  HypertextPanel* Make(const char* text, int32_t helpId = 0, const UiRect* r = nullptr) {
    auto* panel = new HypertextPanel(r ? *r : kRect, "block", 1, 40, 41, "BLUN", "open.wav", helpId, text);
    Add(panel->AsWidget());
    return panel;
  }
  static std::string Shown(HypertextPanel& p) { return p.TextLabel::text.text ? p.TextLabel::text.text : ""; }
};

TEST_F(HypertextPanelTest, TagsAreCutOutAndLinkWordsMakeLinks) {
  struct Case {
    const char* text;
    const char* shown;
    std::vector<Link> links;
  };
  // Rectangles come from the text without tags. In "see the rover now" the link starts after 4
  // characters, 100 + 4 * 6 = 124, and is 9 long, ending at 178. A "<" with no ">" after it stays
  // as text, an unclosed link runs to the end of the text, and "setupfile" is cut out as a tag but
  // makes no link.
  const Case cases[] = {
      {"No tags at all.", "No tags at all.", {}},
      {"a <b>bold</b> word", "a bold word", {}},
      {"see <setup file=rover.set>the rover</setup> now", "see the rover now",
       {{7000, "rover.set", "the rover", {124, 50, 178, 62}}}},
      {"<web url=example.org>site</web> and <setup file=a.sub>A</setup>", "site and A",
       {{7009, "example.org", "site", {100, 50, 124, 62}}, {7000, "a.sub", "A", {154, 50, 160, 62}}}},
      {"a < b and c", "a < b and c", {}},
      {"x <setup=tight.set>no blank</setup>", "x no blank", {{7000, "tight.set", "no blank", {112, 50, 160, 62}}}},
      {"<setupfile=x>joined</setup>", "joined", {}},
      {"<setup file=left.set>open to the end", "open to the end",
       {{7000, "left.set", "open to the end", {100, 50, 190, 62}}}},
      {"<setup file=a>one</setup> then < stray", "one then < stray", {{7000, "a", "one", {100, 50, 118, 62}}}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HypertextPanel* panel = Make(c.text);
    EXPECT_EQ(Shown(*panel), c.shown);
    // One second completes the opening, which is when the links are made. The shown text must be
    // the same before and after.
    panel->AsWidget()->Update(1.0f);
    EXPECT_TRUE(panel->OpeningDone());
    EXPECT_EQ(Shown(*panel), c.shown);
    EXPECT_EQ(Links(*panel), c.links);
    // The panel leaves the tree before it is deleted, so the root keeps no pointer to it and the
    // next case starts alone.
    root->children.remove(panel->AsWidget());
    delete panel->AsWidget();
  }
}

TEST_F(HypertextPanelTest, LinksAppearWhenTheOpeningEnds) {
  HypertextPanel* panel = Make("Choose <setup file=rover.set>the rover</setup> or read <web url=example.org>more</web>.");
  Widget* w = panel->AsWidget();
  w->Update(0.5f);
  // Half way through, the box has half the panel's size from the same corner: 300 by 150 becomes
  // 150 by 75, ending at 250, 125.
  EXPECT_EQ(panel->openingBox, (UiRect{100, 50, 250, 125}));
  EXPECT_TRUE(Links(*panel).empty());
  EXPECT_FALSE(w->OnMouseDown(150, 55));  // no links yet
  TestCanvas half(640, 480, 0);
  w->Draw(&half.canvas, nullptr);
  for (int x = 250; x < 400; ++x) EXPECT_EQ(half.At(x, 56), 0) << x;

  w->Update(0.5f);
  // "Choose " is 7 characters, so the first link starts at 100 + 42 = 142. The second has 25
  // characters before it and starts at 100 + 150 = 250.
  EXPECT_EQ(Links(*panel), (std::vector<Link>{{7000, "rover.set", "the rover", {142, 50, 196, 62}},
                                             {7009, "example.org", "more", {250, 50, 274, 62}}}));
  std::vector<std::string> calls;
  // IsPlaying is only a query, so it is left out and the list shows just the loop's start and
  // stop.
  for (const SoundCall& s : sound->calls)
    if (s.call != "IsPlaying") calls.push_back(s.call + " " + s.name);
  EXPECT_EQ(calls, (std::vector<std::string>{"PlayLooping open.wav", "Stop open.wav"}));
  TestCanvas full(640, 480, 0);
  w->Draw(&full.canvas, nullptr);
  EXPECT_EQ(full.At(100, 56), 1);  // "C" in the text colour
  EXPECT_EQ(full.At(142, 56), 40);  // "t" of the link in the link colour
  EXPECT_EQ(full.At(250, 56), 40);
  EXPECT_EQ(CanvasHash(full), 2200972016u);
}

TEST_F(HypertextPanelTest, AWrappedLinkIsOneLineHighFromItsStart) {
  const UiRect narrow{0, 0, 60, 100};  // ten characters to a line
  HypertextPanel* panel = Make("one <setup file=a>two three</setup> <web url=b>four</web>", 0, &narrow);
  panel->AsWidget()->Update(1.0f);
  ASSERT_EQ(panel->TextLabel::lines.size(), 2u);  // "one two", "three four"
  // The link begins at character 4 of the first line, x 24, and is 9 characters wide, so it ends
  // at 78, past the panel's edge at 60, and does not follow its second word to the next line.
  // "four" starts after "three ", at x 36 in the second line.
  EXPECT_EQ(Links(*panel),
            (std::vector<Link>{{7000, "a", "two three", {24, 0, 78, 12}}, {7009, "b", "four", {36, 12, 60, 24}}}));
}

TEST_F(HypertextPanelTest, AClickPostsTheValueIntact) {
  Make("Go <setup file=Long Name, v2.set>here</setup>")->AsWidget()->Update(1.0f);
  Press(120, 55);
  ASSERT_EQ(log->Count(7000), 1);
  // The message parameter is a pointer to the link's value, read here while the panel still
  // exists. Blanks and the comma inside the value must survive.
  EXPECT_STREQ(reinterpret_cast<const char*>(log->seen[0].second), "Long Name, v2.set");
}

TEST_F(HypertextPanelTest, HelpClicks) {
  HypertextPanel* panel = Make("Go <setup file=a.set>here</setup>", 31050);
  Widget* w = panel->AsWidget();
  w->Update(1.0f);
  EXPECT_TRUE(w->OnHelpClick(300, 150));  // outside the links
  EXPECT_TRUE(w->OnHelpClick(120, 55));   // the link answers with its own id
  EXPECT_EQ(log->seen, (std::vector<std::pair<int32_t, intptr_t>>{{30001, 31050}, {30001, 7000}}));

  // Without a help id the click is still handled, but no message goes out.
  panel->helpId = 0;
  log->seen.clear();
  EXPECT_TRUE(w->OnHelpClick(300, 150));
  EXPECT_TRUE(log->seen.empty());
}

TEST_F(HypertextPanelTest, TheTextPartSwitchesTheLinks) {
  HypertextPanel* panel = Make("Go <setup file=a.set>here</setup>");
  Widget* w = panel->AsWidget();
  w->Update(1.0f);
  // Only the label part is disabled through this pointer. The container stays enabled, and the
  // links take over the label's state at the next Update, hence the short updates before each
  // check.
  TextLabel* text = panel;
  text->Disable();
  w->Update(0.1f);
  EXPECT_TRUE(panel->ContainerWidget::enabled);
  ASSERT_EQ(panel->children.size(), 1u);
  EXPECT_FALSE(panel->children.front()->enabled);
  Press(120, 55);
  EXPECT_EQ(log->Count(7000), 0);
  // Shown again, the page's links work again.
  text->Enable();
  w->Update(0.1f);
  EXPECT_TRUE(panel->children.front()->enabled);
  Press(120, 55);
  EXPECT_EQ(log->Count(7000), 1);
}

}  // namespace
