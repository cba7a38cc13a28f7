// The design file panel, headless over the built definition and art: a
// scratch second path holds the player's designs, the install path the demo
// ones; message boxes are answered by a scripted frame.
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "game/design_file.h"
#include "game/design_file_screen.h"
#include "game/front_screen_slots.h"
#include "gui/display_manager.h"
#include "gui/list_box.h"
#include "gui/message_box.h"
#include "gui/scene.h"
#include "gui/text_entry.h"
#include "gui/value_controls.h"
#include "media/recording_sound_manager.h"

namespace {

// Drives the panel by messages sent straight to it. The preview loader is wrapped so that the
// tests can see which files were previewed, and helpers write designs into the player's folder or
// fill the current design before the panel opens.
class DesignPanelTest : public FrontScreenTest<DataFolderTest> {
 protected:
  // Static because Recorder is a plain function without an object. It therefore outlives each
  // test, and SetUp has to clear it.
  static inline std::vector<std::string> previewed;
  // The panel opened last. Closed() only compares the pointer, so it can be asked after the panel
  // has gone; the other helpers read through it and need the panel open.
  DesignFileScreen* screen = nullptr;
  LoadDesignFileFn saved_loader = nullptr;

  // Notes the name, then does the real reading, so previews still succeed or fail by the file's
  // content. A null name is noted as an empty string.
  static bool Recorder(const char* name, TextString* design_name, PartList* list) {
    previewed.push_back(name ? name : "");
    return ReadDesignFile(name, design_name, list);
  }

  void SetUp() override {
    FrontScreenTest::SetUp();
    previewed.clear();
    FrontInstallScreenSlots();
    // Read after the screen slots are installed, so TearDown puts back the loader that was in
    // force at this point.
    saved_loader = LoadDesignFile;
    LoadDesignFile = Recorder;
    LoadDemo();
  }
  void TearDown() override {
    LoadDesignFile = saved_loader;
    FrontScreenTest::TearDown();
  }
  // Opens the panel over a backdrop and lets it come to rest.
  void Open(bool settle = true) {
    // One frame is enough to make the panel the current scene, and 40 more let the slide end.
    // Open(false) stops after the first, which leaves the panel sliding in for tests of that
    // phase.
    screen = new DesignFileScreen(BackBufferSurface);
    SceneGoToAndReturn(screen);
    Frames(1);
    ASSERT_EQ(SceneCurrent(), static_cast<Scene*>(screen));
    if (settle) Frames(40);
  }
  bool Closed() { return SceneCurrent() != static_cast<Scene*>(screen); }
  // Builds a message from an id and a parameter and delivers it to the screen directly, so no
  // button has to be found or clicked.
  static bool Send(DesignFileScreen* s, int32_t id, intptr_t param = 0) {
    WidgetMessage m = {id, param, nullptr, nullptr};
    return m.Send(s);
  }
  // Writes a design of a single part. File name and title are given apart, so a test can tell
  // which of the two it gets back.
  void SaveUserDesign(const char* file, const char* name) {
    PartList parts;
    parts.Append(FindPartType("hull_scout")->CreatePart());
    ASSERT_TRUE(SaveDesignFile(file, name, parts));
  }
  // A current design with a part in it makes the panel open in save mode; with an empty one it
  // opens in load mode.
  void MakeDesign() { gDesign.list.Append(FindPartType("hull_scout")->CreatePart()); }
  std::vector<std::string> Keys() {
    std::vector<std::string> out;
    for (const ListBoxItem& item : screen->fileList->items) out.push_back(item.key.text);
    return out;
  }
  int Index(const std::string& key) {
    std::vector<std::string> k = Keys();
    for (size_t i = 0; i < k.size(); ++i)
      if (k[i] == key) return int(i);
    return -1;
  }
  // Does what a pick in the list does: marks the item as selected, then sends the mode message
  // with the item's key. The parameter points at the item's own text, so the item has to stay in
  // the list while the message is handled. Returns false when no item has the key.
  bool Select(const std::string& key) {
    for (ListBoxItem& item : screen->fileList->items)
      if (key == item.key.text) {
        screen->fileList->selected = &item;
        Send(screen, kMsgDesignFileMode, reinterpret_cast<intptr_t>(item.key.text));
        return true;
      }
    return false;
  }
};

TEST_F(DesignPanelTest, AnEmptyDesignOpensInLoadModeWithTheFirstFilePreviewed) {
  SaveUserDesign("alpha.dsn", "Alpha");
  SaveUserDesign("beta.dsn", "Beta");
  Open(false);
  // The sign of slideSpeed gives the direction: below zero the panel comes in, above zero it
  // leaves, and zero means it rests.
  EXPECT_LT(screen->slideSpeed, 0.0f);  // sliding in
  EXPECT_EQ(screen->saveMode, 0);
  ASSERT_NE(screen->fileList, nullptr);
  // At least two and not exactly two, because the designs of the install path are listed beside
  // the player's.
  ASSERT_GE(screen->fileList->count, 2);
  ASSERT_FALSE(previewed.empty());
  EXPECT_EQ(previewed.front(), screen->fileList->selected->key.text);
  EXPECT_EQ(screen->fileList->selected, &screen->fileList->items.front());
  EXPECT_TRUE(screen->loadButton->enabled);
  EXPECT_TRUE(screen->deleteButton->enabled);
  EXPECT_FALSE(screen->saveButton->enabled);
  EXPECT_FALSE(screen->nameField->enabled);
  Frames(40);
  EXPECT_EQ(screen->slideSpeed, 0.0f);
  EXPECT_EQ(screen->children.rect.top, 0);
  // Load replaces the design and slides out.
  ASSERT_TRUE(Select("beta.dsn"));
  Send(screen, kMsgDesignFileLoad);
  // The saved design holds one part, so a count of 1 fits a load into the empty design.
  EXPECT_EQ(gDesign.list.Count(), 1);
  EXPECT_STREQ(gDesign.name.text, "Beta");
  EXPECT_GT(screen->slideSpeed, 0.0f);
  Frames(40);
  EXPECT_TRUE(Closed());
}

TEST_F(DesignPanelTest, SaveTrimsTheNameLowerCasesTheFileAndSlidesOut) {
  MakeDesign();
  gDesign.name.AssignCStr("  My Rover \t");
  Open();
  EXPECT_EQ(screen->saveMode, 1);
  EXPECT_EQ(FocusWidget, static_cast<Widget*>(screen->nameField));
  Send(screen, kMsgDesignFileSave);
  EXPECT_STREQ(gDesign.name.text, "My Rover");
  // Only the file name is put in lower case: "  My Rover \t" is trimmed to "My Rover", which stays
  // as the title, and the file becomes "my rover.dsn".
  const std::string text = Slurp(user / "designs" / "my rover.dsn");
  EXPECT_NE(text.find("title My Rover\n"), std::string::npos);
  EXPECT_TRUE(asked.empty());
  Frames(40);
  EXPECT_TRUE(Closed());
}

// Three names that give no usable file: blanks that trim to nothing, a name of dots only, and one
// with a path separator. Each round opens a new panel and closes it again, so the next starts
// clean.
TEST_F(DesignPanelTest, EmptyAndUnusableNamesAskForANameAndKeepThePanel) {
  MakeDesign();
  for (const char* name : {"   ", "..", "a\\b"}) {
    gDesign.name.AssignCStr(name);
    Open();
    // Drops whatever earlier rounds or the opening asked, so the expectation sees only the boxes
    // of this save.
    asked.clear();
    Send(screen, kMsgDesignFileSave);
    EXPECT_EQ(asked, (std::vector<std::string>{"design_name_needed"})) << name;
    EXPECT_EQ(screen->slideSpeed, 0.0f) << name;
    EXPECT_EQ(FocusWidget, static_cast<Widget*>(screen->nameField)) << name;
    Send(screen, kMsgDesignFileClose);
    Frames(40);
    ASSERT_TRUE(Closed());
  }
  // The name ".." plus the ending ".dsn" would give "...dsn".
  EXPECT_FALSE(std::filesystem::exists(user / "designs" / "...dsn"));
  EXPECT_FALSE(std::filesystem::exists(user / "designs" / "a\\b.dsn"));
}

TEST_F(DesignPanelTest, OverwritingAListedFileAsksAndCancelKeepsThePanel) {
  SaveUserDesign("rover.dsn", "old");
  const std::string old = Slurp(user / "designs" / "rover.dsn");
  MakeDesign();
  // In lower case this becomes rover.dsn, the file saved above, although that one has the title
  // "old".
  gDesign.name.AssignCStr("Rover");
  Open();
  answer = kMessageBoxCancel;
  Send(screen, kMsgDesignFileSave);
  EXPECT_EQ(asked, (std::vector<std::string>{"design_overwrite"}));
  EXPECT_EQ(screen->slideSpeed, 0.0f);
  // Comparing the content shows that cancel wrote nothing. The second save, answered with OK, must
  // change it.
  EXPECT_EQ(Slurp(user / "designs" / "rover.dsn"), old);
  answer = kMessageBoxOk;
  Send(screen, kMsgDesignFileSave);
  EXPECT_NE(Slurp(user / "designs" / "rover.dsn"), old);
  EXPECT_GT(screen->slideSpeed, 0.0f);
}

TEST_F(DesignPanelTest, AFailedSaveShowsABoxAndKeepsThePanelOpen) {
  MakeDesign();
  gDesign.name.AssignCStr("Lost");
  Open();
  // The folder goes after the panel has opened, so the panel starts normally and only the write
  // fails.
  std::filesystem::remove_all(user / "designs");
  Send(screen, kMsgDesignFileSave);
  EXPECT_EQ(asked, (std::vector<std::string>{"design_save_failed"}));
  EXPECT_EQ(screen->slideSpeed, 0.0f);
  EXPECT_FALSE(Closed());
}

TEST_F(DesignPanelTest, AFailedLoadShowsTheBoxAndStillCloses) {
  std::filesystem::create_directories(user / "designs");
  // The header promises 2 parts but one line follows, so the read fails after the first part.
  Put(user / "designs" / "broken.dsn", "machine\ntitle Broken\nparts 2\n\"hull_scout\" 0 0 0 0\n");
  Open();
  ASSERT_TRUE(Select("broken.dsn"));
  // The file is also previewed, and that failure shows the same box. Clearing here leaves only the
  // box of the load itself.
  asked.clear();
  Send(screen, kMsgDesignFileLoad);
  EXPECT_EQ(asked, (std::vector<std::string>{"design_load_failed"}));
  EXPECT_EQ(gDesign.list.Count(), 1);  // what was read stays
  EXPECT_GT(screen->slideSpeed, 0.0f);
}

TEST_F(DesignPanelTest, APreviewThatDoesNotReadWholeShowsTheFailureBox) {
  Put(user / "designs" / "broken.dsn", "machine\ntitle A broken one\nparts 3\n\"hull_scout\" 0 0 0 0\n");
  Open();
  ASSERT_STREQ(screen->fileList->selected->key.text, "broken.dsn");  // first by name
  EXPECT_EQ(previewed.front(), "broken.dsn");
  EXPECT_EQ(asked, (std::vector<std::string>{"design_load_failed"}));
  EXPECT_EQ(gDesign.list.Count(), 0);  // a preview never touches the design
}

TEST_F(DesignPanelTest, DeleteDropsTheItemOnlyWhenTheFileIsGone) {
  SaveUserDesign("gone.dsn", "A gone design");
  Open();
  // Includes the designs of the install path, so the checks below count relative to it.
  const int files = screen->fileList->count;
  ASSERT_TRUE(Select("gone.dsn"));
  answer = kMessageBoxCancel;
  Send(screen, kMsgDesignFileDelete);
  EXPECT_EQ(screen->fileList->count, files);
  answer = kMessageBoxOk;
  Send(screen, kMsgDesignFileDelete);
  EXPECT_FALSE(std::filesystem::exists(user / "designs" / "gone.dsn"));
  EXPECT_EQ(screen->fileList->count, files - 1);
  EXPECT_EQ(Index("gone.dsn"), -1);
  EXPECT_EQ(screen->scrollBar->value, 0);
  // A demo design of the install path is refused: it stays listed.
  ASSERT_GT(screen->fileList->count, 0);
  // The player's only design has just been deleted, so whatever is listed first comes from the
  // install path.
  const std::string demo = screen->fileList->items.front().key.text;
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(WS_DATA_DIR) / "designs" / demo));
  ASSERT_TRUE(Select(demo));
  asked.clear();
  Send(screen, kMsgDesignFileDelete);
  // Two boxes in order: the question, still answered with OK, and then the report that the file
  // could not be deleted.
  EXPECT_EQ(asked, (std::vector<std::string>{"design_delete", "design_delete_failed"}));
  EXPECT_EQ(screen->fileList->count, files - 1);
  EXPECT_NE(Index(demo), -1);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(WS_DATA_DIR) / "designs" / demo));
}

TEST_F(DesignPanelTest, EscEndsTheSlideAndClicksDuringASlideAreIgnored) {
  MakeDesign();
  Open(false);
  ASSERT_LT(screen->slideSpeed, 0.0f);
  // Returning false shows that the click was not taken, and the mode stays as it was.
  EXPECT_FALSE(screen->OnMouseDown(200, 300));
  EXPECT_EQ(screen->saveMode, 1);
  screen->OnKey(27, 1);
  // Two frames instead of the 40 given to a full slide: the key must bring the panel to its end
  // position at once, here at rest and below at closed.
  Frames(2);
  EXPECT_EQ(screen->slideSpeed, 0.0f);
  EXPECT_EQ(screen->children.rect.top, 0);
  Send(screen, kMsgDesignFileClose);
  screen->OnKey(27, 1);
  Frames(2);
  EXPECT_TRUE(Closed());
}

TEST_F(DesignPanelTest, TheSlideAndTheModesPlayTheirSounds) {
  SaveUserDesign("alpha.dsn", "Alpha");
  MakeDesign();  // save mode, so the panel can switch
  Open(false);
  EXPECT_EQ(sound->Names("PlayLooping"), (std::vector<std::string>{"whoosh_loop.wav"}));
  // The record is cleared before each step, so every expected list holds the sounds of that step
  // alone.
  sound->calls.clear();
  ASSERT_TRUE(Select("alpha.dsn"));  // while sliding: no mode sounds
  EXPECT_TRUE(sound->Names("Play").empty());
  Frames(40);
  sound->calls.clear();
  ASSERT_TRUE(Select("alpha.dsn"));
  EXPECT_EQ(screen->saveMode, 0);
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"Play ui_open.wav", "PlayLooping hum_loop.wav"}));
  sound->calls.clear();
  // Going back to the name field returns to save mode, which must also stop the loop that load
  // mode started.
  Send(screen, kMsgDesignFileNameFocus);
  EXPECT_EQ(screen->saveMode, 1);
  EXPECT_EQ(sound->Lines(), (std::vector<std::string>{"Play ui_open.wav", "Stop hum_loop.wav", "Play ui_press.wav"}));
  sound->calls.clear();
  Send(screen, kMsgDesignFileClose);
  // Closing makes a single sound call. It fades the loop that the slide in had started, with the
  // numbers 0 and 480 / 1200 = 0.4.
  ASSERT_EQ(sound->calls.size(), 1u);
  EXPECT_EQ(sound->calls[0].call, "FadeSound");
  EXPECT_EQ(sound->calls[0].name, "whoosh_loop.wav");
  EXPECT_FLOAT_EQ(sound->calls[0].a, 0.0f);
  EXPECT_FLOAT_EQ(sound->calls[0].b, 480.0f / 1200.0f);
}

TEST_F(DesignPanelTest, TheNavigationMessageOpensThePanel) {
  EXPECT_EQ(FrontNavigationScene(105, BackBufferSurface), nullptr);
  Scene* panel = FrontNavigationScene(104, BackBufferSurface);
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(dynamic_cast<DesignFileScreen*>(panel), nullptr);
  // The panel was only created and never made the current scene, so the test deletes it itself.
  delete panel;
}

}  // namespace
