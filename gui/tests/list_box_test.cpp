// The list box: sorted insertion, removal, clicks, scrolling, a missing font
// and its rows; the frame box's outlines.
#include <cstring>

#include "control_fixture.h"
#include "gui/frame_box.h"
#include "gui/list_box.h"

namespace {

// Builds a ListBox with room for three rows, feeds it items and input, and checks what it shows,
// selects and posts. AddItem and RemoveSelected change the list directly, presses go by screen
// coordinates, and message 600 moves the first shown row. Results are read from the box's own
// fields and from the fixture's log, whose newest payload names the selected key. The last test
// checks the outlines of a FrameBox pixel by pixel.
class ListBoxTest : public ControlTest {
 protected:
  // Three rows of the block font (line height 12) fit.
  ListBox* Make(const char* font = "block") { return Add(new ListBox(UiRect{10, 10, 110, 46}, 600, font, 5, 6, 601)); }
  // Follows the box's own item order and includes rows scrolled out of view.
  static std::vector<std::string> Shown(ListBox* box) {
    std::vector<std::string> out;
    for (auto& item : box->items) out.push_back(item.shownText.text);
    return out;
  }
  // The payload is a pointer to the key's characters, or 0 when nothing is selected. The log must
  // already hold a message, since back() on an empty vector is undefined.
  std::string LastKey() {
    const intptr_t p = log->seen.back().second;
    return p ? std::string(reinterpret_cast<const char*>(p)) : std::string("(none)");
  }
};

TEST_F(ListBoxTest, SortsAndSelectsTheFirst) {
  ListBox* box = Make();
  box->AddItem("kb", "b");
  box->AddItem("kA", "A");
  box->AddItem("kc", "c");
  EXPECT_EQ(Shown(box), (std::vector<std::string>{"A", "b", "c"}));
  // kb was added first, yet the selection sits on the row that sorts first, and it got there
  // without a message.
  EXPECT_STREQ(box->selected->key.text, "kA");
  EXPECT_TRUE(log->seen.empty());
  box->AddItem("kempty", "");
  EXPECT_EQ(Shown(box).front(), "") << "an empty shown text goes first";
  EXPECT_TRUE(box->HasItemFileName("KC"));
  // The name compared is the part after the colon, ignoring case, so the folder part "deep" does
  // not match.
  box->AddItem("designs\\deep:My.DSN", "d");
  EXPECT_TRUE(box->HasItemFileName("my.dsn"));
  EXPECT_FALSE(box->HasItemFileName("deep"));
}

TEST_F(ListBoxTest, RemovalSelectsANeighbour) {
  ListBox* box = Make();
  for (const char* t : {"a", "b", "c"}) box->AddItem(t, t);
  box->RemoveSelected();  // the first: its follower
  EXPECT_EQ(LastKey(), "b");
  // y = 23 gives row (23 - 10) / 12 = 1 of the remaining b and c.
  box->OnMouseDown(20, 10 + 12 + 1);  // the second row: c
  EXPECT_EQ(LastKey(), "c");
  box->RemoveSelected();  // another: the one above
  EXPECT_EQ(LastKey(), "b");
  box->RemoveSelected();
  EXPECT_EQ(LastKey(), "(none)") << "the list became empty";
  EXPECT_EQ(box->count, 0);
  const size_t posted = log->seen.size();
  box->RemoveSelected();
  EXPECT_EQ(log->seen.size(), posted) << "nothing selected: nothing happens";
}

TEST_F(ListBoxTest, ClicksAndScrolling) {
  ListBox* box = Make();
  for (const char* t : {"a", "b", "c", "d", "e"}) box->AddItem(t, t);
  EXPECT_EQ(box->scrolling, 1);
  // Row (44 - 10) / 12 = 2, and with nothing scrolled yet that is item 2.
  Press(20, 44);  // the third row
  EXPECT_EQ(LastKey(), "c");
  EXPECT_EQ(box->active, 1);
  Send(600, 2);  // first shown: c
  // Rows now count from the first shown item, so row 0 is item 2 and the press at y = 23 finds
  // item 3.
  Press(20, 11);
  EXPECT_EQ(LastKey(), "c");
  Press(20, 23);
  EXPECT_EQ(LastKey(), "d");
  Send(600, 9);
  EXPECT_EQ(box->firstShownIndex, 2) << "past the end the view stays";
  Send(600, 0);
  EXPECT_EQ(box->firstShown->shownText.text, std::string("a"));
  Send(600, 2);
  // The first shown row removed while scrolling: the view returns to the top.
  Press(20, 11);
  // Four items remain for three rows, so scrolling stays on although the view jumps back.
  box->RemoveSelected();
  EXPECT_EQ(box->firstShownIndex, 0);
  EXPECT_EQ(box->firstShown->shownText.text, std::string("a"));
  EXPECT_EQ(box->scrolling, 1);
  box->OnMouseDown(300, 300);
  EXPECT_EQ(box->active, 0);

  // This second box shares the rectangle and message 600 with the first, so its press is handed to
  // it directly.
  ListBox* few = Make();
  few->AddItem("x", "x");
  const size_t posted = log->seen.size();
  few->OnMouseDown(20, 40);  // below the last item
  EXPECT_EQ(log->seen.size(), posted);
  EXPECT_EQ(few->active, 1);
  Send(600, 1);
  EXPECT_EQ(few->firstShownIndex, 0) << "all fit: no scrolling";
}

TEST_F(ListBoxTest, NoFontFitsNoRow) {
  ListBox* box = Make("");
  box->AddItem("a", "a");
  EXPECT_EQ(box->RowsThatFit(), 0);
  // With zero rows fitting, a single item is already too many.
  EXPECT_EQ(box->scrolling, 1);
  EXPECT_FALSE(box->OnMouseDown(20, 11));
  EXPECT_TRUE(log->seen.empty()) << "a press selects nothing and posts nothing";
  TestCanvas c(120, 50, 0);
  box->Draw(&c.canvas, nullptr);
  int drawn = 0;
  for (int y = 0; y < 50; ++y)
    for (uint8_t v : c.Row(y)) drawn += v != 0;
  // The frame is 100 by 36 pixels: two full rows of 100 and two columns of 34, which counts the
  // corners once.
  EXPECT_EQ(drawn, 2 * 100 + 2 * 34) << "only the active frame";
}

TEST_F(ListBoxTest, GoldenRows) {
  ListBox* box = Make();
  for (const char* t : {"one", "two", "six", "ten"}) box->AddItem(t, t);
  // The sorted order is one, six, ten, two, so y = 23 hits row 1 and "two" is out of view.
  Press(20, 23);  // "six", the second row
  TestCanvas c(120, 50, 0);
  box->Draw(&c.canvas, nullptr);
  EXPECT_EQ(c.At(50, 23), 6) << "the selected row's fill";
  EXPECT_EQ(c.At(11, 15), 5) << "first row's text";
  EXPECT_EQ(c.At(10, 10), 7) << "the active frame";
  // The hash covers the whole canvas, while the three pixels above tell which part changed.
  EXPECT_EQ(CanvasHash(c), 2395711193u);
}

TEST(FrameBox, ThicknessDrawsNestedOutlines) {
  TestCanvas c(60, 50, 0);
  FrameBox(UiRect{10, 10, 50, 40}, 3, 3).Draw(&c.canvas, nullptr);
  // The right and bottom edges are exclusive, so the outermost lines are column 49 and row 39, and
  // each further outline lies one pixel inward.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.At(10 + i, 20), 3);
    EXPECT_EQ(c.At(49 - i, 20), 3);
    EXPECT_EQ(c.At(25, 10 + i), 3);
    EXPECT_EQ(c.At(25, 39 - i), 3);
  }
  EXPECT_EQ(c.At(13, 20), 0);
  EXPECT_EQ(c.At(9, 20), 0);
  TestCanvas none(60, 50, 0);
  FrameBox(UiRect{10, 10, 50, 40}, 3, 0).Draw(&none.canvas, nullptr);
  EXPECT_EQ(CanvasHash(none), CanvasHash(TestCanvas(60, 50, 0)));
}

}  // namespace
