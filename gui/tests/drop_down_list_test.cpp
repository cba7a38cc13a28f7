/*
 * Writes small setup files, builds a drop-down list from them and drives it with replayed mouse
 * records while a fake clock advances frame by frame. The checks then read the list's rectangles
 * and entries, the sounds recorded and the messages posted under the chosen id. Files have to be
 * written before Make, because entries and sub-lists are expected to be there as soon as it
 * returns. Later replays in a test continue from the state the earlier ones left, and sounds and
 * messages add up across them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "gui/drop_down_list.h"
#include "gui/scene.h"

namespace {

// Message id handed to the list in Make; Chosen picks the posted messages out by it.
constexpr int32_t kChosen = 7020;

class DropDownListTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // Files left by an earlier test would turn up as extra entries, so the folder is emptied
    // first. A folder that does not exist is no error here.
    std::filesystem::remove_all(std::filesystem::path(user) / "setup");
    // Solid images of different values, so one pixel tells whether the button is drawn closed (5)
    // or open (6). Their size matches the default button.
    WriteSolid("dd_closed.bmp", 100, 20, 5);
    WriteSolid("dd_open.bmp", 100, 20, 6);
  }
  void TearDown() override {
    // Drops records that were not consumed, so they can't be replayed into the next test.
    JournalClearPlayback();
    ControlTest::TearDown();
  }
  void WriteSetup(const std::string& file, const std::string& text) { WriteUserText("setup/" + file, text); }

  // The block font: rows 12 high, 6 pixels a character.
  DropDownList* Make(UiRect button = {100, 100, 200, 120}, const char* font = "block") {
    return Add(new DropDownList(button, font, 70, kChosen, "dd_closed.bmp", "dd_open.bmp", "dd_select.wav",
                                "dd_sub.wav", "dd_open.wav", "dd_hover.wav", "vehicle", 71, "block", false));
  }
  // Rover owns a sub-list of one entry, Long.
  void WriteRoverFiles() {
    // The expected entries show the two matching rules. A .set file belongs to the list if one of
    // its items names the key, so b.set counts although "other" comes first, and c.set is left
    // out. A .sub file is matched by its first item, so short.sub is not taken. Case is ignored:
    // VEHICLE matches vehicle and rover matches Rover.
    WriteSetup("z.set", "name Zeta\nitem vehicle 0\n");
    WriteSetup("a.set", "name alpha\nitem vehicle 0\n");
    WriteSetup("b.set", "name Beta\nitem other 0\nitem vehicle 0\n");
    WriteSetup("c.set", "name Gamma\nitem other 1\n");
    // The 1 after the key is what gives this entry a sub-list; the entries with 0 have none.
    WriteSetup("r.set", "name Rover\nitem VEHICLE 1\n");
    WriteSetup("long.sub", "name Long\nitem rover 0\n");
    WriteSetup("short.sub", "name Short\nitem other 0\nitem Rover 0\n");
  }

  // Replays "TIME D|U X Y" lines, 16 ms a frame, until the journal has run out.
  void Play(const std::string& journal) {
    const std::string path = WriteFile("drop_down.jnl", std::vector<uint8_t>(journal.begin(), journal.end()));
    JournalLoadPlayback(path.c_str());
    // The frame limit ends the loop after 16 seconds of fake time if records are never consumed.
    // The clock has to move before the tick, or no record would become due.
    for (int frame = 0; frame < 1000 && JournalPlaybackCount() > 0; ++frame) {
      FakeClock::ticks += 16;
      SceneManagerTick();
    }
  }
  static std::vector<std::string> Names(const DropDownList& list) {
    std::vector<std::string> out;
    for (const DropDownItem* e : list.entries) out.push_back(e->name.text ? e->name.text : "");
    return out;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const SoundCall& c : sound->calls) out.push_back(c.call + " " + c.name);
    return out;
  }
  std::vector<std::string> Chosen() const {
    std::vector<std::string> out;
    // The id is tested before the cast, because the parameter is a string pointer for this message
    // and need not be one for others. The text must still be alive when this is called.
    for (const auto& [id, param] : log->seen)
      if (id == kChosen) out.push_back(reinterpret_cast<const char*>(param));
    return out;
  }
};

TEST_F(DropDownListTest, EntriesSortedAndReadByEachListsRules) {
  WriteRoverFiles();
  DropDownList* list = Make();
  // The order ignores case: comparing bytes would put "alpha" after "Zeta".
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"alpha", "Beta", "Rover", "Zeta"}));
  // Four rows of 12 pixels.
  EXPECT_EQ(list->listHeight, 48);
  EXPECT_EQ(list->listWidth, 34);  // "alpha" and "Rover", 30 pixels, + 4
  const DropDownList* sub = list->entries[2]->subList;
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Names(*sub), (std::vector<std::string>{"Long"}));  // short.sub names another key first
  EXPECT_EQ(sub->root, list);
  for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(list->entries[i]->subList, nullptr);
}

TEST_F(DropDownListTest, ASubListChoicePostsItsFileWithTheRootsId) {
  WriteRoverFiles();
  DropDownList* list = Make();
  // With the list's top at 119 and rows of 12, y = 149 falls in row (149 - 119) / 12 = 2, which is
  // Rover.
  Play("0.1 U 150 110\n"   // onto the button
       "0.2 D 150 110\n"   // open
       "0.4 U 150 149\n");  // down over the rows to Rover
  EXPECT_TRUE(list->open);
  EXPECT_EQ(list->selected, 2);
  const DropDownList* sub = list->entries[2]->subList;
  // The rows take 48 pixels and the rectangle is one more, 119 to 168. It spans the 100 wide
  // button plus 4, as that exceeds the 34 the names need.
  EXPECT_EQ(list->listRect, (UiRect{100, 119, 204, 168}));
  // The top is 119 + 2 x 12 = 143, level with Rover's row, and the left side is one pixel past the
  // root list's right side, 204.
  EXPECT_EQ(sub->listRect, (UiRect{205, 143, 235, 156}));  // beside Rover's row
  // While open, the widget's own rectangle grows to enclose both lists, so the pointer over the
  // sub-list still counts as inside it. Closing shrinks it to the button again.
  EXPECT_EQ(list->rect, (UiRect{100, 119, 235, 168}));
  Play("0.2 U 215 149\n"
       "0.3 D 215 149\n");
  // The message carries the file name, not the name shown in the row, and goes out under the
  // root's id although the sub-list was pressed.
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"long.sub"}));
  EXPECT_FALSE(list->open);
  EXPECT_FALSE(sub->open);
  EXPECT_EQ(list->rect, list->buttonRect);
  EXPECT_EQ(FocusWidget, nullptr);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Play dd_hover.wav", "Play dd_open.wav", "Play dd_sub.wav"}));
}

TEST_F(DropDownListTest, RootChoicesAndClosing) {
  WriteRoverFiles();
  DropDownList* list = Make();
  // An entry with a sub-list sounds but keeps the list open; a plain one is chosen.
  Play("0.1 D 150 110\n0.3 D 150 149\n0.5 D 150 135\n");
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"b.set"}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Play dd_hover.wav", "Play dd_open.wav", "Play dd_select.wav",
                                                "Play dd_select.wav"}));
  // A press outside closes; so does the pointer leaving above the button.
  Play("0.1 D 150 110\n0.2 D 400 300\n");
  EXPECT_FALSE(list->open);
  Play("0.1 D 150 110\n0.2 U 150 125\n0.4 U 150 60\n");
  EXPECT_FALSE(list->open);
  // Still the one choice from the first replay: neither way of closing posts a message.
  EXPECT_EQ(Chosen().size(), 1u);
  // A press on a closed list outside its button is not its business.
  EXPECT_FALSE(list->OnMouseDown(400, 300));
}

TEST_F(DropDownListTest, NearTheRightEdgeASubListOpensOnTheLeft) {
  WriteRoverFiles();
  DropDownList* list = Make(UiRect{540, 100, 620, 120});
  // On the right the sub-list would span 625 to 655, past a 640 wide screen. It goes to the left
  // instead, with the same width of 30, ending one pixel before the root list at 540.
  Play("0.1 D 580 110\n0.3 U 580 149\n");
  EXPECT_EQ(list->listRect, (UiRect{540, 119, 624, 168}));
  EXPECT_EQ(list->entries[2]->subList->listRect, (UiRect{509, 143, 539, 156}));
  Play("0.2 U 520 149\n0.3 D 520 149\n");
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"long.sub"}));
}

TEST_F(DropDownListTest, SelfNamingAndCyclicFilesLoadAndOpen) {
  // Two kinds of loop: Loop lists itself directly, and A lists B, which lists A again. Loading
  // must stop at an entry whose name is already among its ancestors, or it would never end.
  WriteSetup("self.set", "name Loop\nitem vehicle 1\n");
  WriteSetup("loop.sub", "name Loop\nitem Loop 1\n");
  WriteSetup("a.set", "name A\nitem vehicle 1\n");
  WriteSetup("pa.sub", "name B\nitem A 1\n");
  WriteSetup("pb.sub", "name A\nitem B 1\n");
  DropDownList* list = nullptr;
  const std::string said = Diagnostics([&] { list = Make(); });
  // The message names the file and the line of the offending item, the second line in both files.
  EXPECT_NE(said.find("loop.sub(2)"), std::string::npos) << said;
  EXPECT_NE(said.find("pb.sub(2)"), std::string::npos) << said;
  ASSERT_EQ(Names(*list), (std::vector<std::string>{"A", "Loop"}));
  DropDownList* b = list->entries[0]->subList;
  ASSERT_EQ(Names(*b), (std::vector<std::string>{"B"}));
  // A refused entry leaves its parent with an empty sub-list, not a null one, so this pointer can
  // be followed.
  EXPECT_TRUE(Names(*b->entries[0]->subList).empty());
  EXPECT_TRUE(Names(*list->entries[1]->subList).empty());
  // Row A opens B beside it, B's row opens its empty list; nothing is chosen.
  Play("0.1 D 150 110\n0.2 U 150 125\n0.4 U 215 125\n0.5 D 215 125\n0.6 U 150 137\n0.7 D 150 137\n");
  EXPECT_TRUE(Chosen().empty());
  EXPECT_TRUE(list->open);
}

TEST_F(DropDownListTest, ListsNestAtMostFourDeep) {
  WriteSetup("d1.set", "name D1\nitem vehicle 1\n");
  // Builds a chain in which D2 hangs under D1, D3 under D2 and so on to D5, one level more than is
  // accepted.
  for (int i = 2; i <= 5; ++i)
    WriteSetup("d" + std::to_string(i) + ".sub",
               "name D" + std::to_string(i) + "\nitem D" + std::to_string(i - 1) + " 1\n");
  DropDownList* list = nullptr;
  const std::string said = Diagnostics([&] { list = Make(); });
  EXPECT_NE(said.find("d4.sub(2)"), std::string::npos) << said;
  // The variables are named after the entry that owns the list: d2 is D2's sub-list and holds D3.
  const DropDownList* d2 = list->entries[0]->subList->entries[0]->subList;
  ASSERT_EQ(Names(*d2), (std::vector<std::string>{"D3"}));
  const DropDownList* d3 = d2->entries[0]->subList;
  ASSERT_NE(d3, nullptr);
  EXPECT_EQ(d3->depth, 4);
  ASSERT_EQ(Names(*d3), (std::vector<std::string>{"D4"}));
  // At the limit the entry itself stays and just gets no sub-list, so the pointer is null here,
  // unlike the empty list left by a cyclic file.
  EXPECT_EQ(d3->entries[0]->subList, nullptr);
}

TEST_F(DropDownListTest, WithoutAFontThereAreNoRows) {
  WriteRoverFiles();
  DropDownList* list = Make(UiRect{100, 100, 200, 120}, "missing");
  EXPECT_EQ(list->listHeight, 0);
  Play("0.1 D 150 110\n");
  EXPECT_TRUE(list->open);
  TestCanvas c(640, 480, 0xEE);
  list->Draw(&c.canvas, nullptr);
  EXPECT_EQ(c.At(100, 100), 6);  // the open image
  // The button image ends at row 119. Below it the background must be untouched, as a list without
  // rows paints nothing.
  for (int y = 119; y < 170; ++y) EXPECT_EQ(c.At(150, y), y < 120 ? 6 : 0xEE) << y;
  // The list's rectangle is 4 pixels wider than the button, so x = 202 hits the list alone. With
  // no row to hit, the press chooses nothing and closes it.
  Play("0.1 D 202 119\n");  // inside the list's rectangle, beside the button
  EXPECT_TRUE(Chosen().empty());
  EXPECT_FALSE(list->open);
}

TEST_F(DropDownListTest, GoldenOpenListWithItsSubList) {
  WriteRoverFiles();
  Make();
  Play("0.1 D 150 110\n0.3 U 150 149\n");
  TestCanvas c(640, 480, 0);
  RootWidget->Draw(&c.canvas, nullptr);
  // Checked before the hash, so a failure shows whether the text is missing or some other pixel
  // differs.
  EXPECT_EQ(c.At(103, 148), 70);  // Rover's name over its row's highlight
  // The hash covers the whole 640 x 480 canvas, so a change to the images, font, colours or layout
  // alters it.
  EXPECT_EQ(CanvasHash(c), 1930593956u);
}

}  // namespace
