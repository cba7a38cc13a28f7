// The setup browser over a short list (three rows show): type-ahead selects
// and scrolls the list and the bar by the same rows, or plays the not-found
// sound (a letter nothing starts with, a text between two rows that share its
// first letter); a setup not listed for the browser is not offered.
#include "game/profile.h"
#include "game/setup_file_screen.h"
#include "gui/surface.h"
#include "workshop_fixture.h"

namespace {

class SetupBrowserTest : public WorkshopTest {
 protected:
  MemorySurface* backdrop = nullptr;
  SetupFileScreen* browser = nullptr;

  void SetUp() override {
    WorkshopTest::SetUp();
    CurrentSetupName.Release();
    for (const char* name : {"Alpha", "Sab", "Sad", "Zed"}) {
      std::string file = std::string("setup/") + name + ".set";
      for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
      WriteUserText(file, std::string("name ") + name + "\nlisting 0\n");
    }
    Definition("setup_files",
               "file_list 40 214 380 250 7036 ui 0x1C 4 7034 7031\n"
               "scroll_bar 384 214 404 250 7036 7038 7039 \"\" 7035\n"
               "name_field 150 428 400 448 ui 1 4 0 7031 0 7034\n");
    backdrop = new MemorySurface(640, 480, 8);
    browser = new SetupFileScreen(backdrop);
    Show(browser);
    ASSERT_NE(browser->fileList, nullptr);
    ASSERT_NE(browser->scrollBar, nullptr);
  }
  void TearDown() override {
    SceneManagerShutdown();
    delete backdrop;
    CurrentSetupName.Release();
    WorkshopTest::TearDown();
  }
  std::string Selected() const {
    return browser->fileList->selected ? browser->fileList->selected->shownText.text : "";
  }
  int NotFound() const {
    int n = 0;
    for (const std::string& line : sound->Lines()) n += line == std::string("Play ") + kSetupNotFoundSound;
    return n;
  }
};

// Sorted: Alpha, Fast scout, Heavy crawler, Long-range scout, Sab, Sad,
// Scout rover, Zed.
TEST_F(SetupBrowserTest, TypeAheadSelectsAndScrollsByTheSameRows) {
  ASSERT_EQ(browser->fileList->count, 8);
  ASSERT_TRUE(browser->fileList->scrolling);
  EXPECT_EQ(Selected(), "Alpha");
  Send(kMsgSetupFilesTypeAhead, reinterpret_cast<intptr_t>("sc"));
  EXPECT_EQ(Selected(), "Scout rover");
  EXPECT_EQ(browser->fileList->firstShownIndex, 6);
  EXPECT_EQ(browser->scrollBar->value, 6);
  EXPECT_EQ(NotFound(), 0);
  // Back up towards the top.
  Send(kMsgSetupFilesTypeAhead, reinterpret_cast<intptr_t>("Heavy"));
  EXPECT_EQ(Selected(), "Heavy crawler");
  EXPECT_EQ(browser->fileList->firstShownIndex, 2);
  EXPECT_EQ(browser->scrollBar->value, 2);
}

TEST_F(SetupBrowserTest, NothingFoundPlaysTheSoundAndKeepsTheSelection) {
  for (const char* typed : {"q", "Sac", "Zz", "A1"}) {
    SCOPED_TRACE(typed);
    const int before = NotFound();
    Send(kMsgSetupFilesTypeAhead, reinterpret_cast<intptr_t>("Sab"));
    ASSERT_EQ(Selected(), "Sab");
    Send(kMsgSetupFilesTypeAhead, reinterpret_cast<intptr_t>(typed));
    EXPECT_EQ(Selected(), "Sab");
    EXPECT_EQ(NotFound(), before + 1);
  }
}

TEST_F(SetupBrowserTest, OnlySetupsListedForTheBrowserAreOffered) {
  EXPECT_FALSE(browser->fileList->HasItemFileName("hidden.set"));
  EXPECT_FALSE(browser->fileList->HasItemFileName("gallery_light.set"));  // no listing line
  EXPECT_TRUE(browser->fileList->HasItemFileName("scout_fast.sub"));
}

TEST_F(SetupBrowserTest, ChoosingMakesTheSetupCurrent) {
  Send(kMsgSetupFilesTypeAhead, reinterpret_cast<intptr_t>("Zed"));
  Send(kMsgSetupFilesChoose);
  EXPECT_STREQ(CurrentSetupName.text, "zed.set");
  EXPECT_GT(browser->slideSpeed, 0.0f);
}

}  // namespace
